// The line functions: layout, transliteration, case, tabs, line breaks, statistics, character code.
#include <random>

#include "core/documents/uEncConverter.h"
#include "core/textfuncs/uLineFuncs.h"
#include "textfunc_case.h"

namespace nolk {
namespace {

using test::TextFuncTest;
using test::TTextFuncCase;

// Each table row runs its function on its input and compares the result with its expected text;
// TextFuncCaseName turns the row's Name into the test's name.
TEST_P(TextFuncTest, GivesExpectedText) {
    EXPECT_EQ(GetParam().Func(GetParam().Input), GetParam().Expected);
}

// Fixes the tab width at 4 so that TabConvert fits the one-argument function that each table row
// holds.
std::u16string Tabs4(std::u16string_view s) {
    return TabConvert(s, 4);
}

// Calls Registr with the text alone so that the table can hold it as a one-argument function.
std::u16string RegistrDefault(std::u16string_view s) {
    return Registr(s);
}

// The rows show how each function picks a direction from the text itself. Translit and Transliter
// convert either way. Registr raises "привет Мир" to upper case but lowers text that begins with a
// capital, a digit or ё. TabConvert turns spaces into tabs only when the text begins with a space:
// five spaces at width 4 give one tab and one space left over. Otherwise it turns tabs into
// spaces. DeleteLineBreak replaces only CR LF pairs with a space.
INSTANTIATE_TEST_SUITE_P(
    Line, TextFuncTest,
    testing::Values(
        TTextFuncCase{"TranslitLatinKeys", Translit, u"ghbdtn", u"привет"},
        TTextFuncCase{"TranslitCyrillicKeys", Translit, u"руддщ", u"hello"},
        TTextFuncCase{"TranslitCapital", Translit, u"Ghbdtn", u"Привет"},
        TTextFuncCase{"TranslitPunctuationKeys", Translit, u"l;fv? ,erdf", u"джам? буква"},
        TTextFuncCase{"TranslitToLatinKeepsPunctuation", Translit, u"Привет, мир", u"Ghbdtn, vbh"},
        TTextFuncCase{"TranslitKeepsYoSoItComesBack", Translit, u"пёс Ёж", u"gёc Ё;"},
        TTextFuncCase{"TranslitYoBackToCyrillic", Translit, u"gёc Ё;", u"пёс Ёж"},
        TTextFuncCase{"TransliterCapitalShh", Transliter, u"Щука", u"SHHuka"},
        TTextFuncCase{"TransliterLowerShh", Transliter, u"щука", u"shhuka"},
        TTextFuncCase{"TransliterBackShh", Transliter, u"shhuka", u"щука"},
        TTextFuncCase{"TransliterBackSh", Transliter, u"shuka", u"шука"},
        TTextFuncCase{"TransliterYery", Transliter, u"Ыы", u"Yy"},
        TTextFuncCase{"TransliterYeryBack", Transliter, u"Yy", u"Ыы"},
        TTextFuncCase{"TransliterYoInsideText", Transliter, u"мёд Ёлки", u"mjod JOlki"},
        TTextFuncCase{"TransliterYoFirstRunsBackwards", Transliter, u"ёж ja", u"ёж я"},
        TTextFuncCase{"TransliterMixedCasePairSplits", Transliter, u"Zhuk", u"Зhук"},
        TTextFuncCase{"TransliterSigns", Transliter, u"ob\"javlenie mat`", u"объявление мать"},
        TTextFuncCase{"TransliterSignsFromCapitals", Transliter, u"ОБЪЁМ", u"OB\"JOM"},
        TTextFuncCase{"RegistrToUpper", RegistrDefault, u"привет Мир", u"ПРИВЕТ МИР"},
        TTextFuncCase{"RegistrToLower", RegistrDefault, u"Привет", u"привет"},
        TTextFuncCase{"RegistrDigitFirstLowers", RegistrDefault, u"1abc", u"1abc"},
        TTextFuncCase{"RegistrYoFirstLowers", RegistrDefault, u"ёж", u"ёж"},
        TTextFuncCase{"RegistrFullMappingGrows", RegistrDefault, u"straße", u"STRASSE"},
        TTextFuncCase{"RegistrFinalSigma", RegistrDefault, u"ΟΔΟΣ ok",
                      u"\u03BF\u03B4\u03BF\u03C2 ok"},
        TTextFuncCase{"TabToSpaces", Tabs4, u"\tx", u"    x"},
        TTextFuncCase{"TabSpacesFirstToTabs", Tabs4, u"    x\t", u"\tx\t"},
        TTextFuncCase{"TabFiveSpaces", Tabs4, u"     ", u"\t "},
        TTextFuncCase{"TabNoTabsLeftWhenNotSpaceFirst", Tabs4, u"x    \t", u"x        "},
        TTextFuncCase{"TabCountsTabInRun", Tabs4, u"  \t  y", u"\t\ty"},
        TTextFuncCase{"TabWidthZeroActsAsOne",
                      [](std::u16string_view s) { return TabConvert(s, 0); }, u"a\tb", u"a b"},
        TTextFuncCase{"DeleteLineBreakThreeLines", DeleteLineBreak, u"a\r\nb\r\nc\r\n", u"a b c "},
        TTextFuncCase{"DeleteLineBreakKeepsSpaces", DeleteLineBreak, u"a \r\nb", u"a  b"},
        TTextFuncCase{"DeleteLineBreakLoneBreaksStay", DeleteLineBreak, u"a\nb\rc", u"a\nb\rc"}),
    test::TextFuncCaseName);

// Reading Latin back must equal replacing the table's rows one after another over the whole text.
TEST(Transliter, BackwardsEqualsRowByRowReplacement) {
    // In this order щ comes before ш, so the "shh" row is replaced before the "sh" row can take
    // the first two letters of "shh"; ё comes first of all.
    const std::u16string order =
        u"ёжхчщшэюяабвгдезийклмнопрстуфцъыьЁЖХЧЩШЭЮЯАБВГДЕЗИЙКЛМНОПРСТУФЦЪЫЬ";
    // Each row pairs a letter's Latin spelling with the letter it reads back to.
    std::vector<std::pair<std::u16string, char16_t>> rows;
    for (char16_t letter : order)
        rows.emplace_back(Transliter(u"а" + std::u16string(1, letter)).substr(1), letter);
    // Row by row, every occurrence of the row's spelling becomes the row's letter. The search goes
    // on one past the placed letter: "shhuka" becomes "щuka" at the щ row and "щука" at the у row.
    auto rowByRow = [&rows](std::u16string s) {
        for (const auto& [latin, letter] : rows)
            for (size_t at = s.find(latin); at != s.npos; at = s.find(latin, at + 1))
                s.replace(at, latin.size(), 1, letter);
        return s;
    };
    // Latin letters of both cases, the two sign characters from TransliterSigns, a space and a
    // digit.
    const std::u16string alphabet = u"shcjkzeoauxSHCJKZEOAUX\"` 1";
    // A fixed seed repeats the same 3000 strings on every run. Their lengths run from 0 to 11, so
    // the empty string is included.
    std::mt19937 random(7);
    for (int n = 0; n < 3000; ++n) {
        std::u16string s(random() % 12, u' ');
        for (char16_t& c : s)
            c = alphabet[random() % alphabet.size()];
        // The failing input is printed so that it can be run again on its own.
        ASSERT_EQ(Transliter(s), rowByRow(s)) << testing::PrintToString(s);
    }
}

// One ComputeStat case: the text and the six figures expected for it.
struct TStatCase {
    const char* Name;
    std::u16string Text;
    TTextStat Expected;
};

class StatTest : public testing::TestWithParam<TStatCase> {};

// Each figure is compared on its own, so a failure names the field that differs.
TEST_P(StatTest, CountsSixFigures) {
    const TTextStat got = ComputeStat(GetParam().Text), want = GetParam().Expected;
    EXPECT_EQ(got.LineBreaks, want.LineBreaks);
    EXPECT_EQ(got.Chars, want.Chars);
    EXPECT_EQ(got.NoSpaces, want.NoSpaces);
    EXPECT_EQ(got.Words, want.Words);
    EXPECT_EQ(got.Spaces, want.Spaces);
    EXPECT_EQ(got.Tabs, want.Tabs);
}

// Read as LineBreaks, Chars, NoSpaces, Words, Spaces, Tabs, the rows show the following. Chars
// counts CR and LF too: "abc\r\nde" gives 7 and "x \r\n" gives 4. NoSpaces drops only spaces, so
// tabs stay in it. LineBreaks is the line count: 1 for empty text, 2 once a CR LF appears, and a
// lone \r adds none. Brackets and guillemets join words, while a hyphen splits them.
INSTANTIATE_TEST_SUITE_P(
    Cases, StatTest,
    testing::Values(TStatCase{"Greeting", u"Привет, мир!", {1, 12, 11, 2, 1, 0}},
                    TStatCase{"TwoLines", u"abc\r\nde", {2, 7, 7, 2, 0, 0}},
                    TStatCase{"Empty", u"", {1, 0, 0, 0, 0, 0}},
                    TStatCase{"BracketsJoinWords", u"a(b)c «x»", {1, 9, 8, 2, 1, 0}},
                    TStatCase{"HyphenSplitsWords", u"well-known", {1, 10, 10, 2, 0, 0}},
                    TStatCase{"TabsAndLoneCr", u"\ta\rb\t", {1, 5, 5, 2, 0, 2}},
                    TStatCase{"FinalLineBreak", u"x \r\n", {2, 4, 3, 1, 1, 0}}),
    [](const testing::TestParamInfo<TStatCase>& info) { return info.param.Name; });

struct TCodeCharCase {
    const char* Name;
    std::u16string Char;
    int CodePage;
    std::u16string Expected;
};

class CodeCharTest : public testing::TestWithParam<TCodeCharCase> {};

// The message is the character, then "\n\r", then a code chosen by the page.
TEST_P(CodeCharTest, FormatsByCodePage) {
    EXPECT_EQ(CodeCharMessage(GetParam().Char, GetParam().CodePage), GetParam().Expected);
}

// UTF-8 and UTF-16 pages give "U+" and at least four hex digits, taken from the whole surrogate
// pair for 😀. Other pages give the decimal byte. A page without the character falls back to 1251's
// byte, and a character found in no page gives 63, the byte of '?'.
INSTANTIATE_TEST_SUITE_P(
    Cases, CodeCharTest,
    testing::Values(
        TCodeCharCase{"Utf8Cyrillic", u"Ж", 65001, u"Символ: Ж\n\rUnicode: U+0416"},
        TCodeCharCase{"Utf16AsciiFourDigits", u"A", 1200, u"Символ: A\n\rUnicode: U+0041"},
        TCodeCharCase{"Utf8BomSurrogatePair", u"😀", 650012, u"Символ: 😀\n\rUnicode: U+1F600"},
        TCodeCharCase{"Win1251", u"Ж", 1251, u"Символ: Ж\n\rANSI: 198"},
        TCodeCharCase{"Dos866", u"Ж", 866, u"Символ: Ж\n\rANSI: 134"},
        TCodeCharCase{"NotInPageTakes1251", u"Ж", 1252, u"Символ: Ж\n\rANSI: 198"},
        TCodeCharCase{"InNoPageIsQuestionMark", u"中", 1251, u"Символ: 中\n\rANSI: 63"},
        TCodeCharCase{"Ascii", u"z", 20866, u"Символ: z\n\rANSI: 122"}),
    [](const testing::TestParamInfo<TCodeCharCase>& info) { return info.param.Name; });

TEST(CodeChar, UndefinedByteOfPageShowsTheByte) {
    // 0xDB has no character in 1255; opening keeps it as an escape that saving writes back.
    const char32_t escape = kByteEscapeBase + 0xDB;
    // Splits a code point above U+FFFF into a UTF-16 pair. The lead is 0xD800 plus the top ten
    // bits of the point less 0x10000, and the trail is 0xDC00 plus the low ten bits. The closing 0
    // ends the string for the pointer overload.
    const char16_t pair[] = {static_cast<char16_t>(0xD800 + ((escape - 0x10000) >> 10)),
                             static_cast<char16_t>(0xDC00 + ((escape - 0x10000) & 0x3FF)), 0};
    // 219 is 0xDB in decimal.
    EXPECT_TRUE(CodeCharMessage(pair, 1255).ends_with(u"\n\rANSI: 219"));
}

TEST(SplitLines, BreaksOfEveryKindAndNoLineAfterTheLast) {
    using V = std::vector<std::u16string_view>;
    // Empty text has no lines, while a lone CR LF is one empty line. \r\n, \n and \r each end a
    // line, a final break starts none, and two breaks in a row leave an empty line.
    EXPECT_EQ(SplitLines(u""), V{});
    EXPECT_EQ(SplitLines(u"\r\n"), V{u""});
    EXPECT_EQ(SplitLines(u"a\r\nb\nc\rd\r\n"), (V{u"a", u"b", u"c", u"d"}));
    EXPECT_EQ(SplitLines(u"a\r\n\r\nb"), (V{u"a", u"", u"b"}));
}

} // namespace
} // namespace nolk
