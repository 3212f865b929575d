// The INI store: readings of real and damaged files, write-through, rewriting and refused writes.
#include "core/settings/uIniFile.h"
#include "core/settings/uSettingsFiles.h"
#include "core/shell/uSafeFile.h"
#include "settings_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace nolk {
namespace {

enum class TAs { String, Integer, Bool };

// One row of the reading table holds the bytes put into Main.ini, the section and key asked for,
// the reader to use, and the default and expected result. Default and result are both text, so
// every reader's result compares the same way.
struct TReading {
    const char* name;
    std::string bytes;
    const char* section;
    const char* key;
    TAs as;
    // Parsed per reader: std::stoi for Integer, equality with "1" for Bool, unchanged for String.
    const char* def;
    std::string expected;
};

// Runs the row's reader and turns its result into text. Integer goes through std::to_string, so a
// read of -1 compares as "-1", and Bool becomes "1" or "0".
std::string ReadAs(const TIniFile& ini, const TReading& row) {
    switch (row.as) {
    case TAs::Integer:
        return std::to_string(ini.ReadInteger(row.section, row.key, std::stoi(row.def)));
    case TAs::Bool:
        return ini.ReadBool(row.section, row.key, std::string(row.def) == "1") ? "1" : "0";
    default:
        return ini.ReadString(row.section, row.key, row.def);
    }
}

// Builds UTF-16 little-endian bytes with the FF FE mark first. Each code unit is written low byte,
// then high byte, so 'A' (0x41) gives 41 00 and U+0422 gives 22 04. Code units are copied one by
// one, with no surrogate handling.
std::string Utf16Le(std::u16string_view text) {
    std::string bytes = "\xFF\xFE";
    for (const char16_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

class IniReading : public testing::TestWithParam<TReading> {};

// Each row gets a fresh folder and a Main.ini holding exactly its bytes, then one read through a
// new TIniFile, so no row sees another's state.
TEST_P(IniReading, ReadsAsExpected) {
    TTestFolder folder;
    const std::string path = folder.File("Main.ini");
    PutBytes(path, GetParam().bytes);
    EXPECT_EQ(ReadAs(TIniFile(path), GetParam()), GetParam().expected);
}

// Three million bytes is far beyond an ordinary line but below the 5 << 20 bytes the Oversized
// damaged case adds, so rows using it must still be read, not moved aside.
const std::string kLongValue(3'000'000, 'a');

// 0x1F reads as 31, and 0XFFFFFFFF as -1 since all 32 bits are set. 0x100000000 needs a 33rd bit
// and gives the default 4. 2147483648 is one past the largest int32 and gives 7, while -2147483648
// is kept. Trailing text, an empty value, a bare 0x or a bool written as a word all give the
// default. A repeated key yields its first value, and a section repeated in another case reads as
// one.
INSTANTIATE_TEST_SUITE_P(
    Table, IniReading,
    testing::Values(
        TReading{"NamesIgnoreCase", "[main]\r\nleft=5\r\n", "MAIN", "LEFT", TAs::Integer, "0", "5"},
        TReading{"CyrillicSectionIgnoresCase", "[/дом/Файл.txt]\r\nTopLine=7\r\n", "/ДОМ/файл.TXT",
                 "topline", TAs::Integer, "0", "7"},
        TReading{"Hexadecimal", "[S]\r\nk=0x1F\r\n", "S", "k", TAs::Integer, "0", "31"},
        TReading{"HexadecimalAllBits", "[S]\r\nk=0XFFFFFFFF\r\n", "S", "k", TAs::Integer, "0",
                 "-1"},
        TReading{"HexadecimalTooLong", "[S]\r\nk=0x100000000\r\n", "S", "k", TAs::Integer, "4",
                 "4"},
        TReading{"Negative", "[S]\r\nk=-42\r\n", "S", "k", TAs::Integer, "0", "-42"},
        TReading{"BlanksAroundNumber", "[S]\r\n  k =  12 \r\n", "S", "k", TAs::Integer, "0", "12"},
        TReading{"NumberWithGarbage", "[S]\r\nk=12abc\r\n", "S", "k", TAs::Integer, "7", "7"},
        TReading{"EmptyNumber", "[S]\r\nk=\r\n", "S", "k", TAs::Integer, "7", "7"},
        TReading{"NumberOverflow", "[S]\r\nk=2147483648\r\n", "S", "k", TAs::Integer, "7", "7"},
        TReading{"SmallestNumber", "[S]\r\nk=-2147483648\r\n", "S", "k", TAs::Integer, "7",
                 "-2147483648"},
        TReading{"BareHexPrefix", "[S]\r\nk=0x\r\n", "S", "k", TAs::Integer, "7", "7"},
        TReading{"MissingKey", "[S]\r\nk=1\r\n", "S", "other", TAs::Integer, "7", "7"},
        TReading{"MissingSection", "[S]\r\nk=1\r\n", "T", "k", TAs::String, "def", "def"},
        TReading{"MissingFile", "", "S", "k", TAs::String, "def", "def"},
        TReading{"BoolAnyNonZero", "[S]\r\nb=2\r\n", "S", "b", TAs::Bool, "0", "1"},
        TReading{"BoolZero", "[S]\r\nb=0\r\n", "S", "b", TAs::Bool, "1", "0"},
        TReading{"BoolAsWordGivesDefault", "[S]\r\nb=true\r\n", "S", "b", TAs::Bool, "0", "0"},
        TReading{"StringIsRestAfterFirstEquals", "[P]\r\nFooter=$PAGENUM$ из $PAGECOUNT$=x\r\n",
                 "P", "footer", TAs::String, "", "$PAGENUM$ из $PAGECOUNT$=x"},
        TReading{"StringKeepsBlanks", "[P]\r\nQuoteChar=> \r\n", "P", "QuoteChar", TAs::String, "",
                 "> "},
        TReading{"Utf8WithMark", "\xEF\xBB\xBF[Main]\r\nSkins=Тема\r\n", "Main", "Skins",
                 TAs::String, "", "Тема"},
        TReading{"Utf16LeWithMark", Utf16Le(u"[Main]\r\nSkins=Тема\r\n"), "main", "skins",
                 TAs::String, "", "Тема"},
        TReading{"Windows1251", "[\xCF\xF3\xF2\xFC]\r\nSkins=\xD2\xE5\xEC\xE0\r\n", "путь", "Skins",
                 TAs::String, "", "Тема"},
        TReading{"LfLineEnds", "[S]\nk=1\nm=2\n", "S", "m", TAs::Integer, "0", "2"},
        TReading{"CrLineEnds", "[S]\rk=1\rm=2", "S", "m", TAs::Integer, "0", "2"},
        TReading{"VeryLongLine", "[S]\r\nlong=" + kLongValue + "\r\nk=3\r\n", "S", "k",
                 TAs::Integer, "0", "3"},
        TReading{"VeryLongValue", "[S]\r\nlong=" + kLongValue + "\r\n", "S", "long", TAs::String,
                 "", kLongValue},
        TReading{"KeyLineWithoutEquals", "[S]\r\nk\r\nm=2\r\n", "S", "k", TAs::String, "def",
                 "def"},
        TReading{"LineAfterKeyWithoutEquals", "[S]\r\nk\r\nm=2\r\n", "S", "m", TAs::Integer, "0",
                 "2"},
        TReading{"BracketsInsideSectionName", "[/tmp/a[1]/b]c.txt]\r\nTopLine=4\r\n",
                 "/tmp/a[1]/b]c.txt", "TopLine", TAs::Integer, "0", "4"},
        TReading{"UnclosedSectionName", "[S\r\nk=4\r\n", "S", "k", TAs::Integer, "0", "4"},
        TReading{"HalfWrittenLastLine", "[S]\r\nk=1\r\nTo", "S", "To", TAs::Integer, "9", "9"},
        TReading{"HalfWrittenLastValue", "[S]\r\nk=12", "S", "k", TAs::Integer, "9", "12"},
        TReading{"BinaryData", std::string("\x00\x01\xFF\xFE[S]\x00k=1\x93\x00", 14), "S", "k",
                 TAs::Integer, "9", "9"},
        TReading{"CommentIsNoKey", "[S]\r\n;k=1\r\n", "S", "k", TAs::Integer, "9", "9"},
        TReading{"KeyBeforeAnySection", "k=1\r\n[S]\r\n", "S", "k", TAs::Integer, "9", "9"},
        TReading{"FirstOfRepeatedKeys", "[S]\r\nk=1\r\nk=2\r\n", "S", "K", TAs::Integer, "0", "1"},
        TReading{"RepeatedSectionsReadAsOne", "[S]\r\na=1\r\n[T]\r\nb=5\r\n[s]\r\nb=2\r\n", "S",
                 "b", TAs::Integer, "0", "2"}),
    [](const auto& info) { return std::string(info.param.name); });

// [B] and [b] merge under the first spelling, and z and Z count as one key. So ReadSection lists
// z, a and y once each in file order, and ReadSectionValues gives z its first value 1. A line
// without '=' is neither listed nor found by ValueExists.
TEST(IniFile, ListsSectionsAndKeysInFileOrderOnce) {
    TTestFolder folder;
    const std::string path = folder.File("a.ini");
    PutBytes(path, "[B]\r\nz=1\r\na=2\r\nZ=3\r\nnoequals\r\n[a]\r\nx=1\r\n[b]\r\ny=4\r\n");
    const TIniFile ini(path);
    EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"B", "a"}));
    EXPECT_EQ(ini.ReadSection("b"), (std::vector<std::string>{"z", "a", "y"}));
    EXPECT_EQ(ini.ReadSectionValues("B"), (TIniValues{{"z", "1"}, {"a", "2"}, {"y", "4"}}));
    EXPECT_TRUE(ini.SectionExists("A"));
    EXPECT_FALSE(ini.SectionExists("c"));
    EXPECT_TRUE(ini.ValueExists("b", "Y"));
    EXPECT_FALSE(ini.ValueExists("b", "noequals"));
}

