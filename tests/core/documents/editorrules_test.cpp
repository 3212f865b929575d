// Bookmarks, links under the caret, occurrences and ruler columns.
#include <gtest/gtest.h>

#include "core/documents/uDocument.h"
#include "core/documents/uEditorRules.h"

using namespace nolk;

// Adding 12, 3, 100, 3 and -1 keeps both 3s and drops -1, sorted as numbers so 100 follows 12.
// NextBookmark looks strictly after its line and gives -1 past the last one rather than wrapping,
// and one RemoveBookmark(3) takes away every copy of 3.
TEST(Bookmarks, SortedNumericallyRemovedWhollyNoWrap) {
    TDocument document;
    for (int line : {12, 3, 100, 3, -1})
        document.AddBookmark(line);
    EXPECT_EQ(document.Bookmarks(), (std::vector<int>{3, 3, 12, 100}));
    EXPECT_EQ(document.NextBookmark(1), 3);
    EXPECT_EQ(document.NextBookmark(3), 12);
    EXPECT_EQ(document.NextBookmark(100), -1);
    EXPECT_TRUE(document.RemoveBookmark(3));
    EXPECT_EQ(document.Bookmarks(), (std::vector<int>{12, 100}));
    EXPECT_FALSE(document.HasBookmark(3));
    EXPECT_EQ(document.NextBookmark(1), 12);
    EXPECT_FALSE(document.RemoveBookmark(5));
}

// One row: a line of text, a caret column x in it and the link expected there, empty when there is
// none; name becomes the test's name.
struct LinkCase {
    const char* name;
    std::u16string line;
    int x;
    std::u16string link;
};

class LinkAtCaretTest : public testing::TestWithParam<LinkCase> {};

TEST_P(LinkAtCaretTest, FindsTheCandidate) {
    EXPECT_EQ(LinkAtCaret(GetParam().line, GetParam().x), GetParam().link);
}

// The rows show that a trailing comma ends the link and that capitals and a mailto: form in
// parentheses are found. A dotted word with neither a scheme nor www is not taken, and Cyrillic
// letters before the scheme do not join it. A caret in the trailing blanks, or at -1, finds
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, LinkAtCaretTest,
    testing::Values(LinkCase{"InsideBeforeComma", u"see http://a.ru/x, more", 8, u"http://a.ru/x"},
                    LinkCase{"Capitals", u"WWW.EXAMPLE.ORG", 3, u"WWW.EXAMPLE.ORG"},
                    LinkCase{"MailTo", u"(mailto:me@a.ru)", 5, u"mailto:me@a.ru"},
                    LinkCase{"OtherWord", u"wiki.example.org", 2, u""},
                    LinkCase{"CyrillicDelimits", u"ссылкаhttp://a.b", 9, u"http://a.b"},
                    LinkCase{"PastTrimmedEnd", u"http://a.b   ", 12, u""},
                    LinkCase{"Negative", u"http://a.b", -1, u""}),
    [](const auto& info) { return info.param.name; });

TEST(Occurrences, BlankTextIsNotHighlightedAndCaretSkipsItsOwn) {
    EXPECT_FALSE(CanHighlightOccurrences(u"two words"));
    EXPECT_FALSE(CanHighlightOccurrences(u"tab\t"));
    EXPECT_FALSE(CanHighlightOccurrences(u""));
    EXPECT_TRUE(CanHighlightOccurrences(u"слово"));
    const TOccurrence found{5, 2, 4};
    EXPECT_TRUE(OccurrenceUnderCaret(found, 2, 5));
    EXPECT_TRUE(OccurrenceUnderCaret(found, 2, 9));
    EXPECT_FALSE(OccurrenceUnderCaret(found, 2, 10));
    EXPECT_FALSE(OccurrenceUnderCaret(found, 3, 6));
}

TEST(Ruler, TicksNumbersAndClicks) {
    EXPECT_FALSE(RulerHasNumber(0));
    EXPECT_EQ(RulerTickHeight(5), 8);
    EXPECT_FALSE(RulerHasNumber(15));
    EXPECT_TRUE(RulerHasNumber(20));
    EXPECT_EQ(RulerTickHeight(7), 6);
    // 8 pixels a column, text from 40, first visible column 0.
    EXPECT_EQ(RulerClickColumn(40 + 9 * 8 + 3, 40, 8.0, 0), 0);
    // 83 pixels into the text (column 10 and a bit) gives 10, while 75 pixels (column 9 and a bit)
    // gave 0 just above; with first visible column 20, 3 pixels in gives 20.
    EXPECT_EQ(RulerClickColumn(40 + 10 * 8 + 3, 40, 8.0, 0), 10);
    EXPECT_EQ(RulerClickColumn(40 + 3, 40, 8.0, 20), 20);
}

TEST(SmartTab, GoesToTheNextWordOfTheLineAbove) {
    const struct {
        std::u16string_view Above;
        int Column, Expected;
    } rows[] = {
        {u"int  value = 1;", 0, 5},   // from inside a word: past it and the blanks
        {u"int  value = 1;", 3, 5},   // from a blank: to the next word
        {u"int  value = 1;", 11, 13}, // the last word
        {u"int  value = 1;", 13, -1}, // no word after the last one
        {u"\tx = 1", 0, 4},           // a tab counts to the next stop of 4
        {u"\tx = 1", 2, 4},
        {u"ab", 5, -1}, // shorter than the caret column
        {u"", 0, -1},
    };
    // The last argument, 4, is the tab width, so a leading tab in the line above reaches column 4.
    for (const auto& row : rows)
        EXPECT_EQ(SmartTabColumn(row.Above, row.Column, 4), row.Expected)
            << std::string(row.Above.begin(), row.Above.end()) << " at " << row.Column;
}

TEST(GutterLabel, AllLinesOrFirstTenthsAndCaret) {
    EXPECT_EQ(GutterLabel(7, 1, true), u"7");
    EXPECT_EQ(GutterLabel(1, 5, false), u"1");
    EXPECT_EQ(GutterLabel(30, 5, false), u"30");
    EXPECT_EQ(GutterLabel(5, 5, false), u"5");
    EXPECT_EQ(GutterLabel(7, 5, false), kGutterStepMark);
}
