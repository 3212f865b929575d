// Opening and saving a 100 MB text: detection and decoding to the editor's UTF-8, and encoding
// back, for UTF-8 and Windows-1251, beside iconv converting the same bytes. A fresh 100 MB
// buffer costs its page faults, so the piecewise forms are measured too.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/documents/uEncoding.h"

namespace {

constexpr size_t kTextSize = 100'000'000;

// Russian and English prose in lines of about 72 characters, as an editor user has them.
std::string MakeProse(std::string_view lineBreak) {
    static const char* const sentences[] = {
        "Съешь же ещё этих мягких французских булок, да выпей чаю. ",
        "The quick brown fox jumps over the lazy dog near the riverbank. ",
        "В чащах юга жил бы цитрус? Да, но фальшивый экземпляр! ",
        "Pack my box with five dozen liquor jugs before the evening train. ",
        "Широкая электрификация южных губерний даст мощный толчок подъёму сельского хозяйства. ",
        "How vexingly quick daft zebras jump, said the keeper — twice. ",
    };
    std::string text;
    text.reserve(kTextSize + 256);
    std::string line;
    for (size_t i = 0; text.size() < kTextSize; ++i) {
        line += sentences[i % std::size(sentences)];
        if (line.size() >= 72 * 3 / 2) { // bytes: Cyrillic letters take two
            text += line;
            text += lineBreak;
            line.clear();
        }
    }
    return text;
}

const std::string& Utf8Lf() {
    static const std::string text = MakeProse("\n");
    return text;
}

const std::string& Utf8CrLf() {
    static const std::string text = MakeProse("\r\n");
    return text;
}

const std::string& Win1251CrLf() {
    static const std::string bytes = nolk::EncodeText(Utf8Lf(), 1251, nolk::lbDos).Bytes;
    return bytes;
}

// The editor's text: what opening hands over and saving gets back.
const std::string& EditorText() {
    static const std::string text = nolk::DecodeFile(Utf8Lf(), {}).Text;
    return text;
}

void Open(benchmark::State& state, const std::string& bytes, int expectedCodePage) {
    for (auto _ : state) {
        state.PauseTiming();
        std::string copy = bytes; // opening owns the bytes it read
        state.ResumeTiming();
        nolk::TDecodedText decoded = nolk::DecodeFile(std::move(copy), {true, true});
        if (decoded.CodePage != expectedCodePage)
            state.SkipWithError("wrong code page");
        benchmark::DoNotOptimize(decoded.Text.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}

// Into the editor piece by piece: no buffer of the whole text besides the editor's own.
void OpenStreamed(benchmark::State& state, const std::string& bytes, int expectedCodePage) {
    for (auto _ : state) {
        state.PauseTiming();
        std::string copy = bytes;
        state.ResumeTiming();
        size_t length = 0;
        const nolk::TDecodeInfo info =
            nolk::DecodeFileTo(std::move(copy), {true, true},
                               [&length](std::string_view piece) { length += piece.size(); });
        if (info.CodePage != expectedCodePage)
            state.SkipWithError("wrong code page");
        benchmark::DoNotOptimize(length);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}

void BM_Open1251CrLfStreamed(benchmark::State& state) {
    OpenStreamed(state, Win1251CrLf(), 1251);
}

void BM_OpenUtf8Lf(benchmark::State& state) {
    Open(state, Utf8Lf(), nolk::cpUTF8);
}
void BM_OpenUtf8CrLf(benchmark::State& state) {
    Open(state, Utf8CrLf(), nolk::cpUTF8);
}
void BM_Open1251CrLf(benchmark::State& state) {
    Open(state, Win1251CrLf(), 1251);
}

void Save(benchmark::State& state, int codePage) {
    const std::string& text = EditorText();
    for (auto _ : state) {
        nolk::TEncodedText encoded = nolk::EncodeText(text, codePage, nolk::lbDos);
        benchmark::DoNotOptimize(encoded.Bytes.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

// Piece by piece, as a writer that streams to the file would take it.
void SaveStreamed(benchmark::State& state, int codePage) {
    const std::string& text = EditorText();
    for (auto _ : state) {
        size_t length = 0;
        nolk::EncodeTextTo(text, codePage, nolk::lbDos,
                           [&length](std::string_view piece) { length += piece.size(); });
        benchmark::DoNotOptimize(length);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

void BM_SaveUtf8Streamed(benchmark::State& state) {
    SaveStreamed(state, nolk::cpUTF8);
}
void BM_Save1251Streamed(benchmark::State& state) {
    SaveStreamed(state, 1251);
}
void BM_SaveUtf16LeStreamed(benchmark::State& state) {
    SaveStreamed(state, nolk::cpUTF16LE);
}

void BM_SaveUtf8(benchmark::State& state) {
    Save(state, nolk::cpUTF8);
}
void BM_Save1251(benchmark::State& state) {
    Save(state, 1251);
}
void BM_SaveUtf16Le(benchmark::State& state) {
    Save(state, nolk::cpUTF16LE);
}

void BM_IsRepresentable1251(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(nolk::IsRepresentable(EditorText(), 1251));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(EditorText().size()));
}

// iconv on the same bytes, read from a file in the page cache and written to /dev/null.
void Iconv(benchmark::State& state, const std::string& bytes, const char* from, const char* to) {
    if (std::system("command -v iconv >/dev/null 2>&1") != 0) {
        state.SkipWithError("iconv is not installed");
        return;
    }
    const std::string path =
        (std::filesystem::temp_directory_path() / ("nolk-bench-" + std::string(from))).string();
    std::ofstream(path, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    const std::string command =
        std::string("iconv -f ") + from + " -t " + to + " '" + path + "' >/dev/null";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("iconv failed");
    std::filesystem::remove(path);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}

void BM_IconvFrom1251(benchmark::State& state) {
    Iconv(state, Win1251CrLf(), "CP1251", "UTF-8");
}
void BM_IconvTo1251(benchmark::State& state) {
    Iconv(state, Utf8CrLf(), "UTF-8", "CP1251");
}
void BM_IconvToUtf16Le(benchmark::State& state) {
    Iconv(state, Utf8CrLf(), "UTF-8", "UTF-16LE");
}

} // namespace

BENCHMARK(BM_OpenUtf8Lf)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenUtf8CrLf)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Open1251CrLf)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Open1251CrLfStreamed)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_IconvFrom1251)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveUtf8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Save1251)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveUtf16Le)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveUtf8Streamed)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Save1251Streamed)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveUtf16LeStreamed)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_IsRepresentable1251)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_IconvTo1251)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_IconvToUtf16Le)->Unit(benchmark::kMillisecond)->UseRealTime();

// nolk-bench links benchmark without its main; this file supplies it for the whole binary.
BENCHMARK_MAIN();
