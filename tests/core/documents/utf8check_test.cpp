// The whole-text UTF-8 check against the one-sequence rule, and the cut-off tail of a piece.
#include <gtest/gtest.h>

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

TEST(IsValidUtf8, AgreesWithTheSequenceRule) {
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
        ASSERT_EQ(IsValidUtf8(text), ValidBySequences(text)) << testing::PrintToString(text);
    }
    // Long texts: a fault far in, behind stretches of letters and of ASCII.
    std::string prose;
    for (int i = 0; i < 1000; ++i)
        prose += "Привет, world! ";
    EXPECT_TRUE(IsValidUtf8(prose));
    EXPECT_FALSE(IsValidUtf8(prose + "\xD1"));
    EXPECT_FALSE(IsValidUtf8(prose.substr(0, 7001) + "\xED\xA0\x80" + prose));
}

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