// One rewrite row holds the bytes before (empty means no file is made), the edit done through
// TIniFile, and the exact bytes expected after it.
struct TRewrite {
    const char* name;
    std::string before;
    std::function<void(TIniFile&)> edit;
    std::string after;
};

class IniRewrite : public testing::TestWithParam<TRewrite> {};

TEST_P(IniRewrite, WritesExactly) {
    TTestFolder folder;
    const std::string path = folder.File("Main.ini");
    // Only non-empty rows create the file, so MissingFileCreated starts with no Main.ini at all.
    if (!GetParam().before.empty())
        PutBytes(path, GetParam().before);
    TIniFile ini(path);
    GetParam().edit(ini);
    // Bytes are compared, not parsed values, so line ends, spacing and the untouched lines all
    // count.
    EXPECT_EQ(GetBytes(path), GetParam().after);
}

// Holds a comment, a key with blanks around '=', a line without '=' and a blank line before
// [Editor]. The rows check that edits elsewhere leave each of these as written.
const std::string kKept =
    "; settings\r\n[Main]\r\nLeft = 5\r\njunk line\r\n\r\n[Editor]\r\nBG=1\r\n";

// A replaced value keeps the key's spelling and line but loses the blanks around '='. A new key
// goes after the section's last non-blank line, and a new section is appended after a blank line.
// The expected outputs here are CRLF and UTF-8 without a mark, whatever the input used. CR and LF
// inside a value each become a space, so a value cannot open a new line or section.
INSTANTIATE_TEST_SUITE_P(
    Table, IniRewrite,
    testing::Values(
        TRewrite{"MissingFileCreated", "", [](TIniFile& i) { i.WriteInteger("Main", "Top", 75); },
                 "[Main]\r\nTop=75\r\n"},
        TRewrite{"ValueReplacedInPlaceKeepingKeySpelling", kKept,
                 [](TIniFile& i) { i.WriteInteger("MAIN", "left", -3); },
                 "; settings\r\n[Main]\r\nLeft=-3\r\njunk line\r\n\r\n[Editor]\r\nBG=1\r\n"},
        TRewrite{"NewKeyAfterLastLineOfSection", kKept,
                 [](TIniFile& i) { i.WriteBool("main", "Maximized", true); },
                 "; settings\r\n[Main]\r\nLeft = 5\r\njunk line\r\nMaximized=1\r\n\r\n"
                 "[Editor]\r\nBG=1\r\n"},
        TRewrite{"NewSectionAtEnd", kKept,
                 [](TIniFile& i) { i.WriteString("/дом/файл.txt", "TopLine", "3"); },
                 kKept + "\r\n[/дом/файл.txt]\r\nTopLine=3\r\n"},
        TRewrite{"LfFileRewrittenWithCrLf", "[S]\nk=1\n",
                 [](TIniFile& i) { i.WriteBool("S", "b", false); }, "[S]\r\nk=1\r\nb=0\r\n"},
        TRewrite{"MarkDropped", "\xEF\xBB\xBF[S]\r\nk=1\r\n",
                 [](TIniFile& i) { i.WriteInteger("S", "k", 2); }, "[S]\r\nk=2\r\n"},
        TRewrite{"Utf16RewrittenAsUtf8", Utf16Le(u"[S]\r\nk=Путь\r\n"),
                 [](TIniFile& i) { i.WriteInteger("S", "n", 1); }, "[S]\r\nk=Путь\r\nn=1\r\n"},
        TRewrite{"Windows1251RewrittenAsUtf8", "[S]\r\nk=\xCF\xF3\xF2\xFC\r\n",
                 [](TIniFile& i) { i.WriteInteger("S", "n", 1); }, "[S]\r\nk=Путь\r\nn=1\r\n"},
        TRewrite{"LineBreaksInValueBecomeSpaces", "",
                 [](TIniFile& i) { i.WriteString("S", "k", "a\r\n[T]\nb=1"); },
                 "[S]\r\nk=a  [T] b=1\r\n"},
        TRewrite{"BulkWriteInOrder", "[S]\r\nb=0\r\n",
                 [](TIniFile& i) {
                     // The name "s" finds [S], whose spelling is kept. b is replaced where it
                     // stands, then a and c are appended in the order given, giving b, a, c.
                     i.WriteValues("s", {{"a", "1"}, {"b", "2"}, {"c", "3"}});
                 },
                 "[S]\r\nb=2\r\na=1\r\nc=3\r\n"},
        TRewrite{"EraseSectionEveryCopy", "[A]\r\nk=1\r\n\r\n[B]\r\nk=2\r\n[a]\r\nk=3\r\n",
                 [](TIniFile& i) { i.EraseSection("A"); }, "[B]\r\nk=2\r\n"},
        TRewrite{"DeleteKeyEveryCopy", "[A]\r\nk=1\r\nm=2\r\n[a]\r\nK=3\r\n",
                 [](TIniFile& i) { i.DeleteKey("a", "k"); }, "[A]\r\nm=2\r\n[a]\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The reader sees the writer's value without being rebuilt, then sees bytes put there from
// outside. The writer's next write keeps that outside value, so a write starts from the file's
// current content.
TEST(IniFile, WritesAreSeenAtOnceAndOutsideChangesAreRead) {
    TTestFolder folder;
    const std::string path = folder.File("Main.ini");
    TIniFile writer(path);
    const TIniFile reader(path);
    writer.WriteString("Main", "Skins", "Xito");
    EXPECT_EQ(reader.ReadString("Main", "Skins", ""), "Xito");
    PutBytes(path, "[Main]\r\nSkins=Other\r\n");
    EXPECT_EQ(reader.ReadString("Main", "Skins", ""), "Other");
    writer.WriteInteger("Main", "Left", 1);
    EXPECT_EQ(GetBytes(path), "[Main]\r\nSkins=Other\r\nLeft=1\r\n");
}

TEST(IniFile, InterruptedWriteLeavesOldFileAndNoTemporaryFile) {
    TTestFolder folder;
    const std::string path = folder.File("Main.ini");
    PutBytes(path, "[Main]\r\nLeft=1\r\n");
    // The hook makes the atomic write fail partway. It is cleared before the checks so later
    // writes work normally.
    SetAtomicWriteHook([](const std::string&) { throw std::runtime_error("power cut"); });
    TIniFile ini(path);
    try {
        ini.WriteInteger("Main", "Left", 2);
        ADD_FAILURE() << "no exception";
    } catch (const EIniFileException& e) {
        // The exception must be EIniFileException carrying the fixed message with the full path in
        // quotes; any other type escapes this catch and fails the test.
        EXPECT_EQ(std::string(e.what()), "Не удалось записать файл настроек \"" + path + "\"");
    }
    SetAtomicWriteHook(nullptr);
    EXPECT_EQ(GetBytes(path), "[Main]\r\nLeft=1\r\n");
    // Only Main.ini is left in the folder, so the failed write leaves no temporary file behind.
    EXPECT_EQ(NamesIn(folder.Path()), std::set<std::string>{"Main.ini"});
}

TEST(IniFile, MissingFolderRefusesWrite) {
    TTestFolder folder;
    // The subfolder named in the path does not exist, so the read gives the default 150 and the
    // write must throw.
    const std::string path = folder.File("setting/Main.ini");
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadInteger("Main", "Left", 150), 150);
    try {
        ini.WriteInteger("Main", "Left", 1);
        ADD_FAILURE() << "no exception";
    } catch (const EIniFileException& e) {
        EXPECT_EQ(std::string(e.what()), "Не удалось записать файл настроек \"" + path + "\"");
    }
}

// Exit codes of the unprivileged checks below.
enum { kPassed, kNotRefused, kWrongMessage, kEarlierKeyLost };

// Tries one write through a fresh store and reports the outcome as an exit code. It returns
// kNotRefused when the write succeeds, kWrongMessage when the message does not name the path as
// expected, and kPassed otherwise. Other exception types are not caught here.
int WriteRefused(const std::string& path) {
    TIniFile ini(path);
    try {
        ini.WriteInteger("Main", "Top", 2);
        return kNotRefused;
    } catch (const EIniFileException& e) {
        if (std::string(e.what()) != "Не удалось записать файл настроек \"" + path + "\"")
            return kWrongMessage;
    }
    return kPassed;
}

TEST(IniFile, ReadOnlyFolderRefusesWriteAndKeepsEarlierKeys) {
    TTestFolder folder;
    const std::string path = folder.File("Main.ini");
    // Written while the folder is still writable, so the later read can show whether the refused
    // write lost it.
    TIniFile(path).WriteInteger("Main", "Left", 1);
    ::chmod(folder.Path().c_str(), 0555);
    // The checks return exit codes instead of asserting, and the folder mode is restored before
    // the result is compared.
    const int result = RunUnprivileged([&] {
        if (TIniFile(path).ReadInteger("Main", "Left", 0) != 1)
            return static_cast<int>(kEarlierKeyLost);
        return WriteRefused(path);
    });
    ::chmod(folder.Path().c_str(), 0700);
    EXPECT_EQ(result, kPassed);
    // The refused write must leave the earlier bytes exactly as they were.
    EXPECT_EQ(GetBytes(path), "[Main]\r\nLeft=1\r\n");
}

TEST(IniFile, UnreadableFileIsNeverReplaced) {
    TTestFolder folder;
    ::chmod(folder.Path().c_str(), 0777);
    const std::string path = folder.File("Main.ini");
    PutBytes(path, "[Main]\r\nLeft=1\r\n");
    ::chmod(path.c_str(), 0200);
    if (::geteuid() == 0)
        ::chown(path.c_str(), 65534, 65534); // the file is the writer's own, only unreadable
    // The file cannot be read, so the read must give the default 7. A store that could not read
    // the file must then refuse to write it, or the unread keys would be replaced.
    const int result = RunUnprivileged([&] {
        if (TIniFile(path).ReadInteger("Main", "Left", 7) != 7)
            return static_cast<int>(kNotRefused);
        return WriteRefused(path);
    });
    ::chmod(path.c_str(), 0600);
    EXPECT_EQ(result, kPassed);
    EXPECT_EQ(GetBytes(path), "[Main]\r\nLeft=1\r\n");
}

// A file is parsed once while it stays the same, however many keys are read; a change from
// outside, even of the same size at once, is read afresh; what the store writes is not parsed
// again.
TEST(IniFile, ParsesAFileOnceWhileItStaysTheSame) {
    TTestFolder folder;
    const std::string path = folder.File("Main.ini");
    PutBytes(path, "[Main]\r\nLeft=1\r\nTop=2\r\n");
    const TIniFile ini(path);
    // Parses counts across all stores, so only the rise from this saved value is checked.
    const uint64_t before = TIniFile::Parses();
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(ini.ReadInteger("Main", "Left", 0) + ini.ReadInteger("main", "TOP", 0), 3);
    EXPECT_EQ(TIniFile::Parses(), before + 1);
    // The new bytes have the same length as the old ones, with one digit changed, yet the next
    // read returns 5.
    PutBytes(path, "[Main]\r\nLeft=5\r\nTop=2\r\n");
    EXPECT_EQ(ini.ReadInteger("Main", "Left", 0), 5);
    TIniFile(path).WriteInteger("Main", "Width", 9);
    // Taken after the write: reading back Width and the earlier Left must not raise the count.
    const uint64_t written = TIniFile::Parses();
    EXPECT_EQ(ini.ReadInteger("Main", "Width", 0), 9);
    EXPECT_EQ(ini.ReadInteger("Main", "Left", 0), 5);
    EXPECT_EQ(TIniFile::Parses(), written);
}

// A section of many keys, some repeated in another case, lists each name once, in one pass.
TEST(IniFile, ManyKeysAreListedOnceEach) {
    TTestFolder folder;
    const std::string path = folder.File("MRU.ini");
    std::string text = "[MRUFiles]\r\n";
    // Sixty thousand lines: k0 to k29999, each followed by the same name in capitals with value x.
    for (int i = 0; i < 30000; ++i)
        text += "k" + std::to_string(i) + "=" + std::to_string(i) + "\r\nK" + std::to_string(i) +
                "=x\r\n";
    PutBytes(path, text);
    const TIniValues values = TIniFile(path).ReadSectionValues("mrufiles");
    // The capitalised repeats fold into the lowercase keys, giving 30000 entries. The last one,
    // k29999, keeps its first value, not x.
    ASSERT_EQ(values.size(), 30000u);
    EXPECT_EQ(values.back(), (std::pair<std::string, std::string>{"k29999", "29999"}));
}

struct TDamaged {
    const char* name;
    std::string bytes;
};

class DamagedIniFile : public testing::TestWithParam<TDamaged> {};

// Not text, or absurdly large: moved aside under a dated name with its bytes, told once, and
// the program goes on with defaults and writes a new file.
TEST_P(DamagedIniFile, IsMovedAsideAndToldOnce) {
    TTestFolder folder;
    const std::string path = folder.File("Main.ini");
    PutBytes(path, GetParam().bytes);
    // Drains notices from earlier tests, so only this file's notices are counted.
    TakeSettingsNotices();
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadInteger("Main", "Left", 7), 7);
    // A second read must not raise a second notice.
    EXPECT_EQ(ini.ReadInteger("Main", "Left", 7), 7);
    const std::vector<TSettingsNotice> notices = TakeSettingsNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].Path, path);
    const std::string moved = notices[0].MovedTo;
    EXPECT_TRUE(moved.starts_with(path + ".damaged-")) << moved;
    EXPECT_EQ(GetBytes(moved), GetParam().bytes);
    // After the move the folder holds only the moved copy, so Main.ini is gone until the next
    // write.
    EXPECT_EQ(NamesIn(folder.Path()),
              std::set<std::string>{moved.substr(folder.Path().size() + 1)});
    ini.WriteInteger("Main", "Left", 2);
    // The write starts a new file from nothing and raises no further notice.
    EXPECT_EQ(GetBytes(path), "[Main]\r\nLeft=2\r\n");
    EXPECT_TRUE(TakeSettingsNotices().empty());
}

