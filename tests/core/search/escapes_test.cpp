// ExpandEscapes: every sequence of the escape table, the re-scan after a decimal escape, edges.
#include <gtest/gtest.h>

#include "core/search/uSearch.h"

namespace nolk {
namespace {

// One row: the input Text and the Expanded text that ExpandEscapes must return for it.
struct TEscapeCase {
    const char* Name;
    std::u16string Text;
    std::u16string Expanded;
};

class ExpandEscapesTest : public testing::TestWithParam<TEscapeCase> {};

TEST_P(ExpandEscapesTest, Expands) {
    EXPECT_EQ(ExpandEscapes(GetParam().Text), GetParam().Expanded);
}

// \n gives CR LF and \f gives LF. A decimal escape takes at most three digits, and a value too
// big, such as 300 or 999, keeps its digits but loses the backslash. A decimal that yields a
// backslash is scanned again as the start of an escape, so \92n becomes CR LF; any other decimal
// result is not scanned again. Any other character just loses its backslash, and an escaped
// backslash is never looked at again.
const TEscapeCase kEscapeCases[] = {
    {"Empty", u"", u""},
    {"NoEscapes", u"plain текст", u"plain текст"},
    {"NewLineIsCrLf", u"a\\nb", u"a\r\nb"},
    {"Letters", u"\\r\\t\\f\\a\\b\\v\\s", u"\r\t\n\a\b\v "},
    {"NewLineThenLetter", u"\\n\\t", u"\r\n\t"},
    {"DecimalPair", u"\\65\\66", u"AB"},
    {"DecimalLongestRunOfThree", u"\\0651", u"A1"},
    {"DecimalOneDigit", u"\\9x", u"\tx"},
    {"DecimalZero", u"\\0", std::u16string(1, u'\0')},
    {"DecimalTooBigKeepsDigits", u"\\300", u"300"},
    {"DecimalTooBigThenEscape", u"\\999\\t", u"999\t"},
    {"DecimalBackslashStartsEscape", u"\\92n", u"\r\n"},
    {"DecimalBackslashThenDecimal", u"\\09265", u"A"},
    {"DecimalBackslashAtEndStays", u"x\\92", u"x\\"},
    {"DecimalNotRescannedUnlessBackslash", u"\\110", u"n"},
    {"OtherCharacterDropsBackslash", u"\\q\\Я", u"qЯ"},
    {"TrailingBackslashStays", u"end\\", u"end\\"},
    {"LoneBackslash", u"\\", u"\\"},
    {"EscapedBackslashNotLookedAtAgain", u"\\\\n", u"\\n"},
    {"TwoEscapedBackslashes", u"\\\\\\\\", u"\\\\"},
    {"EscapedBackslashBeforeDigits", u"\\\\65", u"\\65"},
};

INSTANTIATE_TEST_SUITE_P(Table, ExpandEscapesTest, testing::ValuesIn(kEscapeCases),
                         [](const testing::TestParamInfo<TEscapeCase>& info) {
                             return info.param.Name;
                         });

// Five million characters of escapes that each shorten the text: expanded in one pass.
TEST(ExpandEscapes, LongTextOfEscapes) {
    std::u16string text, expanded;
    // Each repeat is five characters in and two out, so 5,000,000 characters expand to 2,000,000.
    for (int i = 0; i < 1'000'000; ++i) {
        text += u"\\t\\65";
        expanded += u"\tA";
    }
    EXPECT_EQ(ExpandEscapes(text), expanded);
}

} // namespace
} // namespace nolk
