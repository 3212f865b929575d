// The crash-safe writer: what survives, what is kept of the old file, and what is left behind.
#include "core/documents/uEncUtf8.h"
#include "core/shell/uOwnFiles.h"
#include "core/shell/uSafeFile.h"
#include "core/shell/uSysError.h"
#include "disk_files.h"
#include "test_folder.h"
#include "unprivileged.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace nolk {
namespace {

// A producer that gives content piece by piece and calls during(n) before the n-th pass over
// it (0: the first), so a test can look at the disk while a write goes on, or die there.
TByteProducer Watched(std::string content, std::function<void(int pass)> during) {
    // The pass count lives in a shared_ptr because the lambda captures by copy, so every copy of
    // the producer advances the same count.
    auto pass = std::make_shared<int>(0);
    return [=](const TByteWriter& write) {
        // during(n) runs before the n-th write, so pass 1 sees the disk as the first pass left it.
        during((*pass)++);
        write(content);
    };
}

// Each test starts with a fresh folder holding only doc.txt, which contains "old".
class SafeFile : public testing::Test {
protected:
    void SetUp() override {
        path = folder.File("doc.txt");
        std::ofstream(path, std::ios::binary) << "old";
    }
    // Clears the hook so a hook set by one test cannot fire in the next one.
    void TearDown() override { SetAtomicWriteHook(nullptr); }

    // doc.txt with a second name, so a rename would part the two: written in place.
    void HardLink() { fs::create_hard_link(path, folder.File("other-name.txt")); }

