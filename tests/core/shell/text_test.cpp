// UTF-8 <-> UTF-16 conversion: valid text both ways, and how broken input is replaced.
#include <gtest/gtest.h>

#include "core/shell/uText.h"

namespace nolk {
namespace {

// Row: case name, UTF-8 bytes and the UTF-16 text they must decode to.
struct TUtf8Case {
    const char* Name;
    std::string Utf8;
    std::u16string Utf16;
};

class Utf8ToUtf16Test : public testing::TestWithParam<TUtf8Case> {};

TEST_P(Utf8ToUtf16Test, Decodes) {
    EXPECT_EQ(Utf8ToUtf16(GetParam().Utf8), GetParam().Utf16);
}

// A four-byte sequence becomes a surrogate pair, and an embedded NUL survives because both strings
// are built with explicit lengths. Overlong, surrogate-encoding and above-U+10FFFF sequences give
// one U+FFFD per byte. A sequence cut short by the end of input or by an ASCII byte gives a single
// U+FFFD, and the following byte is kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8ToUtf16Test,
    testing::Values(TUtf8Case{"Empty", "", u""}, TUtf8Case{"Ascii", "abc\r\n", u"abc\r\n"},
                    TUtf8Case{"Cyrillic", "Привет", u"Привет"},
                    TUtf8Case{"ThreeBytes", "\xE2\x82\xAC", u"\u20AC"},
                    TUtf8Case{"FourBytesBecomePair", "\xF0\x9F\x98\x80", u"\U0001F600"},
                    TUtf8Case{"EmbeddedNul", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
                    TUtf8Case{"LoneContinuation", "a\x80z", u"a\uFFFDz"},
                    TUtf8Case{"Overlong", "\xC0\xAF", u"\uFFFD\uFFFD"},
                    TUtf8Case{"EncodedSurrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
                    TUtf8Case{"AboveUnicode", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
                    TUtf8Case{"TruncatedAtEnd", "ab\xE2\x82", u"ab\uFFFD"},
                    TUtf8Case{"TruncatedBeforeAscii", "\xE2\x82z", u"\uFFFDz"},
                    TUtf8Case{"Windows1251Bytes", "\xCF\xF0\xE8", u"\uFFFD\uFFFD\uFFFD"}),
    [](const testing::TestParamInfo<TUtf8Case>& info) { return info.param.Name; });

// The emoji must become the four bytes F0 9F 98 80, and decoding the result must give back the
// exact UTF-16 text.
TEST(Utf16ToUtf8, EncodesAndRoundTrips) {
    const std::u16string text = u"Мир € \U0001F600 ok";
    EXPECT_EQ(Utf16ToUtf8(text), "Мир € \xF0\x9F\x98\x80 ok");
    EXPECT_EQ(Utf8ToUtf16(Utf16ToUtf8(text)), text);
}

// A lone high or low surrogate becomes EF BF BD, the UTF-8 form of U+FFFD. The literal is split
// before "a" because a hex escape would otherwise swallow the letter as one more hex digit.
TEST(Utf16ToUtf8, ReplacesUnpairedSurrogates) {
    EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xD800)) + u"a"), "\xEF\xBF\xBD"
                                                                       "a");
    EXPECT_EQ(Utf16ToUtf8(u"a" + std::u16string(1, char16_t(0xDC00))), "a\xEF\xBF\xBD");
}

// '@' and '`' differ by 0x20 just as 'A' and 'a' do, so a fold that flipped that bit for any byte
// would wrongly match them. Cyrillic letters are not folded at all.
TEST(EqualsIgnoringCase, OnlyAsciiLettersFold) {
    EXPECT_TRUE(EqualsIgnoringCase("FileVersion", "fILEvERSION"));
    EXPECT_FALSE(EqualsIgnoringCase("File", "Files"));
    EXPECT_FALSE(EqualsIgnoringCase("a@", "A`")); // '@' and '`' are not letters
    EXPECT_FALSE(EqualsIgnoringCase("Файл", "ФАЙЛ"));
}

// The largest 64-bit value, 2^64 - 1, comes out in full with no group separators.
TEST(DecimalText, WritesPlainDigits) {
    EXPECT_EQ(DecimalText(0), u"0");
    EXPECT_EQ(DecimalText(1234567), u"1234567");
    EXPECT_EQ(DecimalText(18446744073709551615ULL), u"18446744073709551615");
}

} // namespace
} // namespace nolk
