// Saving: marks, line breaks, characters a page lacks, IsRepresentable and byte round trips.
#include <gtest/gtest.h>

#include "core/documents/uEncoding.h"
#include "core/shell/uText.h"
#include "encoding_files.h"

namespace nolk {
namespace {

struct TEncodeCase {
    const char* Name;
    std::string Text; // UTF-8
    int CodePage;
    std::string_view LineBreak;
    std::string Bytes;
    bool Lost;
};

class EncodeTest : public testing::TestWithParam<TEncodeCase> {};

TEST_P(EncodeTest, WritesMarkLineBreaksAndText) {
    const TEncodeCase& row = GetParam();
    const TEncodedText fromUtf8 = EncodeText(row.Text, row.CodePage, row.LineBreak);
    EXPECT_EQ(fromUtf8.Bytes, row.Bytes);
    EXPECT_EQ(fromUtf8.Lost, row.Lost);
    const TEncodedText fromUtf16 = EncodeText(Utf8ToUtf16(row.Text), row.CodePage, row.LineBreak);
    EXPECT_EQ(fromUtf16.Bytes, row.Bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EncodeTest,
    testing::Values(
        TEncodeCase{"UnixTwoLines", "first\nsecond", 65001, lbUnix, "first\nsecond", false},
        TEncodeCase{"DosFromEditorLines", "a\nb", 1251, lbDos, "a\r\nb", false},
        TEncodeCase{"MacFromCrLf", "a\r\nb", 1251, lbMac, "a\rb", false},
        TEncodeCase{"NoneWritesCr", "a\nb", 1251, lbNone, "a\rb", false},
        TEncodeCase{"EveryBreakKind", "a\rb\r\nc\nd\n", 65001, lbUnix, "a\nb\nc\nd\n", false},
        TEncodeCase{"Utf8MarkOnly650012", "\xC3\xA9", 650012, lbUnix, "\xEF\xBB\xBF\xC3\xA9",
                    false},
        TEncodeCase{"Utf16LeMark", "\xD1\x8F\n", 1200, lbDos,
                    std::string("\xFF\xFE\x4F\x04\r\0\n\0", 8), false},
        TEncodeCase{"Utf16BeMarkAndPair", "\xF0\x9F\x98\x80", 1201, lbDos,
                    std::string("\xFE\xFF\xD8\x3D\xDE\x00", 6), false},
        TEncodeCase{"Win1251", "Привет", 1251, lbDos, "\xCF\xF0\xE8\xE2\xE5\xF2", false},
        TEncodeCase{"Koi8r", "Ёж", 20866, lbDos, "\xB3\xD6", false},
        TEncodeCase{"LackedCharacterIsQuestionMark", "a中b", 1251, lbDos, "a?b", true},
        TEncodeCase{"LackedPairIsOneQuestionMark", "\xF0\x9F\x98\x80", 866, lbDos, "?", true},
        TEncodeCase{"Gbk", "中文", 936, lbDos, "\xD6\xD0\xCE\xC4", false},
        TEncodeCase{"DosControlsAsAscii", "\x1A\x1C\x7F", 866, lbDos, "\x1A\x1C\x7F", false},
        TEncodeCase{"Empty", "", 1200, lbDos, "\xFF\xFE", false}),
    RowName<TEncodeCase>);

struct TFitsCase {
    const char* Name;
    std::string Text;
    int CodePage;
    bool Expected;
};

class RepresentableTest : public testing::TestWithParam<TFitsCase> {};

TEST_P(RepresentableTest, NeedsNoReplacement) {
    EXPECT_EQ(IsRepresentable(GetParam().Text, GetParam().CodePage), GetParam().Expected);
    EXPECT_EQ(IsRepresentable(Utf8ToUtf16(GetParam().Text), GetParam().CodePage),
              GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RepresentableTest,
    testing::Values(TFitsCase{"CyrillicIn1251", "Привет, мир!\n", 1251, true},
                    TFitsCase{"ChineseIn1251", "Привет 中", 1251, false},
                    TFitsCase{"ChineseInGbk", "中文", 936, true},
                    TFitsCase{"EuroInLatin1", "\xE2\x82\xAC", 28591, false},
                    TFitsCase{"EuroInLatin9", "\xE2\x82\xAC", 28605, true},
                    TFitsCase{"AccentIn866", "\xC3\xA9", 866, false},
                    TFitsCase{"AnythingInUtf16", "\xF0\x9F\x98\x80", 1201, true},
                    TFitsCase{"Empty", "", 1251, true},
                    // A byte kept from a file fits the page that lacks it, and no other.
                    TFitsCase{"KeptByteInItsPage", "\xF3\xB0\x82\xA1", 28596, true},
                    TFitsCase{"KeptByteWherePageHasIt", "\xF3\xB0\x83\x80", 1251, false}),
    RowName<TFitsCase>);

TEST(IsRepresentable, FindsALackedCharacterFarIntoALongText) {
    std::string text(300 * 1024, 'x');
    EXPECT_TRUE(IsRepresentable(text, 1252));
    text += "\xD0\xAF"; // Я
    EXPECT_FALSE(IsRepresentable(text, 1252));
}

std::vector<int> EightBitMenuPages() {
    std::vector<int> pages;
    for (const TCodePageCategory& category : CodePageCategories())
        for (const TCodePageEntry& entry : category.Entries)
            if (entry.CodePage != 932 && entry.CodePage != 936 && entry.CodePage != 949 &&
                entry.CodePage != 950 && entry.CodePage != 51949)
                pages.push_back(entry.CodePage);
    return pages;
}

// Every byte value once, with CR LF together so that the line break survives as well.
std::string AllBytes() {
    std::string bytes;
    for (int value = 0; value < 256; ++value) {
        if (value == '\n' || value == '\r')
            continue;
        if (value == 'A')
            bytes += "\r\n";
        bytes += static_cast<char>(value);
    }
    return bytes;
}

class EightBitRoundTripTest : public testing::TestWithParam<int> {};

TEST_P(EightBitRoundTripTest, ReadingAndSavingKeepsAllBytes) {
    const std::string bytes = AllBytes();
    const TDecodedText decoded = DecodeAs(bytes, GetParam());
    EXPECT_EQ(decoded.LineBreak, lbDos);
    const TEncodedText encoded = EncodeText(decoded.Text, GetParam(), decoded.LineBreak);
    EXPECT_EQ(encoded.Bytes, bytes);
    EXPECT_FALSE(encoded.Lost);
    EXPECT_TRUE(IsRepresentable(decoded.Text, GetParam()));
}

INSTANTIATE_TEST_SUITE_P(MenuPages, EightBitRoundTripTest, testing::ValuesIn(EightBitMenuPages()),
                         [](const testing::TestParamInfo<int>& info) {
                             return "cp" + std::to_string(info.param);
                         });

// Pages outside the menu that nolk-text reads and writes; ICU reads some of their bytes one way
// only (1051: A9, AF, F6; 1133: DF; 9066: A0, DB-DE).
INSTANTIATE_TEST_SUITE_P(OtherPages, EightBitRoundTripTest, testing::Values(1051, 1133, 9066),
                         [](const testing::TestParamInfo<int>& info) {
                             return "cp" + std::to_string(info.param);
                         });

// In SCSU a line end after CJK text is two bytes each (00 0D 00 0A) and a CJK character may end
// in 0D (不 is 4E 0D): line ends are mended in the text, not in the bytes.
TEST(Scsu, LineEndsAfterCjkTextComeBackAsTheyWere) {
    for (const int codePage : {1212, 1213}) {
        const std::string text = "漢字不\n上\nabc 不\nend";
        const TEncodedText scsu = EncodeText(text, codePage, lbDos);
        ASSERT_FALSE(scsu.Lost);
        const TDecodedText decoded = DecodeAs(scsu.Bytes, codePage);
        EXPECT_EQ(decoded.Text, text) << codePage;
        EXPECT_EQ(decoded.LineBreak, lbDos) << codePage;
        EXPECT_EQ(EncodeText(decoded.Text, codePage, decoded.LineBreak).Bytes, scsu.Bytes);
    }
}

TEST(MultiByteRoundTrip, KeepsBytesThatAreNoCharacter) {
    // A stray trail byte, a lead byte before ASCII and a lead byte at the end.
    const std::string bytes = "a\x80\x82 b\xFD\x82";
    const TDecodedText decoded = DecodeAs(bytes, 932);
    EXPECT_EQ(EncodeText(decoded.Text, 932, lbDos).Bytes, bytes);
}

// Thousands of bytes that are no character in a row: each becomes two units of the converter's
// buffer, which once filled up and lost one (a whole reading dropped a byte the pieces kept).
TEST(MultiByteRoundTrip, ManyBytesThatAreNoCharacterKeepEveryByte) {
    std::string bytes;
    for (int i = 0; i < 3000; ++i)
        bytes += "\xE3\x82\xAD";
    for (const int codePage : {51949, 932, 936}) {
        const TDecodedText decoded = DecodeAs(bytes, codePage);
        const std::string back = EncodeText(decoded.Text, codePage, lbDos).Bytes;
        EXPECT_TRUE(back == bytes) << codePage << ": " << back.size() << " bytes back";
    }
}

// Long enough to pass through several conversion pieces, with lines that straddle them.
TEST(LongText, LineBreaksAndCharactersSurvivePieceBoundaries) {
    std::string editorText, dosUtf8;
    for (int line = 0; line < 20000; ++line) {
        const std::string content = "строка " + std::to_string(line) + (line % 3 ? " — ok" : "");
        editorText += content + (line + 1 < 20000 ? "\n" : "");
        dosUtf8 += content + (line + 1 < 20000 ? "\r\n" : "");
    }
    EXPECT_EQ(EncodeText(editorText, 65001, lbDos).Bytes, dosUtf8);
    const TEncodedText win = EncodeText(editorText, 1251, lbDos);
    EXPECT_FALSE(win.Lost);
    const TDecodedText back = DecodeAs(win.Bytes, 1251);
    EXPECT_EQ(back.Text, editorText);
    EXPECT_EQ(back.LineBreak, lbDos);
    const TEncodedText utf16 = EncodeText(editorText, 1200, lbMac);
    EXPECT_EQ(DecodeFile(utf16.Bytes, {}).Text, editorText);
}

// The piecewise forms give the same bytes and text as the whole ones, in several pieces.
TEST(LongText, PiecesJoinToTheWholeText) {
    std::string editorText;
    for (int line = 0; line < 20000; ++line)
        editorText += "Ёжик " + std::to_string(line) + "\n";
    const std::string winBytes = EncodeText(editorText, 1251, lbDos).Bytes;

    std::string joined;
    int pieces = 0;
    const TTextSink collect = [&](std::string_view piece) {
        joined += piece;
        ++pieces;
    };
    EXPECT_FALSE(EncodeTextTo(editorText, 1251, lbDos, collect));
    EXPECT_EQ(joined, winBytes);

    joined.clear();
    pieces = 0;
    const TDecodeInfo info = DecodeFileTo(winBytes, {}, collect);
    EXPECT_EQ(info.CodePage, 1251);
    EXPECT_EQ(info.LineBreak, lbDos);
    EXPECT_EQ(joined, DecodeFile(winBytes, {}).Text);
    EXPECT_EQ(joined + "\n", editorText);
    EXPECT_GT(pieces, 1);
}

} // namespace
} // namespace nolk
