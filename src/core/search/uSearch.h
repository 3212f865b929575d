// Plain-text search and replace over lines, and the escape expansion the search dialogs share.
#pragma once

#include <string>
#include <string_view>

namespace nolk {

// Backslash escapes of a find or replace text: \n (CR LF), \r, \t, \f (LF), \a, \b, \v, \s,
// \\, \ddd (up to three decimal digits below 256; the character made is looked at again).
std::u16string ExpandEscapes(std::u16string_view text);

} // namespace nolk
