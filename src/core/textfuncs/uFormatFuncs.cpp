// Alignment of lines within the right margin, and the justification it relies on.
#include "core/textfuncs/uFormatFuncs.h"

#include <vector>

#include "core/textfuncs/uLineFuncs.h"

namespace nolk {
namespace {

// White space for trimming: every code up to the space.
bool IsBlank(char16_t c) {
    // Control codes such as CR, LF and TAB count as blank along with the space, so trimming also
    // strips line breaks.
    return c <= u' ';
}

std::u16string_view TrimRight(std::u16string_view s) {
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

std::u16string_view Trim(std::u16string_view s) {
    s = TrimRight(s);
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    return s;
}

// A negative margin counts as zero columns, so any non-empty line then fails to fit.
size_t EdgeOf(int rightEdge) {
    return rightEdge < 0 ? 0 : static_cast<size_t>(rightEdge);
}

// Called only after FitsRightEdge has passed, so trimmed, being no longer than its line, is at
// most edge long. Center puts half the free room on the left, rounding down: a 3-unit line at edge
// 10 gets 3 spaces. Left returns the trimmed line as it is, so its leading blanks are gone.
std::u16string AlignLine(std::u16string_view trimmed, TAlignment alignment, size_t edge) {
    const size_t room = edge - trimmed.size(); // the line fits, so no wrap-around
    switch (alignment) {
    case TAlignment::Right:
        return std::u16string(room, u' ') + std::u16string(trimmed);
    case TAlignment::Center:
        return std::u16string(room / 2, u' ') + std::u16string(trimmed);
    case TAlignment::Justify:
        return JustifyLine(DeleteUselessSpaces(trimmed), static_cast<int>(edge));
    case TAlignment::Left:
        break;
    }
    return std::u16string(trimmed);
}

} // namespace

// Lines are measured untrimmed, so trailing blanks count against the margin too.
bool FitsRightEdge(std::u16string_view text, int rightEdge) {
    const size_t edge = EdgeOf(rightEdge);
    for (std::u16string_view line : SplitLines(text))
        if (line.size() > edge)
            return false;
    return true;
}

std::u16string JustifyLine(std::u16string_view text, int width) {
    std::u16string s(TrimRight(text));
    size_t first = 0;
    while (first < s.size() && IsBlank(s[first]))
        ++first;
    std::vector<size_t> gaps; // the last blank before each word after the first
    for (size_t j = first; j + 1 < s.size(); ++j)
        if (IsBlank(s[j]) && !IsBlank(s[j + 1]))
            gaps.push_back(j);
    const size_t w = EdgeOf(width);
    if (gaps.empty() || w <= s.size())
        return s;
    // Example: "a b c" to width 8 leaves 3 spare units over 2 gaps, so share is 1 and wider is 1;
    // the spaces go in just before each gap's last blank, giving "a  b   c".
    const size_t share = (w - s.size()) / gaps.size();
    const size_t wider = (w - s.size()) % gaps.size(); // the rightmost gaps take one more
    std::u16string out;
    out.reserve(w);
    size_t from = 0;
    for (size_t g = 0; g < gaps.size(); ++g) {
        out.append(s, from, gaps[g] - from);
        out.append(share + (g >= gaps.size() - wider ? 1 : 0), u' ');
        from = gaps[g];
    }
    out.append(s, from);
    return out;
}

std::optional<std::u16string> AlignText(std::u16string_view text, TAlignment alignment,
                                        int rightEdge) {
    if (!FitsRightEdge(text, rightEdge))
        return std::nullopt;
    std::u16string out;
    out.reserve(text.size() + 2);
    for (std::u16string_view line : SplitLines(text)) {
        const std::u16string_view trimmed = Trim(line);
        if (trimmed.empty())
            out += line;
        else
            out += AlignLine(trimmed, alignment, EdgeOf(rightEdge));
        out += u"\r\n";
    }
    // Since CR and LF count as blank, this drops the final CR LF along with any trailing blank
    // lines and their spaces: "ab\r\n\r\n" aligned right to 4 ends as "  ab".
    out.resize(TrimRight(out).size());
    return out;
}

} // namespace nolk
