// CSS inside HTML for the multi-highlighter: where the style blocks are and what each piece of
// their text is, so the program can colour it with the CSS highlighter's colours.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace nolk {

enum class TCssKind {
    Tag,
    Class,
    Id,
    PseudoClass,
    PseudoElement,
    Attribute,
    AtRule,
    Property,
    Value,
    Important,
    Operator,
    Comment,
    DoubleString,
    SingleString,
};

struct TCssRun {
    size_t Start;
    size_t Length;
    TCssKind Kind;
};

// The pieces of a style sheet's text (UTF-8) that have a kind, in order; blanks and nothing else
// are left out. A comment or string cut off by the end runs to the end.
std::vector<TCssRun> ScanCss(std::string_view css);

struct TTextSpan {
    size_t Begin;
    size_t End;
};

// The text between "<style type="text/css">" or "<style>" and the next "</style>", ASCII case
// ignored; a block the text does not close runs to its end.
std::vector<TTextSpan> FindStyleBlocks(std::string_view html);

} // namespace nolk
