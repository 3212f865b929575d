// The paste functions' text: time stamps, quoting, folder listing, file text, colour and code
// boxes.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "core/shell/test_folder.h"
#include "core/textfuncs/uPasteFuncs.h"

namespace nolk {
namespace {

// std::tm counts years from 1900 and months from 0, so Moment(2012, 2, 1, …) stores 112 and 1.
// Every other field stays zero.
std::tm Moment(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

// Day, month and a two-digit year come first, then the time, each padded to two digits: year 2000
// gives "00" and 9:05:03 gives "09:05:03".
TEST(DateTimeTest, StampHasTwoDigitFieldsAndTheGivenSeparators) {
    EXPECT_EQ(DateTimeStamp(Moment(2012, 2, 1, 9, 5, 3), u'.', u':'), u"01.02.12 09:05:03");
    EXPECT_EQ(DateTimeStamp(Moment(2011, 12, 25, 14, 5, 9), u'/', u'.'), u"25/12/11 14.05.09");
    EXPECT_EQ(DateTimeStamp(Moment(2000, 1, 1, 0, 0, 0), u'-', u':'), u"01-01-00 00:00:00");
}

// A single separator is taken from the format, so a date-only format gives the same one for time.
// %D, %F, %T and %r count with their expansions' separators, and E and O modifiers are skipped.
// With no separator found, '/' and ':' are used.
TEST(DateTimeTest, SeparatorsFoundInTheLocaleFormats) {
    const struct {
        const char* Format;
        char16_t Date, Time;
    } rows[] = {
        {"%d.%m.%Y", u'.', u'.'}, {"%m/%d/%y", u'/', u'/'}, {"%D", u'/', u'/'},
        {"%F", u'-', u'-'},       {"%T", u':', u':'},       {"%r", u':', u':'},
        {"%Ey.%Om", u'.', u'.'},  {"", u'/', u':'},         {"%H", u'/', u':'},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(DateSeparator(row.Format), row.Date) << row.Format;
        EXPECT_EQ(TimeSeparator(row.Format), row.Time) << row.Format;
    }
}

TEST(DateTimeTest, FormatTimeFollowsTheFormat) {
    // A four-digit year here, from %Y.
    EXPECT_EQ(FormatTime("%d.%m.%Y %H:%M:%S", Moment(2012, 2, 1, 9, 5, 3)), u"01.02.2012 09:05:03");
}

// The text is split at every kind of break, a final break is dropped, and the lines are rejoined
// with CR LF. When a quote is given, it and a space begin each line, so empty text still gives ">
// ". Bytes that are not UTF-8 pass through unchanged.
TEST(PasteSpecialTextTest, LinesJoinedByCrLfAndQuotedWhenAsked) {
    const std::string quote = ">", bar = "|";
    EXPECT_EQ(PasteSpecialText("a\r\nb\r\n", &quote), "> a\r\n> b"); // the final break dropped
    EXPECT_EQ(PasteSpecialText("a\r\nb\r\n", nullptr), "a\r\nb");
    EXPECT_EQ(PasteSpecialText("", &quote), "> ");
    EXPECT_EQ(PasteSpecialText("a\r\n\r\nb", &bar), "| a\r\n| \r\n| b");
    EXPECT_EQ(PasteSpecialText("a\nb\rc\r", &quote), "> a\r\n> b\r\n> c"); // every kind of break
    EXPECT_EQ(PasteSpecialText("\xFF\n\xD1\x8F", &quote),
              "> \xFF\r\n> \xD1\x8F"); // bytes as they are
}

// The temporary stream closes at the end of the statement, so the file is complete before the next
// line reads it.
void Write(const std::string& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Lists full paths from every subfolder, sorted ignoring case, with dot files included. The empty
// folder c/e adds nothing, and a missing folder gives an empty list rather than an exception.
TEST(ListFolderFilesTest, RecursiveSortedIgnoringCaseHiddenIncluded) {
    TTestFolder folder;
    Write(folder.File("B.txt"), "b");
    Write(folder.File("a.txt"), "a");
    Write(folder.File(".hidden"), "h");
    std::filesystem::create_directories(folder.File("c/e"));
    Write(folder.File("c/d.txt"), "d");
    const std::vector<std::string> expected = {folder.File(".hidden"), folder.File("a.txt"),
                                               folder.File("B.txt"), folder.File("c/d.txt")};
    EXPECT_EQ(ListFolderFiles(folder.Path()), expected);
    EXPECT_TRUE(ListFolderFiles(folder.File("missing")).empty());
}

// The text is decoded by its byte order mark, or guessed as the 1251 row shows. Every line ends in
// CR LF, which is added after a last line that lacks one. A mark alone or an empty file gives
// empty text.
TEST(ReadFileTextTest, DecodedAsOpeningWithEveryLineEnded) {
    const struct {
        const char* Name;
        std::string Bytes;
        std::u16string Text;
    } rows[] = {
        {"utf-8 mark", "\xEF\xBB\xBF\xD1\x8F\nb", u"я\r\nb\r\n"},
        {"utf-16 le mark", std::string("\xFF\xFE\x4F\x04\r\0\n\0", 8), u"я\r\n"},
        {"utf-16 be mark", std::string("\xFE\xFF\x04\x4F", 4), u"я\r\n"},
        {"1251 guessed", "\xEF\xF0\xE8\r\n\xE2\xE5\xF2", u"при\r\nвет\r\n"},
        {"blank lines kept", "a\r\n\r\n", u"a\r\n\r\n"},
        {"one line break", "\n", u"\r\n"},
        {"empty", "", u""},
        {"mark only", "\xEF\xBB\xBF", u""},
    };
    TTestFolder folder;
    for (const auto& row : rows) {
        Write(folder.File("f"), row.Bytes);
        EXPECT_EQ(ReadFileText(folder.File("f")), row.Text) << row.Name;
    }
    // A missing file throws rather than giving empty text.
    EXPECT_THROW(ReadFileText(folder.File("missing")), std::runtime_error);
    // A pipe is refused at once; a file that tells no size is read to its end.
    ASSERT_EQ(::mkfifo(folder.File("pipe").c_str(), 0600), 0);
    EXPECT_THROW(ReadFileText(folder.File("pipe")), std::runtime_error);
    EXPECT_TRUE(ReadFileText("/proc/self/status").starts_with(u"Name:"));
}

// VisualBasic, Delphi and Cpp hold the colour as eight hex digits with blue high and red low: (1,
// 171, 32) gives 0x0020ab01. Html writes red first, as #01ab20.
TEST(ColourCodesTest, PureRedAndAMixedColour) {
    const TColourCodes red = ColourCodes(255, 0, 0);
    EXPECT_EQ(red.Red, u"255");
    EXPECT_EQ(red.Green, u"0");
    EXPECT_EQ(red.Blue, u"0");
    EXPECT_EQ(red.VisualBasic, u"&H000000ff");
    EXPECT_EQ(red.Delphi, u"$000000ff");
    EXPECT_EQ(red.Cpp, u"0x000000ff");
    EXPECT_EQ(red.Html, u"#ff0000");
    EXPECT_EQ(red.VisualFox, u"255,0,0");
    const TColourCodes mixed = ColourCodes(1, 171, 32);
    EXPECT_EQ(mixed.Cpp, u"0x0020ab01");
    EXPECT_EQ(mixed.Html, u"#01ab20");
    EXPECT_EQ(HtmlColour(0, 128, 255), u"#0080ff");
}

// There are ten ranges of code points with a caption each. UnicodeText pads to four upper-case hex
// digits. HtmlCharText writes "&#" and the decimal code, 1040 for А (0x410), with no closing
// semicolon.
TEST(CharTableTest, SetsAndCodeBoxes) {
    ASSERT_EQ(CharSets().size(), 10u);
    EXPECT_EQ(CharSets()[0].First, 0);
    EXPECT_EQ(CharSets()[0].Last, 255);
    EXPECT_EQ(CharSets()[7].Caption, u"Кириллица");
    EXPECT_EQ(CharSets()[7].First, 1024);
    EXPECT_EQ(CharSets()[9].Last, 10175);
    EXPECT_EQ(UnicodeText(u'А'), u"U+0410");
    EXPECT_EQ(HtmlCharText(u'А'), u"&#1040");
    EXPECT_EQ(UnicodeText(u'A'), u"U+0041");
    EXPECT_EQ(UnicodeText(0x27BF), u"U+27BF");
}

} // namespace
} // namespace nolk
