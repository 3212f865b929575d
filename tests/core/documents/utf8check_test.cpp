// The whole-text UTF-8 check against the one-sequence rule on every vector path this processor
// runs, and the cut-off tail of a piece.
#include <gtest/gtest.h>

#include <memory>
#include <cstring>
#include <random>
#include <string>

#include "core/documents/uEncUtf8.h"

namespace nolk {
namespace {

// Well-formed when the sequences of the one-sequence rule cover the text.
bool ValidBySequences(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        const size_t length = Utf8SequenceLength(text, at);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

class IsValidUtf8Test : public testing::TestWithParam<TVectorPath> {
protected:
    void SetUp() override {
        if (!RunsVectorPath(GetParam()))
            GTEST_SKIP() << "this processor lacks the path";
    }
    bool Valid(std::string_view text) const { return IsValidUtf8(text, GetParam()); }
};

TEST_P(IsValidUtf8Test, AgreesWithTheSequenceRule) {
    // Bytes at every boundary of the ranges that decide well-formedness.
    const unsigned char bytes[] = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF,
                                   0xC0, 0xC1, 0xC2, 0xDF, 0xE0, 0xE1, 0xEC, 0xED, 0xEE,
                                   0xEF, 0xF0, 0xF1, 0xF3, 0xF4, 0xF5, 0xFF};
    const std::string fragments[] = {"a", "\xD1\x8F", "\xE2\x82\xAC", "\xF0\x9F\x98\x80",
                                     std::string(20, 'x')};
    std::mt19937 random(5);
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        const int length = int(random() % 12);
        for (int i = 0; i < length; ++i) {
            if (random() % 3 == 0)
                text += static_cast<char>(bytes[random() % std::size(bytes)]);
            else
                text += fragments[random() % std::size(fragments)];
        }
        // Alone in a buffer of its size, so that the sanitizers catch a read past the end.
        const std::unique_ptr<char[]> exact(new char[text.size()]);
        text.copy(exact.get(), text.size());
        ASSERT_EQ(Valid({exact.get(), text.size()}), ValidBySequences(text))
            << testing::PrintToString(text);
    }
    // Long texts: a fault far in, behind stretches of letters and of ASCII.
    std::string prose;
    for (int i = 0; i < 1000; ++i)
        prose += "Привет, world! ";
    EXPECT_TRUE(Valid(prose));
    EXPECT_FALSE(Valid(prose + "\xD1"));
    EXPECT_FALSE(Valid(prose.substr(0, 7001) + "\xED\xA0\x80" + prose));
    // A sequence cut at the end of a 32-byte block with a high byte, then ASCII blocks only or
    // ASCII and a letter further on.
    for (const char* lead : {"\xD1", "\xE2\x82", "\xF0\x9F\x98"}) {
        const std::string cut = std::string(32 - std::strlen(lead), 'x') + lead;
        for (const std::string& after : {std::string(64, 'y'), std::string(40, 'y') + "я"}) {
            EXPECT_FALSE(Valid(cut + after)) << testing::PrintToString(cut + after);
            EXPECT_FALSE(Valid(cut)) << testing::PrintToString(cut);
        }
    }
    EXPECT_TRUE(Valid(std::string(30, 'x') + "\xD1\x8F" + std::string(40, 'y') + "я"));
}

INSTANTIATE_TEST_SUITE_P(Paths, IsValidUtf8Test,
                         testing::Values(TVectorPath::Plain, TVectorPath::Sse2, TVectorPath::Avx2),
                         [](const testing::TestParamInfo<TVectorPath>& info) {
                             return info.param == TVectorPath::Plain  ? std::string("Plain")
                                    : info.param == TVectorPath::Sse2 ? std::string("Sse2")
                                                                      : std::string("Avx2");
                         });

TEST(Utf8IncompleteTail, CountsOnlyASequenceTheEndCutsOff) {
    EXPECT_EQ(Utf8IncompleteTail("ab"), 0u);
    EXPECT_EQ(Utf8IncompleteTail("a\xD1"), 1u);
    EXPECT_EQ(Utf8IncompleteTail("a\xE2\x82"), 2u);
    EXPECT_EQ(Utf8IncompleteTail("\xF0\x9F\x98"), 3u);
    EXPECT_EQ(Utf8IncompleteTail("\xD1\x8F"), 0u);     // whole
    EXPECT_EQ(Utf8IncompleteTail("a\x80"), 0u);        // a stray continuation
    EXPECT_EQ(Utf8IncompleteTail("a\xFF"), 0u);        // no lead byte
    EXPECT_EQ(Utf8IncompleteTail("\x80\x80\x80"), 0u); // nothing within reach
}

} // namespace
} // namespace nolk
