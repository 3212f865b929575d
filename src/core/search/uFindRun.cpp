// The find-in-files run: walks the folder with descriptors (each file opened relative to its
// folder), searches each file and rewrites it in replace mode, and reports in order.
#include "core/search/uFindRun.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

#include "core/search/uFileMask.h"
#include "core/search/uFileSearch.h"
#include "core/shell/uText.h"
#include "core/shell/uUtils.h"

namespace nolk {

namespace {

constexpr int kShortNameLength = 25;

std::u16string FormatResultLine(const std::u16string& path, const TMatch& match) {
    return path + u": (" + DecimalText(match.Line) + u", " + DecimalText(match.Col) + u") " +
           match.Text;
}

class TFindRun {
public:
    TFindRun(const TFindParams& params, const TFindEvents& events, const std::atomic<bool>* stop)
        : fParams(params), fEvents(events), fStop(stop), fMask(params.Mask),
          fSearch({params.FindText, params.ReplaceText, params.Replace, params.CaseSensitive,
                   params.WholeWords}) {}

    TFindTotals Run() {
        Caption(u"Идет поиск");
        const int fd = ::open(fParams.Dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0) {
            const bool slash = !fParams.Dir.empty() && fParams.Dir.back() == '/';
            const int threads = fParams.Replace ? 1 : ThreadCount(fParams.Threads);
            if (threads > 1)
                fWorkers = std::make_unique<TWorkers>(*this, threads);
            WalkFolder(fd, slash ? fParams.Dir : fParams.Dir + "/");
            if (fWorkers) {
                fWorkers->Finish();
                fWorkers.reset();
            }
        }
        Caption(u"Отчет поиска (найдено: " + DecimalText(fTotals.Matches) + u"; файлов: " +
                DecimalText(fTotals.Files) + u")");
        return fTotals;
    }

private:
    bool Stopped() const { return fStop != nullptr && fStop->load(std::memory_order_relaxed); }

    void Caption(const std::u16string& text) const {
        if (fEvents.Caption)
            fEvents.Caption(text);
    }

    // reason, when there is one, goes on a line of its own.
    void Error(std::u16string_view message, const std::string& path,
               const std::string& reason = {}) const {
        if (!fEvents.Error)
            return;
        std::u16string text =
            std::u16string(message) + ShortFileName(Utf8ToUtf16(path), kShortNameLength);
        if (!reason.empty())
            text += u'\n' + Utf8ToUtf16(reason);
        fEvents.Error(text);
    }

    // Takes ownership of fd; prefix is the folder's path with its final "/".
    void WalkFolder(int fd, const std::string& prefix) {
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !fWalked.insert({st.st_dev, st.st_ino}).second) {
            ::close(fd);
            return;
        }
        DIR* dir = ::fdopendir(fd);
        if (dir == nullptr) {
            ::close(fd);
            return;
        }
        while (const dirent* entry = Stopped() ? nullptr : ::readdir(dir))
            VisitEntry(fd, *entry, prefix);
        ::closedir(dir);
    }

