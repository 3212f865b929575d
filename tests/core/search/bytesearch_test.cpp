// The byte finder's block loops against a search one place at a time, on every vector path this
// processor runs: occurrences across block edges and at the end of the bytes, folded case, words;
// and the lines of occurrences counted in blocks against a count byte by byte.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/search/uByteSearch.h"
#include "core/search/uSearchChars.h"

namespace nolk {
namespace {

struct TNaiveResult {
    std::vector<size_t> Starts;
    bool Nul = false;
    bool HighByte = false;
};

// Leftmost occurrences that never overlap; one refused as a word is passed over whole.
TNaiveResult NaiveFind(const std::string& hay, const std::string& needle, bool fold, bool words) {
    TNaiveResult result;
    for (const char c : hay) {
        result.Nul = result.Nul || c == 0;
        result.HighByte = result.HighByte || static_cast<unsigned char>(c) >= 0x80;
    }
    const auto same = [&](char a, char b) { return fold ? FoldLatin(a) == FoldLatin(b) : a == b; };
    const auto word = [&](size_t at) {
        return at < hay.size() && IsSearchWordChar(static_cast<unsigned char>(hay[at]));
    };
    for (size_t p = 0; p + needle.size() <= hay.size();) {
        bool equal = true;
        for (size_t i = 0; i < needle.size() && equal; ++i)
            equal = same(hay[p + i], needle[i]);
        if (!equal) {
            ++p;
            continue;
        }
        if (!words || ((p == 0 || !word(p - 1)) && !word(p + needle.size())))
            result.Starts.push_back(p);
        p += needle.size();
    }
    return result;
}

// The bytes alone in a buffer of their size, so that the sanitizers catch a read past the end.
struct TExactBytes {
    explicit TExactBytes(const std::string& bytes)
        : Data(new char[bytes.size()]), View(Data.get(), bytes.size()) {
        bytes.copy(Data.get(), bytes.size());
    }
    std::unique_ptr<char[]> Data;
    std::string_view View;
};

std::string PathName(TVectorPath path) {
    switch (path) {
    case TVectorPath::Plain:
        return "Plain";
    case TVectorPath::Sse2:
        return "Sse2";
    case TVectorPath::Avx2:
        return "Avx2";
    }
    return "Unknown";
}

class ByteFinderPathTest : public testing::TestWithParam<TVectorPath> {
protected:
    void SetUp() override {
        if (!RunsVectorPath(GetParam()))
            GTEST_SKIP() << "this processor lacks the path";
    }
};

TEST_P(ByteFinderPathTest, AgreesWithTheNaiveSearchOnRandomBytes) {
    // Few distinct bytes so that partial and whole occurrences are frequent; NUL and high bytes
    // must be seen wherever they are.
    const std::string alphabet[] = {"a", "A", "b", "_", " ", "\n", "\xD0", "\x91", "\xFF",
                                    std::string(1, '\0')};
    const std::string needles[] = {"a", "aa", "ab", "aBa", "a_b a", "\xD0\x91", "b\xD0\x91" "a",
                                   "abababababababababababab a"};
    // Block edges of both widths, and the very end.
    const size_t plantAt[] = {0, 1, 14, 15, 16, 17, 30, 31, 32, 33, 47, 63, 64, 65, 95};
    std::mt19937 random(17);
    for (int round = 0; round < 6000; ++round) {
        const std::string& needle = needles[random() % std::size(needles)];
        const bool fold = random() % 2 == 0, words = random() % 2 == 0;
        std::string hay;
        const size_t length = random() % 140;
        const bool rare = random() % 4 == 0; // else bytes unlike the needle's: sparse candidates
        while (hay.size() < length) {
            const size_t pick = random() % std::size(alphabet);
            hay += rare && pick >= 6 ? std::string("z") : alphabet[pick];
        }
        for (int plant = int(random() % 4); plant > 0; --plant) {
            std::string copy = needle;
            if (fold)
                for (char& c : copy)
                    c = random() % 2 == 0 && c >= 'a' && c <= 'z' ? char(c - 32) : c;
            const size_t at = random() % 3 == 0 ? hay.size() - std::min(hay.size(), copy.size())
                                                : plantAt[random() % std::size(plantAt)];
            if (at + copy.size() <= hay.size())
                hay.replace(at, copy.size(), copy);
        }
        const TNaiveResult expected = NaiveFind(hay, needle, fold, words);
        std::vector<size_t> starts;
        const TByteFinder::TSeen seen =
            TByteFinder(needle, !fold, words, GetParam()).FindAll(TExactBytes(hay).View, starts);
        ASSERT_EQ(starts, expected.Starts) << testing::PrintToString(hay) << " needle "
                                           << testing::PrintToString(needle) << " fold " << fold
                                           << " words " << words;
        ASSERT_EQ(seen.Nul, expected.Nul) << testing::PrintToString(hay);
        ASSERT_EQ(seen.HighByte, expected.HighByte) << testing::PrintToString(hay);
    }
}

TEST_P(ByteFinderPathTest, FindsEveryPlaceOfALongRunAndSeesAByteAtAnyPlace) {
    // Candidates in every lane of many blocks in a row, and each place a block loop handles.
    const std::string run(1000, 'a');
    std::vector<size_t> starts;
    TByteFinder(std::string("aa"), true, false, GetParam()).FindAll(run, starts);
    ASSERT_EQ(starts.size(), 500u);
    EXPECT_EQ(starts.back(), 998u);
    // The second needle's rare bytes are not its first: the block loops look at others.
    for (const std::string needle : {"xy", "ex_q"}) {
        for (size_t at = 0; at < 100; ++at) {
            for (const char b : {'\0', '\x80'}) {
                std::string hay(100, 'x');
                hay[at] = b;
                const TByteFinder::TSeen seen = TByteFinder(needle, true, false, GetParam())
                                                    .FindAll(TExactBytes(hay).View, starts);
                EXPECT_EQ(seen.Nul, b == '\0') << needle << " " << at;
                EXPECT_EQ(seen.HighByte, b != '\0') << needle << " " << at;
            }
        }
    }
}

// Lines counted in blocks: LF, CR LF and a lone CR, a CR LF split by a block edge, long
// stretches between occurrences.
TEST_P(ByteFinderPathTest, ReportsTheLineOfEveryOccurrenceAsCountedByteByByte) {
    const std::string pieces[] = {"\n", "\r", "\r\n", "ab", std::string(29, 'b'),
                                  std::string(700, 'b')};
    std::mt19937 random(23);
    for (int round = 0; round < 400; ++round) {
        std::string text;
        std::vector<size_t> starts; // of the one-byte occurrences "x"
        for (int n = int(random() % 60); n > 0; --n) {
            if (random() % 5 == 0) {
                starts.push_back(text.size());
                text += 'x';
            }
            text += pieces[random() % std::size(pieces)];
        }
        std::vector<int> expected;
        int line = 1;
        for (size_t i = 0, k = 0; i < text.size(); ++i) {
            if (k < starts.size() && starts[k] == i) {
                expected.push_back(line);
                ++k;
            }
            const bool lf = text[i] == '\n';
            const bool loneCr = text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n');
            line += lf || loneCr ? 1 : 0;
        }
        std::vector<int> lines;
        TLazyUtf8 utf8(true);
        ReportByteMatches(
            TExactBytes(text).View, starts, utf8,
            [&](int at, int, const std::u16string&) { lines.push_back(at); }, GetParam());
        ASSERT_EQ(lines, expected) << testing::PrintToString(text);
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, ByteFinderPathTest,
                         testing::Values(TVectorPath::Plain, TVectorPath::Sse2, TVectorPath::Avx2),
                         [](const testing::TestParamInfo<TVectorPath>& info) {
                             return PathName(info.param);
                         });

} // namespace
} // namespace nolk
