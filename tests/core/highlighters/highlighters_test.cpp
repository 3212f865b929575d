// The highlighter table: list order and collation, the choice by extension, the components' data.
#include "core/highlighters/uHighlighterTable.h"
#include "core/shell/uText.h"

#include <gtest/gtest.h>

#include <set>

namespace nolk {
namespace {

// Table order is the order of HighlighterDefs, and every index that HighlighterListOrder returns
// points back into this vector and so into that table.
std::vector<std::u16string> LanguageNames() {
    std::vector<std::u16string> names;
    for (const THighlighterDef& def : HighlighterDefs())
        names.emplace_back(def.language);
    return names;
}

// The list's filters in list order, as the program builds the list.
std::vector<std::u16string> ListFilters() {
    const auto defs = HighlighterDefs();
    std::vector<std::u16string> filters;
    // Position i of the result is the filter of list entry i. HighlighterForExtension's result and
    // ListName both use that numbering.
    for (size_t index : HighlighterListOrder(LanguageNames()))
        filters.emplace_back(defs[index].filter);
    return filters;
}

std::string ListName(int index) {
    // A negative position is what the lookup gives when no filter matches, so the rows expect
    // (none) for it.
    if (index < 0)
        return "(none)";
    const auto defs = HighlighterDefs();
    // A list position picks a table index, and that index picks a definition. Its language is
    // turned into UTF-8 so it can be compared with the expected std::string values.
    return Utf16ToUtf8(defs[HighlighterListOrder(LanguageNames())[size_t(index)]].language);
}

TEST(HighlighterList, HasTheStoredIndicesOrder) {
    // This is CompareHighlighterNames order, not byte order. C/C++ precedes Cascading because
    // punctuation sorts before a letter. MS VBScript precedes MS-DOS Batch because the hyphen is
    // skipped and the blank meets a D. x86 Assembly precedes XML because a digit sorts before a
    // letter.
    const std::vector<std::string> expected = {"C/C++",        "Cascading Style Sheet",
                                               "HTML",         "HTML Multi",
                                               "INI",          "Java",
                                               "JavaScript",   "MS VBScript",
                                               "MS-DOS Batch", "Object Pascal",
                                               "Perl",         "PHP",
                                               "SQL",          "URI",
                                               "Visual Basic", "x86 Assembly",
                                               "XML"};
    std::vector<std::string> names;
    for (int i = 0; i < 17; ++i)
        names.push_back(ListName(i));
    EXPECT_EQ(names, expected);
    // There are seventeen entries, the same count as the table's components, so the loop above
    // read every position and each component appears once.
    EXPECT_EQ(HighlighterListOrder(LanguageNames()).size(), 17u);
}

TEST(HighlighterList, TakesEachNameOnceFromTheLastComponent) {
    // The result holds table indices in name order (a, b, c), so the dropped index 1 leaves a gap
    // rather than shifting the others.
    const std::vector<std::u16string> names = {u"b", u"A", u"c", u"a"};
    // From the last: "a" (3), "c" (2), "A" is already there without regard to case, "b" (0).
    EXPECT_EQ(HighlighterListOrder(names), (std::vector<size_t>{3, 0, 2}));
}

struct TCollationRow {
    const char* name;
    std::u16string_view first;
    std::u16string_view second;
};

class HighlighterCollation : public testing::TestWithParam<TCollationRow> {};

TEST_P(HighlighterCollation, SortsFirstBeforeSecond) {
    const TCollationRow& row = GetParam();
    // Both argument orders are checked, so a comparison that returns zero, or the same sign both
    // ways, fails.
    EXPECT_LT(CompareHighlighterNames(row.first, row.second), 0);
    EXPECT_GT(CompareHighlighterNames(row.second, row.first), 0);
}

// Traces: against a-c, ab is compared with ac once the hyphen is skipped. In a b against a1, the
// blank sorts before the digit. For perl against PHP, case is ignored and e comes before h. HTML
// is a prefix of HTML Multi, so the shorter name sorts first.
INSTANTIATE_TEST_SUITE_P(
    Rows, HighlighterCollation,
    testing::Values(TCollationRow{"HyphenIgnored", u"ab", u"a-c"},
                    TCollationRow{"BlankBeforeLetter", u"MS VBScript", u"MS-DOS Batch"},
                    TCollationRow{"PunctuationBeforeLetter", u"C/C++", u"Cascading"},
                    TCollationRow{"BlankBeforeDigit", u"a b", u"a1"},
                    TCollationRow{"DigitBeforeLetter", u"x86 Assembly", u"XML"},
                    TCollationRow{"CaseIgnored", u"perl", u"PHP"},
                    TCollationRow{"PrefixFirst", u"HTML", u"HTML Multi"}),
    [](const auto& info) { return std::string(info.param.name); });

struct TExtensionRow {
    const char* name;
    std::u16string_view extension;
    const char* expected;
};

class ExtensionLookup : public testing::TestWithParam<TExtensionRow> {};

TEST_P(ExtensionLookup, GivesTheFirstListEntryHoldingIt) {
    const TExtensionRow& row = GetParam();
    // The filters are passed in list order, so the earlier entry wins. .php is a mask of both HTML
    // Multi and PHP, and HTML Multi is listed first, while .php3 belongs to PHP alone.
    EXPECT_EQ(ListName(HighlighterForExtension(ListFilters(), row.extension)), row.expected);
}

// .inc reaches Object Pascal because PHP's masks stop at *.phtml and *.inc appears only in its
// description. .txt is held by the None definition's filter, which this row expects to be listed
// as URI.
INSTANTIATE_TEST_SUITE_P(
    Rows, ExtensionLookup,
    testing::Values(TExtensionRow{"PhpGoesToTheMultiHighlighter", u".php", "HTML Multi"},
                    TExtensionRow{"CaseIgnored", u".PhP", "HTML Multi"},
                    TExtensionRow{"Php3", u".php3", "PHP"},
                    TExtensionRow{"IncGoesToPascal", u".inc", "Object Pascal"},
                    TExtensionRow{"Txt", u".txt", "URI"}, TExtensionRow{"Header", u".h", "C/C++"},
                    TExtensionRow{"Xslt", u".xslt", "XML"}, TExtensionRow{"Htm", u".htm", "HTML"},
                    TExtensionRow{"Html", u".html", "HTML"},
                    TExtensionRow{"Css", u".css", "Cascading Style Sheet"},
                    TExtensionRow{"Js", u".js", "JavaScript"},
                    TExtensionRow{"PartOfALongerMask", u".hp", "(none)"},
                    TExtensionRow{"Unknown", u".xyz", "(none)"},
                    TExtensionRow{"Empty", u"", "(none)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ExtensionLookup, TestsOnlyTheMasksAndOnlyTheFirstOccurrence) {
    const std::vector<std::u16string> filters = {
        u"no bar *.c",      // skipped: no "|"
        u"Files (*.c)|*.h", // the description does not count
        u"Twice|*.cc;*.c",  // ".c" first occurs inside "*.cc"
        u"Last|*.x;*.C"};   // the last mask, case ignored
    // Index 0 has no separator and is passed over, and index 1 has .c only in its description.
    // Index 2 finds .c first inside *.cc and looks no further. That leaves index 3, whose .C
    // matches without regard to case.
    EXPECT_EQ(HighlighterForExtension(filters, u".c"), 3);
    EXPECT_EQ(HighlighterForExtension(filters, u".h"), 1);
}

TEST(HighlighterTable, ComponentsInWindowOrderWithWhiteAttributes) {
    const std::vector<std::string_view> expected = {
        "hSQL", "hNone", "hCss",  "hIni", "hBat", "hAsm",  "hPerl", "hXML",       "hVBS",
        "hPHP", "hJS",   "hHTML", "hVB",  "hPas", "hJava", "hCpp",  "SynMultiSyn"};
    std::vector<std::string_view> components;
    for (const THighlighterDef& def : HighlighterDefs()) {
        components.push_back(def.component);
        // Addresses are compared, so HighlighterDef must return the table's own entry for the id.
        EXPECT_EQ(&HighlighterDef(def.id), &def);
        EXPECT_FALSE(def.sample.empty()) << def.component;
        const THighlighterAttributes attributes = CreationAttributes(def);
        // ASSERT ends the test here, because an empty set would leave the loop below nothing to
        // check.
        ASSERT_FALSE(attributes.empty()) << def.component;
        std::set<std::string> names;
        for (const THighlighterAttribute& attribute : attributes) {
            // Within one component no attribute name may repeat, and every attribute is created on
            // kWhite.
            EXPECT_EQ(attribute.Background, kWhite) << def.component << " " << attribute.Name;
            EXPECT_TRUE(names.insert(attribute.Name).second) << attribute.Name;
        }
    }
    EXPECT_EQ(components, expected);
}

TEST(HighlighterTable, SetFiltersAndNamesAsWritten) {
    // Compared exactly as stored, including the trailing semicolon of PHP's masks and the commas
    // in the web description.
    EXPECT_EQ(HighlighterDef(THighlighterId::None).filter, u"Текстовые файлы (*.txt)|*.txt");
    EXPECT_EQ(HighlighterDef(THighlighterId::PHP).filter,
              u"PHP Files (*.php;*.php3;*.phtml;*.inc)|*.php;*.php3;*.phtml;");
    EXPECT_EQ(HighlighterDef(THighlighterId::Multi).filter,
              u"Веб файлы (*.htm,*.html,*.shtml,*.dhtml,*.php)|*.htm;*.html;*.shtml;*.dhtml;*.php");
    EXPECT_EQ(HighlighterDef(THighlighterId::Css).filter, u"Cascading Stylesheets (*.css)|*.css");
    EXPECT_EQ(HighlighterDef(THighlighterId::Multi).classLanguage, u"General Multi-Highlighter");
    EXPECT_EQ(HighlighterDef(THighlighterId::Multi).language, u"HTML Multi");
}

TEST(HighlighterTable, CreationColoursOfTheComponents) {
    // Yields -1 when the component has no attribute of that name, so an absent name fails instead
    // of matching a colour.
    auto attribute = [](THighlighterId id, std::string_view name) {
        for (const THighlighterAttribute& a : CreationAttributes(HighlighterDef(id)))
            if (a.Name == name)
                return a.Foreground;
        return -1;
    };
    EXPECT_EQ(attribute(THighlighterId::Cpp, "Comment"), 0x009900);
    EXPECT_EQ(attribute(THighlighterId::Cpp, "Reserved Word"), 0xFF0000);
    EXPECT_EQ(attribute(THighlighterId::Java, "Identifier"), 0x0000FF);
    EXPECT_EQ(attribute(THighlighterId::HTML, "Reserved Word"), 0x808000);
    EXPECT_EQ(attribute(THighlighterId::Pas, "Comment"), 0x808040);
    EXPECT_EQ(attribute(THighlighterId::None, "URI"), 0x0000FF);
    EXPECT_EQ(attribute(THighlighterId::None, "Visited URI"), 0x808080);
    // The multi-highlighter's PHP attribute takes kWindowTextColour rather than a fixed number.
    EXPECT_EQ(attribute(THighlighterId::Multi, "PHP"), kWindowTextColour);
}

TEST(HighlighterTable, MultiSchemesInOrder) {
    std::vector<THighlighterId> highlighters;
    for (const TMultiScheme& scheme : MultiSchemes())
        highlighters.push_back(scheme.highlighter);
    // Two schemes each for Css and JS come first, then PHP, so index 4 below is the PHP scheme and
    // index 2 the first JS one.
    EXPECT_EQ(highlighters, (std::vector<THighlighterId>{THighlighterId::Css, THighlighterId::Css,
                                                         THighlighterId::JS, THighlighterId::JS,
                                                         THighlighterId::PHP}));
    // The stored start keeps a backslash before the question mark, and this C++ literal is three
    // characters long.
    EXPECT_EQ(MultiSchemes()[4].start, u"<\\?");
    EXPECT_EQ(MultiSchemes()[2].start,
              u"<script language=\"JavaScript\" type=\"text/javascript\">");
}

} // namespace
} // namespace nolk