    void VisitEntry(int fd, const dirent& entry, const std::string& prefix) {
        const std::string_view name = entry.d_name;
        if (name == "." || name == "..")
            return;
        unsigned char type = entry.d_type;
        if (type == DT_LNK || type == DT_UNKNOWN) {
            struct stat st {};
            if (::fstatat(fd, entry.d_name, &st, 0) != 0)
                return;
            type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : DT_UNKNOWN;
        }
        if (type == DT_DIR && fParams.Recurse) {
            const int sub = ::openat(fd, entry.d_name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (sub >= 0)
                WalkFolder(sub, prefix + entry.d_name + "/");
        } else if (type == DT_REG && fMask.Matches(name)) {
            ProcessFile(fd, entry.d_name, prefix + entry.d_name);
        }
    }

    static int ThreadCount(int asked) {
        if (asked > 0)
            return asked;
        return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    }

    void Pause() const {
        if (fParams.PauseMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(fParams.PauseMs));
    }

    void ProcessFile(int fd, const char* name, std::string path) {
        if (fWorkers) {
            fWorkers->Add(std::move(path));
            return;
        }
        Pause();
        const long long limit = fParams.SkipBigFiles ? kBigFileSize : -1;
        TFileId id;
        if (ReadFileAt(fd, name, fBytes, limit, &id) != TFileStatus::Ok)
            return;
        // A file reached again through another link was rewritten already: replacing twice
        // would replace inside the replacements.
        if (fParams.Replace && !fReplaced.insert(id).second)
            return;
        TFileOutcome outcome;
        outcome.Path = std::move(path);
        SearchFile(fSearch, fBytes, outcome);
        if (outcome.Result.Replaced && !WriteBack(outcome.Path, *outcome.Result.Replaced))
            return;
        Conclude(outcome);
    }

    // What searching one file gave, reported later on the calling thread.
    struct TFileOutcome {
        std::string Path;
        bool Failed = false; // the search threw: a read error
        TFileResult Result;
    };

    static void SearchFile(TFileSearch& search, const TFileBuffer& bytes, TFileOutcome& outcome) {
        try {
            outcome.Result = search.Search(bytes.View());
        } catch (const std::exception&) {
            outcome.Failed = true;
        }
    }

    void Conclude(const TFileOutcome& outcome) {
        if (outcome.Failed) {
            Error(u"Ошибка чтения файла: ", outcome.Path);
            return;
        }
        if (outcome.Result.Kind != TFileResult::Searched)
            return;
        ++fTotals.Files;
        Report(outcome.Path, outcome.Result.Matches);
    }

    // Search-only runs: the walk hands files over in batches, each worker searches whole
    // batches, and the walking thread reports batches as they finish in the order of the walk.
    class TWorkers {
    public:
        // A run paced by pauses shows each batch as it is searched; an unpaced one wakes a walk
        // waiting for room once half the batches are searched, reporting them at one go rather
        // than being woken, at a cost, for each.
        TWorkers(TFindRun& run, int count)
            : fRun(run), fWakeAfter(run.fParams.PauseMs > 0 ? 1 : kMaxAhead / 2) {
            for (int i = 0; i < count; ++i)
                fThreads.emplace_back([this] { Work(); });
        }

        ~TWorkers() {
            {
                const std::lock_guard lock(fMutex);
                fClosed = true;
            }
            fWork.notify_all();
            for (std::thread& thread : fThreads)
                thread.join();
        }

        void Add(std::string path) {
            if (!fFilling) {
                fFilling = std::make_unique<TBatch>();
                fFilling->Files.reserve(kBatchFiles);
            }
            fFilling->Files.push_back({std::move(path), false, {}});
            if (fFilling->Files.size() >= kBatchFiles)
                Hand();
            ReportDone(false);
        }

        // The walk is over: everything handed over is reported.
        void Finish() {
            if (fFilling)
                Hand();
            ReportDone(true);
        }

    private:
        static constexpr size_t kBatchFiles = 32;
        // Batches waiting or being searched before the walk waits for the oldest.
        static constexpr size_t kMaxAhead = 64;

        struct TBatch {
            std::vector<TFileOutcome> Files;
            bool Done = false;
        };

        void Hand() {
            {
                const std::lock_guard lock(fMutex);
                fQueue.push_back(std::move(fFilling));
            }
            fWork.notify_one();
        }

        // Reports the finished batches at the front; all waits until every batch is reported,
        // otherwise the walk waits only while too many batches are ahead of it.
        void ReportDone(bool all) {
            std::unique_lock lock(fMutex);
            for (;;) {
                while (!fQueue.empty() && fQueue.front()->Done) {
                    const std::unique_ptr<TBatch> batch = std::move(fQueue.front());
                    fQueue.pop_front();
                    --fNext;
                    --fDoneAhead;
                    lock.unlock();
                    for (const TFileOutcome& outcome : batch->Files) {
                        if (fRun.Stopped())
                            break;
                        fRun.Conclude(outcome);
                    }
                    lock.lock();
                }
                const bool waitMore = all ? !fQueue.empty() : fQueue.size() > kMaxAhead;
                if (!waitMore)
                    return;
                fWalkWaits = all ? TWait::Oldest : TWait::Room;
                fDone.wait(lock);
                fWalkWaits = TWait::No;
            }
        }

        void Work() {
            const TFindParams& params = fRun.fParams;
            TFileSearch search({params.FindText, params.ReplaceText, false, params.CaseSensitive,
                                params.WholeWords});
            TFileBuffer bytes;
            const long long limit = params.SkipBigFiles ? kBigFileSize : -1;
            std::unique_lock lock(fMutex);
            for (;;) {
                fWork.wait(lock, [this] { return fClosed || fNext < fQueue.size(); });
                if (fNext >= fQueue.size())
                    return;
                TBatch* batch = fQueue[fNext++].get();
                lock.unlock();
                for (TFileOutcome& outcome : batch->Files) {
                    if (fRun.Stopped())
                        break;
                    fRun.Pause();
                    if (ReadFileAt(AT_FDCWD, outcome.Path.c_str(), bytes, limit) != TFileStatus::Ok)
                        outcome.Result.Kind = TFileResult::Empty;
                    else
                        SearchFile(search, bytes, outcome);
                }
                lock.lock();
                batch->Done = true;
                ++fDoneAhead;
                const bool wake = fWalkWaits == TWait::Oldest ||
                                  (fWalkWaits == TWait::Room && fDoneAhead >= fWakeAfter);
                if (wake && fQueue.front()->Done)
                    fDone.notify_one();
            }
        }

        TFindRun& fRun;
        const size_t fWakeAfter; // searched batches that wake a walk waiting for room
        std::mutex fMutex;
        std::condition_variable fWork; // a batch to search, or closing
        std::condition_variable fDone; // batches searched, for the waiting walk
        // Handed-over batches not yet reported, oldest first; fNext is the first not taken.
        std::deque<std::unique_ptr<TBatch>> fQueue;
        size_t fNext = 0;
        size_t fDoneAhead = 0; // batches searched, not yet reported
        // What the walk waits for: the oldest batch searched, or room for more batches.
        enum class TWait { No, Oldest, Room };
        TWait fWalkWaits = TWait::No;
        bool fClosed = false;
        std::unique_ptr<TBatch> fFilling; // walking thread only
        std::vector<std::thread> fThreads;
    };

    bool WriteBack(const std::string& path, const TTextFile& file) {
        std::string reason;
        char32_t lacked = 0;
        const TFileStatus status = WriteTextFile(path, file, &reason, &lacked);
        if (status == TFileStatus::Lacks) {
            if (fEvents.NotWritten)
                fEvents.NotWritten(path, NotWrittenReason(file.CodePage, lacked));
            return false;
        }
        if (status != TFileStatus::Ok) {
            Error(u"Ошибка записи файла: ", path, reason);
            return false;
        }
        // The new content is a new file when it was renamed into place.
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0)
            fReplaced.insert({st.st_dev, st.st_ino});
        return true;
    }