// A [Main] header followed by 70000 empty CRLF lines: small in bytes but long in lines.
std::string ManyLines() {
    std::string text = "[Main]\r\n";
    for (int i = 0; i < 70000; ++i)
        text += "\r\n";
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, DamagedIniFile,
    testing::Values(TDamaged{"Binary", std::string("[Main]\r\nLeft=1\0\x01\x02", 18)},
                    TDamaged{"Oversized", "[Main]\r\nLeft=1\r\n" + std::string(5 << 20, 'x')},
                    TDamaged{"TooManyLines", ManyLines()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IniFile, DamagedFileThatCannotBeMovedIsNeverRewritten) {
    TTestFolder folder;
    const std::string path = folder.File("Main.ini");
    // The explicit length keeps the NUL byte that a plain literal would stop at.
    const std::string bytes("[Main]\r\nLeft=1\0", 16);
    PutBytes(path, bytes);
    ::chmod(folder.Path().c_str(), 0555);
    const int result = RunUnprivileged([&] {
        TakeSettingsNotices();
        TIniFile ini(path);
        if (ini.ReadInteger("Main", "Left", 7) != 7)
            return static_cast<int>(kNotRefused);
        const std::vector<TSettingsNotice> notices = TakeSettingsNotices();
        // The single notice must name the path with an empty MovedTo, since the read-only folder
        // blocks the move.
        if (notices != std::vector<TSettingsNotice>{{path, ""}})
            return static_cast<int>(kWrongMessage);
        // A damaged file left in place must refuse writes, so its bytes stay as they were.
        return WriteRefused(path);
    });
    ::chmod(folder.Path().c_str(), 0700);
    EXPECT_EQ(result, kPassed);
    EXPECT_EQ(GetBytes(path), bytes);
}

TEST(SettingsNoticeText, TellsWhereTheFileWent) {
    // Both the file and its new place are named by file name only, without their folder.
    EXPECT_EQ(SettingsNoticeText({"/s/Main.ini", "/s/Main.ini.damaged-20260101-120000"}),
              "Файл настроек \"Main.ini\" поврежден и перенесен в "
              "\"Main.ini.damaged-20260101-120000\". Вместо него действуют настройки по "
              "умолчанию.");
    // An empty MovedTo selects the second wording, which names no target.
    EXPECT_EQ(SettingsNoticeText({"/s/MRU.ini", ""}),
              "Файл настроек \"MRU.ini\" поврежден, и перенести его не удалось. Вместо него "
              "действуют настройки по умолчанию, а сам он не изменяется.");
}

} // namespace
} // namespace nolk
