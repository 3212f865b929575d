// Display names, file sizes, file times and the compiled-in version.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

#include "core/shell/uUtils.h"
#include "core/shell/uVersion.h"
#include "test_folder.h"

namespace nolk {
namespace {

// Row shared by the ShortFileName and RemoveFileExt tables: case name, input path and expected
// output.
struct TTextCase {
    const char* Name;
    std::u16string Input;
    std::u16string Expected;
};

// Uses each row's Name as its gtest case name.
std::string CaseName(const testing::TestParamInfo<TTextCase>& info) {
    return info.param.Name;
}

class ShortFileNameTest : public testing::TestWithParam<TTextCase> {};

// Only the part after the last '/' is shown. If it is longer than 25, it keeps the first 25
// characters, adds "..." and then the extension from the last dot, so k25 + "12345.txt" gives k25
// + "..." + ".txt". A dot in a folder is not an extension, a backslash is an ordinary character,
// and a trailing slash leaves nothing.
TEST_P(ShortFileNameTest, ShortensToTwentyFive) {
    EXPECT_EQ(ShortFileName(GetParam().Input, 25), GetParam().Expected);
}

// Exactly 25 letters: the longest name that is kept whole at a maximum of 25.
const std::u16string k25 = u"abcdefghijklmnopqrstuvwxy";

INSTANTIATE_TEST_SUITE_P(
    Cases, ShortFileNameTest,
    testing::Values(TTextCase{"ShortNameOnly", u"/home/user/readme.txt", u"readme.txt"},
                    TTextCase{"NoFolder", u"notes", u"notes"},
                    TTextCase{"ExactlyMaxKept", u"/d/" + k25, k25},
                    TTextCase{"TwentySixNoDot", u"/d/" + k25 + u"z", k25 + u"..."},
                    TTextCase{"ThirtyPlusExtFourDots", u"/d/" + k25 + u"12345.txt",
                              k25 + u"....txt"},
                    TTextCase{"LastDotIsExtension", u"/d/" + k25 + u".tar.gz", k25 + u"....gz"},
                    TTextCase{"DotInFolderIgnored", u"/a.b/" + k25 + u"zz", k25 + u"..."},
                    TTextCase{"CyrillicCountedInChars", u"/d/Очень длинное имя файла на диске.txt",
                              u"Очень длинное имя файла н....txt"},
                    TTextCase{"BackslashIsPartOfName", u"/d/a\\b.txt", u"a\\b.txt"},
                    TTextCase{"TrailingSlash", u"/home/user/", u""}),
    CaseName);

// The name has 26 characters but 27 UTF-16 units. Cutting at 25 units would split the emoji, so
// only the 24 letters remain. With a maximum of 0, only "..." is left.
TEST(ShortFileName, NeverSplitsSurrogatePair) {
    const std::u16string name = std::u16string(24, u'a') + u"\U0001F600" + u"b";
    EXPECT_EQ(ShortFileName(name, 25), std::u16string(24, u'a') + u"...");
    EXPECT_EQ(ShortFileName(u"/d/abc", 0), u"...");
}

class RemoveFileExtTest : public testing::TestWithParam<TTextCase> {};

// The cut is at the last dot after the last '/', even when that dot starts the name, so
// "/home/u/.profile" loses ".profile". With no dot there, or an empty path, the text is left as it
// is.
TEST_P(RemoveFileExtTest, CutsAtLastDot) {
    EXPECT_EQ(RemoveFileExt(GetParam().Input), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RemoveFileExtTest,
    testing::Values(TTextCase{"Simple", u"/home/u/report.txt", u"/home/u/report"},
                    TTextCase{"OnlyLastDot", u"archive.tar.gz", u"archive.tar"},
                    TTextCase{"NoDotKept", u"/home/u/Makefile", u"/home/u/Makefile"},
                    TTextCase{"DotInFolderOnly", u"/home/u.v/Makefile", u"/home/u.v/Makefile"},
                    TTextCase{"TrailingDot", u"name.", u"name"},
                    TTextCase{"HiddenFile", u"/home/u/.profile", u"/home/u/"},
                    TTextCase{"Empty", u"", u""}),
    CaseName);

// Row: a byte count and its expected text under the Russian and English number formats.
struct TSizeCase {
    const char* Name;
    int64_t Size;
    std::u16string Russian;
    std::u16string English;
};

// In MiB, 5.5 keeps its decimal, while 9.5, 10.5 and 11.5 MiB show whole numbers rounded half to
// even (10, 10, 12), and MiB are never grouped. GiB are whole, so 2.5 gives 2 and 3.5 gives 4.
// Negative sizes stay in KiB, even -2^31 bytes (-2097152 KiB), and -1 byte rounds to 0 with no
// sign.
class FormatFileSizeTest : public testing::TestWithParam<TSizeCase> {};

// The first field is the group separator and the second the decimal separator, as the grouped
// cases show: a no-break space and a comma, or a comma and a point.
constexpr TNumberFormat kRussian{u'\u00A0', u','};
constexpr TNumberFormat kEnglish{u',', u'.'};

// Below 1 MiB the size is in KiB with one decimal, which the Russian format drops when it is zero:
// 1024 gives "1 Kб" but "1.0 Kб". 256 bytes is 0.25 KiB and shows 0.3, and 1048575 rounds to 1024
// KiB without moving up to MiB.
TEST_P(FormatFileSizeTest, RussianAndEnglish) {
    EXPECT_EQ(FormatFileSize(GetParam().Size, kRussian), GetParam().Russian);
    EXPECT_EQ(FormatFileSize(GetParam().Size, kEnglish), GetParam().English);
}

// Latin K and M before the Cyrillic б; a Cyrillic Г.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatFileSizeTest,
    testing::Values(TSizeCase{"Zero", 0, u"0 Байт", u"0 Байт"},
                    TSizeCase{"OneByte", 1, u"0 Kб", u"0.0 Kб"},
                    TSizeCase{"HalfTenthRoundsUp", 256, u"0,3 Kб", u"0.3 Kб"},
                    TSizeCase{"OneKiB", 1024, u"1 Kб", u"1.0 Kб"},
                    TSizeCase{"OneAndHalfKiB", 1536, u"1,5 Kб", u"1.5 Kб"},
                    TSizeCase{"ThousandsGrouped", 1047552, u"1\u00A0023 Kб", u"1,023.0 Kб"},
                    TSizeCase{"JustBelowMiB", 1048575, u"1\u00A0024 Kб", u"1,024.0 Kб"},
                    TSizeCase{"OneMiB", 1048576, u"1 Mб", u"1.0 Mб"},
                    TSizeCase{"FiveAndHalfMiB", 5767168, u"5,5 Mб", u"5.5 Mб"},
                    TSizeCase{"NineAndHalfToEvenTen", 9961472, u"10 Mб", u"10 Mб"},
                    TSizeCase{"TenMiB", 10485760, u"10 Mб", u"10 Mб"},
                    TSizeCase{"TenAndHalfToEvenTen", 11010048, u"10 Mб", u"10 Mб"},
                    TSizeCase{"ElevenAndHalfToEvenTwelve", 12058624, u"12 Mб", u"12 Mб"},
                    TSizeCase{"MiBNotGrouped", 1073741823, u"1024 Mб", u"1024 Mб"},
                    TSizeCase{"OneGiB", 1073741824, u"1 Гб", u"1 Гб"},
                    TSizeCase{"TwoAndHalfGiBToEven", 2684354560, u"2 Гб", u"2 Гб"},
                    TSizeCase{"ThreeAndHalfGiBToEven", 3758096384, u"4 Гб", u"4 Гб"},
                    TSizeCase{"BeyondThirtyTwoBits", 5000000000, u"5 Гб", u"5 Гб"},
                    TSizeCase{"NegativeInKiB", -1536, u"-1,5 Kб", u"-1.5 Kб"},
                    TSizeCase{"SmallNegativeHasNoSign", -1, u"0 Kб", u"0.0 Kб"},
                    TSizeCase{"LargeNegativeStaysInKiB", -2147483648, u"-2\u00A0097\u00A0152 Kб",
                              u"-2,097,152.0 Kб"}),
    [](const testing::TestParamInfo<TSizeCase>& info) { return info.param.Name; });

// A zero decimal separator turns the whole result into "неопределено", while a zero group
// separator only drops the grouping, giving "1023 Kб".
TEST(FormatFileSize, BrokenFormatGivesUndefined) {
    EXPECT_EQ(FormatFileSize(1024, TNumberFormat{u' ', 0}), u"неопределено");
    EXPECT_EQ(FormatFileSize(1047552, TNumberFormat{0, u','}), u"1023 Kб");
}

// The size is -1 for a missing file, a folder and an empty name. The last-write time is 0 only
// when nothing exists at the path, since a folder has a time too.
TEST(FileSizeAndTime, MissingDirectoryAndFile) {
    TTestFolder folder;
    const std::string file = folder.File("a.txt");
    std::ofstream(file) << "12345";
    EXPECT_EQ(GetFileSizeByName(file), 5);
    EXPECT_EQ(GetFileSizeByName(folder.File("missing")), -1);
    EXPECT_EQ(GetFileSizeByName(folder.Path()), -1);
    EXPECT_EQ(GetFileSizeByName(""), -1);
    EXPECT_EQ(GetFileLastWrite(folder.File("missing")), 0u);
    EXPECT_NE(GetFileLastWrite(folder.Path()), 0u);
    EXPECT_NE(GetFileLastWrite(file), 0u);
}

// resize_file extends the one-byte file to 3 GiB + 7 without writing data, so the size must come
// through as a 64-bit value. It then formats as a whole 3 GiB.
TEST(FileSizeAndTime, SparseFileBeyondTwoGiB) {
    TTestFolder folder;
    const std::string file = folder.File("big.bin");
    std::ofstream(file).put('x');
    const std::uintmax_t size = 3 * (std::uintmax_t(1) << 30) + 7;
    std::filesystem::resize_file(file, size);
    EXPECT_EQ(GetFileSizeByName(file), static_cast<int64_t>(size));
    EXPECT_EQ(FormatFileSize(GetFileSizeByName(file), kRussian), u"3 Гб");
}

// The result is counted in 100 ns ticks from the FILETIME epoch. 1324684800 s plus the 11644473600
// s between the two epochs is 12969158400 s, times 10^7 gives 129691584000000000, and 123456789 ns
// adds 1234567 ticks.
TEST(FileSizeAndTime, LastWriteIsWindowsFileTime) {
    TTestFolder folder;
    const std::string file = folder.File("t.txt");
    std::ofstream(file) << "x";
    // 2011-12-24 00:00:00.1234567 UTC; the 100 ns digit below the tick is dropped.
    const timespec times[2] = {{1324684800, 123456789}, {1324684800, 123456789}};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    EXPECT_EQ(GetFileLastWrite(file), 129691584001234567ULL);

    // Moving the time on by one whole second must make SameFileTime report a difference, while
    // reading the same file twice must compare equal.
    const uint64_t before = GetFileLastWrite(file);
    const timespec later[2] = {{1324684801, 0}, {1324684801, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), later, 0), 0);
    EXPECT_FALSE(SameFileTime(before, GetFileLastWrite(file)));
    EXPECT_TRUE(SameFileTime(GetFileLastWrite(file), GetFileLastWrite(file)));
}

// A version comes back only when the path, after following a symbolic link, is the program's own
// file given as the third argument. Only the key FileVersion is known, matched without regard to
// case. Any other file, key or an empty path gives an empty string.
TEST(GetFileVersionValue, OnlyTheProgramsOwnFileHasAVersion) {
    TTestFolder folder;
    const std::string own = folder.File("nolk");
    std::ofstream(own) << "x";
    std::filesystem::create_symlink(own, folder.File("link"));
    EXPECT_EQ(GetFileVersionValue(own, "FileVersion", own), "5.0.1.2");
    EXPECT_EQ(GetFileVersionValue(own, "fileversion", own), "5.0.1.2");
    EXPECT_EQ(GetFileVersionValue(folder.File("link"), "FileVersion", own), "5.0.1.2");
    EXPECT_EQ(GetFileVersionValue(own, "ProductName", own), "");
    EXPECT_EQ(GetFileVersionValue(folder.File("other"), "FileVersion", own), "");
    EXPECT_EQ(GetFileVersionValue("", "FileVersion", ""), "");
}

} // namespace
} // namespace nolk
