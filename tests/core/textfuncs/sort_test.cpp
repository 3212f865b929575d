// Sorting lines by the locale's collation, with direction, case and duplicate removal.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <random>

#include <unicode/coll.h>

#include "core/shell/uText.h"
#include "core/textfuncs/uLineFuncs.h"

namespace nolk {
namespace {

struct TSortCase {
    const char* Name;
    std::u16string Text;
    TSortOptions Options;
    std::string Locale;
    std::u16string Expected;
};

class SortLinesTest : public testing::TestWithParam<TSortCase> {};

TEST_P(SortLinesTest, OrdersLines) {
    EXPECT_EQ(SortLines(GetParam().Text, GetParam().Options, GetParam().Locale),
              GetParam().Expected);
}

const std::u16string kMixed = u"b\r\nA\r\na\r\nB";
// The braces read as {descending, case-sensitive, remove duplicates}.
constexpr TSortOptions kAsc{}, kDesc{true, false, false}, kAscDedup{false, false, true},
    kDescDedup{true, false, true}, kCase{false, true, false}, kCaseDedup{false, true, true},
    kCaseDescDedup{true, true, true};

// Output ends each line with CR LF, and empty text stays empty. Lines equal but for case are
// duplicates even in a case-sensitive sort, and the first one of each run in the sorted output
// stays. Ascending, "b A a B" keeps A and b; descending reverses that order and keeps B and a. ё
// is a letter of its own between е and ж. "10" sorts below "2", character by character.
INSTANTIATE_TEST_SUITE_P(
    Cases, SortLinesTest,
    testing::Values(
        // Lines equal but for case keep the text's order.
        TSortCase{"DuplicatesIgnoringCase", kMixed, kAscDedup, "ru_RU", u"A\r\nb\r\n"},
        TSortCase{"DuplicatesDescending", kMixed, kDescDedup, "ru_RU", u"B\r\na\r\n"},
        TSortCase{"IgnoringCaseKeepsAll", kMixed, kAsc, "ru_RU", u"A\r\na\r\nb\r\nB\r\n"},
        TSortCase{"CaseSensitiveLowerFirst", kMixed, kCase, "ru_RU", u"a\r\nA\r\nb\r\nB\r\n"},
        TSortCase{"CaseSensitiveDedupKeepsFirst", kMixed, kCaseDedup, "ru_RU", u"a\r\nb\r\n"},
        TSortCase{"CaseSensitiveDescDedup", kMixed, kCaseDescDedup, "ru_RU", u"B\r\nA\r\n"},
        TSortCase{"CyrillicBeforeLatinInRussian", u"zebra\r\nяблоко\r\nАрбуз", kAsc, "ru_RU",
                  u"Арбуз\r\nяблоко\r\nzebra\r\n"},
        TSortCase{"LatinFirstInRootOrder", u"zebra\r\nяблоко\r\nАрбуз", kAsc, "",
                  u"zebra\r\nАрбуз\r\nяблоко\r\n"},
        TSortCase{"YoBetweenYeAndZhe", u"жук\r\nёж\r\nеж", kAsc, "ru_RU", u"еж\r\nёж\r\nжук\r\n"},
        TSortCase{"YoIsNoCaseDuplicate", u"ёж\r\nеж\r\nЕЖ", kAscDedup, "ru_RU", u"еж\r\nёж\r\n"},
        TSortCase{"LongCommonPrefix", u"абвгдежзийклмн2\r\nабвгдежзийклмн10\r\nабвгдежзийклмн1",
                  kDesc, "ru_RU", u"абвгдежзийклмн2\r\nабвгдежзийклмн10\r\nабвгдежзийклмн1\r\n"},
        TSortCase{"FinalBreakStartsNoLine", u"b\r\na\r\n", kAsc, "ru_RU", u"a\r\nb\r\n"},
        TSortCase{"EmptyLinesFirst", u"b\r\n\r\na", kAsc, "ru_RU", u"\r\na\r\nb\r\n"},
        TSortCase{"OneLineGainsBreak", u"x", kAsc, "ru_RU", u"x\r\n"},
        TSortCase{"EmptyStaysEmpty", u"", kAscDedup, "ru_RU", u""}),
    [](const testing::TestParamInfo<TSortCase>& info) { return info.param.Name; });

// The sort keys must order lines as the collator compares them, whatever their shared prefixes.
TEST(SortLines, AgreesWithCollatorOnRandomLines) {
    const std::u16string alphabet = u"аАбБеЕёЁжЖяЯaAzZ01 -,.'";
    std::mt19937 random(11);
    std::u16string text;
    for (int n = 0; n < 2000; ++n) {
        // A third of the lines share a long opening, so their order must be decided after it.
        std::u16string line(random() % 3 == 0 ? u"общее начало строки " : u"");
        for (size_t i = random() % 10; i > 0; --i)
            line += alphabet[random() % alphabet.size()];
        text += line + u"\r\n";
    }
    for (const bool caseSensitive : {false, true}) {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Collator> collator(
            icu::Collator::createInstance(icu::Locale("ru_RU"), status));
        ASSERT_TRUE(U_SUCCESS(status));
        // SECONDARY strength ignores case differences, and TERTIARY counts them, to match the
        // case-sensitive option.
        collator->setStrength(caseSensitive ? icu::Collator::TERTIARY : icu::Collator::SECONDARY);
        const std::u16string sorted = SortLines(text, {false, caseSensitive, false}, "ru_RU");
        const std::vector<std::u16string_view> lines = SplitLines(sorted);
        ASSERT_EQ(lines.size(), 2000u);
        for (size_t i = 1; i < lines.size(); ++i) {
            // Neighbouring lines may compare equal but must never be in descending order.
            ASSERT_NE(collator->compare(lines[i - 1].data(), lines[i - 1].size(), lines[i].data(),
                                        lines[i].size()),
                      UCOL_GREATER)
                << i;
        }
    }
}

// Text kept as UTF-8 sorts as its UTF-16 form does; bytes that are no UTF-8 stay in their line.
TEST(SortLineOrder, Utf8LinesOrderAsUtf16) {
    const std::u16string alphabet = u"аАёЁжzZ1 -€😀";
    std::mt19937 random(5);
    std::vector<std::u16string> texts;
    for (int n = 0; n < 500; ++n) {
        std::u16string line;
        for (size_t i = random() % 8; i > 0; --i) {
            // The last index is never drawn, so a pick never lands on the trail half of 😀 alone. A
            // lead half takes both units of the pair.
            const size_t at = random() % (alphabet.size() - 1);
            line += alphabet.substr(at, alphabet[at] >= 0xD800 ? 2 : 1);
        }
        texts.push_back(line);
    }
    std::vector<std::string> utf8;
    for (const std::u16string& text : texts)
        utf8.push_back(Utf16ToUtf8(text));
    utf8[7] += "\xFF\xC3"; // ill-formed: U+FFFD twice, as UTF-16 would hold it
    texts[7] += u"\uFFFD\uFFFD";
    // The views point into utf8 and texts, which outlive them.
    const std::vector<std::string_view> utf8Lines(utf8.begin(), utf8.end());
    const std::vector<std::u16string_view> lines(texts.begin(), texts.end());
    // Both forms must give the same line order for each of the three option sets.
    for (const TSortOptions& options : {kAsc, kCaseDescDedup, kAscDedup})
        EXPECT_EQ(SortLineOrder(utf8Lines, options, "ru_RU"),
                  SortLineOrder(lines, options, "ru_RU"));
}

TEST(SplitLines, Utf8TextSplitsAsUtf16) {
    using V = std::vector<std::string_view>;
    // The two-byte "б" stays within its line. Break kinds and the final empty line split as in
    // UTF-16.
    EXPECT_EQ(SplitLines(std::string_view("a\r\nб\nc\rd\r\n\r\n")), (V{"a", "б", "c", "d", ""}));
    EXPECT_EQ(SplitLines(std::string_view("")), V{});
}

// Before each test, LC_ALL, LC_COLLATE and LANG are saved and unset. Afterwards each one is set
// back if it was set, even to an empty value, and unset otherwise. This keeps one test's
// environment from reaching the next.
class UserCollationLocaleTest : public testing::Test {
protected:
    void SetUp() override {
        for (const char* name : kVariables) {
            const char* value = std::getenv(name);
            fSaved.emplace_back(value ? value : "", value != nullptr);
            unsetenv(name);
        }
    }
    void TearDown() override {
        for (size_t i = 0; i < fSaved.size(); ++i) {
            if (fSaved[i].second)
                setenv(kVariables[i], fSaved[i].first.c_str(), 1);
            else
                unsetenv(kVariables[i]);
        }
    }
    static constexpr const char* kVariables[] = {"LC_ALL", "LC_COLLATE", "LANG"};
    // Each pair holds a saved value and whether the variable was set, so an empty value can be
    // told apart from an unset one.
    std::vector<std::pair<std::string, bool>> fSaved;
};

// The first non-empty variable among LC_ALL, LC_COLLATE and LANG wins, and everything from '.' or
// '@' is cut. "C" gives the empty name, an empty LC_ALL is passed over, and "ru_RU.UTF-8" gives
// "ru_RU".
TEST_F(UserCollationLocaleTest, FirstSetVariableWithoutEncoding) {
    EXPECT_EQ(UserCollationLocale(), "");
    setenv("LANG", "C", 1);
    EXPECT_EQ(UserCollationLocale(), "");
    setenv("LC_COLLATE", "de_DE@euro", 1);
    EXPECT_EQ(UserCollationLocale(), "de_DE");
    setenv("LC_ALL", "", 1);
    EXPECT_EQ(UserCollationLocale(), "de_DE");
    setenv("LC_ALL", "ru_RU.UTF-8", 1);
    EXPECT_EQ(UserCollationLocale(), "ru_RU");
}

} // namespace
} // namespace nolk