    TTestFolder folder;
    std::string path;
};

TEST_F(SafeFile, ReplacesContentAndKeepsPermissionBits) {
    ::chmod(path.c_str(), 0640);
    // The length argument keeps the embedded NUL, so all 9 bytes must come back. The old mode 0640
    // must survive, and no temporary name may remain.
    WriteFileAtomic(path, std::string("new\0bytes", 9));
    EXPECT_EQ(Content(path), std::string("new\0bytes", 9));
    EXPECT_EQ(StatOf(path).st_mode & 07777, 0640u);
    EXPECT_EQ(Names(folder.Path()), std::set<std::string>{"doc.txt"});
}

TEST_F(SafeFile, CreatesMissingFile) {
    const std::string fresh = folder.File("fresh.txt");
    // Empty content still creates a regular file.
    WriteFileAtomic(fresh, "");
    EXPECT_TRUE(fs::is_regular_file(fresh));
    EXPECT_EQ(Content(fresh), "");
}

// The chain runs two -> one -> ../doc.txt, each link resolved from its own folder. Both links stay
// links, and only the final target receives the text.
TEST_F(SafeFile, FollowsChainOfRelativeLinksAndWritesTarget) {
    fs::create_directory(folder.File("links"));
    fs::create_symlink("../doc.txt", folder.File("links/one"));
    fs::create_symlink("one", folder.File("links/two"));
    WriteFileAtomic(folder.File("links/two"), "through links");
    EXPECT_TRUE(fs::is_symlink(folder.File("links/two")));
    EXPECT_TRUE(fs::is_symlink(folder.File("links/one")));
    EXPECT_EQ(Content(path), "through links");
}

TEST_F(SafeFile, DanglingLinkCreatesItsTarget) {
    // A link whose target does not exist creates that target and stays a link.
    fs::create_symlink("later.txt", folder.File("link"));
    WriteFileAtomic(folder.File("link"), "made");
    EXPECT_TRUE(fs::is_symlink(folder.File("link")));
    EXPECT_EQ(Content(folder.File("later.txt")), "made");
}

TEST_F(SafeFile, HardLinkedFileIsWrittenInPlace) {
    fs::create_hard_link(path, folder.File("other-name.txt"));
    const ino_t inode = StatOf(path).st_ino;
    WriteFileAtomic(path, "shared");
    // An unchanged inode shows the file was rewritten in place and not replaced by a rename, so
    // the second name sees the new text.
    EXPECT_EQ(StatOf(path).st_ino, inode);
    EXPECT_EQ(Content(folder.File("other-name.txt")), "shared");
    EXPECT_EQ(Names(folder.Path()), (std::set<std::string>{"doc.txt", "other-name.txt"}));
}

TEST_F(SafeFile, FileOfAnotherOwnerKeepsItsOwner) {
    // Only root may chown a file to another user.
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file away";
    ASSERT_EQ(::chown(path.c_str(), 12345, 12345), 0);
    WriteFileAtomic(path, "still theirs");
    EXPECT_EQ(StatOf(path).st_uid, 12345u);
    EXPECT_EQ(StatOf(path).st_gid, 12345u);
    EXPECT_EQ(Content(path), "still theirs");
    EXPECT_EQ(Names(folder.Path()), std::set<std::string>{"doc.txt"});
}

TEST_F(SafeFile, CrashBeforeRenameLeavesOldFileAndNoTemporaryFile) {
    std::string seenTemp;
    // The hook receives the filled temporary file before it replaces the target. Throwing there
    // stands in for a crash at that point. The target must keep "old", the temporary file must be
    // removed, and it must have sat beside the target.
    SetAtomicWriteHook([&](const std::string& temp) {
        seenTemp = temp;
        EXPECT_EQ(Content(temp), "new");
        throw std::runtime_error("crash");
    });
    EXPECT_THROW(WriteFileAtomic(path, "new"), std::runtime_error);
    EXPECT_EQ(fs::path(seenTemp).parent_path(), fs::path(folder.Path()));
    EXPECT_EQ(Content(path), "old");
    EXPECT_EQ(Names(folder.Path()), std::set<std::string>{"doc.txt"});
}

TEST_F(SafeFile, RefusedTargetsThrow) {
    // A missing parent folder and a folder as the target both throw, and the folder is left as it
    // was.
    EXPECT_THROW(WriteFileAtomic(folder.File("missing/doc.txt"), "x"), std::runtime_error);
    fs::create_directory(folder.File("dir"));
    EXPECT_THROW(WriteFileAtomic(folder.File("dir"), "x"), std::runtime_error);
    EXPECT_TRUE(fs::is_directory(folder.File("dir")));
}

bool IsOwnName(const std::string& name, const std::string& file, const char* ext) {
    const std::string start = "." + file + ".nolk-";
    return name.starts_with(start) && name.ends_with(ext) &&
           name.find_first_not_of("0123456789-", start.size()) == name.size() - 4;
}

// "doc.txt.bak" and a link ".doc.txt.bak" pointing at victim.txt are planted in advance. The
// backup must take a name of its own pattern without writing through either one, and it must be
// gone once the save ends.
TEST_F(SafeFile, InPlaceBackupNeverTakesAnExistingName) {
    HardLink();
    Put(folder.File("doc.txt.bak"), "MINE");
    Put(folder.File("victim.txt"), "victim");
    fs::create_symlink("victim.txt", folder.File(".doc.txt.bak"));
    const std::set<std::string> before = Names(folder.Path());
    std::set<std::string> during;
    WriteFileAtomic(path, Watched("new", [&](int pass) {
                        if (pass == 1)
                            during = Added(folder.Path(), before);
                    }));
    EXPECT_EQ(Content(path), "new");
    EXPECT_EQ(Content(folder.File("doc.txt.bak")), "MINE");
    EXPECT_EQ(fs::read_symlink(folder.File(".doc.txt.bak")), "victim.txt");
    EXPECT_EQ(Content(folder.File("victim.txt")), "victim");
    ASSERT_EQ(during.size(), 1u);
    EXPECT_TRUE(IsOwnName(*during.begin(), "doc.txt", ".bak")) << *during.begin();
    EXPECT_EQ(Names(folder.Path()), before);
}

TEST_F(SafeFile, InPlaceBackupIsWholeWithTheFilesModeAndOwnerBeforeTheFileIsTouched) {
    // The hard link forces the in-place path, which is the one that makes a backup.
    HardLink();
    ::chmod(path.c_str(), 0600);
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(path.c_str(), 12345, 23456), 0);
    }
    const std::set<std::string> before = Names(folder.Path());
    struct stat backup {};
    std::string backupContent, fileContent;
    // At pass 1 the backup must already be complete while doc.txt still holds "old". This shows
    // the backup is finished before the file is touched, and that it copies the file's mode and,
    // under root, its owner.
    WriteFileAtomic(path, Watched("new", [&](int pass) {
                        const std::set<std::string> added = Added(folder.Path(), before);
                        if (pass != 1 || added.size() != 1)
                            return;
                        const std::string name = folder.File(*added.begin());
                        backup = StatOf(name);
                        backupContent = Content(name);
                        fileContent = Content(path);
                    }));
    EXPECT_EQ(backupContent, "old");
    EXPECT_EQ(fileContent, "old");
    EXPECT_EQ(backup.st_mode & 07777, 0600u);
    if (root) {
        EXPECT_EQ(backup.st_uid, 12345u);
        EXPECT_EQ(backup.st_gid, 23456u);
    }
    EXPECT_EQ(Content(path), "new");
    // Without root, the file stays owned by the current user.
    EXPECT_EQ(StatOf(path).st_uid, root ? 12345u : ::geteuid());
}

