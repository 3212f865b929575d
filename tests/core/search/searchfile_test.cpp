// Find in files' file layer: what the bytes hold, and decoding then encoding giving back every
// byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

#include "../shell/test_folder.h"
#include "core/documents/uCodePageMenu.h"
#include "core/search/uSearchFile.h"

namespace nolk {
namespace {

// Bytes 1 to 255, once each; NUL is left out because a NUL outside UTF-16 makes the text binary,
// as NulIsBinary expects.
std::string AllBytesButNul() {
    std::string bytes;
    for (int b = 1; b < 256; ++b)
        bytes += static_cast<char>(b);
    return bytes;
}

struct TKindCase {
    const char* Name;
    std::string Bytes;
    // The expected code page, mark size in bytes and binary flag, compared one by one.
    TTextKind Kind;
};

class DetectTextKindTest : public testing::TestWithParam<TKindCase> {};

TEST_P(DetectTextKindTest, TellsEncodingMarkAndBinary) {
    const TTextKind kind = DetectTextKind(GetParam().Bytes);
    EXPECT_EQ(kind.CodePage, GetParam().Kind.CodePage);
    EXPECT_EQ(kind.MarkSize, GetParam().Kind.MarkSize);
    EXPECT_EQ(kind.Binary, GetParam().Kind.Binary);
}

// These rows expect valid UTF-8 (ASCII and empty text included) to be cpUTF8 and any invalid byte
// to fall back to cpDefault. A UTF-8 mark still counts 3 bytes even when the rest is not UTF-8,
// and UTF-16 marks allow the NULs that elsewhere mean binary.
const TKindCase kKindCases[] = {
    {"Ascii", "plain text\n", {cpUTF8, 0, false}},
    {"Utf8Russian", "Привет", {cpUTF8, 0, false}},
    {"Win1251Russian", "\xCF\xF0\xE8\xE2\xE5\xF2", {cpDefault, 0, false}},
    {"Utf8ThenBrokenByte", "Привет\xFF", {cpDefault, 0, false}},
    {"Utf8Mark", "\xEF\xBB\xBFtext", {cpUTF8BOM, 3, false}},
    {"Utf8MarkThenNotUtf8", "\xEF\xBB\xBF\xCF\xF0", {cpDefault, 3, false}},
    {"Utf16LeMarkWithNuls", std::string("\xFF\xFEt\0", 4), {cpUTF16LE, 2, false}},
    {"Utf16BeMarkWithNuls", std::string("\xFE\xFF\0t", 4), {cpUTF16BE, 2, false}},
    {"NulIsBinary", std::string("ab\0cd", 5), {cpDefault, 0, true}},
    {"NulAfterUtf8MarkIsBinary", std::string("\xEF\xBB\xBF\0", 4), {cpDefault, 3, true}},
    {"Empty", "", {cpUTF8, 0, false}},
};

INSTANTIATE_TEST_SUITE_P(Table, DetectTextKindTest, testing::ValuesIn(kKindCases),
                         [](const testing::TestParamInfo<TKindCase>& info) {
                             return info.param.Name;
                         });

// An empty Lines skips the line check, leaving only the byte round trip.
struct TRoundTripCase {
    const char* Name;
    std::string Bytes;
    std::vector<std::u16string> Lines;
};

class TextFileRoundTripTest : public testing::TestWithParam<TRoundTripCase> {};

TEST_P(TextFileRoundTripTest, DecodesLinesAndEncodesTheSameBytes) {
    const std::string& bytes = GetParam().Bytes;
    // Each line's own break, a missing final break and any mark must survive decoding, since the
    // re-encoded bytes must equal the input.
    const TTextFile file = DecodeTextFile(bytes, DetectTextKind(bytes));
    if (!GetParam().Lines.empty()) {
        EXPECT_EQ(file.Lines, GetParam().Lines);
    }
    EXPECT_EQ(EncodeTextFile(file), bytes);
}

// OnlyABreak gives one empty line, unlike the empty file. Utf16OddLastByteKept shows a trailing
// odd byte stays out of Lines yet comes back on encoding, and a lone surrogate passes through as a
// single unit.
const TRoundTripCase kRoundTripCases[] = {
    {"LfWithFinalBreak", "a\nb\n", {u"a", u"b"}},
    {"LfWithoutFinalBreak", "a\nb", {u"a", u"b"}},
    {"CrLf", "a\r\n\r\nb\r\n", {u"a", u"", u"b"}},
    {"LoneCr", "a\rb", {u"a", u"b"}},
    {"MixedBreaks", "a\r\nb\nc\rd\n\re", {u"a", u"b", u"c", u"d", u"", u"e"}},
    {"OnlyABreak", "\n", {u""}},
    {"Utf8Russian", "Привет\nмир", {u"Привет", u"мир"}},
    {"Utf8WithMark", "\xEF\xBB\xBFмир\r\n", {u"мир"}},
    {"Win1251", "\xEC\xE8\xF0\n\xA8\xB8", {u"мир", u"Ёё"}},
    {"Win1251EveryByte", AllBytesButNul(), {}},
    {"Utf8MarkThenNotUtf8", "\xEF\xBB\xBF\xEC\xE8\xF0", {u"мир"}},
    {"Utf16Le", std::string("\xFF\xFE\x3C\x04\n\0", 6), {u"м"}},
    {"Utf16Be", std::string("\xFE\xFF\x04\x3C\0\r\0\n\0x", 10), {u"м", u"x"}},
    {"Utf16OddLastByteKept", std::string("\xFF\xFEx\0y", 5), {u"x"}},
    {"Utf16LoneSurrogateKept",
     std::string("\xFF\xFE\x00\xD8x\0", 6),
     {std::u16string(1, char16_t(0xD800)) + u"x"}},
};

INSTANTIATE_TEST_SUITE_P(Table, TextFileRoundTripTest, testing::ValuesIn(kRoundTripCases),
                         [](const testing::TestParamInfo<TRoundTripCase>& info) {
                             return info.param.Name;
                         });

TEST(TextFile, ReplacedLineKeepsTheRestOfTheBytes) {
    const std::string_view bytes = "one\r\nдва\nthree";
    TTextFile file = DecodeTextFile(bytes, DetectTextKind(bytes));
    file.Lines[1] = std::u16string(u"2");
    EXPECT_EQ(EncodeTextFile(file), "one\r\n2\nthree");
}

// Never a stand-in: a character the 8-bit page lacks refuses the whole file.
TEST(TextFile, ACharacterThe8BitPageLacksRefusesTheFile) {
    TTestFolder folder;
    const std::string path = folder.File("a.txt");
    std::ofstream(path, std::ios::binary) << "old";
    // The first line encodes in the 8-bit page, so 中 is the first character the encoder lacks,
    // ahead of 😀.
    TTextFile file{cpDefault, "", {u"мир", u"a 中 😀"}, {TLineEnd::Lf, TLineEnd::None}, ""};
    char32_t lacked = 0;
    EXPECT_EQ(EncodeTextFile(file, &lacked), std::nullopt);
    EXPECT_EQ(lacked, U'中');
    lacked = 0;
    // WriteTextFile reports Lacks with the same character and leaves the old bytes on disk
    // untouched.
    EXPECT_EQ(WriteTextFile(path, file, nullptr, &lacked), TFileStatus::Lacks);
    EXPECT_EQ(lacked, U'中');
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old");
    // With 中 gone the emoji is refused too, reported as one code point rather than a surrogate
    // half.
    file.Lines[1] = u"a 😀";
    EXPECT_EQ(EncodeTextFile(file, &lacked), std::nullopt);
    EXPECT_EQ(lacked, U'😀');
}

// Growing keeps the bytes already there; the start stays where the system copies fastest.
TEST(FileBuffer, GrowingKeepsTheBytesAndACacheLineStart) {
    TFileBuffer buffer;
    std::string expected;
    for (size_t size : {1u, 100u, 5000u, 1u << 20}) {
        // Each Reserve must return a start aligned to 64 bytes.
        char* start = buffer.Reserve(size);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(start) % 64, 0u);
        for (size_t i = expected.size(); i < size; ++i)
            expected += static_cast<char>('a' + i % 26);
        // Only the bytes past the current size are written, so the View comparison shows the
        // earlier bytes moved with the buffer; sizes run 1, 100, 5000 and 1 MiB.
        expected.copy(start + buffer.View().size(), size - buffer.View().size(),
                      buffer.View().size());
        buffer.SetSize(size);
        ASSERT_EQ(buffer.View(), expected);
    }
}

} // namespace
} // namespace nolk
