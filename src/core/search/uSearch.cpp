// Plain-text search and replace over lines, and the escape expansion.
#include "core/search/uSearch.h"

namespace nolk {

namespace {

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

struct TLetterEscape {
    char16_t Letter;
    std::u16string_view Text;
};

constexpr TLetterEscape kLetterEscapes[] = {{u'n', u"\r\n"}, {u'r', u"\r"}, {u't', u"\t"},
                                            {u'f', u"\n"},   {u'a', u"\a"}, {u'b', u"\b"},
                                            {u'v', u"\v"},   {u's', u" "}};

// The text a one-letter escape stands for, or an empty view when c is not such a letter.
std::u16string_view LetterEscape(char16_t c) {
    for (const TLetterEscape& e : kLetterEscapes)
        if (e.Letter == c)
            return e.Text;
    return {};
}

} // namespace

std::u16string ExpandEscapes(std::u16string_view text) {
    std::u16string s(text);
    size_t i = 0;
    // Works in place: a decimal escape may make a backslash that starts the next escape.
    while (i + 1 < s.size()) {
        if (s[i] != u'\\') {
            ++i;
            continue;
        }
        const char16_t next = s[i + 1];
        if (IsDigit(next)) {
            size_t n = 1;
            while (n < 3 && i + 1 + n < s.size() && IsDigit(s[i + 1 + n]))
                ++n;
            unsigned value = 0;
            for (size_t k = 0; k < n; ++k)
                value = value * 10 + unsigned(s[i + 1 + k] - u'0');
            if (value < 256) {
                s.replace(i, n + 1, 1, char16_t(value));
                continue; // look at the new character again
            }
            s.erase(i, 1);
            i += n;
            continue;
        }
        const std::u16string_view letter = LetterEscape(next);
        if (!letter.empty()) {
            s.replace(i, 2, letter);
            i += letter.size();
        } else {
            // "\\" and any other character: that character, not looked at again
            s.erase(i, 1);
            ++i;
        }
    }
    return s;
}

} // namespace nolk
