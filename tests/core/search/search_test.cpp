// TSearch: case folding, whole words, non-overlapping occurrences, replacement columns, lines.
#include <gtest/gtest.h>

#include <optional>

#include "core/search/uSearch.h"

namespace nolk {
namespace {

// Replace empty: find mode, and Result is not checked.
struct TSearchCase {
    const char* Name;
    std::u16string Text;
    std::u16string Find;
    // Case and Words go straight to SetCaseSensitive and SetWholeWords; for example Case false
    // lets "abc" find "ABC" and "aBc", and Words true rejects "cats" when looking for "cat".
    bool Case;
    bool Words;
    // Each expected match is {line, column, shown text}, both counted from 1; in replace mode the
    // text is the line as it stands after that replacement, e.g. "bb a" once the first "a" of "a
    // a" became "bb".
    std::vector<TMatch> Matches;
    std::optional<std::u16string> Replace = {};
    // Result is compared with SearchString, which ends every line with \r\n, so even a one-line
    // text expects a trailing break.
    std::u16string Result = {};
};

class SearchTest : public testing::TestWithParam<TSearchCase> {};

// Options are set before the text and the callback before Execute; Matches, the reported calls and
// MatchCount must all agree with the table row.
TEST_P(SearchTest, ReportsExactlyTheOccurrences) {
    const TSearchCase& c = GetParam();
    TSearch search;
    search.SetFindString(c.Find);
    search.SetCaseSensitive(c.Case);
    search.SetWholeWords(c.Words);
    search.SetDoReplace(c.Replace.has_value());
    search.SetReplaceString(c.Replace.value_or(u""));
    search.SetSearchString(c.Text);
    std::vector<TMatch> reported;
    // The braces build a TMatch in the order line, column, text, the same order the table rows
    // use.
    search.SetMatchReport([&](int line, int col, const std::u16string& text) {
        reported.push_back({line, col, text});
    });
    // Execute is expected to return true exactly when at least one occurrence was found, in
    // replace mode too.
    EXPECT_EQ(search.Execute(), !c.Matches.empty());
    EXPECT_EQ(search.Matches(), c.Matches);
    EXPECT_EQ(reported, c.Matches);
    EXPECT_EQ(search.MatchCount(), static_cast<int>(c.Matches.size()));
    if (c.Replace) {
        EXPECT_EQ(search.SearchString(), c.Result);
    }
}

// clang-format off
const TSearchCase kSearchCases[] = {
    {"LatinFoldedBothWays", u"ABC aBc abc", u"abc", false, false,
     {{1, 1, u"ABC aBc abc"}, {1, 5, u"ABC aBc abc"}, {1, 9, u"ABC aBc abc"}}},
    {"CapitalFindTextFolded", u"xabcx", u"ABC", false, false, {{1, 2, u"xabcx"}}},
    {"CaseSensitiveKeepsLatin", u"ABC abc", u"abc", true, false, {{1, 5, u"ABC abc"}}},
    {"CyrillicNeverFolded", u"МИР мир", u"мир", false, false, {{1, 5, u"МИР мир"}}},
    {"CyrillicCapitalsNotFoundBySmall", u"ПРИВЕТ", u"привет", false, false, {}},
    {"WordInSentence", u"a cat.", u"cat", false, true, {{1, 3, u"a cat."}}},
    {"WordAtLineStart", u"cat here", u"cat", false, true, {{1, 1, u"cat here"}}},
    {"WordAtLineEnd", u"a cat", u"cat", false, true, {{1, 3, u"a cat"}}},
    {"WordNotInPlural", u"cats", u"cat", false, true, {}},
    {"WordNotBeforeUnderscore", u"cat_x", u"cat", false, true, {}},
    {"WordNotAfterDigit", u"9cat", u"cat", false, true, {}},
    {"WordNotAfterLatin", u"xcatя", u"cat", false, true, {}},
    {"CyrillicIsBoundary", u"ыcatя", u"cat", false, true, {{1, 2, u"ыcatя"}}},
    {"SurrogatesAreBoundaries", u"\U0001F600cat", u"cat", false, true, {{1, 3, u"\U0001F600cat"}}},
    {"WordAfterRejectedOccurrence", u"cats cat", u"cat", false, true, {{1, 6, u"cats cat"}}},
    {"RejectedOccurrenceIsConsumed", u"aaa", u"aa", false, true, {}},
    {"NoOverlaps", u"aaaa", u"aa", false, false, {{1, 1, u"aaaa"}, {1, 3, u"aaaa"}}},
    {"OddRunNoOverlaps", u"aaaaa", u"aa", false, false, {{1, 1, u"aaaaa"}, {1, 3, u"aaaaa"}}},
    {"PartialPrefixRestarts", u"aab aaab", u"aab", false, false,
     {{1, 1, u"aab aaab"}, {1, 6, u"aab aaab"}}},
    {"EmptyFindText", u"abc", u"", false, false, {}},
    {"LinesSplitAtEveryBreak", u"x\r\nx\nx\rx\r\n", u"x", false, false,
     {{1, 1, u"x"}, {2, 1, u"x"}, {3, 1, u"x"}, {4, 1, u"x"}}},
    {"EmptyLinesCounted", u"\n\nab", u"b", false, false, {{3, 2, u"ab"}}},
    {"NeverAcrossLines", u"ab\ncd", u"bc", false, false, {}},
    {"ReplaceColumnsAfterReplacement", u"a a", u"a", false, false,
     {{1, 1, u"bb a"}, {1, 4, u"bb bb"}}, u"bb", u"bb bb\r\n"},
    {"ReplacementHoldsFindText", u"x", u"x", false, false, {{1, 1, u"xx"}}, u"xx", u"xx\r\n"},
    {"ReplaceByNothing", u"abc abc", u"abc", false, false, {{1, 1, u" abc"}, {1, 2, u" "}},
     u"", u" \r\n"},
    {"ReplaceFoldedOccurrences", u"Cat CAT", u"cat", false, false,
     {{1, 1, u"dog CAT"}, {1, 5, u"dog dog"}}, u"dog", u"dog dog\r\n"},
    {"ReplaceKeepsRejectedWords", u"cats cat", u"cat", false, true, {{1, 6, u"cats кот"}},
     u"кот", u"cats кот\r\n"},
    {"ReplaceKeepsOtherLines", u"a\r\nb\nab", u"b", true, false, {{2, 1, u"B"}, {3, 2, u"aB"}},
     u"B", u"a\r\nB\r\naB\r\n"},
    {"ReplaceWithoutOccurrence", u"a\nb", u"c", false, false, {}, u"d", u"a\r\nb\r\n"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Table, SearchTest, testing::ValuesIn(kSearchCases),
                         [](const testing::TestParamInfo<TSearchCase>& info) {
                             // Names are taken from the table verbatim, so each must be unique and
                             // hold only letters, digits and underscores.
                             return info.param.Name;
                         });

// Every stored line is joined back with \r\n, the last one too, while empty text yields no line at
// all. Trace: "a\n\nb\r" splits at \n, \n and \r into "a", "", "b" and joins as "a\r\n\r\nb\r\n";
// "a\r\rb" likewise gives two breaks.
TEST(SearchString, SplitsAndJoinsLikeALineList) {
    TSearch search;
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"", u""},
        {u"a", u"a\r\n"},
        {u"a\r\n", u"a\r\n"},
        {u"\r\n", u"\r\n"},
        {u"a\n\nb\r", u"a\r\n\r\nb\r\n"},
        {u"a\r\rb", u"a\r\n\r\nb\r\n"},
    };
    for (const auto& [text, joined] : cases) {
        // The same TSearch is reused, so each SetSearchString must replace the previous text
        // rather than add to it.
        search.SetSearchString(text);
        EXPECT_EQ(search.SearchString(), joined);
    }
}

TEST(Search, CaseSensitiveSetAfterFindStringRecomputesComparison) {
    TSearch search;
    search.SetFindString(u"ABC");
    search.SetSearchString(u"abc ABC");
    // Case sensitivity changes after SetFindString, so the comparison must be rebuilt then; only
    // "ABC" at column 5 matches.
    search.SetCaseSensitive(true);
    search.Execute();
    ASSERT_EQ(search.MatchCount(), 1);
    EXPECT_EQ(search.Matches()[0].Col, 5);
    // Without case the second Execute finds both words, two more on top of the one kept from the
    // first call.
    search.SetCaseSensitive(false);
    search.Execute();
    EXPECT_EQ(search.MatchCount(), 3); // matches keep growing across calls
}

TEST(Search, LongRepetitiveLineIsScannedInLinearTime) {
    // A naive rescan would take about 10^11 steps here.
    TSearch search;
    search.SetFindString(std::u16string(100000, u'a') + u"b");
    search.SetSearchString(std::u16string(1000000, u'a') + u"b");
    EXPECT_TRUE(search.Execute());
    // The line has 1 000 001 units and the find text 100 001, so the only occurrence starts at
    // index 900 000, which is column 900 001.
    EXPECT_EQ(search.Matches()[0].Col, 900001);
}

// Head and Tail are one line in two pieces, At and Length locate the occurrence in their join, and
// Shown is what MatchText must return.
struct TMatchTextCase {
    const char* Name;
    std::u16string Head;
    std::u16string Tail;
    size_t At;
    size_t Length;
    std::u16string Shown;
};

class MatchTextTest : public testing::TestWithParam<TMatchTextCase> {};

TEST_P(MatchTextTest, ShowsShortLinesWholeAndLongOnesAroundTheOccurrence) {
    const TMatchTextCase& c = GetParam();
    EXPECT_EQ(MatchText(c.Head, c.Tail, c.At, c.Length), c.Shown);
}

// 400 dots make lines too long to show whole; the expected pieces keep 60 units before the
// occurrence and 200 in all when it fits, e.g. 60 + 3 + 137, marking each cut side with …. In the
// pair case the piece would start at 400 − 60 = 340, the pair's low half, so it starts at 339 and
// holds 201 units.
const std::u16string kDots(400, u'.');

// clang-format off
const TMatchTextCase kMatchTextCases[] = {
    {"ShortLineWhole", u"a cat", u"", 2, 3, u"a cat"},
    {"ShortLineFromTwoParts", u"a do", u"g here", 2, 3, u"a dog here"},
    {"LongestWholeLine", std::u16string(200, u'x'), u"", 150, 1, std::u16string(200, u'x')},
    {"CutOnBothSides", kDots + u"cat" + kDots, u"", 400, 3,
     u"…" + std::u16string(60, u'.') + u"cat" + std::u16string(137, u'.') + u"…"},
    {"NearTheStartCutAtTheEnd", u"cat" + kDots, u"", 0, 3, u"cat" + std::u16string(197, u'.') + u"…"},
    {"NearTheEndFilledFromTheLeft", kDots + u"cat", u"", 400, 3,
     u"…" + std::u16string(197, u'.') + u"cat"},
    {"LongOccurrenceShownWhole", kDots, std::u16string(300, u'#') + kDots, 400, 300,
     u"…" + std::u16string(60, u'.') + std::u16string(300, u'#') + u"…"},
    {"CutAcrossTheParts", kDots + u"ca", u"t" + kDots, 400, 3,
     u"…" + std::u16string(60, u'.') + u"cat" + std::u16string(137, u'.') + u"…"},
    // 339 dots, then a pair whose low half would start the piece: the pair stays whole.
    {"PairNotCutAtTheStart", std::u16string(339, u'.') + u"😀" + kDots, u"", 400, 1,
     u"…😀" + std::u16string(199, u'.') + u"…"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Table, MatchTextTest, testing::ValuesIn(kMatchTextCases),
                         [](const testing::TestParamInfo<TMatchTextCase>& info) {
                             return info.param.Name;
                         });

// A 50 KB line with 25 600 occurrences keeps no copy of itself per result, finding or replacing.
TEST(Search, ManyOccurrencesOnALongLineKeepShortTexts) {
    // 25 600 copies of "a " make a line of 51 200 units.
    std::u16string line;
    for (int i = 0; i < 25600; ++i)
        line += u"a ";
    // A fresh TSearch per pass runs find mode, then replace mode, on the same line.
    for (const bool replace : {false, true}) {
        TSearch search;
        search.SetFindString(u"a");
        search.SetReplaceString(u"bb");
        search.SetDoReplace(replace);
        // SetLines takes the lines as given, bypassing the splitting done by SetSearchString.
        search.SetLines({line});
        ASSERT_TRUE(search.Execute());
        ASSERT_EQ(search.MatchCount(), 25600);
        size_t kept = 0;
        for (const TMatch& match : search.Matches())
            kept += match.Text.size();
        // The bound allows each shown text kMatchTextMax units plus room for two … marks, far
        // below one full copy of the line per result.
        EXPECT_LE(kept, 25600 * (kMatchTextMax + 2));
        const TMatch& last = search.Matches().back();
        // Find mode: the last "a" is at index 51 198, so column 51 199. Replace mode: the 25 599
        // earlier "a"s became "bb", one unit longer each, so 51 199 + 25 599 = 76 798.
        EXPECT_EQ(last.Col, replace ? 76798 : 51199);
        EXPECT_TRUE(last.Text.starts_with(u"…")) << replace;
        // The occurrence sits at the line's end, so only the left side is cut, and in replace mode
        // the piece already shows the new "bb".
        EXPECT_TRUE(last.Text.ends_with(replace ? u"bb " : u"a ")) << replace;
    }
}

} // namespace
} // namespace nolk
