// The option byte of dialog and repeated searches, and the find history rule.
#include <gtest/gtest.h>

#include "core/search/uSearchOptions.h"

namespace nolk {
namespace {

struct TDialogRow {
    const char* Name;
    // Checks are four flags in declaration order; Result picks find, replace or replace all.
    TSearchChecks Checks;
    int Result;
    unsigned Expected;
};

class DialogOptions : public testing::TestWithParam<TDialogRow> {};

TEST_P(DialogOptions, GiveTheOptionByte) {
    EXPECT_EQ(DialogSearchOptions(GetParam().Checks, GetParam().Result), GetParam().Expected);
}

// The rows fix the bits: first check 0x01, second 0x02, fourth 0x10 with the third set, 0x08 only
// while the third is clear, replace 0xA0, replace all 0x40. Worked row: EverythingWithReplaceAll
// is 0x40 | 0x10 | 0x02 | 0x01 = 0x53.
INSTANTIATE_TEST_SUITE_P(
    Checks, DialogOptions,
    testing::Values(
        TDialogRow{"NothingChecked", {}, srFind, 0x08},
        TDialogRow{"FromCursorDropsEntireScope", {false, false, true, false}, srFind, 0},
        TDialogRow{"CaseAndWords", {true, true, false, false}, srFind, 0x0B},
        TDialogRow{"SelectedText", {false, false, true, true}, srFind, 0x10},
        TDialogRow{"ReplacePrompts", {false, false, true, false}, srReplace, 0xA0},
        TDialogRow{"ReplaceAll", {true, false, false, false}, srReplaceAll, 0x49},
        TDialogRow{"EverythingWithReplaceAll", {true, true, true, true}, srReplaceAll, 0x53}),
    [](const auto& info) { return std::string(info.param.Name); });

struct TRepeatRow {
    const char* Name;
    unsigned Options;
    // Tags 1, 2 and 0 drive the up, down and retry rows; only bits 0x04 and 0x08 are expected to
    // change.
    int Tag;
    unsigned Expected;
};

class RepeatOptions : public testing::TestWithParam<TRepeatRow> {};

TEST_P(RepeatOptions, SetTheDirection) {
    EXPECT_EQ(RepeatSearchOptions(static_cast<unsigned char>(GetParam().Options), GetParam().Tag),
              GetParam().Expected);
}

// Tag 1 sets 0x04 and clears 0x08, tag 2 clears both, and tag 0 sets 0x08 and keeps 0x04; e.g.
// 0x40 | 0x10 with tag 1 gives 0x54.
INSTANTIATE_TEST_SUITE_P(
    Tags, RepeatOptions,
    testing::Values(TRepeatRow{"UpGoesBackwardsFromCaret", 0x08 | 0x01, 1, 0x04 | 0x01},
                    TRepeatRow{"DownGoesForwardsFromCaret", 0x04 | 0x08 | 0x02, 2, 0x02},
                    TRepeatRow{"RetryKeepsBackwards", 0x04, 0, 0x0C},
                    TRepeatRow{"RetryKeepsForwards", 0x00, 0, 0x08},
                    TRepeatRow{"ReplaceFlagsStay", 0xA0 | 0x08, 2, 0xA0},
                    TRepeatRow{"ReplaceAllStaysGoingUp", 0x40 | 0x10, 1, 0x54}),
    [](const auto& info) { return std::string(info.param.Name); });

// Gives "ta", "tb" and so on, one letter per entry, so counts above 26 would leave the alphabet.
std::vector<std::u16string> Numbered(int count) {
    std::vector<std::u16string> entries;
    for (int i = 1; i <= count; ++i)
        entries.push_back(u"t" + std::u16string(1, char16_t(u'a' + i - 1)));
    return entries;
}

TEST(History, NewTextGoesToTheTop) {
    std::vector<std::u16string> entries = {u"b", u"c"};
    UpdateHistory(entries, u"a");
    EXPECT_EQ(entries, (std::vector<std::u16string>{u"a", u"b", u"c"}));
}

TEST(History, PresentTextMovesToTheTopOnce) {
    std::vector<std::u16string> entries = {u"a", u"b", u"c", u"d"};
    UpdateHistory(entries, u"c");
    EXPECT_EQ(entries, (std::vector<std::u16string>{u"c", u"a", u"b", u"d"}));
    UpdateHistory(entries, u"C"); // another text: case counts
    EXPECT_EQ(entries.front(), u"C");
    EXPECT_EQ(entries.size(), 5u);
}

TEST(History, EmptyTextChangesNothing) {
    std::vector<std::u16string> entries = {u"a"};
    UpdateHistory(entries, u"");
    EXPECT_EQ(entries, (std::vector<std::u16string>{u"a"}));
}

// Fifteen entries fill the list: a new text drops the fifteenth, leaving the fourteenth last.
TEST(History, FullListDropsTheOldest) {
    std::vector<std::u16string> entries = Numbered(15);
    UpdateHistory(entries, u"new");
    ASSERT_EQ(entries.size(), 15u);
    EXPECT_EQ(entries.front(), u"new");
    EXPECT_EQ(entries.back(), Numbered(14).back());
    // Moving an entry of a full list loses none.
    entries = Numbered(15);
    // Moving the last entry to the top only reorders, so the size stays 15.
    UpdateHistory(entries, Numbered(15).back());
    EXPECT_EQ(entries.size(), 15u);
    EXPECT_EQ(entries.front(), Numbered(15).back());
    EXPECT_EQ(entries.back(), Numbered(14).back());
}

} // namespace
} // namespace nolk
