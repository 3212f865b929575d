// The crash-safe writer: what survives, what is kept of the old file, and what is left behind.
#include "core/shell/uSafeFile.h"
#include "test_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace nolk {
namespace {

namespace fs = std::filesystem;

std::string Content(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::set<std::string> Names(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

struct stat StatOf(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st;
}

class SafeFile : public testing::Test {
protected:
    void SetUp() override {
        path = folder.File("doc.txt");
        std::ofstream(path, std::ios::binary) << "old";
    }
    void TearDown() override { SetAtomicWriteHook(nullptr); }

    TTestFolder folder;
    std::string path;
};

TEST_F(SafeFile, ReplacesContentAndKeepsPermissionBits) {
    ::chmod(path.c_str(), 0640);
    WriteFileAtomic(path, std::string("new\0bytes", 9));
    EXPECT_EQ(Content(path), std::string("new\0bytes", 9));
    EXPECT_EQ(StatOf(path).st_mode & 07777, 0640u);
    EXPECT_EQ(Names(folder.Path()), std::set<std::string>{"doc.txt"});
}

TEST_F(SafeFile, CreatesMissingFile) {
    const std::string fresh = folder.File("fresh.txt");
    WriteFileAtomic(fresh, "");
    EXPECT_TRUE(fs::is_regular_file(fresh));
    EXPECT_EQ(Content(fresh), "");
}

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
    fs::create_symlink("later.txt", folder.File("link"));
    WriteFileAtomic(folder.File("link"), "made");
    EXPECT_TRUE(fs::is_symlink(folder.File("link")));
    EXPECT_EQ(Content(folder.File("later.txt")), "made");
}

TEST_F(SafeFile, HardLinkedFileIsWrittenInPlace) {
    fs::create_hard_link(path, folder.File("other-name.txt"));
    const ino_t inode = StatOf(path).st_ino;
    WriteFileAtomic(path, "shared");
    EXPECT_EQ(StatOf(path).st_ino, inode);
    EXPECT_EQ(Content(folder.File("other-name.txt")), "shared");
    EXPECT_EQ(Names(folder.Path()), (std::set<std::string>{"doc.txt", "other-name.txt"}));
}

TEST_F(SafeFile, FileOfAnotherOwnerKeepsItsOwner) {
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
    EXPECT_THROW(WriteFileAtomic(folder.File("missing/doc.txt"), "x"), std::runtime_error);
    fs::create_directory(folder.File("dir"));
    EXPECT_THROW(WriteFileAtomic(folder.File("dir"), "x"), std::runtime_error);
    EXPECT_TRUE(fs::is_directory(folder.File("dir")));
}

} // namespace
} // namespace nolk
