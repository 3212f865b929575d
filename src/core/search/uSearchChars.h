// The engine's two character rules, shared by the text search and the byte search.
#pragma once

namespace nolk {

// Word characters are the ASCII digits, letters and "_"; every other character, Cyrillic
// included, is a word boundary.
template <typename TChar> constexpr bool IsSearchWordChar(TChar c) {
    return (c >= TChar('0') && c <= TChar('9')) || (c >= TChar('A') && c <= TChar('Z')) ||
           (c >= TChar('a') && c <= TChar('z')) || c == TChar('_');
}

// Case-insensitive comparison folds only the 26 Latin capitals.
template <typename TChar> constexpr TChar FoldLatin(TChar c) {
    return c >= TChar('A') && c <= TChar('Z') ? TChar(c + ('a' - 'A')) : c;
}

} // namespace nolk
