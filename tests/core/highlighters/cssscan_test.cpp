// CSS pieces and style blocks for colouring CSS inside HTML.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "core/highlighters/uCssScan.h"

namespace nolk {
namespace {

// "text=kind" for every run, to compare whole scans at a glance.
std::vector<std::pair<std::string, TCssKind>> Pieces(std::string_view css) {
    // Runs are offsets into css, so each one is copied out as text that can be compared after the
    // scan.
    std::vector<std::pair<std::string, TCssKind>> pieces;
    for (const TCssRun& run : ScanCss(css))
        pieces.emplace_back(std::string(css.substr(run.Start, run.Length)), run.Kind);
    return pieces;
}

using K = TCssKind;
using P = std::vector<std::pair<std::string, TCssKind>>;

// Outside braces, a selector splits into tag, class, id, pseudo-class, pseudo-element and
// attribute runs, with combinators and commas as operators. Inside braces, the runs alternate
// between property and value at each colon and semicolon. White space yields no run.
TEST(ScanCss, SelectorsDeclarationsAndValues) {
    EXPECT_EQ(Pieces("a.note > #top:hover::before, [href] {color: red !important; margin:0}"),
              (P{{"a", K::Tag},
                 {".note", K::Class},
                 {">", K::Operator},
                 {"#top", K::Id},
                 {":hover", K::PseudoClass},
                 {"::before", K::PseudoElement},
                 {",", K::Operator},
                 {"[href]", K::Attribute},
                 {"{", K::Operator},
                 {"color", K::Property},
                 {":", K::Operator},
                 {"red", K::Value},
                 {"!important", K::Important},
                 {";", K::Operator},
                 {"margin", K::Property},
                 {":", K::Operator},
                 {"0", K::Value},
                 {"}", K::Operator}}));
}

// Words between an at-rule name and its brace are values. Comments and strings form single runs
// that include their delimiters.
TEST(ScanCss, AtRulesCommentsAndStrings) {
    // @media holds rules, @font-face declarations; a colon in a selector after it is no value.
    EXPECT_EQ(Pieces("@media screen{p:first-child{font:'x y'}}/* c */@font-face{src:\"f\"}"),
              (P{{"@media", K::AtRule},
                 {"screen", K::Value},
                 {"{", K::Operator},
                 {"p", K::Tag},
                 {":first-child", K::PseudoClass},
                 {"{", K::Operator},
                 {"font", K::Property},
                 {":", K::Operator},
                 {"'x y'", K::SingleString},
                 {"}", K::Operator},
                 {"}", K::Operator},
                 {"/* c */", K::Comment},
                 {"@font-face", K::AtRule},
                 {"{", K::Operator},
                 {"src", K::Property},
                 {":", K::Operator},
                 {"\"f\"", K::DoubleString},
                 {"}", K::Operator}}));
    // Cut off by the end: the comment and the string run to it; a stray "}" is no fault.
    EXPECT_EQ(Pieces("} /* open"), (P{{"}", K::Operator}, {"/* open", K::Comment}}));
    EXPECT_EQ(Pieces("p{a:\"open"), (P{{"p", K::Tag},
                                       {"{", K::Operator},
                                       {"a", K::Property},
                                       {":", K::Operator},
                                       {"\"open", K::DoubleString}}));
}

TEST(FindStyleBlocks, BothStartsAnyCaseAndAnOpenEnd) {
    // Only a bare <style> tag and one with type="text/css" open a block, matched in any case,
    // while the media form is skipped. Spans cover only the text between the tags.
    const std::string html = "<p>x</p><STYLE>a{}</Style><style type=\"text/css\">b{}</style>"
                             "<style media=\"x\">no</style><style>c";
    const std::vector<TTextSpan> blocks = FindStyleBlocks(html);
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(html.substr(blocks[0].Begin, blocks[0].End - blocks[0].Begin), "a{}");
    EXPECT_EQ(html.substr(blocks[1].Begin, blocks[1].End - blocks[1].Begin), "b{}");
    EXPECT_EQ(html.substr(blocks[2].Begin, blocks[2].End - blocks[2].Begin), "c");
    // A text without a style tag yields no spans.
    EXPECT_TRUE(FindStyleBlocks("<p>no style</p>").empty());
    // Many blocks of the short form: each found once, in order.
    std::string many;
    for (int i = 0; i < 20000; ++i)
        many += "<style>" + std::to_string(i) + "</style>";
    // The 20000 blocks total 388890 bytes, and the last span must still cut out exactly "19999",
    // so the offsets count from the start of the whole text.
    const std::vector<TTextSpan> found = FindStyleBlocks(many);
    ASSERT_EQ(found.size(), 20000u);
    EXPECT_EQ(many.substr(found[19999].Begin, found[19999].End - found[19999].Begin), "19999");
}

} // namespace
} // namespace nolk
