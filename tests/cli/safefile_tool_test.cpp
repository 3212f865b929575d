// nolk-text over the safe writer: hard-linked files keep the user's names, a cut-off rewrite is
// reported by the next reader, and a failed write tells the system's reason.
#include "core/shell/uOwnFiles.h"
#include "core/shell/uSafeFile.h"
#include "core/shell/disk_files.h"
#include "core/shell/test_folder.h"
#include "cli/tool_run.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>

namespace nolk {
namespace {

// Expected first line of every failed write, before the system's reason.
const std::string kWriteError =
    "Ошибка записи файла. Возможно защищен от записи или используется другой программой";

// The issue's own case: a user's f.bak beside a hard-linked f, through every command that writes.
struct TRewrite {
    const char* Label;
    // Builds the full command line from the folder, so each row can point into that case's own
    // paths.
    std::vector<std::string> (*Args)(const TTestFolder& folder);
};

class ToolRewrite : public testing::TestWithParam<TRewrite> {};

// dir/f is hard-linked as f2, dir/f.bak is the user's own file, and dir/.f.bak is a symlink to
// ../f2; after the rewrite f2 must also read "new", so the shared file was rewritten in place
// rather than replaced, and the folder must keep exactly its former names.
TEST_P(ToolRewrite, HardLinkedFileKeepsTheUsersBakAndLinks) {
    TTestFolder folder;
    fs::create_directory(folder.File("dir"));
    const std::string f = folder.File("dir/f");
    Put(f, "old");
    fs::create_hard_link(f, folder.File("f2"));
    Put(folder.File("dir/f.bak"), "MINE\n");
    fs::create_symlink("../f2", folder.File("dir/.f.bak"));
    Put(folder.File("s"), "new");
    const std::set<std::string> before = Names(folder.File("dir"));
    const TToolResult result = RunTool(GetParam().Args(folder));
    EXPECT_EQ(result.Code, kExitOk) << result.Err;
    EXPECT_EQ(Content(f), "new");
    EXPECT_EQ(Content(folder.File("f2")), "new");
    EXPECT_EQ(Content(folder.File("dir/f.bak")), "MINE\n");
    EXPECT_TRUE(fs::is_symlink(folder.File("dir/.f.bak")));
    EXPECT_EQ(Names(folder.File("dir")), before);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ToolRewrite,
    testing::Values(TRewrite{"Convert",
                             [](const TTestFolder& folder) {
                                 // Converts s into the existing dir/f, over the hard-linked file.
                                 return std::vector<std::string>{"convert", "--to", "65001",
                                                                 folder.File("s"),
                                                                 folder.File("dir/f")};
                             }},
                    TRewrite{"FindReplace",
                             [](const TTestFolder& folder) {
                                 // Replaces "old" with "new" in every file under dir, which
                                 // reaches dir/f.
                                 return std::vector<std::string>{"find", "--replace", "new",
                                                                 folder.File("dir"), "old"};
                             }}),
    [](const testing::TestParamInfo<TRewrite>& info) { return info.param.Label; });

// 2 << 20 is 2,097,152 bytes of 'o'; after KillDuringRewrite exactly one new name must appear, and
// the last check shows it still holds the whole old text.
TEST(ToolLeftBackup, DetectAndConvertTellWhereTheOldTextIs) {
    TTestFolder folder;
    const std::string path = folder.File("doc.txt");
    const std::string old(2 << 20, 'o');
    Put(path, old);
    fs::create_hard_link(path, folder.File("second"));
    const std::set<std::string> before = Names(folder.Path());
    KillDuringRewrite(path);
    const std::set<std::string> added = Added(folder.Path(), before);
    ASSERT_EQ(added.size(), 1u);
    // Both detect and convert must print the notice that LeftBackupMessage builds from the path
    // and that leftover name, and convert still exits with kExitOk.
    const std::string notice =
        "nolk-text: " + LeftBackupMessage(path, folder.File(*added.begin())) + "\n";
    EXPECT_EQ(RunTool({"detect", path}).Err, notice);
    const TToolResult converted = RunTool({"convert", "--to", "65001", path, folder.File("out")});
    EXPECT_EQ(converted.Code, kExitOk);
    EXPECT_EQ(converted.Err, notice);
    EXPECT_EQ(Content(folder.File(*added.begin())), old);
}

// Every way a write fails gives the product's message and, below it, the system's reason.
struct TWriteFailure {
    const char* Label;
    std::string (*Target)(const TTestFolder& folder);
    const char* Reason;
};

class ConvertWriteFailure : public testing::TestWithParam<TWriteFailure> {};

// Each failure exits with kExitIoError, and stderr holds the write error line, then the system's
// text for the error on its own line.
TEST_P(ConvertWriteFailure, ShowsTheMessageAndTheSystemsReason) {
    TTestFolder folder;
    Put(folder.File("in.txt"), "текст");
    fs::create_directory(folder.File("dir"));
    const TToolResult result =
        RunTool({"convert", "--to", "65001", folder.File("in.txt"), GetParam().Target(folder)});
    EXPECT_EQ(result.Code, kExitIoError);
    EXPECT_EQ(result.Err, "nolk-text: " + kWriteError + "\n" + GetParam().Reason + "\n");
}

// The targets fail as a path under a folder that does not exist, a 256-character name, and an
// existing folder.
INSTANTIATE_TEST_SUITE_P(
    Failures, ConvertWriteFailure,
    testing::Values(
        TWriteFailure{"MissingFolder", [](const TTestFolder& f) { return f.File("none/out.txt"); },
                      "Нет такого файла или каталога"},
        TWriteFailure{"NameTooLong",
                      [](const TTestFolder& f) { return f.File(std::string(256, 'x')); },
                      "Слишком длинное имя файла"},
        TWriteFailure{"TargetIsAFolder", [](const TTestFolder& f) { return f.File("dir"); },
                      "Это каталог"}),
    [](const testing::TestParamInfo<TWriteFailure>& info) { return info.param.Label; });

// A small disk of its own in a private mount namespace where the system allows it; elsewhere a
// file-size limit stops the write the same way, with its own reason.
TEST(ConvertWriteFailureOnFullDisk, ShowsTheMessageAndTheSystemsReason) {
    TTestFolder folder;
    // The 1 MiB input is larger than either the 64 KiB disk or the 64 KiB size limit below.
    Put(folder.File("in.txt"), std::string(1 << 20, 'z'));
    const std::string disk = folder.File("disk");
    fs::create_directory(disk);
    // The lambda calls _exit(1) on any mismatch after printing what it got, so a code of 0 from
    // InChild means every check in it held.
    const int code = InChild([&] {
        std::string reason = "На устройстве не осталось свободного места";
        // Unsharing the mount namespace, making all mounts recursively private and mounting a 64
        // KiB tmpfs on disk all need privilege; if any step fails, the file-size limit is used
        // instead, with a different expected reason.
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0) {
            // With SIGXFSZ ignored, going over the limit makes the write fail with an error
            // instead of killing the process; the soft limit is 64 KiB and the hard one stays
            // unlimited.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit small{64 * 1024, RLIM_INFINITY};
            ::setrlimit(RLIMIT_FSIZE, &small);
            reason = "Файл слишком велик";
        }
        const TToolResult result =
            RunTool({"convert", "--to", "65001", folder.File("in.txt"), disk + "/out.txt"});
        const std::string expected = "nolk-text: " + kWriteError + "\n" + reason + "\n";
        // No name may remain on the disk, so a failed write leaves no partial output.
        if (result.Code != kExitIoError || result.Err != expected || Names(disk).size() != 0) {
            fprintf(stderr, "code %d, names %zu, stderr:\n%s", result.Code, Names(disk).size(),
                    result.Err.c_str());
            ::_exit(1);
        }
    });
    EXPECT_EQ(code, 0);
}

} // namespace
} // namespace nolk
