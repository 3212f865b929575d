// The find-in-files run over temporary trees: events and totals, the walk, skipping, the mask,
// and replace mode rewriting only what it replaced.
#include <gtest/gtest.h>

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "../shell/test_folder.h"
#include "core/search/uFindRun.h"
#include "core/shell/uText.h"

namespace nolk {
namespace {

// Creates the parent folders first, so a name like "sub/b.txt" works, and writes in binary mode so
// NUL and CR bytes reach the file unchanged.
void WriteBytes(const std::string& path, std::string_view bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Returns the whole content as bytes, with no line-break translation.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Every event as one line: "caption: ...", "file: ...", "line: ...", "error: ...",
// "not written: ...".
struct TRecorder {
    std::vector<std::string> Events;

    // The callbacks capture this, so the recorder must outlive any run given them. The path passed
    // to ResultLine is dropped because the line text already names the file.
    TFindEvents Make() {
        TFindEvents events;
        events.Caption = [this](const std::u16string& s) { Add("caption: ", Utf16ToUtf8(s)); };
        events.FileNode = [this](const std::string& path) { Add("file: ", path); };
        events.ResultLine = [this](const std::string&, const std::u16string& s) {
            Add("line: ", Utf16ToUtf8(s));
        };
        events.Error = [this](const std::u16string& s) { Add("error: ", Utf16ToUtf8(s)); };
        events.NotWritten = [this](const std::string& path, const std::u16string& reason) {
            Add("not written: ", path + " " + Utf16ToUtf8(reason));
        };
        return events;
    }
    void Add(const char* kind, const std::string& text) { Events.push_back(kind + text); }
    // File-node events in the order they came; 6 is the length of "file: ".
    std::vector<std::string> Files() const {
        std::vector<std::string> files;
        for (const std::string& e : Events)
            if (e.starts_with("file: "))
                files.push_back(e.substr(6));
        return files;
    }
};

class FindRunTest : public testing::Test {
protected:
    // Every run searches the fixture's temporary folder, with PauseMs set to 0.
    TFindParams Params(std::u16string find) const {
        TFindParams params;
        params.FindText = std::move(find);
        params.Dir = Folder.Path();
        params.PauseMs = 0;
        return params;
    }
    // Events from successive runs pile up in Recorder unless a test clears them.
    TFindTotals Run(const TFindParams& params) { return RunFind(params, Recorder.Make()); }

    TTestFolder Folder;
    TRecorder Recorder;
};

// a.txt holds three matches, since "Cat" counts when Case is not set, and sub/b.txt holds one,
// giving 4. Files is 3 because c.txt counts as searched, while the binary and the empty file count
// in neither total.
TEST_F(FindRunTest, TwoMatchingFilesGiveTwoNodesAndTheCaptionCountsAllSearchedFiles) {
    WriteBytes(Folder.File("a.txt"), "one cat\nCat and cat\n");
    WriteBytes(Folder.File("sub/b.txt"), "мир cat");
    WriteBytes(Folder.File("c.txt"), "no match here\n");
    WriteBytes(Folder.File("binary.dat"), std::string("cat\0cat", 7));
    WriteBytes(Folder.File("empty.txt"), "");
    const TFindTotals totals = Run(Params(u"cat"));
    EXPECT_EQ(totals.Matches, 4);
    EXPECT_EQ(totals.Files, 3);
    const std::vector<std::string>& e = Recorder.Events;
    // Two captions, a.txt's node with three lines, and b.txt's node with one line: 2 + 4 + 2 = 8.
    ASSERT_EQ(e.size(), 8u);
    EXPECT_EQ(e.front(), "caption: Идет поиск");
    EXPECT_EQ(e.back(), "caption: Отчет поиска (найдено: 4; файлов: 3)");
    const std::string a = Folder.File("a.txt"), b = Folder.File("sub/b.txt");
    const std::vector<std::string> aEvents = {"file: " + a, "line: " + a + ": (1, 5) one cat",
                                              "line: " + a + ": (2, 1) Cat and cat",
                                              "line: " + a + ": (2, 9) Cat and cat"};
    const std::vector<std::string> bEvents = {"file: " + b, "line: " + b + ": (1, 5) мир cat"};
    // Each file's node and lines must come as one unbroken run, but the order of the two files is
    // left open.
    const auto aAt = std::search(e.begin(), e.end(), aEvents.begin(), aEvents.end());
    const auto bAt = std::search(e.begin(), e.end(), bEvents.begin(), bEvents.end());
    EXPECT_NE(aAt, e.end());
    EXPECT_NE(bAt, e.end());
}

// The files of folder in the order readdir gives them, subfolders walked where they are listed.
void ListDepthFirst(const std::string& folder, std::vector<std::string>& files) {
    DIR* dir = ::opendir(folder.c_str());
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name, path = folder + "/" + name;
        if (name == "." || name == "..")
            continue;
        if (std::filesystem::is_directory(path))
            ListDepthFirst(path, files);
        else
            files.push_back(path);
    }
    ::closedir(dir);
}

TEST_F(FindRunTest, WalksDepthFirstAsListedAndEntersSubfoldersOnlyWhenAsked) {
    for (const char* name : {"a", "x/b", "x/y/c", "d", "z/e", ".hidden", ".dot/f", "g", "x/h"})
        WriteBytes(Folder.File(name), "cat");
    std::vector<std::string> listed;
    ListDepthFirst(Folder.Path(), listed);
    // All nine are searched, so names starting with a dot are not skipped. The file nodes follow
    // readdir's order, with each subfolder walked where it is listed.
    EXPECT_EQ(Run(Params(u"cat")).Files, 9);
    EXPECT_EQ(Recorder.Files(), listed);

    Recorder.Events.clear();
    TFindParams params = Params(u"cat");
    params.Recurse = false;
    // Without recursion only a, d, .hidden and g remain.
    EXPECT_EQ(Run(params).Files, 4);
    std::vector<std::string> top;
    // A top-level path has no '/' after the folder's own path and its separator.
    std::copy_if(listed.begin(), listed.end(), std::back_inserter(top), [&](const std::string& p) {
        return p.find('/', Folder.Path().size() + 1) == std::string::npos;
    });
    EXPECT_EQ(Recorder.Files(), top);
}

// sub/up points back to the folder and again is a second name for sub, so following links by name
// would loop. a.txt must still be counted once.
TEST_F(FindRunTest, LinkedFoldersAreWalkedOnceWithoutLooping) {
    WriteBytes(Folder.File("sub/a.txt"), "cat");
    ASSERT_EQ(::symlink("..", Folder.File("sub/up").c_str()), 0);
    ASSERT_EQ(::symlink("sub", Folder.File("again").c_str()), 0);
    EXPECT_EQ(Run(Params(u"cat")).Files, 1);
}

// b.txt links to a.txt. One match and "xx\n" rather than "xxxx\n" show that the file is searched
// and written once although it has two names.
TEST_F(FindRunTest, ReplaceRewritesAFileReachedThroughTwoNamesOnce) {
    WriteBytes(Folder.File("a.txt"), "x\n");
    ASSERT_EQ(::symlink("a.txt", Folder.File("b.txt").c_str()), 0);
    TFindParams params = Params(u"x");
    params.Replace = true;
    params.ReplaceText = u"xx";
    EXPECT_EQ(Run(params).Matches, 1);
    EXPECT_EQ(ReadBytes(Folder.File("a.txt")), "xx\n");
}

TEST_F(FindRunTest, FilesOverOneMebibyteAreSkippedUnlessAsked) {
    std::string big(2 * 1024 * 1024, 'x');
    big += " cat";
    WriteBytes(Folder.File("big.txt"), big);
    // limit.txt is exactly kBigFileSize bytes and is still searched, so only sizes above the limit
    // are skipped.
    WriteBytes(Folder.File("limit.txt"), std::string(kBigFileSize - 3, 'x') + "cat");
    TFindParams params = Params(u"cat");
    EXPECT_EQ(Run(params).Files, 1);
    // Checked before the second run adds its own events to Recorder.
    EXPECT_EQ(Recorder.Files(), std::vector<std::string>{Folder.File("limit.txt")});
    params.SkipBigFiles = false;
    const TFindTotals all = Run(params);
    EXPECT_EQ(all.Files, 2);
    EXPECT_EQ(all.Matches, 2);
}

TEST_F(FindRunTest, MaskTakesMatchingNamesOnly) {
    for (const char* name : {"a.txt", "b.MD", "c.log", "noext", "sub/d.txt"})
        WriteBytes(Folder.File(name), "cat");
    // "*.*" and "" both take all five files, noext among them. "*.txt; *.md" takes a.txt, b.MD and
    // sub/d.txt, so the parts split at ';', case is ignored and the mask applies inside
    // subfolders. "*t" takes a.txt, noext and sub/d.txt.
    const std::pair<const char*, int> cases[] = {{"*.*", 5},   {"", 5},   {"*.txt; *.md", 3},
                                                 {"?.log", 1}, {"*t", 3}, {"*.doc", 0}};
    for (const auto& [mask, files] : cases) {
        TFindParams params = Params(u"cat");
        params.Mask = mask;
        EXPECT_EQ(Run(params).Files, files) << mask;
    }
}

// A folder that is not there yields only the start caption and the final one with zero totals,
// with no error event.
TEST_F(FindRunTest, MissingFolderGivesEmptyReport) {
    TFindParams params = Params(u"cat");
    params.Dir = Folder.File("missing");
    EXPECT_EQ(Run(params).Files, 0);
    EXPECT_EQ(Recorder.Events,
              (std::vector<std::string>{"caption: Идет поиск", "caption: Отчет поиска (найдено: 0; "
                                                               "файлов: 0)"}));
}

TEST_F(FindRunTest, StopEndsTheWalkBeforeTheNextFile) {
    WriteBytes(Folder.File("a"), "cat");
    // Stop is set before the run starts, so no file is searched, yet the final caption still
    // comes.
    const std::atomic<bool> stop = true;
    EXPECT_EQ(RunFind(Params(u"cat"), Recorder.Make(), &stop).Files, 0);
    EXPECT_EQ(Recorder.Events.back(), "caption: Отчет поиска (найдено: 0; файлов: 0)");
}

// Many small files in several folders (more than a few batches), one run per thread count: the
// events are the one-thread run's, in the walk's order, and all come on the calling thread.
TEST_F(FindRunTest, SeveralThreadsGiveTheOneThreadEventsInWalkOrderOnTheCallingThread) {
    // The files are spread over seven folders, d0 to d6. Every third file, 100 in all, holds one
    // "cat" and one "Кот". Files 57 and 207 are among them but binary, which leaves 98 matches for
    // each find text.
    for (int i = 0; i < 300; ++i) {
        std::string text = "line " + std::to_string(i) + "\n";
        if (i % 3 == 0)
            text += "a cat and Кот\n";
        if (i % 50 == 7)
            text += std::string("\0binary", 7);
        WriteBytes(Folder.File("d" + std::to_string(i % 7) + "/f" + std::to_string(i)), text);
    }
    for (const std::u16string& find : {std::u16string(u"cat"), std::u16string(u"Кот")}) {
        TFindParams params = Params(find);
        params.Threads = 1;
        TRecorder one;
        const TFindTotals oneTotals = RunFind(params, one.Make());
        EXPECT_EQ(oneTotals.Matches, 98); // two of the files are binary
        for (int threads : {2, 5}) {
            params.Threads = threads;
            TRecorder many;
            // Records whether any result line reached the callback on a thread other than the
            // test's.
            const std::thread::id caller = std::this_thread::get_id();
            bool elsewhere = false;
            TFindEvents events = many.Make();
            // The recorder's own callback is kept and called, so many.Events still holds every
            // event for the comparison.
            auto line = events.ResultLine;
            events.ResultLine = [&](const std::string& path, const std::u16string& text) {
                elsewhere |= std::this_thread::get_id() != caller;
                line(path, text);
            };
            const TFindTotals totals = RunFind(params, events);
            EXPECT_EQ(totals.Matches, oneTotals.Matches);
            EXPECT_EQ(totals.Files, oneTotals.Files);
            // Equal lists mean the same captions, nodes and lines in the same order as the
            // one-thread run.
            EXPECT_EQ(many.Events, one.Events) << threads << " threads";
            EXPECT_FALSE(elsewhere);
        }
    }
}

// More files than the walk may hand over before waiting for room: it waits, is woken, and
// every file still comes once, in the walk's order.
TEST_F(FindRunTest, AWalkFarAheadOfTheSearchWaitsAndReportsEveryFileInOrder) {
    // Every fifth of the 3000 files holds "cat", so 600 matches, and all 3000 are searched.
    for (int i = 0; i < 3000; ++i)
        WriteBytes(Folder.File("d" + std::to_string(i % 3) + "/f" + std::to_string(i)),
                   i % 5 == 0 ? "cat\n" : "dog\n");
    TFindParams params = Params(u"cat");
    params.Threads = 1;
    TRecorder one;
    // The one-thread events are the reference. Recorder has seen nothing before the two-thread run
    // below.
    RunFind(params, one.Make());
    params.Threads = 2;
    const TFindTotals totals = Run(params);
    EXPECT_EQ(totals.Matches, 600);
    EXPECT_EQ(totals.Files, 3000);
    EXPECT_EQ(Recorder.Events, one.Events);
}

// Stopped from a result event: nothing more is reported, and the run ends.
TEST_F(FindRunTest, StopDuringAThreadedRunReportsNothingMore) {
    for (int i = 0; i < 200; ++i)
        WriteBytes(Folder.File("d" + std::to_string(i % 4) + "/f" + std::to_string(i)), "cat\n");
    std::atomic<bool> stop = false;
    TFindParams params = Params(u"cat");
    params.Threads = 3;
    TFindEvents events = Recorder.Make();
    int lines = 0;
    // Replacing ResultLine leaves Recorder without line events. The tenth line sets stop from
    // inside the callback.
    events.ResultLine = [&](const std::string&, const std::u16string&) {
        if (++lines == 10)
            stop = true;
    };
    const TFindTotals totals = RunFind(params, events, &stop);
    // Exactly ten lines came, and the totals count just those ten files of one match each. The
    // final caption still closes the run.
    EXPECT_EQ(lines, 10);
    EXPECT_EQ(totals.Matches, 10);
    EXPECT_EQ(Recorder.Events.back(), "caption: Отчет поиска (найдено: 10; файлов: 10)");
}

// One rewrite case: the file's bytes Before, the Find and Replace texts, and the bytes expected
// After.
struct TRewriteCase {
    const char* Name;
    std::string Before;
    std::u16string Find;
    std::u16string Replace;
    std::string After;
};

class FindReplaceRewriteTest : public testing::TestWithParam<TRewriteCase> {};

// The table expects the encoding, any byte-order mark and each line's own break (LF, CR LF, a lone
// CR, or none at the end) to come back unchanged, with only the replaced text different. RunFind
// gets events with no callbacks set.
TEST_P(FindReplaceRewriteTest, ChangesOnlyTheReplacedText) {
    TTestFolder folder;
    const std::string path = folder.File("f");
    WriteBytes(path, GetParam().Before);
    TFindParams params;
    params.FindText = GetParam().Find;
    params.ReplaceText = GetParam().Replace;
    params.Replace = true;
    params.Dir = folder.Path();
    params.PauseMs = 0;
    EXPECT_EQ(RunFind(params, {}).Files, 1);
    EXPECT_EQ(ReadBytes(path), GetParam().After);
}

// clang-format off
const TRewriteCase kRewriteCases[] = {
    {"Utf16BeWithMark", std::string("\xFE\xFF\0c\0a\0t\0\r\0\n", 12), u"cat", u"пёс",
     std::string("\xFE\xFF\x04\x3F\x04\x51\x04\x41\0\r\0\n", 12)},
    {"Utf16LeWithMark", std::string("\xFF\xFE" "a\0", 4), u"A", u"bb",
     std::string("\xFF\xFE" "b\0b\0", 6)},
    {"Utf8Russian", "Привет, мир!\nВесь мир\n", u"мир", u"свет", "Привет, свет!\nВесь свет\n"},
    {"Utf8WithMark", "\xEF\xBB\xBFмир", u"мир", u"world", "\xEF\xBB\xBFworld"},
    {"LfWithFinalBreak", "a x\nb\nx\n", u"x", u"y", "a y\nb\ny\n"},
    {"LfWithoutFinalBreak", "a x\nb\nx", u"x", u"y", "a y\nb\ny"},
    {"CrLfWithFinalBreak", "a x\r\nb\r\nx\r\n", u"x", u"y", "a y\r\nb\r\ny\r\n"},
    {"CrLfWithoutFinalBreak", "a x\r\nb\r\nx", u"x", u"y", "a y\r\nb\r\ny"},
    {"MixedBreaks", "x\rb\r\n\nx\n", u"x", u"yy", "yy\rb\r\n\nyy\n"},
    {"Win1251", "\xEC\xE8\xF0 x\n\x98\xFF", u"x", u"ё", "\xEC\xE8\xF0 \xB8\n\x98\xFF"},
    {"Win1251RussianReplaced", "\xEC\xE8\xF0\r\n", u"мир", u"Ёж", "\xA8\xE6\r\n"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Table, FindReplaceRewriteTest, testing::ValuesIn(kRewriteCases),
                         [](const testing::TestParamInfo<TRewriteCase>& info) {
                             return info.param.Name;
                         });

// st is zeroed, so if stat fails the time read is zero.
timespec ModifiedAt(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mtim;
}

TEST_F(FindRunTest, ReplaceLeavesFilesWithoutOccurrencesAndBinaryFilesAlone) {
    const std::string plain = Folder.File("plain.txt"), binary = Folder.File("binary.dat");
    WriteBytes(plain, "nothing to see\r\n");
    WriteBytes(binary, std::string("cat\0cat", 7));
    // Access and modification times are both set to a fixed old value, so any write by the run
    // would show in the modification time checked below.
    const timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
    ::utimensat(AT_FDCWD, plain.c_str(), old, 0);
    ::utimensat(AT_FDCWD, binary.c_str(), old, 0);
    TFindParams params = Params(u"cat");
    params.Replace = true;
    params.ReplaceText = u"dog";
    const TFindTotals totals = Run(params);
    // plain.txt counts as searched and the binary file does not. Neither has a match that counts.
    EXPECT_EQ(totals.Files, 1);
    EXPECT_EQ(totals.Matches, 0);
    for (const std::string& path : {plain, binary})
        EXPECT_EQ(ModifiedAt(path).tv_sec, 1000000000) << path;
    EXPECT_EQ(ReadBytes(plain), "nothing to see\r\n");
    EXPECT_EQ(ReadBytes(binary), std::string("cat\0cat", 7));
}

// A page that cannot hold the new text never gets stand-ins: the file keeps its bytes, its
// results are not shown, and the reason names the character; other files are still rewritten.
TEST_F(FindRunTest, ReplaceLeavesAFileWhosePageLacksACharacter) {
    const std::string win = Folder.File("win.txt"), utf = Folder.File("utf.txt");
    // \xE9 followed by a space is not UTF-8, and the reason below names code page 1251, which has
    // no "猫".
    const std::string winBytes = "caf\xE9 cat\r\ncat\r\n";
    WriteBytes(win, winBytes);
    WriteBytes(utf, "cat\n");
    TFindParams params = Params(u"cat");
    params.Replace = true;
    params.ReplaceText = u"猫";
    const TFindTotals totals = Run(params);
    EXPECT_EQ(ReadBytes(win), winBytes);
    EXPECT_EQ(ReadBytes(utf), "猫\n");
    // Only utf.txt counts: win.txt's two matches are left out of the totals as well as out of the
    // results.
    EXPECT_EQ(totals.Files, 1);
    EXPECT_EQ(totals.Matches, 1);
    EXPECT_EQ(Recorder.Files(), std::vector<std::string>{utf});
    const std::string reason =
        "not written: " + win + " Файл не записан: в кодировке 1251 нет символа «猫» (U+732B)";
    EXPECT_NE(std::find(Recorder.Events.begin(), Recorder.Events.end(), reason),
              Recorder.Events.end());
}

// A printable character is shown in quotes before its code, while the control characters U+0085
// and U+001B get the code alone. The code has at least four hex digits.
TEST(NotWrittenReason, NamesControlsByCodeOnly) {
    EXPECT_EQ(NotWrittenReason(1251, 0x1F600),
              u"Файл не записан: в кодировке 1251 нет символа «😀» (U+1F600)");
    EXPECT_EQ(NotWrittenReason(1251, 0x85),
              u"Файл не записан: в кодировке 1251 нет символа (U+0085)");
    EXPECT_EQ(NotWrittenReason(866, 0x1B),
              u"Файл не записан: в кодировке 866 нет символа (U+001B)");
}

// Permission bits refuse nothing to root, so the run goes as nobody when the tests run as root.
struct TAsNobody {
    // Active only when the effective user was root and the switch to 65534 worked. Otherwise the
    // run keeps the current user.
    TAsNobody() { Active = ::geteuid() == 0 && ::seteuid(65534) == 0; }
    ~TAsNobody() {
        if (Active)
            (void)::seteuid(0);
    }
    bool Active = false;
};

TEST_F(FindRunTest, ReadOnlyFileIsReportedWithTheReasonAndSkippedInReplaceMode) {
    const std::string locked = Folder.File("a-locked-file-with-a-long-name.txt");
    const std::string open = Folder.File("open.txt");
    WriteBytes(locked, "cat\n");
    WriteBytes(open, "cat\n");
    ::chmod(Folder.Path().c_str(), 0777);
    ::chmod(locked.c_str(), 0444);
    ::chmod(open.c_str(), 0666);
    TFindParams params = Params(u"cat");
    params.Replace = true;
    params.ReplaceText = u"dog";
    TFindTotals totals;
    {
        TAsNobody nobody;
        totals = Run(params);
    }
    // The locked file gets neither a count nor a file node, and its match is left out of the
    // totals.
    EXPECT_EQ(totals.Files, 1);
    EXPECT_EQ(totals.Matches, 1);
    EXPECT_EQ(ReadBytes(locked), "cat\n");
    EXPECT_EQ(ReadBytes(open), "dog\n");
    EXPECT_EQ(Recorder.Files(), std::vector<std::string>{open});
    // The error names the file shortened in the middle while keeping its extension, then gives the
    // system's reason on a new line.
    EXPECT_NE(std::find(Recorder.Events.begin(), Recorder.Events.end(),
                        "error: Ошибка записи файла: a-locked-file-with-a-long....txt\n"
                        "Отказано в доступе"),
              Recorder.Events.end());
}

} // namespace
} // namespace nolk
