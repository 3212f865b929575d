// Document window rules.
#include "core/documents/uEditorRules.h"

#include <algorithm>
#include <array>
#include <unicode/uchar.h>

#include "core/shell/uText.h"

namespace nolk {

namespace {
// Code units of 256 and above are rejected first; below that, only ASCII letters and digits and
// the listed punctuation count.
bool IsLinkChar(char16_t c) {
    if (c >= 256)
        return false;
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
        return true;
    return std::u16string_view(u"%&-./:;=?@\\_").find(c) != std::u16string_view::npos;
}

// Compares code unit by code unit after ICU's u_tolower, so a text shorter than the prefix never
// matches.
bool StartsWithIgnoringCase(std::u16string_view text, std::u16string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (u_tolower(text[i]) != u_tolower(prefix[i]))
            return false;
    return true;
}

// Every code unit at or below a space is dropped, tabs and control characters included.
std::u16string_view Trimmed(std::u16string_view text) {
    while (!text.empty() && text.front() <= u' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() <= u' ')
        text.remove_suffix(1);
    return text;
}
} // namespace

std::u16string LinkAtCaret(std::u16string_view line, int x) {
    // Positions are 1-based: X is the character right after the caret.
    const int X = x + 1;
    // The bound uses the trimmed length, so a caret in trailing blanks finds no link.
    if (x < 0 || int(Trimmed(line).size()) < X)
        return {};
    const int length = int(line.size());
    int i = 0;
    for (int p = std::min(X, length); p >= 1; --p)
        if (!IsLinkChar(line[size_t(p - 1)])) {
            i = p;
            break;
        }
    int j = length + 1;
    for (int p = X + 1; p <= length; ++p)
        if (!IsLinkChar(line[size_t(p - 1)])) {
            j = p;
            break;
        }
    // This is empty when the caret stands between two non-link characters.
    if (j - i - 1 <= 0)
        return {};
    const std::u16string_view candidate = line.substr(size_t(i), size_t(j - i - 1));
    static const std::array<std::u16string_view, 10> prefixes = {
        u"http://", u"https:",  u"mailto:",   u"ftp://",  u"gopher://",
        u"news:",   u"nntp://", u"telnet://", u"wais://", u"www."};
    for (std::u16string_view prefix : prefixes)
        if (StartsWithIgnoringCase(candidate, prefix))
            return std::u16string(candidate);
    return {};
}

bool CanHighlightOccurrences(std::u16string_view text) {
    return !text.empty() && text.find_first_of(u" \t") == std::u16string_view::npos;
}

// Both ends count: for Char 5 and Length 3, columns 5 to 8 match.
bool OccurrenceUnderCaret(const TOccurrence& occurrence, int caretLine, int caretColumn) {
    return occurrence.Line == caretLine && caretColumn >= occurrence.Char &&
           caretColumn <= occurrence.Char + occurrence.Length;
}

// Every fifth column, 0 included, gets the taller tick.
int RulerTickHeight(int column) {
    return column % 5 == 0 ? 8 : 6;
}

bool RulerHasNumber(int column) {
    return column != 0 && column % 10 == 0;
}

// The offset is truncated to whole characters: x 100, textLeft 20 and width 8 give 10 plus
// firstColumn; any result of 9 or less becomes 0.
int RulerClickColumn(int x, int textLeft, double charWidth, int firstColumn) {
    if (charWidth <= 0 || x < textLeft)
        return 0;
    const int column = int((x - textLeft) / charWidth) + firstColumn;
    return column > 9 ? column : 0;
}

// Tabs pad to the next multiple of the width, which is at least 1. For "ab  cd" and column 0, the
// scan skips "ab" and then the spaces, giving 4; if the column starts on a blank, only the spaces
// are skipped; a column past the end gives -1.
int SmartTabColumn(std::u16string_view lineAbove, int column, int tabWidth) {
    const size_t width = size_t(std::max(tabWidth, 1));
    std::u16string expanded;
    for (char16_t c : lineAbove) {
        if (c == u'\t')
            expanded.append(width - expanded.size() % width, u' ');
        else
            expanded += c;
    }
    auto blank = [&expanded](size_t at) { return expanded[at] == u' '; };
    size_t at = size_t(std::max(column, 0));
    while (at < expanded.size() && !blank(at))
        ++at;
    while (at < expanded.size() && blank(at))
        ++at;
    return at < expanded.size() ? int(at) : -1;
}

// The digits are ASCII, so widening each char gives the UTF-16 label.
std::u16string GutterLabel(int line, int caretLine, bool allLines) {
    if (allLines || line == 1 || line % 10 == 0 || line == caretLine) {
        const std::string digits = std::to_string(line);
        return std::u16string(digits.begin(), digits.end());
    }
    return std::u16string(kGutterStepMark);
}

} // namespace nolk