// Past the file-size limit the write fails with its reason instead of the signal ending the
// process (and the user's unsaved document with it), by rename and in place alike.
TEST_F(SafeFile, WriteOverTheFileSizeLimitFailsAndKeepsTheOldFile) {
    // The loop runs by rename first, then in place. "before" is taken after HardLink, so it
    // already includes the second name.
    for (const bool inPlace : {false, true}) {
        SCOPED_TRACE(inPlace ? "in place" : "by rename");
        if (inPlace)
            HardLink();
        const std::set<std::string> before = Names(folder.Path());
        // The resource limit and the signal setting would affect the whole process, so they run in
        // a child. Exit 0 means ESystemError carried EFBIG, 2 means it carried another error, and
        // 3 means nothing was thrown.
        const int code = InChild([&] {
            IgnoreFileSizeSignal();
            // A 1 MiB soft limit against a 2 MiB write. Exceeding RLIMIT_FSIZE raises SIGXFSZ, and
            // the write fails with EFBIG only if that signal does not end the process.
            const rlimit limit{1 << 20, RLIM_INFINITY};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            try {
                WriteFileAtomic(path, std::string(2 << 20, 'n'));
            } catch (const ESystemError& e) {
                ::_exit(e.Error() == EFBIG ? 0 : 2);
            }
            ::_exit(3);
        });
        EXPECT_EQ(code, 0);
        EXPECT_EQ(Content(path), "old");
        EXPECT_EQ(Names(folder.Path()), before);
    }
}

TEST_F(SafeFile, FailedInPlaceRewritePutsTheOldContentBackAndLeavesNothing) {
    HardLink();
    // The old text is 3 MiB. The producer writes 2 MiB on each call and throws on its second call.
    // The old bytes must come back whole and the backup must be removed.
    const std::string old(3 << 20, 'o');
    Put(path, old);
    const std::set<std::string> before = Names(folder.Path());
    int pass = 0;
    EXPECT_THROW(WriteFileAtomic(path,
                                 [&](const TByteWriter& write) {
                                     write(std::string(2 << 20, 'n'));
                                     if (pass++ == 1)
                                         throw std::runtime_error("encoder gave up");
                                 }),
                 std::runtime_error);
    EXPECT_EQ(Content(path), old);
    EXPECT_EQ(Names(folder.Path()), before);
}

// A rewrite killed half way leaves the old text beside the file and no tail of zeros in it; the
// next reader learns where the old text is, and a later save does not take it away.
TEST_F(SafeFile, KilledInPlaceRewriteLeavesAWholeBackupThatIsReported) {
    HardLink();
    // The old text is 2 MiB. KillDuringRewrite writes 3 MiB and then dies on the second pass,
    // leaving the file partly rewritten.
    const std::string old(2 << 20, 'o');
    Put(path, old);
    const std::set<std::string> before = Names(folder.Path());
    KillDuringRewrite(path);
    const std::string torn = Content(path);
    // No NUL bytes in the torn file means no zero-filled tail was left past what was written.
    EXPECT_EQ(torn.find('\0'), std::string::npos);
    EXPECT_NE(torn, old);
    const std::set<std::string> added = Added(folder.Path(), before);
    ASSERT_EQ(added.size(), 1u);
    const std::string backup = folder.File(*added.begin());
    EXPECT_EQ(Content(backup), old);
    // FindLeftBackups reports the kept backup. The successful save that follows must neither
    // remove it nor change it.
    EXPECT_EQ(FindLeftBackups(path), std::vector<std::string>{backup});
    WriteFileAtomic(path, "later");
    EXPECT_EQ(FindLeftBackups(path), std::vector<std::string>{backup});
    EXPECT_EQ(Content(backup), old);
}

TEST_F(SafeFile, BackupOfARewriteKilledBeforeTouchingTheFileIsDroppedSilently) {
    HardLink();
    const std::set<std::string> before = Names(folder.Path());
    // The child dies at pass 1, which comes before the file is rewritten. The backup exists
    // afterwards, but FindLeftBackups removes it silently and reports nothing.
    InChild([&] {
        WriteFileAtomic(path, Watched("new", [](int pass) {
                            if (pass == 1)
                                Die();
                        }));
    });
    EXPECT_EQ(Added(folder.Path(), before).size(), 1u);
    EXPECT_TRUE(FindLeftBackups(path).empty());
    EXPECT_EQ(Names(folder.Path()), before);
    EXPECT_EQ(Content(path), "old");
}

