// Saving text to disk: proposed names, line breaks and marks, streamed safe writes, re-encoding.
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <stdexcept>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/shell/test_folder.h"
#include "core/documents/uEncoding.h"
#include "core/documents/uFileName.h"
#include "core/documents/uSaveText.h"
#include "core/shell/uSafeFile.h"

using namespace nolk;

namespace {

// Reads the file in binary mode, so the tests compare exact bytes with no line-break translation
// on the way in.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the file's contents with the bytes given; the temporary stream is closed, and so
// flushed, at the end of the statement.
void WriteFile(const std::string& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Counts only the entries directly in the folder, without recursing; after a save, 1 means no
// temporary file was left beside the document.
size_t EntriesIn(const std::string& folder) {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                             std::filesystem::directory_iterator()));
}

// Name becomes the test's suffix through TextRowName, so each one must be unique in its table and
// use only letters, digits and underscores.
struct TTextRow {
    const char* Name;
    std::u16string Input;
    std::u16string Expected;
};

std::string TextRowName(const testing::TestParamInfo<TTextRow>& info) {
    return info.param.Name;
}

} // namespace

// Each row passes its Input to FileNameFromLine and expects exactly Expected.
class FileNameFromLineTest : public testing::TestWithParam<TTextRow> {};

TEST_P(FileNameFromLineTest, ProposesName) {
    EXPECT_EQ(FileNameFromLine(GetParam().Input), GetParam().Expected);
}

// The rows show that a comma, a semicolon or a dot ends the name at its first place, while a colon
// is only dropped ("Глава: 1. Начало" loses the colon, then is cut at the dot). Path characters
// are removed and white space is collapsed and trimmed. A cut at the first character leaves an
// empty name.
INSTANTIATE_TEST_SUITE_P(
    Lines, FileNameFromLineTest,
    testing::Values(TTextRow{"CutAtComma", u"Список покупок, хлеб", u"Список покупок"},
                    TTextRow{"ColonIsRemovedNotACut", u"Глава: 1. Начало", u"Глава 1"},
                    TTextRow{"FirstOfSeveralCutsWins", u"a;b!c-d", u"a"},
                    TTextRow{"ForbiddenCharsGone", u"\\a/b*c?d\"e<f>g|h", u"abcdefgh"},
                    TTextRow{"SpacesCleaned", u"\t  two \t words  ", u"two words"},
                    TTextRow{"CutAtStartGivesEmpty", u".hidden", u""}, TTextRow{"Empty", u"", u""}),
    TextRowName);

// Each row passes its Input to DeleteUselessSpaces and expects exactly Expected.
class DeleteUselessSpacesTest : public testing::TestWithParam<TTextRow> {};

TEST_P(DeleteUselessSpacesTest, Cleans) {
    EXPECT_EQ(DeleteUselessSpaces(GetParam().Input), GetParam().Expected);
}

// Runs of tabs and spaces become one space, and line breaks at either end are trimmed. Spaces
// after an inner line break shrink to one, and a text of white space alone becomes empty.
INSTANTIATE_TEST_SUITE_P(
    Strings, DeleteUselessSpacesTest,
    testing::Values(TTextRow{"TabsAndRunsBecomeOneSpace", u"a\t\t b  c", u"a b c"},
                    TTextRow{"LineBreaksAtEndsTrimmed", u"\r\n  a  \r\n", u"a"},
                    TTextRow{"InnerLineStartKeepsOneSpace", u"a\r\n   b", u"a\r\n b"},
                    TTextRow{"OnlyWhiteSpace", u" \t ", u""}),
    TextRowName);

// Text uses \n breaks, and CodePage and LineBreak choose the bytes on disk. Expected is the whole
// file after the save, mark included.
struct TSaveRow {
    const char* Name;
    std::string Text; // the editor's form
    int CodePage;
    std::string LineBreak;
    std::string Expected;
};

class SaveTextTest : public testing::TestWithParam<TSaveRow> {};

