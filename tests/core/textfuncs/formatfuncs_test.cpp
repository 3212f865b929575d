// The formatting functions: alignment within the margin, justification, space clean-up, wrapping.
#include "core/textfuncs/uFormatFuncs.h"
#include "textfunc_case.h"

namespace nolk {
namespace {

using test::TextFuncTest;
using test::TTextFuncCase;

// An alignment at a margin; a refused one gives "REFUSED".
auto Aligned(TAlignment alignment, int edge) {
    // AlignText gives an empty optional when it refuses a text, so a row can expect the word
    // REFUSED instead.
    return
        [=](std::u16string_view s) { return AlignText(s, alignment, edge).value_or(u"REFUSED"); };
}

auto Wrapped(int edge) {
    return [=](std::u16string_view s) { return WrapText(s, edge); };
}

// JustifyLine works on one line at a given width, unlike the Justify alignment, which handles
// every line of a text.
auto Justified(int width) {
    return [=](std::u16string_view s) { return JustifyLine(s, width); };
}

// All three align at a right edge of 10, where kTen just fits and kEleven is one character too
// long.
const auto kLeft = Aligned(TAlignment::Left, 10), kRight = Aligned(TAlignment::Right, 10),
           kCenter = Aligned(TAlignment::Center, 10);
const std::u16string kTen = u"abcdefghij", kEleven = u"abcdefghijk";

// Right pads with 10 - 3 = 7 spaces. Center puts (10 - 3) / 2 = 3 spaces before and none after,
// and a nine-character line gets (10 - 9) / 2 = 0. Justify gives each gap an even share and the
// leftover spaces to the rightmost gaps, so "a b c d" at 12 gets gaps of 2, 3 and 3. Lines are
// trimmed first, trailing blank lines and the last break go, an inner blank line is left
// untouched, and any line over the edge, even a blank one, refuses the whole text.
INSTANTIATE_TEST_SUITE_P(
    Align, TextFuncTest,
    testing::Values(
        TTextFuncCase{"RightShort", kRight, u"abc", u"       abc"},
        TTextFuncCase{"RightExact", kRight, kTen, kTen},
        TTextFuncCase{"CenterRoundsDown", kCenter, u"abc", u"   abc"},
        TTextFuncCase{"CenterNineAddsNothing", kCenter, u"123456789", u"123456789"},
        TTextFuncCase{"LeftTrims", kLeft, u"  a b \t", u"a b"},
        TTextFuncCase{"JustifyUnevenToTheRight", Aligned(TAlignment::Justify, 12), u"a b c d",
                      u"a  b   c   d"},
        TTextFuncCase{"JustifyOneWord", Aligned(TAlignment::Justify, 12), u"abc", u"abc"},
        TTextFuncCase{"JustifyCleansSpacesFirst", Aligned(TAlignment::Justify, 6), u"a   \tb",
                      u"a    b"},
        TTextFuncCase{"JustifyEveryLine", Aligned(TAlignment::Justify, 5), u"a b\r\n c d \r\nla x",
                      u"a   b\r\nc   d\r\nla  x"},
        TTextFuncCase{"FinalBreakAndBlankEndLinesGo", kLeft, u" a\r\n  \r\n\r\n", u"a"},
        TTextFuncCase{"InnerBlankLineKept", kRight, u"a\r\n \t \r\nb",
                      u"         a\r\n \t \r\n         b"},
        TTextFuncCase{"TooLongRefused", kLeft, u"abc\r\n" + kEleven, u"REFUSED"},
        TTextFuncCase{"TooLongBlankRefused", kCenter, std::u16string(11, u' '), u"REFUSED"}),
    test::TextFuncCaseName);

// JustifyLine keeps leading blanks and fills the rest: "  a b  " at 8 keeps "  " and stretches "a
// b" into 6 columns. Existing gaps grow by their share, so "a  b c" gets gaps of 3 and 2. A width
// below the trimmed length leaves the line only trimmed. DeleteUselessSpaces turns each run of
// blanks into one space, drops those at the very start and end of the text, and keeps one before a
// line break.
INSTANTIATE_TEST_SUITE_P(
    Format, TextFuncTest,
    testing::Values(
        TTextFuncCase{"JustifyLineShares", Justified(12), u"a b c d", u"a  b   c   d"},
        TTextFuncCase{"JustifyLineKeepsLeadingBlank", Justified(8), u"  a b  ", u"  a    b"},
        TTextFuncCase{"JustifyLineWidensWideGaps", Justified(8), u"a  b c", u"a   b  c"},
        TTextFuncCase{"JustifyLineNarrowerWidth", Justified(3), u"a b c ", u"a b c"},
        TTextFuncCase{"DeleteUselessSpaces", DeleteUselessSpaces, u"  a   b\t\r\n  c ",
                      u"a b \r\n c"}),
    test::TextFuncCaseName);

// Breaks go after a space or hyphen, the blank stays at the end of the broken line, and a word or
// quoted string longer than the edge stays whole on its own line. A quote left open to the end,
// like the apostrophe in "don't", allows no break after it, and only the same quote character
// closes one. Existing breaks restart the count, and no break is added where only blanks follow up
// to a line break or the end. A leading blank is not a break point, and a surrogate pair counts as
// one column.
INSTANTIATE_TEST_SUITE_P(
    Wrap, TextFuncTest,
    testing::Values(
        TTextFuncCase{"AtSpace", Wrapped(8), u"aaa bbb ccc", u"aaa bbb \r\nccc"},
        TTextFuncCase{"LongQuotedStringWhole", Wrapped(10),
                      u"say \"a very long quoted string\" end",
                      u"say \r\n\"a very long quoted string\" \r\nend"},
        TTextFuncCase{"LongWordWhole", Wrapped(8), u"abcdefghijklmnop qr",
                      u"abcdefghijklmnop \r\nqr"},
        TTextFuncCase{"ApostropheQuotesToTheEnd", Wrapped(8), u"don't break this line at all",
                      u"don't break this line at all"},
        TTextFuncCase{"AfterHyphen", Wrapped(8), u"well-known words", u"well-\r\nknown \r\nwords"},
        TTextFuncCase{"ExistingBreaksAsTheyWere", Wrapped(8), u"aaa bbb\r\nccc ddd\r\n\r\n",
                      u"aaa bbb\r\nccc ddd\r\n\r\n"},
        TTextFuncCase{"NoBreakBeforeExistingOne", Wrapped(8), u"aaa bbb  \t\r\nccc",
                      u"aaa bbb  \t\r\nccc"},
        TTextFuncCase{"NoBreakBeforeTheEnd", Wrapped(8), u"aaa bbb    ", u"aaa bbb    "},
        TTextFuncCase{"LeadingBlankIsNoBreakPoint", Wrapped(3), u" abcd e", u" abcd \r\ne"},
        TTextFuncCase{"SurrogatePairIsOneColumn", Wrapped(4), u"😀😀😀 😀😀😀", u"😀😀😀 \r\n😀😀😀"},
        TTextFuncCase{"SurrogateRunStaysWhole", Wrapped(2), u"😀😀😀😀", u"😀😀😀😀"},
        // A line break inside quotes still starts a new visible line.
        TTextFuncCase{"QuotedLineBreakRestartsColumns", Wrapped(6), u"x 'ab\r\ncd' e",
                      u"x 'ab\r\ncd' e"},
        TTextFuncCase{"OtherQuoteDoesNotClose", Wrapped(4), u"\"a' b\" c d", u"\"a' b\" \r\nc d"}),
    test::TextFuncCaseName);

// Runs of break characters a megabyte long: each cut inside them looks ahead only once.
TEST(WrapText, LongRunsOfBreakCharactersAreCutEveryEdge) {
    // Each run is a million copies of one break character.
    for (const char16_t c : {u'-', u' ', u'\t'}) {
        const std::u16string run(1'000'000, c);
        EXPECT_EQ(WrapText(run, 109), run) << "only break characters to the end: no break added";
        // With a letter at each end the text is 1000002 units. Every line must be exactly 109
        // units, and 1000002 / 109 = 9174 breaks are expected, the last piece holding 36 units.
        const std::u16string text = u"x" + run + u"x";
        const std::u16string wrapped = WrapText(text, 109);
        std::u16string joined;
        size_t lines = 0, start = 0;
        // Splits at each inserted "\r\n", checking each line's width and rebuilding the text
        // without the breaks.
        for (size_t end; (end = wrapped.find(u"\r\n", start)) != wrapped.npos; start = end + 2) {
            EXPECT_EQ(end - start, 109u);
            joined.append(wrapped, start, end - start);
            ++lines;
        }
        joined.append(wrapped, start);
        // Equality with the input shows that breaks were only inserted and no break character was
        // dropped or changed.
        EXPECT_EQ(joined, text);
        EXPECT_EQ(lines, text.size() / 109);
    }
}

// True when the longest line has at most edge characters. Line breaks do not count, so an empty
// text fits an edge of 0.
TEST(FitsRightEdge, LongestLineDecides) {
    EXPECT_TRUE(FitsRightEdge(u"", 0));
    EXPECT_TRUE(FitsRightEdge(u"abc\r\nabcd\r\n", 4));
    EXPECT_FALSE(FitsRightEdge(u"abc\r\nabcd\r\n", 3));
    EXPECT_TRUE(FitsRightEdge(u"\t\t\r\n", 2)); // a TAB counts as one
}

} // namespace
} // namespace nolk
