// One file's search: the byte search and the search on decoded lines give the same, expected
// result.
#include <gtest/gtest.h>

#include "core/search/uFileSearch.h"

namespace nolk {
namespace {

// One file's case: its raw Bytes, the Find text, Case for a case-sensitive search and Words for
// whole words. Matches are expected as line, column and line text, with lines and columns counted
// from 1 and columns in UTF-16 units, so an emoji before a match counts two.
struct TFileCase {
    const char* Name;
    std::string Bytes;
    std::u16string Find;
    bool Case;
    bool Words;
    std::vector<TMatch> Matches;
    // Every case is Searched unless it names Binary or Empty.
    TFileResult::TKind Kind = TFileResult::Searched;
};

class FileSearchTest : public testing::TestWithParam<TFileCase> {};

TEST_P(FileSearchTest, BytesAndDecodedLinesAgree) {
    const TFileCase& c = GetParam();
    // The third field is the replace switch. It is off here, so Replaced must stay empty on both
    // paths.
    TFileSearch search({c.Find, u"", false, c.Case, c.Words});
    // The same TFileSearch serves both paths, and each must give the table's result on its own.
    for (const bool byteSearch : {true, false}) {
        SCOPED_TRACE(byteSearch ? "byte search" : "decoded lines");
        const TFileResult result = search.Search(c.Bytes, byteSearch);
        EXPECT_EQ(result.Kind, c.Kind);
        EXPECT_EQ(result.Matches, c.Matches);
        EXPECT_FALSE(result.Replaced);
    }
}

// clang-format off
const TFileCase kFileCases[] = {
    {"Utf8Russian", "Привет мир\nмир!\n", u"мир", false, false,
     {{1, 8, u"Привет мир"}, {2, 1, u"мир!"}}},
    {"Win1251Russian", "\xCF\xF0\xE8\xE2\xE5\xF2 \xEC\xE8\xF0\r\n\xEC\xE8\xF0!", u"мир", false, false,
     {{1, 8, u"Привет мир"}, {2, 1, u"мир!"}}},
    {"Win1251LatinAfterRussian", "\xEC\xE8\xF0 cat", u"cat", false, false, {{1, 5, u"мир cat"}}},
    {"Utf8LatinAfterRussian", "мир cat", u"CAT", false, false, {{1, 5, u"мир cat"}}},
    {"CyrillicCapitalsNotFolded", "МИР мир", u"мир", false, false, {{1, 5, u"МИР мир"}}},
    {"CaseSensitive", "Cat cat", u"cat", true, false, {{1, 5, u"Cat cat"}}},
    {"WordsInCrLfText", "a cat\r\ncats\r\ncat", u"cat", false, true,
     {{1, 3, u"a cat"}, {3, 1, u"cat"}}},
    {"WordsCyrillicBoundaryUtf8", "ыcatя xcatя", u"cat", false, true, {{1, 2, u"ыcatя xcatя"}}},
    {"WordsCyrillicBoundary1251", "\xFB" "cat\xFF xcat", u"cat", false, true,
     {{1, 2, u"ыcatя xcat"}}},
    {"WordsAtLineEdges", "cat\ncat", u"cat", false, true, {{1, 1, u"cat"}, {2, 1, u"cat"}}},
    {"LoneCrAndMixedBreaks", "x\rx\r\n\nx\n\rx", u"x", false, false,
     {{1, 1, u"x"}, {2, 1, u"x"}, {4, 1, u"x"}, {6, 1, u"x"}}},
    {"NoOverlaps", "aaaaa", u"aa", false, false, {{1, 1, u"aaaaa"}, {1, 3, u"aaaaa"}}},
    {"RejectedWordConsumed", "aaa aa", u"aa", false, true, {{1, 5, u"aaa aa"}}},
    {"PairBeforeCountsTwoUnits", "\xF0\x9F\x98\x80" "cat", u"cat", false, false,
     {{1, 3, u"\U0001F600cat"}}},
    {"Win1251ByteWithoutLetter", "\x98\xFF" "cat", u"cat", false, false, {{1, 3, u"\u0098яcat"}}},
    {"Utf8MarkNotInColumns", "\xEF\xBB\xBF" "a cat", u"cat", false, false, {{1, 3, u"a cat"}}},
    {"Utf8MarkThen1251", "\xEF\xBB\xBF\xEC\xE8\xF0", u"мир", false, false, {{1, 1, u"мир"}}},
    {"Utf8BytesIn1251File", "мир \xFF", u"мир", false, false, {}},
    {"NotInThePageFoundInUtf8", "a 中 b", u"中", false, false, {{1, 3, u"a 中 b"}}},
    {"NotInThePageNotIn1251", "\xFF 中", u"中", false, false, {}},
    {"Utf16Le", std::string("\xFF\xFE" "c\0a\0t\0\n\0c\0", 12), u"CAT", false, false,
     {{1, 1, u"cat"}}},
    {"LoneSurrogateFindsHalfAPair", "\xF0\x9F\x98\x80", std::u16string(1, char16_t(0xD83D)),
     false, false, {{1, 1, u"\U0001F600"}}},
    {"LineBreakInFindText", "a\r\nb", u"a\r\nb", false, false, {}},
    {"EmptyFindText", "abc", u"", false, false, {}},
    {"ManyOnALongLine", std::string(3000, 'x') + "цx", u"цX", false, false,
     {{1, 3001, u"…" + std::u16string(198, u'x') + u"цx"}}},
    {"BinaryNul", std::string("cat\0", 4), u"cat", false, false, {}, TFileResult::Binary},
    {"BinaryNulFarAway", std::string(5000, 'a') + std::string(1, '\0'), u"b", false, false, {},
     TFileResult::Binary},
    {"Empty", "", u"cat", false, false, {}, TFileResult::Empty},
    {"OnlyAMark", "\xEF\xBB\xBF", u"cat", false, false, {}, TFileResult::Empty},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Table, FileSearchTest, testing::ValuesIn(kFileCases),
                         [](const testing::TestParamInfo<TFileCase>& info) {
                             return info.param.Name;
                         });

// Three thousand lines, with LF, CR LF and a lone CR in turn and 0 to 36 filler bytes, so matches
// fall at many offsets across blocks. In dense, every seventh line holds "Cat_cat": two matches
// without Words and none with them, since the underscore joins both into one word.
TEST(FileSearch, DenseAndSparseMatchesAcrossBlocksAgree) {
    const char* breaks[] = {"\n", "\r\n", "\r"};
    std::string dense, sparse;
    for (int i = 0; i < 3000; ++i) {
        const std::string pad(i % 37, 'y');
        dense += (i % 7 == 0 ? "Cat_cat " : "x cat ") + pad + breaks[i % 3];
        sparse += pad + (i % 400 == 0 ? " cat" : "") + breaks[i % 3];
    }
    sparse += std::string(20000, '\n') + "cat"; // every byte a break
    for (const std::string& text : {dense, sparse}) {
        for (const bool words : {false, true}) {
            TFileSearch search({u"cat", u"", false, false, words});
            const TFileResult bytes = search.Search(text, true);
            EXPECT_EQ(bytes.Matches, search.Search(text, false).Matches);
            // Dense has thousands of matches and sparse has nine, so the agreement above is never
            // between two empty lists.
            EXPECT_GE(bytes.Matches.size(), 8u);
        }
    }
}

// Replace mode, turning "кот" into "пёс", case-insensitive.
TEST(FileSearch, ReplaceGivesTheNewContentOnlyWhenSomethingWasReplaced) {
    TFileSearch search({u"кот", u"пёс", true, false, false});
    // A file with no occurrence gives no new content at all.
    const TFileResult none = search.Search("dog\n", true);
    EXPECT_FALSE(none.Replaced);
    const TFileResult some = search.Search("кот и кот\r\n", true);
    ASSERT_TRUE(some.Replaced);
    // New lines are held without their breaks, so the "\r\n" is not part of the line.
    EXPECT_EQ(some.Replaced->Lines, std::vector<std::u16string>{u"пёс и пёс"});
    // Each match shows its line as it stands once that match is replaced, so the first still shows
    // the second "кот". The second column stays 7 because "пёс" is as long as "кот".
    EXPECT_EQ(some.Matches, (std::vector<TMatch>{{1, 1, u"пёс и кот"}, {1, 7, u"пёс и пёс"}}));
}

} // namespace
} // namespace nolk
