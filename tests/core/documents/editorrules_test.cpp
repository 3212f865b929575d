// Bookmarks, links under the caret, occurrences and ruler columns.
#include <gtest/gtest.h>

#include "core/documents/uEditorRules.h"

using namespace nolk;

TEST(Bookmarks, SortedNumericallyRemovedAsMinusOneNoWrap) {
    std::vector<std::u16string> marks;
    for (int line : {12, 3, 100, 3, -1})
        AddBookmark(marks, line);
    EXPECT_EQ(marks, (std::vector<std::u16string>{u"3", u"3", u"12", u"100"}));
    EXPECT_EQ(NextBookmark(marks, 1), 3);
    EXPECT_EQ(NextBookmark(marks, 3), 12);
    EXPECT_EQ(NextBookmark(marks, 100), -1);
    EXPECT_TRUE(RemoveBookmark(marks, 3));
    EXPECT_EQ(marks, (std::vector<std::u16string>{u"-1", u"-1", u"12", u"100"}));
    EXPECT_FALSE(HasBookmark(marks, 3));
    EXPECT_EQ(NextBookmark(marks, 1), 12);
    EXPECT_FALSE(RemoveBookmark(marks, 5));
}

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
    EXPECT_EQ(RulerClickColumn(40 + 10 * 8 + 3, 40, 8.0, 0), 10);
    EXPECT_EQ(RulerClickColumn(40 + 3, 40, 8.0, 20), 20);
}
