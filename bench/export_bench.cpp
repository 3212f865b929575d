// Exporting a 20 MB highlighted C++ source to HTML and RTF from its style bytes: into memory
// pieces (the writers alone) and into a file through the safe write. The editor's colouring time
// of the same text is the figure to compare with (target: export within twice of it).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/output/uExport.h"

namespace {

// A floor, not an exact size: the loop checks it only after each whole line, so the text runs past
// it by up to one line.
constexpr size_t kDocumentSize = 20'000'000;

// The styles of a C++ lexer, as the app hands them over.
const std::vector<nolk::TExportStyle> kStyles = {
    {"Default"},
    {"Comment", 0x008000, nolk::kNoColour, 2},
    {"Number", 0x800080},
    {"Keyword", 0x800000, nolk::kNoColour, 1},
    {"Double-quoted string", 0x0000FF},
    {"Operator", 0x000080, nolk::kNoColour, 1},
    {"Identifier"},
};

// One style byte for each byte of text, so both vectors always have the same length.
struct TSourceDoc {
    std::string text;
    std::vector<uint8_t> styleBytes;
};

// Lines of many short tokens, Cyrillic in strings and comments, with markup characters to escape.
const TSourceDoc& Document() {
    static const TSourceDoc doc = [] {
        // Each number is an index into kStyles: 0 Default, 1 Comment, 2 Number, 3 Keyword, 4
        // string, 5 Operator, 6 Identifier.
        const std::vector<std::pair<std::string, uint8_t>> line = {{"    ", 0},
                                                                   {"if", 3},
                                                                   {" ", 0},
                                                                   {"(", 5},
                                                                   {"value_", 6},
                                                                   {"123", 2},
                                                                   {" ", 0},
                                                                   {"<", 5},
                                                                   {" ", 0},
                                                                   {"limit", 6},
                                                                   {" ", 0},
                                                                   {"&&", 5},
                                                                   {" ", 0},
                                                                   {"flag", 6},
                                                                   {")", 5},
                                                                   {" ", 0},
                                                                   {"{", 5},
                                                                   {" ", 0},
                                                                   {"return", 3},
                                                                   {" ", 0},
                                                                   {"\"строка {x}\"", 4},
                                                                   {";", 5},
                                                                   {" ", 0},
                                                                   {"}", 5},
                                                                   {" ", 0},
                                                                   {"// комментарий к строке", 1},
                                                                   {"\n", 0}};
        TSourceDoc result;
        // The extra room holds the last line that crosses the size.
        result.text.reserve(kDocumentSize + 200);
        while (result.text.size() < kDocumentSize)
            for (const auto& [text, style] : line) {
                result.text += text;
                // One copy of the style per byte, so a two-byte Cyrillic letter gets two style
                // bytes.
                result.styleBytes.insert(result.styleBytes.end(), text.size(), style);
            }
        return result;
    }();
    return doc;
}

nolk::TExportSource Source() {
    return {Document().text, Document().styleBytes, kStyles};
}

// The writer only adds up piece sizes and keeps nothing, so the time is the HTML or RTF writer
// alone.
void BM_ExportWriter(benchmark::State& state, nolk::TExportFormat format) {
    const nolk::TExportSource source = Source();
    size_t written = 0;
    const nolk::TByteWriter count = [&written](std::string_view piece) { written += piece.size(); };
    for (auto _ : state) {
        // Reset each pass, so after the loop it holds one export's size.
        written = 0;
        if (format == nolk::TExportFormat::HTML)
            nolk::WriteHtml(source, {}, count);
        else
            nolk::WriteRtf(source, {}, count);
        benchmark::DoNotOptimize(written);
    }
    state.SetBytesProcessed(int64_t(state.iterations() * source.Text.size()));
    // Output bytes per input byte: 20 MB in and 60 MB out shows 3.00.
    state.counters["out/in"] = double(written) / double(source.Text.size());
}

// NOLK_BENCH_DIR picks the folder, else the system temporary one; the process id keeps parallel
// runs apart, so pid 4242 in /tmp gives /tmp/nolk-export-bench-4242-out.htm.
std::string TargetPath(const char* name) {
    const char* folder = std::getenv("NOLK_BENCH_DIR");
    const std::string base = folder ? folder : std::filesystem::temp_directory_path().string();
    return base + "/nolk-export-bench-" + std::to_string(::getpid()) + "-" + name;
}

// Each pass writes the same path again; the file is removed once timing ends.
void BM_ExportFile(benchmark::State& state, nolk::TExportFormat format) {
    const nolk::TExportSource source = Source();
    const std::string path =
        TargetPath(format == nolk::TExportFormat::HTML ? "out.htm" : "out.rtf");
    for (auto _ : state)
        nolk::ExportFile(path, format, source, {});
    state.SetBytesProcessed(int64_t(state.iterations() * source.Text.size()));
    std::filesystem::remove(path);
}

// The format is captured as the argument, one registration per format and destination.
BENCHMARK_CAPTURE(BM_ExportWriter, Html, nolk::TExportFormat::HTML)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExportWriter, Rtf, nolk::TExportFormat::RTF)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExportFile, Html, nolk::TExportFormat::HTML)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExportFile, Rtf, nolk::TExportFormat::RTF)->Unit(benchmark::kMillisecond);

} // namespace