TEST_F(SafeFile, LaterSaveRemovesOnlyStaleTemporaryFilesOfItsOwn) {
    InChild([&] {
        // The child dies once the temporary file is full, leaving a temporary file of the writer's
        // own pattern behind.
        SetAtomicWriteHook([](const std::string&) { Die(); });
        WriteFileAtomic(path, "killed");
    });
    const std::set<std::string> killed = Added(folder.Path(), {"doc.txt"});
    ASSERT_EQ(killed.size(), 1u);
    EXPECT_TRUE(IsOwnName(*killed.begin(), "doc.txt", ".tmp"));

    // The paused child keeps its process number alive throughout the save and is killed
    // afterwards.
    const pid_t live = ::fork();
    if (live == 0) {
        ::pause();
        ::_exit(0);
    }
    const std::string dead = std::to_string(DeadPid());
    // The stale file belongs to another document but follows the writer's pattern and names a dead
    // process, so this save removes it too.
    const std::string stale = ".other.txt.nolk-" + dead + "-1.tmp";
    const std::vector<std::string> kept = {
        ".doc.txt.nolk-" + std::to_string(live) + "-2.tmp", // its writer still runs
        ".doc.txt.nolk-" + dead + "-3.tmp",                 // held by a writer
        ".doc.txt.nolk-" + dead + "-4.bak",                 // a backup is the user's
        ".doc.txt.nolk-" + dead + "-x.tmp",                 // not a name of ours
        "doc.txt.tmp",
        ".doc.txt." + dead + "-5.tmp",
    };
    Put(folder.File(stale), "stale");
    for (const std::string& name : kept)
        Put(folder.File(name), "keep");
    // An exclusive flock held during the save keeps that file, although its process is dead.
    const int held = ::open(folder.File(kept[1]).c_str(), O_RDONLY);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    WriteFileAtomic(path, "saved");
    ::close(held);
    ::kill(live, SIGKILL);
    ::waitpid(live, nullptr, 0);
    // Only the killed save's temporary file and the stale one are expected to disappear.
    std::set<std::string> expected(kept.begin(), kept.end());
    expected.insert("doc.txt");
    EXPECT_EQ(Names(folder.Path()), expected);
    EXPECT_EQ(Content(path), "saved");
}

TEST_F(SafeFile, StaleTemporaryFileOfAnotherUserStays) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can make a file of another user";
    // The name has the writer's pattern and names a dead process, but the file belongs to kNobody,
    // so it must be left alone.
    const std::string name = folder.File(".doc.txt.nolk-" + std::to_string(DeadPid()) + "-1.tmp");
    Put(name, "theirs");
    ASSERT_EQ(::chown(name.c_str(), kNobody, kNobody), 0);
    WriteFileAtomic(path, "saved");
    EXPECT_EQ(Content(name), "theirs");
}

// A folder the unprivileged user may not write, holding doc.txt that the user may, and a cache
// folder of that user's that the checks name in XDG_CACHE_HOME.
class SafeFileClosedFolder : public SafeFile {
protected:
    // Mode 0755 on the test folder lets the unprivileged user reach closed and cache. The current
    // XDG_CACHE_HOME is saved so it can be put back.
    void SetUp() override {
        SafeFile::SetUp();
        fs::create_directory(closed);
        fs::create_directory(cache);
        ::chmod(folder.Path().c_str(), 0755);
        const char* saved = std::getenv("XDG_CACHE_HOME");
        savedCache = saved ? std::optional<std::string>(saved) : std::nullopt;
    }
    // Under root, the file and the cache folder are given to kNobody. Mode 0555 on closed then
    // stops anyone who is not root from creating a name beside the file.
    void Close(std::string_view content) {
        Put(file, content);
        if (::geteuid() == 0) {
            ASSERT_EQ(::chown(file.c_str(), kNobody, kNobody), 0);
            ASSERT_EQ(::chown(cache.c_str(), kNobody, kNobody), 0);
        }
        ::chmod(closed.c_str(), 0555);
    }
    // Runs check as the unprivileged user with the cache folder set.
    int RunClosed(const std::function<int()>& check) {
        // The cache variable is set only around check and restored before returning. closed is
        // made writable again afterwards.
        const int result = RunUnprivileged([&] {
            ::setenv("XDG_CACHE_HOME", cache.c_str(), 1);
            const int code = check();
            if (savedCache)
                ::setenv("XDG_CACHE_HOME", savedCache->c_str(), 1);
            else
                ::unsetenv("XDG_CACHE_HOME");
            return code;
        });
        ::chmod(closed.c_str(), 0755);
        return result;
    }

