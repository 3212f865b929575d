// Saving a 100 MB document to disk (encoded, written, flushed and renamed into place) as UTF-8,
// Windows-1251 and UTF-16 LE, beside iconv converting the same text into a file it then syncs.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "core/documents/uSaveText.h"

namespace {

constexpr size_t kDocumentSize = 100'000'000;

// The editor's form: UTF-8, LF between lines, Russian and English mixed, all of it in 1251.
const std::string& Document() {
    static const std::string text = [] {
        const std::string line = "Строка номер N документа: текст для сохранения, "
                                 "and some English words as well.\n";
        std::string result;
        result.reserve(kDocumentSize + line.size());
        while (result.size() < kDocumentSize)
            result += line;
        return result;
    }();
    return text;
}

std::string BenchFolder() {
    const char* folder = std::getenv("NOLK_BENCH_DIR");
    return folder ? folder : std::filesystem::temp_directory_path().string();
}

std::string TargetPath(const char* name) {
    return BenchFolder() + "/nolk-save-bench-" + std::to_string(::getpid()) + "-" + name;
}

void BM_SaveFile(benchmark::State& state, int codePage) {
    const std::string& text = Document();
    const std::string path = TargetPath("saved.txt");
    for (auto _ : state)
        nolk::SaveText(path, text, codePage, "UNIX");
    state.SetBytesProcessed(int64_t(state.iterations() * text.size()));
    std::filesystem::remove(path);
}

// iconv reads the text from a file in the page cache, writes its own file and syncs it.
void BM_IconvToFile(benchmark::State& state, const char* to) {
    if (std::system("command -v iconv >/dev/null 2>&1") != 0) {
        state.SkipWithError("iconv is not installed");
        return;
    }
    const std::string source = TargetPath("source.txt");
    const std::string target = TargetPath("iconv.txt");
    std::ofstream(source, std::ios::binary) << Document();
    const std::string command = std::string("iconv -f UTF-8 -t ") + to + " '" + source + "' > '" +
                                target + "' && sync '" + target + "'";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("iconv failed");
    state.SetBytesProcessed(int64_t(state.iterations() * Document().size()));
    std::filesystem::remove(source);
    std::filesystem::remove(target);
}

// Builds the text only: the memory a save needs beyond it is the difference to this run.
void BM_SaveBaseline(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(Document().size());
}

} // namespace

BENCHMARK_CAPTURE(BM_SaveFile, Utf8, 65001)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_IconvToFile, Utf8, "UTF-8")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_SaveFile, Win1251, 1251)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_IconvToFile, Win1251, "CP1251")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_SaveFile, Utf16Le, 1200)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_IconvToFile, Utf16Le, "UTF-16LE")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_SaveBaseline)->Unit(benchmark::kMillisecond);
