// Opening: IsUTF8, the Cyrillic guess, line-break names, line-end normalisation and decoding.
#include <gtest/gtest.h>

#include "core/documents/uEncoding.h"
#include "core/shell/uText.h"
#include "encoding_files.h"

namespace nolk {
namespace {

struct TIsUtf8Case {
    const char* Name;
    std::string Bytes;
    bool Expected;
};

class IsUtf8Test : public testing::TestWithParam<TIsUtf8Case> {};

// IsUTF8 judges only the first non-ASCII sequence, so text with none (pure ASCII or empty) is
// false.
TEST_P(IsUtf8Test, JudgesTheFirstNonAsciiSequence) {
    EXPECT_EQ(IsUTF8(GetParam().Bytes), GetParam().Expected);
}

// The lead byte sets the run of continuation bytes, and a run that is shorter, longer, cut by the
// end or followed by a stray continuation is refused. E0 needs A0 or above next, ED below A0, F0
// 90 or above, and F4 no more than 8F. C1 and F5 leads and a lone continuation are refused. Bytes
// after the first good sequence, such as FF FE, are not read.
INSTANTIATE_TEST_SUITE_P(
    Table, IsUtf8Test,
    testing::Values(TIsUtf8Case{"TwoBytes", "\xC3\xA9", true},
                    TIsUtf8Case{"TwoBytesThenAnotherContinuation", "\xC3\xA9\xA9", false},
                    TIsUtf8Case{"AsciiAround", "caf\xC3\xA9 ok", true},
                    TIsUtf8Case{"E0WithA0", "\xE0\xA0\x80", true},
                    TIsUtf8Case{"E0Overlong", "\xE0\x80\x80", false},
                    TIsUtf8Case{"EDSurrogate", "\xED\xA0\x80", false},
                    TIsUtf8Case{"EDBelowSurrogates", "\xED\x9F\xBF", true},
                    TIsUtf8Case{"ThreeBytesShortRun", "\xE1\x80 x", false},
                    TIsUtf8Case{"ThreeBytesLongRun", "\xE1\x80\x80\x80", false},
                    TIsUtf8Case{"F0With90", "\xF0\x90\x80\x80", true},
                    TIsUtf8Case{"F0Overlong", "\xF0\x8F\xBF\xBF", false},
                    TIsUtf8Case{"F3FourBytes", "\xF3\xBF\xBF\xBF", true},
                    TIsUtf8Case{"F4AboveMax", "\xF4\x90", false},
                    TIsUtf8Case{"F4Valid", "\xF4\x8F\xBF\xBF", true},
                    TIsUtf8Case{"F5Lead", "\xF5\x80\x80\x80", false},
                    TIsUtf8Case{"StrayContinuation", "ab\x80", false},
                    TIsUtf8Case{"C1Lead", "\xC1\x81", false},
                    TIsUtf8Case{"TruncatedAtEnd", "abc\xE2\x82", false},
                    TIsUtf8Case{"LeadAtEnd", "abc\xD0", false},
                    TIsUtf8Case{"LaterBytesNotLookedAt", "\xC3\xA9 \xFF\xFE", true},
                    TIsUtf8Case{"PureAscii", "plain text\r\n", false},
                    TIsUtf8Case{"Empty", "", false}),
    RowName<TIsUtf8Case>);

struct TCyrillicCase {
    const char* Name;
    std::string Bytes;
    int Expected;
};

class CyrillicTest : public testing::TestWithParam<TCyrillicCase> {};

// The guess is one of 1251, 866 or 20866, taken from how the bytes fall among each page's letter
// ranges.
TEST_P(CyrillicTest, GuessesByLetterCounts) {
    EXPECT_EQ(DetectCyrillicCodePage(GetParam().Bytes), GetParam().Expected);
}

// ASCII and empty input give no evidence, and both fall back to 1251.
INSTANTIATE_TEST_SUITE_P(
    Table, CyrillicTest,
    testing::Values(
        TCyrillicCase{"Win1251", "\xCF\xF0\xE8\xE2\xE5\xF2 \xEC\xE8\xF0", 1251},
        TCyrillicCase{"Dos866", "\x8F\xE0\xA8\xA2\xA5\xE2 \xAC\xA8\xE0", 866},
        TCyrillicCase{"Koi8rSmallLetters", "\xD0\xD2\xC9\xD7\xC5\xD4 \xCD\xC9\xD2", 20866},
        // A KOI8-R capital (E0-FF) counts as a 1251 letter beyond the capitals: the guess is 866.
        TCyrillicCase{"Koi8rWithCapital", "\xF0\xD2\xC9\xD7\xC5\xD4 \xCD\xC9\xD2", 866},
        TCyrillicCase{"Ascii", "hello", 1251}, TCyrillicCase{"Empty", "", 1251}),
    RowName<TCyrillicCase>);

struct TLineBreakCase {
    const char* Name;
    std::string Text;
    std::string_view Expected;
};

class LineBreakTest : public testing::TestWithParam<TLineBreakCase> {};

// The UTF-8 and UTF-16 overloads must name the same break for the same text.
TEST_P(LineBreakTest, NamesTheFirstLineBreakInBothForms) {
    EXPECT_EQ(DetectLineBreak(GetParam().Text), GetParam().Expected);
    EXPECT_EQ(DetectLineBreak(Utf8ToUtf16(GetParam().Text)), GetParam().Expected);
}

// A first LF decides: with CR before it the name is lbDos, otherwise lbUnix. So a lone CR before a
// later LF still gives lbUnix, lbMac needs CRs and no LF at all, and text without either gives
// lbNone.
INSTANTIATE_TEST_SUITE_P(Table, LineBreakTest,
                         testing::Values(TLineBreakCase{"CrLf", "a\r\nb\nc", lbDos},
                                         TLineBreakCase{"Lf", "a\nb\r\nc", lbUnix},
                                         TLineBreakCase{"CrOnly", "a\rb\rc", lbMac},
                                         TLineBreakCase{"CrThenLaterLf", "a\rb\nc", lbUnix},
                                         TLineBreakCase{"LfFirstCharacter", "\nabc", lbUnix},
                                         TLineBreakCase{"TrailingCr", "\xD1\x8F\r", lbMac},
                                         TLineBreakCase{"NoBreak", "one line", lbNone},
                                         TLineBreakCase{"Empty", "", lbNone}),
                         RowName<TLineBreakCase>);

struct TNormaliseCase {
    const char* Name;
    std::string Text;
    std::string Expected;
};

class NormaliseTest : public testing::TestWithParam<TNormaliseCase> {};

// NormaliseLineEnds works in place and leaves every break as a single LF.
TEST_P(NormaliseTest, GivesTheEditorsLines) {
    std::string text = GetParam().Text;
    NormaliseLineEnds(text);
    EXPECT_EQ(text, GetParam().Expected);
}

// CR LF and a lone CR each become one LF, while CR CR LF and LF CR are two breaks. The line
// separator sequence E2 80 A8 becomes LF, but other E2 sequences, even a cut one at the end, stay.
// Only the last final break is dropped, so text that is just one break becomes empty.
INSTANTIATE_TEST_SUITE_P(
    Table, NormaliseTest,
    testing::Values(TNormaliseCase{"CrLf", "a\r\nb\r\nc", "a\nb\nc"},
                    TNormaliseCase{"LoneCr", "a\rb", "a\nb"},
                    TNormaliseCase{"CrBeforeCrLf", "a\r\r\nb", "a\n\nb"},
                    TNormaliseCase{"LfCr", "a\n\rb", "a\n\nb"},
                    TNormaliseCase{"LineSeparator",
                                   "a\xE2\x80\xA8"
                                   "b",
                                   "a\nb"},
                    TNormaliseCase{"OtherE2Kept", "\xE2\x80\x94\xE2\x80\xA9\xE2",
                                   "\xE2\x80\x94\xE2\x80\xA9\xE2"},
                    TNormaliseCase{"OneFinalBreakDropped", "a\r\n\r\n", "a\n"},
                    TNormaliseCase{"FinalSeparatorDropped", "a\xE2\x80\xA8", "a"},
                    TNormaliseCase{"OnlyABreak", "\r", ""}, TNormaliseCase{"Empty", "", ""}),
    RowName<TNormaliseCase>);

TEST(NormaliseLineEnds, SkipsALeadingMark) {
    std::string text = "\xEF\xBB\xBF"
                       "a\r\nb\n";
    // The second argument, 3, skips the leading three bytes, which are also gone from the result,
    // and the final LF is dropped.
    NormaliseLineEnds(text, 3);
    EXPECT_EQ(text, "a\nb");
}

struct TOpenCase {
    const char* Name;
    std::string Bytes;
    TDetectOptions Options;
    int CodePage;
    std::string Text;
    std::string_view LineBreak;
};

class DecodeFileTest : public testing::TestWithParam<TOpenCase> {};

// The whole decode, the detection alone and the piecewise open in sizes from 1 to 64 bytes must
// all give the same code page, line break and, where given, text.
TEST_P(DecodeFileTest, RecordsCodePageTextAndLineBreakAsDetectFileDoes) {
    const TDecodedText decoded = DecodeFile(GetParam().Bytes, GetParam().Options);
    EXPECT_EQ(decoded.CodePage, GetParam().CodePage);
    EXPECT_EQ(decoded.Text, GetParam().Text);
    EXPECT_EQ(decoded.LineBreak, GetParam().LineBreak);
    const TDecodeInfo detected = DetectFile(GetParam().Bytes, GetParam().Options);
    EXPECT_EQ(detected.CodePage, GetParam().CodePage);
    EXPECT_EQ(detected.LineBreak, GetParam().LineBreak);
    for (size_t pieceSize : {1, 2, 3, 5, 64}) {
        const TDecodedText opened = OpenInPieces(GetParam().Bytes, GetParam().Options, pieceSize);
        EXPECT_EQ(opened.CodePage, GetParam().CodePage) << "pieces of " << pieceSize;
        EXPECT_EQ(opened.Text, GetParam().Text) << "pieces of " << pieceSize;
        EXPECT_EQ(opened.LineBreak, GetParam().LineBreak) << "pieces of " << pieceSize;
    }
}

// The first flag allows the 866 guess and the second the 20866 guess: rows with only the other
// flag set fall back to 1251.
const TDetectOptions kNoGuess{}, kDos{true, false}, kKoi{false, true}, kBoth{true, true};

// A UTF-16 mark gives 1200 or 1201, with its units turned into UTF-8 and the separator 2028 turned
// into a break. A UTF-8 mark gives 650012 and is left out of the text, while unmarked UTF-8 gives
// 65001. Text that is pure ASCII, fails IsUTF8 or is malformed anywhere later is read whole as
// 1251, so even a UTF-8 mark then shows as three characters.
INSTANTIATE_TEST_SUITE_P(
    Table, DecodeFileTest,
    testing::Values(
        TOpenCase{"Utf16LeMark",
                  std::string("\xFF\xFE"
                              "a\0\r\0\n\0\x4F\x04",
                              10),
                  kNoGuess, 1200, "a\n\xD1\x8F", lbDos},
        TOpenCase{"Utf16BeMark", std::string("\xFE\xFF\0a\0\n\x20\x28\0b", 10), kNoGuess, 1201,
                  "a\n\nb", lbUnix},
        TOpenCase{"Utf8Mark", "\xEF\xBB\xBF\xC3\xA9\r\n", kNoGuess, 650012, "\xC3\xA9", lbDos},
        TOpenCase{"Utf8", "caf\xC3\xA9\rx", kNoGuess, 65001, "caf\xC3\xA9\nx", lbMac},
        TOpenCase{"PureAsciiIs1251", "a\nb", kBoth, 1251, "a\nb", lbUnix},
        TOpenCase{"SingleLine", "one line", kNoGuess, 1251, "one line", lbNone},
        TOpenCase{"RunTooLongIs1251", "\xC3\xA9\xA9", kNoGuess, 1251, "\xD0\x93\xC2\xA9\xC2\xA9",
                  lbNone},
        // Taken as UTF-8 by its first sequence, malformed later: every byte shown as 1251.
        TOpenCase{"MalformedLaterIs1251", "\xC3\xA9 ok \xFF", kNoGuess, 1251,
                  "\xD0\x93\xC2\xA9 ok \xD1\x8F", lbNone},
        TOpenCase{"MarkedMalformedIs1251WithMark",
                  "\xEF\xBB\xBF"
                  "a\xC0",
                  kNoGuess, 1251,
                  "\xD0\xBF\xC2\xBB\xD1\x97"
                  "a\xD0\x90",
                  lbNone},
        TOpenCase{"Dos866Guessed", "\x8F\xE0\xA8\xA2\xA5\xE2 \xC9\xCD\xBB", kDos, 866, "Привет ╔═╗",
                  lbNone},
        TOpenCase{"Dos866WithoutSwitch", "\x8F\xE0\xA8\xA2\xA5\xE2", kKoi, 1251, "ЏаЁўҐв", lbNone},
        TOpenCase{"Koi8rGuessed", "\xD0\xD2\xC9\xD7\xC5\xD4\r\n\x9F", kKoi, 20866, "привет\n÷",
                  lbDos},
        TOpenCase{"Koi8rWithoutSwitch", "\xD0\xD2\xC9\xD7\xC5\xD4", kDos, 1251, "РТЙЧЕФ", lbNone},
        TOpenCase{"Win1251WithSwitches", "\xCF\xF0\xE8\xE2\xE5\xF2", kBoth, 1251, "Привет",
                  lbNone}),
    RowName<TOpenCase>);

struct TReadAsCase {
    const char* Name;
    std::string Bytes;
    int CodePage;
    std::string Text;
};

class DecodeAsTest : public testing::TestWithParam<TReadAsCase> {};

// DecodeAs skips no detection: the result keeps the code page asked for.
TEST_P(DecodeAsTest, ReadsInTheChosenCodePage) {
    const TDecodedText decoded = DecodeAs(GetParam().Bytes, GetParam().CodePage);
    EXPECT_EQ(decoded.CodePage, GetParam().CodePage);
    EXPECT_EQ(decoded.Text, GetParam().Text);
}

// Only 650012 drops its own mark. Under 1251, 65001 or 1201, a leading mark stays as text.
// Malformed UTF-8 and an odd last UTF-16 byte each become one replacement character. A byte the
// page leaves undefined is kept as a character of its own rather than replaced.
INSTANTIATE_TEST_SUITE_P(
    Table, DecodeAsTest,
    testing::Values(TReadAsCase{"Utf8MarkShownIn1251",
                                "\xEF\xBB\xBF"
                                "ab",
                                1251,
                                "\xD0\xBF\xC2\xBB\xD1\x97"
                                "ab"},
                    TReadAsCase{"OwnMarkSkipped",
                                "\xEF\xBB\xBF"
                                "ab",
                                650012, "ab"},
                    TReadAsCase{"Utf8WithoutMarkKeepsIt",
                                "\xEF\xBB\xBF"
                                "ab",
                                65001,
                                "\xEF\xBB\xBF"
                                "ab"},
                    TReadAsCase{"OtherMarkStaysText",
                                std::string("\xFF\xFE"
                                            "a\0",
                                            4),
                                1201, "\xEF\xBF\xBE\xE6\x84\x80"},
                    TReadAsCase{"MalformedUtf8Replaced",
                                "a\xFF"
                                "b\xC3",
                                65001,
                                "a\xEF\xBF\xBD"
                                "b\xEF\xBF\xBD"},
                    TReadAsCase{"Utf16WithoutMark", std::string("a\0b\0", 4), 1200, "ab"},
                    TReadAsCase{"OddUtf16ByteReplaced", std::string("a\0b", 3), 1200,
                                "a\xEF\xBF\xBD"},
                    // IBM's tables exchange these three controls; Windows keeps ASCII's.
                    TReadAsCase{"DosControlsAsAscii", "\x1A\x1C\x7F", 866, "\x1A\x1C\x7F"},
                    TReadAsCase{"Win1251Byte98", "\x98\x88", 1251, "\xC2\x98\xE2\x82\xAC"},
                    TReadAsCase{"UndefinedByteEscaped", "\xA1", 28596, "\xF3\xB0\x82\xA1"}),
    RowName<TReadAsCase>);

// IsCodePageSupported is false both for an unknown number and for 37; asking DecodeAs for an
// unknown one throws std::invalid_argument.
TEST(DecodeAs, RefusesAnUnsupportedCodePage) {
    EXPECT_FALSE(IsCodePageSupported(987654));
    EXPECT_FALSE(IsCodePageSupported(37)); // EBCDIC: CR, LF and "?" are not ASCII's bytes
    EXPECT_TRUE(IsCodePageSupported(437));
    EXPECT_THROW(DecodeAs("abc", 987654), std::invalid_argument);
}

} // namespace
} // namespace nolk