// The file already holds other bytes, so matching Expected also shows that the old content is
// fully replaced, not kept in part or appended to.
TEST_P(SaveTextTest, WritesMarkTextAndLineBreaks) {
    TTestFolder folder;
    const std::string path = folder.File("doc.txt");
    WriteFile(path, "old content");
    SaveText(path, GetParam().Text, GetParam().CodePage, GetParam().LineBreak);
    EXPECT_EQ(ReadFile(path), GetParam().Expected);
}

// UNIX keeps \n, DOS writes \r\n, and an unknown name falls back to \r. 65001 writes no mark,
// while 650012 writes EF BB BF first. 1200 and 1201 write a two-byte mark and each character as
// two bytes, low byte first or high byte first. A character code page 1251 lacks becomes '?'. An
// empty text in a marked form still gets its mark.
INSTANTIATE_TEST_SUITE_P(
    Documents, SaveTextTest,
    testing::Values(TSaveRow{"UnixTwoLines", "first\nsecond", 1251, "UNIX", "first\nsecond"},
                    TSaveRow{"NoBreakFoundWritesCr", "first\nsecond", 1251, "???", "first\rsecond"},
                    TSaveRow{"DosCrLf", "a\nb\n", 65001, "DOS", "a\r\nb\r\n"},
                    TSaveRow{"Utf8HasNoMark", "я", 65001, "DOS", "\xD1\x8F"},
                    TSaveRow{"Utf8BomMark", "я", 650012, "DOS", "\xEF\xBB\xBF\xD1\x8F"},
                    TSaveRow{"Utf16LeMark", "a", 1200, "DOS",
                             std::string("\xFF\xFE"
                                         "a\0",
                                         4)},
                    TSaveRow{"Utf16BeMark", "a", 1201, "DOS", std::string("\xFE\xFF\0a", 4)},
                    TSaveRow{"LackingCharBecomesQuestionMark", "я中", 1251, "DOS", "\xFF?"},
                    TSaveRow{"EmptyUnicodeGetsOnlyTheMark", "", 650012, "DOS", "\xEF\xBB\xBF"}),
    [](const testing::TestParamInfo<TSaveRow>& info) { return std::string(info.param.Name); });

// Answers 1 to 4 give the four Unicode forms the save rows use, and 0 gives 0.
TEST(CharSetAnswer, MapsTheFourButtons) {
    EXPECT_EQ(CharSetAnswerCodePage(1), 1200);
    EXPECT_EQ(CharSetAnswerCodePage(2), 1201);
    EXPECT_EQ(CharSetAnswerCodePage(3), 650012);
    EXPECT_EQ(CharSetAnswerCodePage(4), 65001);
    EXPECT_EQ(CharSetAnswerCodePage(0), 0);
}

// path is built from folder, which works because members are initialised in declaration order.
// SetUp gives every test an existing doc.txt holding "old content".
class StreamedWrite : public testing::Test {
protected:
    TTestFolder folder;
    std::string path = folder.File("doc.txt");
    void SetUp() override { WriteFile(path, "old content"); }
};

