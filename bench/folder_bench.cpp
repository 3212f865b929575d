// The file tree's core work on a folder of 100 000 entries (95 000 files, 5 000 folders, mixed
// Latin and Cyrillic names): listing it in chunks, putting it in the tree's order, both together
// and without the children probe; beside `ls -f` and a locale-sorted `ls` over the same folder.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "core/panels/uFolderList.h"

namespace {

// The count of entries made in the test folder, and the item count that BM_ListAndSort and BM_Ls
// report for each run whatever the listing actually returns.
constexpr int kEntries = 100'000;
// Every kEntries / kFolders = 20th index becomes a folder, so 5 000 of the 100 000 names are
// folders and the rest are .txt files.
constexpr int kFolders = 5'000;

// NOLK_BENCH_DIR chooses where the test folder lives; without it the system temp folder is used.
std::string BenchFolder() {
    const char* folder = std::getenv("NOLK_BENCH_DIR");
    return folder ? folder : std::filesystem::temp_directory_path().string();
}

// Made once and kept between runs; a marker says it is complete.
const std::string& HugeFolder() {
    // The static lambda runs once per process. The marker is written only after the last entry, so
    // a run cut short leaves no marker, and the next start wipes the folder and builds it again.
    static const std::string path = [] {
        const std::string folder = BenchFolder() + "/nolk-folder-bench-100k";
        if (std::filesystem::exists(folder + "/.complete"))
            return folder;
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        const char* stems[] = {"отчёт", "Report", "заметки", "notes", "Данные", "data"};
        for (int i = 0; i < kEntries; ++i) {
            // The number is i * 7919 % 100000. Since 7919 shares no factor with 100000, each i
            // gives a different number, so no two names collide and the numbers do not follow
            // creation order. For example, i = 1 gives 7919 and i = 2 gives 15838. The largest
            // product, about 7.9e8, still fits in an int.
            const std::string name =
                folder + "/" + stems[i % 6] + " " + std::to_string(i * 7919 % kEntries);
            if (i % (kEntries / kFolders) == 0) {
                std::filesystem::create_directory(name);
                if (i % 2 == 0)
                    std::ofstream(name + "/inside.txt");
            } else {
                std::ofstream(name + ".txt");
            }
        }
        std::ofstream(folder + "/.complete");
        return folder;
    }();
    return path;
}

void BM_ListFolder(benchmark::State& state, bool probe) {
    const std::string& folder = HugeFolder();
    size_t count = 0;
    for (auto _ : state) {
        // Each run builds a fresh reader and calls Read in kFileTreeChunk steps until it returns 0
        // or less. The count is the size of entries after the last call.
        nolk::TFolderReader reader(folder, {.HideHidden = true, .ProbeChildren = probe});
        std::vector<nolk::TFileEntry> entries;
        while (reader.Read(entries, nolk::kFileTreeChunk) > 0) {
        }
        count = entries.size();
        benchmark::DoNotOptimize(entries.data());
    }
    state.counters["entries"] = static_cast<double>(count);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * count));
}

void BM_SortEntries(benchmark::State& state) {
    // The folder is listed once, outside the loop. Each run copies that list while timing is
    // paused, so only SortFileEntries is measured.
    const std::vector<nolk::TFileEntry> listed =
        nolk::ListFolder(HugeFolder(), {.HideHidden = true, .ProbeChildren = false});
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<nolk::TFileEntry> entries = listed;
        state.ResumeTiming();
        nolk::SortFileEntries(entries, "ru_RU");
        benchmark::DoNotOptimize(entries.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * listed.size()));
}

void BM_ListAndSort(benchmark::State& state) {
    const std::string& folder = HugeFolder();
    for (auto _ : state) {
        // Default options are used here, unlike the fixed ones in the other benchmarks.
        std::vector<nolk::TFileEntry> entries = nolk::ListFolder(folder, {});
        nolk::SortFileEntries(entries, "ru_RU");
        benchmark::DoNotOptimize(entries.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kEntries);
}

void BM_Ls(benchmark::State& state, const char* command) {
    // std::system hands this line to the shell on every run, and the listing goes to /dev/null so
    // terminal output is not timed.
    const std::string line = std::string(command) + " '" + HugeFolder() + "' > /dev/null";
    for (auto _ : state)
        if (std::system(line.c_str()) != 0) {
            // A failing command ends the benchmark at once, before any item count is set.
            state.SkipWithError("ls failed");
            return;
        }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kEntries);
}

} // namespace

// Each benchmark uses real time, because CPU time would leave out the child processes that ls runs
// in and the time spent waiting on the file system.
BENCHMARK_CAPTURE(BM_ListFolder, WithChildrenProbe, true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_ListFolder, NoProbe, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SortEntries)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ListAndSort)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Ls, Unsorted, "ls -f")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Ls, LocaleSortedTypes, "LC_ALL=ru_RU.UTF-8 ls -F --group-directories-first")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
