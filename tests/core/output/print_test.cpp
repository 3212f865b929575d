// The print window's logic: title, placeholders, page range, zoom, pagination, layout, settings.
#include "core/output/uPrint.h"
#include "core/output/uPrintSettings.h"
#include "core/settings/settings_files.h"
#include "core/settings/uIniFile.h"

#include <gtest/gtest.h>

#include <clocale>

namespace nolk {
namespace {

// PrintTitle keeps only the name after the last slash and cuts a long stem to 25 characters
// followed by "..." and the extension. For example, the stem "a_very_long_document_name_for_tests"
// has 35 characters, so it keeps "a_very_long_document_name" and adds "...txt". A name with no
// extension just ends in "...". Characters are counted as UTF-16 units, so the Cyrillic name stays
// whole.
TEST(PrintTitle, LongNameKeepsTwentyFiveCharactersAndTheExtension) {
    EXPECT_EQ(PrintTitle(u"/home/u/a_very_long_document_name_for_tests.txt"),
              u"a_very_long_document_name....txt");
    EXPECT_EQ(PrintTitle(u"/home/u/отчёт.txt"), u"отчёт.txt");
    EXPECT_EQ(PrintTitle(u"/home/u/twenty_five_characters.md"), u"twenty_five_characters.md");
    EXPECT_EQ(PrintTitle(u"/home/u/a_name_without_any_extension"), u"a_name_without_any_extens...");
}

// One row of the placeholder table: name becomes the test-name suffix, text is the input, and
// expanded is the exact string expected back.
struct TExpandCase {
    const char* name;
    std::u16string text;
    std::u16string expanded;
};

class PrintPlaceholders : public testing::TestWithParam<TExpandCase> {};

// The title itself contains $PAGENUM$, so the TitleIsNotExpandedAgain case can show that
// substituted text is not scanned a second time.
TEST_P(PrintPlaceholders, AreFilledIn) {
    TPrintFields fields;
    fields.PageNum = 2;
    fields.PageCount = 5;
    fields.Title = u"отчёт $PAGENUM$.txt";
    fields.Date = u"13.12.2026";
    fields.Time = u"09:05:03";
    EXPECT_EQ(ExpandPrintText(GetParam().text, fields), GetParam().expanded);
}

// "$$PAGENUM$$" gives "$2$": a '$' that does not start a known name is kept as it stands.
// "$PAGENUM 100$" is not a known name, so it stays unchanged. Names match in any letter case.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrintPlaceholders,
    testing::Values(TExpandCase{"DefaultFooter", u"$PAGENUM$ из $PAGECOUNT$", u"2 из 5"},
                    TExpandCase{"TitleIsNotExpandedAgain", u"$TITLE$", u"отчёт $PAGENUM$.txt"},
                    TExpandCase{"DateAndTime", u"$DATE$ $TIME$", u"13.12.2026 09:05:03"},
                    TExpandCase{"DateTime", u"[$DATETIME$]", u"[13.12.2026 09:05:03]"},
                    TExpandCase{"TimeDate", u"$TIMEDATE$", u"09:05:03 13.12.2026"},
                    TExpandCase{"AnyCase", u"$PageNum$/$pagecount$", u"2/5"},
                    TExpandCase{"DollarsAround", u"$$PAGENUM$$", u"$2$"},
                    TExpandCase{"UnknownAndUnclosedKept", u"$FOO$ $PAGENUM 100$",
                                u"$FOO$ $PAGENUM 100$"},
                    TExpandCase{"NoPlaceholder", u"Страница", u"Страница"}),
    [](const auto& info) { return std::string(info.param.name); });

// setlocale changes the whole process, so the LC_TIME setting is saved first and restored at the
// end for the later tests. tm_year counts from 1900 and tm_mon from zero, so 126 and 11 mean
// December 2026. The Russian check runs only where that locale is installed.
TEST(PrintPlaceholders, DateAndTimeFollowTheLocale) {
    // The copy is needed because the string that setlocale returns may be overwritten by the next
    // setlocale call.
    const std::string saved = std::setlocale(LC_TIME, nullptr);
    std::tm t{};
    t.tm_year = 126;
    t.tm_mon = 11;
    t.tm_mday = 3;
    t.tm_hour = 9;
    t.tm_min = 5;
    t.tm_sec = 7;
    TPrintFields fields;
    ASSERT_NE(std::setlocale(LC_TIME, "C"), nullptr);
    SetPrintDateTime(fields, t);
    EXPECT_EQ(fields.Date, u"12/03/26");
    EXPECT_EQ(fields.Time, u"09:05:07");
    // setlocale returns null when the locale is not available, and then only the "C" checks count.
    if (std::setlocale(LC_TIME, "ru_RU.UTF-8") != nullptr) {
        SetPrintDateTime(fields, t);
        EXPECT_EQ(fields.Date, u"03.12.2026");
        EXPECT_EQ(fields.Time, u"09:05:07");
    }
    std::setlocale(LC_TIME, saved.c_str());
}

// A row where first is greater than last (1, 0) marks a range that must come out empty after
// clipping to the five pages.
struct TRangeCase {
    const char* name;
    std::u16string begin, end;
    bool valid;
    int first, last; // after clipping to a five-page document
};

class PrintPageRange : public testing::TestWithParam<TRangeCase> {};

TEST_P(PrintPageRange, IsReadAndClippedToTheDocument) {
    const TRangeCase& c = GetParam();
    // Parsing rejects only text that does not read as a number; a reversed or out-of-document
    // range still parses, and clipping deals with it.
    const std::optional<TPageRange> range = ParsePageRange(c.begin, c.end);
    ASSERT_EQ(range.has_value(), c.valid);
    if (!range)
        return;
    const TPageRange pages = ClipPageRange(*range, 5);
    // For an empty range only Empty and Count are checked, because its First and Last are not
    // fixed by these cases.
    if (c.first > c.last) {
        EXPECT_TRUE(pages.Empty());
        EXPECT_EQ(pages.Count(), 0);
    } else {
        EXPECT_EQ(pages.First, c.first);
        EXPECT_EQ(pages.Last, c.last);
    }
}

// Blanks around a number are allowed, but an empty or blank field, a trailing letter, or a value
// too large for int is rejected. "4".."9" clips to 4..5 and "0".."2" to 1..2. Ranges that are
// reversed, below page 1 or past page 5 clip to empty.
INSTANTIATE_TEST_SUITE_P(Cases, PrintPageRange,
                         testing::Values(TRangeCase{"TwoToThree", u"2", u"3", true, 2, 3},
                                         TRangeCase{"OnePage", u"4", u"4", true, 4, 4},
                                         TRangeCase{"BlanksAround", u" 2 ", u"3 ", true, 2, 3},
                                         TRangeCase{"EmptyBegin", u"", u"3", false, 0, 0},
                                         TRangeCase{"EmptyEnd", u"2", u"", false, 0, 0},
                                         TRangeCase{"OnlyBlanks", u"  ", u"3", false, 0, 0},
                                         TRangeCase{"NotANumber", u"2а", u"3", false, 0, 0},
                                         TRangeCase{"TooLarge", u"1", u"99999999999", false, 0, 0},
                                         TRangeCase{"BeginAfterEnd", u"3", u"2", true, 1, 0},
                                         TRangeCase{"BeyondTheEnd", u"4", u"9", true, 4, 5},
                                         TRangeCase{"ZeroAndNegative", u"-1", u"0", true, 1, 0},
                                         TRangeCase{"FromZero", u"0", u"2", true, 1, 2},
                                         TRangeCase{"AllOutside", u"6", u"9", true, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The expected sequences fit doubling and halving held within 25..400, starting from 50: in 100,
// 200, 400, 400; out 25 and then stays. 300 doubled is held to 400, and 75 halved gives 37 by
// integer division.
TEST(PrintPreviewZoom, StepsStopAtTheirLimits) {
    std::vector<int> out, in;
    for (int i = 0, scale = kPreviewZoomStart; i < 4; ++i)
        out.push_back(scale = ZoomOut(scale));
    for (int i = 0, scale = kPreviewZoomStart; i < 4; ++i)
        in.push_back(scale = ZoomIn(scale));
    EXPECT_EQ(out, (std::vector<int>{25, 25, 25, 25}));
    EXPECT_EQ(in, (std::vector<int>{100, 200, 400, 400}));
    EXPECT_EQ(ZoomIn(300), 400);
    EXPECT_EQ(ZoomOut(75), 37);
}

TEST(PrintPreviewStatus, TextsOfTheStatusBar) {
    EXPECT_EQ(PageStatusText(2, 5), u"Страница 2 из 5");
    EXPECT_EQ(ZoomStatusText(50), u"Масштаб: 50");
}

// rows gives how many printed rows each line takes once wrapped. pages lists where each page
// starts, as {line, row within that line}.
struct TPaginateCase {
    const char* name;
    std::vector<int> rows;
    int perPage;
    std::vector<TPageStart> pages;
};

class PrintPaginate : public testing::TestWithParam<TPaginateCase> {};

TEST_P(PrintPaginate, BreaksPages) {
    EXPECT_EQ(Paginate(GetParam().rows, GetParam().perPage), GetParam().pages);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrintPaginate,
    testing::Values(TPaginateCase{"EmptyDocumentHasOnePage", {}, 3, {{0, 0}}},
                    TPaginateCase{"OneRowLines", {1, 1, 1, 1, 1}, 2, {{0, 0}, {2, 0}, {4, 0}}},
                    TPaginateCase{"FullLastPageAddsNoEmptyOne", {1, 1, 1, 1}, 2, {{0, 0}, {2, 0}}},
                    TPaginateCase{"WrappedLineContinues", {1, 5, 1}, 3, {{0, 0}, {1, 2}, {2, 0}}},
                    TPaginateCase{"LineLongerThanPages", {7}, 3, {{0, 0}, {0, 3}, {0, 6}}},
                    TPaginateCase{"EmptyLineTakesARow", {0, 0, 0}, 2, {{0, 0}, {2, 0}}},
                    TPaginateCase{"PageOfAtLeastOneRow", {1, 1}, 0, {{0, 0}, {1, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

// RowsPerPage divides page height by row height and rounds down: 1000/17 = 58. It is never less
// than 1, even when the row is taller than the page or the row height is 0.
TEST(PrintPaginate, RowsPerPageAndAHundredThousandLines) {
    EXPECT_EQ(RowsPerPage(1000, 17), 58);
    EXPECT_EQ(RowsPerPage(10, 17), 1);
    EXPECT_EQ(RowsPerPage(1000, 0), 1);
    std::vector<int> rows(100'000, 1);
    rows[50] = 130; // one line wraps over two and a bit pages
    const std::vector<TPageStart> pages = Paginate(rows, 60);
    // The 99,999 one-row lines plus the 130-row line make 100,129 rows, so at 60 rows a page there
    // are (100,129 + 59) / 60 pages, rounded up.
    EXPECT_EQ(pages.size(), (100'000u + 129 + 59) / 60);
    EXPECT_EQ(pages[1], (TPageStart{50, 10}));
    EXPECT_EQ(pages[2], (TPageStart{50, 70}));
    EXPECT_EQ(pages[3], (TPageStart{51, 0}));
}

TEST(PrintLayout, BodyWithinMarginsAndClearOfHeaderAndFooter) {
    // A4 at 10 dots per millimetre; header and footer lines 40 dots high.
    const TPageLayout wide = ComputePageLayout(2100, 2970, 10, {20, 20, 20, 20}, 40, 40);
    // A 20 mm margin is 200 dots. The header sits 40 dots high and ends 10 dots above the body's
    // top; the footer starts 10 dots below the body's bottom. Both are inset 20 dots on each side.
    EXPECT_EQ(wide.Body, (TPrintRect{200, 200, 1900, 2770}));
    EXPECT_EQ(wide.Header, (TPrintRect{220, 150, 1880, 190}));
    EXPECT_EQ(wide.Footer, (TPrintRect{220, 2780, 1880, 2820}));
    // With 1 mm margins the body's sides stay at 10 dots, but its top and bottom move in to 195
    // dots to make room for the header and footer. When both heights are 0 the body sits on the
    // margins.
    const TPageLayout narrow = ComputePageLayout(2100, 2970, 10, {1, 1, 1, 1}, 40, 40);
    EXPECT_EQ(narrow.Body, (TPrintRect{10, 195, 2090, 2775}));
    const TPageLayout bare = ComputePageLayout(2100, 2970, 10, {1, 1, 1, 1}, 0, 0);
    EXPECT_EQ(bare.Body, (TPrintRect{10, 10, 2090, 2960}));
}

// The folder is new and Main.ini is never created, so every value must come from the defaults.
TEST(PrintSettings, DefaultsWithNothingStored) {
    TTestFolder folder;
    const TPrintSettings settings = ReadPrintSettings(TIniFile(folder.File("Main.ini")));
    EXPECT_EQ(settings, TPrintSettings{});
    EXPECT_FALSE(settings.HasBounds());
    EXPECT_EQ(settings.Header, "$TITLE$");
    EXPECT_EQ(settings.Footer, "$PAGENUM$ из $PAGECOUNT$");
    EXPECT_EQ(settings.MarginLeft, 20);
    EXPECT_EQ(settings.MarginBottom, 20);
    EXPECT_TRUE(settings.UseHigh);
    EXPECT_TRUE(settings.LineWrap);
    EXPECT_FALSE(settings.ColorPrint);
    EXPECT_FALSE(settings.LineNumbers);
}

// The whole [Print] section is written in a fixed key order with CRLF line ends and booleans as
// 0/1. Unset Top and Height are written as 0. An empty Footer is stored as an empty value and read
// back empty, not replaced by the default.
TEST(PrintSettings, WrittenInOneSectionAndReadBack) {
    TTestFolder folder;
    TIniFile ini(folder.File("Main.ini"));
    TPrintSettings settings;
    settings.Left = 10;
    settings.Width = 896;
    settings.Maximized = true;
    settings.Header = "$TITLE$ — $DATE$";
    settings.Footer = "";
    settings.MarginLeft = 1;
    settings.MarginTop = 50;
    settings.UseHigh = false;
    settings.ColorPrint = true;
    WritePrintSettings(ini, settings);
    EXPECT_EQ(GetBytes(ini.FileName()),
              "[Print]\r\nLeft=10\r\nTop=0\r\nWidth=896\r\nHeight=0\r\nMaximized=1\r\n"
              "Header=$TITLE$ — $DATE$\r\nFooter=\r\nMarginLeft=1\r\nMarginRight=20\r\n"
              "MarginTop=50\r\nMarginBottom=20\r\nUseHigh=0\r\nLineWrap=1\r\nColorPrint=1\r\n"
              "LineNumbers=0\r\n");
    const TPrintSettings read = ReadPrintSettings(ini);
    EXPECT_EQ(read, settings);
    EXPECT_TRUE(read.HasBounds());
}

// Margins are held to 1..50: 0 and -5 become 1, and 999 becomes 50. Text that is not a number,
// such as "x", gives the default 20.
TEST(PrintSettings, MarginsOutsideTheSpinRangeAreBroughtIntoIt) {
    TTestFolder folder;
    PutBytes(folder.File("Main.ini"), "[Print]\r\nMarginLeft=0\r\nMarginRight=999\r\n"
                                      "MarginTop=-5\r\nMarginBottom=x\r\n");
    const TPrintSettings settings = ReadPrintSettings(TIniFile(folder.File("Main.ini")));
    EXPECT_EQ(settings.MarginLeft, 1);
    EXPECT_EQ(settings.MarginRight, 50);
    EXPECT_EQ(settings.MarginTop, 1);
    EXPECT_EQ(settings.MarginBottom, 20);
}

} // namespace
} // namespace nolk