TEST_F(StreamedWrite, ManyPiecesArriveInOrderAndModeBitsStay) {
    ::chmod(path.c_str(), 0640);
    std::string expected;
    // The producer receives a writer callback, and expected is built from the very same pieces, so
    // order and completeness are compared byte for byte.
    WriteFileAtomic(path, [&expected](const TByteWriter& write) {
        // About 28572 of the 200000 pieces carry 3000 extra bytes, so roughly 87 MB pass through
        // the writer in small calls.
        for (int i = 0; i < 200000; ++i) {
            const std::string piece =
                std::to_string(i) + (i % 7 == 0 ? std::string(3000, 'x') : "");
            expected += piece;
            write(piece);
        }
    });
    EXPECT_EQ(ReadFile(path), expected);
    // The low twelve mode bits, meaning the permissions plus the setuid, setgid and sticky bits,
    // must still read 0640 after the save.
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(StreamedWrite, ProducerFailingHalfwayLeavesOldFileAndNoTemporary) {
    EXPECT_THROW(WriteFileAtomic(path,
                                 [](const TByteWriter& write) {
                                     // 3 MiB (3 << 20) are written before the throw, so real bytes
                                     // exist mid-write. The same exception type must come out, the
                                     // document must keep its old bytes and the folder must hold
                                     // only doc.txt.
                                     write(std::string(3 << 20, 'n'));
                                     throw std::runtime_error("encoder failed");
                                 }),
                 std::runtime_error);
    EXPECT_EQ(ReadFile(path), "old content");
    EXPECT_EQ(EntriesIn(folder.Path()), 1u);
}

TEST_F(StreamedWrite, HardLinkedFileGetsTheProducedBytesInPlace) {
    const std::string other = folder.File("other.txt");
    // Both names share one inode. Reading other.txt after saving through doc.txt shows the new
    // bytes went into that same file rather than into a new file put in its place.
    ASSERT_EQ(::link(path.c_str(), other.c_str()), 0);
    SaveText(path, "new\ntext", 65001, "DOS");
    EXPECT_EQ(ReadFile(other), "new\r\ntext");
}

// The size limit plays a full disk: the write fails part way, in a child so the test lives on.
TEST_F(StreamedWrite, FileSizeLimitLeavesOldFile) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // With SIGXFSZ ignored, a write past the size limit fails with an error instead of killing
        // the child, so SaveText can throw.
        std::signal(SIGXFSZ, SIG_IGN);
        // A soft and hard limit of 4096 bytes against a 1 MiB text (1 << 20) makes the write fail
        // part way.
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // Exit code 3 means SaveText threw and 0 means it returned. _exit skips the child's copy
        // of the test framework's teardown.
        try {
            SaveText(path, std::string(1 << 20, 'z'), 1251, "DOS");
        } catch (const std::exception&) {
            ::_exit(3);
        }
        ::_exit(0);
    }
    // The parent needs a normal exit with code 3, the old bytes intact and no leftover temporary.
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
    EXPECT_EQ(ReadFile(path), "old content");
    EXPECT_EQ(EntriesIn(folder.Path()), 1u);
}

// A real full file system where one can be mounted (as root): a 64 kB tmpfs.
TEST(FullDisk, SaveOntoAFullFileSystemLeavesOldFile) {
    TTestFolder folder;
    // Mounting needs privilege, so the test is skipped rather than failed when it is refused. The
    // tmpfs hides whatever the folder held.
    if (::mount("tmpfs", folder.Path().c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "no tmpfs can be mounted here";
    const std::string path = folder.File("doc.txt");
    const std::string old(20000, 'o');
    WriteFile(path, old);
    // The 100000 new bytes exceed the 64 kB file system even on their own, so the save must throw
    // runtime_error while the 20000 old bytes stay readable.
    EXPECT_THROW(SaveText(path, std::string(100000, 'n'), 1251, "DOS"), std::runtime_error);
    EXPECT_EQ(ReadFile(path), old);
    EXPECT_EQ(EntriesIn(folder.Path()), 1u);
    ::umount(folder.Path().c_str());
}

TEST(Reencode, MojibakeOfKoi8ReadAs1251BecomesReadable) {
    // "Привет" in KOI8-R bytes, shown as 1251: "рТЙЧЕФ".
    const std::string mojibake = EncodeText(std::string_view("Привет"), 20866, "DOS").Bytes;
    const std::string shown = DecodeAs(mojibake, 1251).Text;
    // The garbled text is built first: the word is encoded as KOI8-R bytes (20866) and those bytes
    // are decoded as 1251. ReencodeText with 20866 first and 1251 second turns it back into the
    // word on both lines and keeps the \n between them.
    EXPECT_EQ(ReencodeText(shown + "\n" + shown, 20866, 1251), "Привет\nПривет");
}

TEST(Reencode, UnsupportedCodePageThrows) {
    // An unknown code page in either position throws invalid_argument.
    EXPECT_THROW(ReencodeText("abc", 1251, 123456), std::invalid_argument);
    EXPECT_THROW(ReencodeText("abc", 123456, 1251), std::invalid_argument);
}
