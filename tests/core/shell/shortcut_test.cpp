// Shortcut words and their text: the named keys, the modifier order and lossless round trips.
#include <gtest/gtest.h>

#include <set>

#include "core/shell/uShortcut.h"

namespace nolk {
namespace {

// One table row: the gtest case name, a shortcut word and the text that word must print as and be
// read back from.
struct TShortCutCase {
    const char* Name;
    TShortCut Word;
    std::u16string Text;
};

class ShortCutTextTest : public testing::TestWithParam<TShortCutCase> {};

// Each row is checked both ways. For example, 49242 is 0xC05A, which is Ctrl 0x4000 plus Alt
// 0x8000 plus 'Z' 0x5A, so it must print as "Ctrl+Alt+Z" with Ctrl before Alt.
TEST_P(ShortCutTextTest, BothWays) {
    EXPECT_EQ(ShortCutToText(GetParam().Word), GetParam().Text);
    EXPECT_EQ(TextToShortCut(GetParam().Text), GetParam().Word);
}

// The modifier bits are 0x2000 Shift, 0x4000 Ctrl and 0x8000 Alt, printed in that order, and the
// low byte is the key. So 8201 is 0x2009 (Shift+Tab) and 16422 is 0x4026 (Ctrl+Up). A code with no
// name, such as 0xA6, falls back to "VK" and two hex digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShortCutTextTest,
    testing::Values(TShortCutCase{"None", 0, u""}, TShortCutCase{"CtrlAltZ", 49242, u"Ctrl+Alt+Z"},
                    TShortCutCase{"ShiftTab", 8201, u"Shift+Tab"}, TShortCutCase{"F3", 114, u"F3"},
                    TShortCutCase{"AltF3", 32882, u"Alt+F3"},
                    TShortCutCase{"ShiftCtrlF", 0x2000 | 0x4000 | 'F', u"Shift+Ctrl+F"},
                    TShortCutCase{"AllModifiers", 0xE000 | '7', u"Shift+Ctrl+Alt+7"},
                    TShortCutCase{"CtrlUp", 16422, u"Ctrl+Up"},
                    TShortCutCase{"CtrlF2", 16497, u"Ctrl+F2"}, TShortCutCase{"F12", 0x7B, u"F12"},
                    TShortCutCase{"BkSp", 0x08, u"BkSp"}, TShortCutCase{"Esc", 0x1B, u"Esc"},
                    TShortCutCase{"Enter", 0x0D, u"Enter"}, TShortCutCase{"Space", 0x20, u"Space"},
                    TShortCutCase{"PgUp", 0x21, u"PgUp"}, TShortCutCase{"PgDn", 0x22, u"PgDn"},
                    TShortCutCase{"End", 0x23, u"End"}, TShortCutCase{"Home", 0x24, u"Home"},
                    TShortCutCase{"Left", 0x25, u"Left"}, TShortCutCase{"Right", 0x27, u"Right"},
                    TShortCutCase{"Down", 0x28, u"Down"}, TShortCutCase{"Ins", 0x2D, u"Ins"},
                    TShortCutCase{"Del", 0x2E, u"Del"},
                    TShortCutCase{"NumpadDigit", 0x4000 | 0x65, u"Ctrl+Num 5"},
                    TShortCutCase{"NumpadPlus", 0x4000 | 0x6B, u"Ctrl+Num +"},
                    TShortCutCase{"PunctuationMinus", 0x4000 | 0xBD, u"Ctrl+-"},
                    TShortCutCase{"UnnamedCode", 0x8000 | 0xA6, u"Alt+VKA6"}),
    [](const testing::TestParamInfo<TShortCutCase>& info) { return info.param.Name; });

// Reading ignores letter case and modifier order, so Alt+Ctrl+Z gives the same 49242. A missing or
// unknown key, F0, F25, the zero-padded F03 and a non-Latin letter all give 0.
TEST(TextToShortCut, ReadsLooseSpellingsAndRejectsUnknown) {
    EXPECT_EQ(TextToShortCut(u"ctrl+alt+z"), 49242);
    EXPECT_EQ(TextToShortCut(u"Alt+Ctrl+Z"), 49242);
    EXPECT_EQ(TextToShortCut(u"Shift+f5"), 8308);
    EXPECT_EQ(TextToShortCut(u"Num +"), 0x6B);
    EXPECT_EQ(TextToShortCut(u"Ctrl+"), 0);
    EXPECT_EQ(TextToShortCut(u"Ctrl"), 0);
    EXPECT_EQ(TextToShortCut(u"Ctrl+Bogus"), 0);
    EXPECT_EQ(TextToShortCut(u"F0"), 0);
    EXPECT_EQ(TextToShortCut(u"F25"), 0);
    EXPECT_EQ(TextToShortCut(u"F03"), 0);
    EXPECT_EQ(TextToShortCut(u"Ф"), 0);
}

// When modifier bits are set but the key byte is 0, the text is empty rather than a bare "Ctrl".
TEST(ShortCutToText, WordWithoutKeyIsEmpty) {
    EXPECT_EQ(ShortCutToText(scCtrl), u"");
    EXPECT_EQ(ShortCutToText(scShift | scCtrl | scAlt), u"");
}

// Every key code with every set of modifiers the key field can deliver comes back unchanged,
// and no two words share a text.
TEST(ShortCutText, RoundTripsEveryWord) {
    std::set<std::u16string> texts;
    // Shifting the three-bit counter left by 13 lands on the Shift, Ctrl and Alt bits, giving
    // eight modifier sets times codes 1 to 255. Code 0 is skipped because a word without a key
    // prints empty.
    for (int modifiers = 0; modifiers < 8; ++modifiers) {
        for (int code = 1; code <= 0xFF; ++code) {
            const auto word = static_cast<TShortCut>((modifiers << 13) | code);
            const std::u16string text = ShortCutToText(word);
            ASSERT_FALSE(text.empty()) << word;
            EXPECT_EQ(TextToShortCut(text), word) << word;
            texts.insert(text);
        }
    }
    // 8 * 255 = 2040 distinct texts proves that no two words print alike.
    EXPECT_EQ(texts.size(), 8u * 255u);
}

} // namespace
} // namespace nolk
