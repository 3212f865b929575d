// Which styles of the editor's lexer each highlighter attribute colours.
#pragma once

#include <string_view>
#include <vector>

#include "core/highlighters/uHighlighterTable.h"

namespace nolk {

struct TStyleRow {
    std::string_view attribute; // the attribute's storage name
    std::vector<int> styles;
};
using TStyleMap = std::vector<TStyleRow>;

// The styles of the component's own lexer (MakeLexer).
const TStyleMap& OwnStyles(THighlighterId id);
// The styles a component colours inside the multi-highlighter's hypertext lexer: the HTML, the
// scripts between the schemes' markers, and the multi-highlighter's own markers.
const TStyleMap& EmbeddedStyles(THighlighterId id);

} // namespace nolk