    const std::string closed = folder.File("closed");
    const std::string cache = folder.File("cache");
    const std::string file = closed + "/doc.txt";
    std::optional<std::string> savedCache;
};

// Exit codes of the unprivileged check below.
enum { kSaved, kNotSaved, kNoBackupInCache, kBackupBeside };

TEST_F(SafeFileClosedFolder, WritableFileIsRewrittenWithItsBackupInTheCache) {
    Close("old");
    // At pass 1, closed must hold only doc.txt and cache/nolk exactly one backup. After the save,
    // cache/nolk must be empty again.
    const int result = RunClosed([&] {
        int code = kSaved;
        try {
            WriteFileAtomic(file, Watched("new", [&](int pass) {
                                if (pass != 1)
                                    return;
                                if (Names(closed).size() != 1)
                                    code = kBackupBeside;
                                else if (Names(cache + "/nolk").size() != 1)
                                    code = kNoBackupInCache;
                            }));
        } catch (const std::exception&) {
            code = kNotSaved;
        }
        return code;
    });
    EXPECT_EQ(result, kSaved);
    EXPECT_EQ(Content(file), "new");
    EXPECT_EQ(Names(closed), std::set<std::string>{"doc.txt"});
    EXPECT_TRUE(Names(cache + "/nolk").empty());
}

TEST_F(SafeFileClosedFolder, KilledRewriteIsReportedFromTheCache) {
    Close(std::string(2 << 20, 'o'));
    const int result = RunClosed([&] {
        // The killed rewrite leaves its backup in the cache. FindLeftBackups must report it under
        // "cache/nolk/doc.txt." while closed stays untouched.
        KillDuringRewrite(file);
        const std::vector<std::string> left = FindLeftBackups(file);
        return left.size() == 1 && left[0].starts_with(cache + "/nolk/doc.txt.") ? 0 : 1;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Names(closed), std::set<std::string>{"doc.txt"});
}

// Names as long as a file system takes, in letters of one, two and three bytes.
struct TLongName {
    const char* Label;
    std::string Name;
};

std::string Repeat(std::string_view piece, size_t count) {
    std::string text;
    for (size_t i = 0; i < count; ++i)
        text += piece;
    return text;
}

class SafeFileLongName : public SafeFile, public testing::WithParamInterface<TLongName> {};

// The first save goes by rename and records the temporary file's name. The hard link then forces
// an in-place save, which records the backup's name. Both names must fit in 255 bytes, be valid
// UTF-8, and start with "." followed by the first 100 bytes of the file name, so a long name is
// shortened without cutting a letter.
TEST_P(SafeFileLongName, SavesWithTemporaryAndBackupNamesThatFit) {
    const std::string name = GetParam().Name;
    const std::string file = folder.File(name);
    Put(file, "old");
    std::string tempName;
    SetAtomicWriteHook([&](const std::string& temp) { tempName = fs::path(temp).filename(); });
    WriteFileAtomic(file, "new");
    EXPECT_EQ(Content(file), "new");

    fs::create_hard_link(file, folder.File("second"));
    const std::set<std::string> before = Names(folder.Path());
    std::set<std::string> backup;
    WriteFileAtomic(file, Watched("newer", [&](int pass) {
                        if (pass == 1)
                            backup = Added(folder.Path(), before);
                    }));
    EXPECT_EQ(Content(file), "newer");
    ASSERT_EQ(backup.size(), 1u);
    for (const std::string& own : {tempName, *backup.begin()}) {
        EXPECT_LE(own.size(), 255u) << own;
        EXPECT_TRUE(IsValidUtf8(own)) << own;
        EXPECT_TRUE(own.starts_with("." + name.substr(0, 100))) << own;
    }
    EXPECT_EQ(Names(folder.Path()), before);
}

// The name lengths are 125 × 2 = 250 bytes, 255 bytes, and 2 + 84 × 3 + 1 = 255 bytes, so the
// names chosen for the temporary file and the backup have to be shortened.
INSTANTIATE_TEST_SUITE_P(
    Names, SafeFileLongName,
    testing::Values(TLongName{"Cyrillic250Bytes", Repeat("ж", 125)},
                    TLongName{"Ascii255Bytes", std::string(255, 'x')},
                    TLongName{"ThreeByteLettersCutMidLetter", "ab" + Repeat("€", 84) + "c"}),
    [](const testing::TestParamInfo<TLongName>& info) { return info.param.Label; });

} // namespace
} // namespace nolk