    void Report(const std::string& path, const std::vector<TMatch>& matches) {
        if (matches.empty())
            return;
        if (fEvents.FileNode)
            fEvents.FileNode(path);
        const std::u16string widePath = Utf8ToUtf16(path);
        for (const TMatch& match : matches) {
            if (fEvents.ResultLine)
                fEvents.ResultLine(path, FormatResultLine(widePath, match));
        }
        fTotals.Matches += static_cast<int>(matches.size());
    }

    const TFindParams& fParams;
    const TFindEvents& fEvents;
    const std::atomic<bool>* fStop;
    TFileMask fMask;
    TFileSearch fSearch;
    TFindTotals fTotals;
    std::unique_ptr<TWorkers> fWorkers;
    std::set<TFileId> fWalked;
    std::set<TFileId> fReplaced; // files searched in replace mode
    TFileBuffer fBytes;
};

} // namespace

std::u16string NotWrittenReason(int codePage, char32_t lacked) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(lacked));
    std::u16string text;
    // Controls and halves of pairs are named by their code only.
    const bool shown =
        lacked >= 0x20 && (lacked < 0x7F || lacked > 0x9F) && (lacked < 0xD800 || lacked > 0xDFFF);
    if (shown) {
        text = u"«";
        if (lacked < 0x10000) {
            text += static_cast<char16_t>(lacked);
        } else {
            text += static_cast<char16_t>(0xD800 + ((lacked - 0x10000) >> 10));
            text += static_cast<char16_t>(0xDC00 + ((lacked - 0x10000) & 0x3FF));
        }
        text += u"» ";
    }
    return u"Файл не записан: в кодировке " + DecimalText(static_cast<uint64_t>(codePage)) +
           u" нет символа " + text + u"(" + Utf8ToUtf16(code) + u")";
}

TFindTotals RunFind(const TFindParams& params, const TFindEvents& events,
                    const std::atomic<bool>* stop) {
    return TFindRun(params, events, stop).Run();
}

} // namespace nolk
