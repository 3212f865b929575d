// The record of a replace all: walked forth and back it gives each replacement as added, a cut
// keeps exactly the part walked, and one word replaced everywhere costs a few bytes a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/search/uReplaceRecord.h"

using namespace nolk;

namespace {

struct THit {
    long Gap;
    std::string Old, New;
};

struct TCase {
    const char* Name;
    std::vector<THit> Hits;
};

// Varying gaps (one byte and several of LEB128) and texts that change kind midway: the same,
// then of one length, then of another length, and empty.
const TCase kCases[] = {
    {"all the same", {{0, "the", "THE"}, {5, "the", "THE"}, {300, "the", "THE"}}},
    {"one length", {{0, "the", "THE"}, {1, "The", "THE"}, {20000, "tHe", "THE"}}},
    {"lengths differ late",
     {{0, "ab", "x"}, {2, "ab", "x"}, {3, "abc", "yy"}, {0, "", "ёж"}, {1 << 22, "d", ""}}},
    {"empty texts", {{0, "", "> "}, {10, "", "> "}, {10, "", ""}}},
};

class ReplaceRecordTest : public testing::TestWithParam<TCase> {};

TReplaceRecord Make(const std::vector<THit>& hits) {
    TReplaceRecord record(100);
    for (const THit& hit : hits)
        record.Add(hit.Gap, hit.Old, hit.New);
    return record;
}

void ExpectWalk(const TReplaceRecord& record, const std::vector<THit>& hits, bool undo) {
    TReplaceRecord::TWalk walk(record, undo);
    for (const THit& hit : hits) {
        ASSERT_FALSE(walk.AtEnd());
        const TReplaceStep step = walk.Next();
        EXPECT_EQ(step.Gap, hit.Gap);
        EXPECT_EQ(step.From, undo ? hit.New : hit.Old);
        EXPECT_EQ(step.To, undo ? hit.Old : hit.New);
    }
    EXPECT_TRUE(walk.AtEnd());
}

long Span(const std::vector<THit>& hits, bool after) {
    long span = 0;
    for (const THit& hit : hits)
        span += hit.Gap + long((after ? hit.New : hit.Old).size());
    return span;
}

} // namespace

TEST_P(ReplaceRecordTest, WalksForthAndBackAndCuts) {
    const std::vector<THit>& hits = GetParam().Hits;
    TReplaceRecord record = Make(hits);
    ExpectWalk(record, hits, false);
    ExpectWalk(record, hits, true);
    EXPECT_EQ(record.OldSpan(), Span(hits, false));
    EXPECT_EQ(record.NewSpan(), Span(hits, true));
    for (size_t kept = 0; kept <= hits.size(); ++kept) {
        TReplaceRecord cut = Make(hits);
        TReplaceRecord::TWalk walk(cut, false);
        for (size_t i = 0; i < kept; ++i)
            walk.Next();
        cut.CutAt(walk);
        const std::vector<THit> part(hits.begin(), hits.begin() + long(kept));
        EXPECT_EQ(cut.Count(), kept);
        EXPECT_EQ(cut.Start(), 100);
        EXPECT_EQ(cut.OldSpan(), Span(part, false));
        EXPECT_EQ(cut.NewSpan(), Span(part, true));
        ExpectWalk(cut, part, true);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ReplaceRecordTest, testing::ValuesIn(kCases), [](const auto& info) {
    std::string name = info.param.Name;
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
});

// A million replacements of one word a line apart: the gaps alone, about a byte each.
TEST(ReplaceRecord, OneWordEverywhereCostsAboutAByteEach) {
    TReplaceRecord record(0);
    for (int i = 0; i < 1'000'000; ++i)
        record.Add(70, "the", "THE");
    EXPECT_LT(record.Memory(), size_t(2'000'000));
}
