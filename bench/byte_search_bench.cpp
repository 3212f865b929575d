// The passes find in files makes over a file's bytes, on each vector path: the byte finder (Latin,
// case-blind Latin, Cyrillic) and the UTF-8 check, over a 16 KB text as a read leaves it in the
// cache. Path 0 plain, 1 SSE2, 2 AVX2.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/documents/uEncUtf8.h"
#include "core/search/uByteSearch.h"

namespace {

// Russian and English lines without the needles, about 16 KB.
const std::string& Text() {
    static const std::string text = [] {
        std::string t;
        while (t.size() < 16 * 1024) {
            t += "съешь же ещё этих мягких французских булок да выпей чаю поиск строка\n";
            t += "the quick brown fox jumps over the lazy dog editor text file window\n";
        }
        return t;
    }();
    return text;
}

nolk::TVectorPath PathOf(const benchmark::State& state) {
    return static_cast<nolk::TVectorPath>(state.range(0));
}

void Find(benchmark::State& state, const char* needle, bool caseSensitive) {
    if (!nolk::RunsVectorPath(PathOf(state))) {
        state.SkipWithError("this processor lacks the path");
        return;
    }
    const nolk::TByteFinder finder(needle, caseSensitive, false, PathOf(state));
    std::vector<size_t> starts;
    for (auto _ : state) {
        starts.clear();
        benchmark::DoNotOptimize(finder.FindAll(Text(), starts));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Text().size()));
}

void BM_FindLatin(benchmark::State& state) {
    Find(state, "Sherlock", true);
}
void BM_FindLatinIgnoringCase(benchmark::State& state) {
    Find(state, "Sherlock", false);
}
void BM_FindCyrillic(benchmark::State& state) {
    Find(state, "Холмс", true);
}

void BM_IsValidUtf8(benchmark::State& state) {
    if (!nolk::RunsVectorPath(PathOf(state))) {
        state.SkipWithError("this processor lacks the path");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(nolk::IsValidUtf8(Text(), PathOf(state)));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Text().size()));
}

} // namespace

BENCHMARK(BM_FindLatin)->DenseRange(0, 2);
BENCHMARK(BM_FindLatinIgnoringCase)->DenseRange(0, 2);
BENCHMARK(BM_FindCyrillic)->DenseRange(0, 2);
BENCHMARK(BM_IsValidUtf8)->DenseRange(0, 2);
