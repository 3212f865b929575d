// Text from fuzz bytes over a few characters that matter to the engines (Latin letters of both
// cases, word characters, blanks, line breaks, Cyrillic, quotes, a surrogate pair and a lone
// half), so that finds hit and lines break often.
#pragma once

#include <string>
#include <string_view>

namespace fuzz {

inline std::u16string AlphabetText(std::string_view bytes) {
    static constexpr std::u16string_view kPieces[] = {
        u"a", u"A", u"b",  u"B", u"_", u" ",  u"1",  u"\r",     u"\n", u"Ж", u"ж",
        u"-", u"\t", u"'", u"\"", u"|", u".", u"z",  u"Z",      u"ё",  u"\\", u"n",
        u"😀", u"я", u"Я", u"ß", u"é", u"\x85", u"\u2028", u"\0", u"!", u"\xD83D"};
    std::u16string text;
    text.reserve(bytes.size());
    for (unsigned char c : bytes)
        text += kPieces[c % (sizeof kPieces / sizeof kPieces[0])];
    return text;
}

} // namespace fuzz
