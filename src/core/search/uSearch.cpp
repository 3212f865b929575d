// Plain-text search and replace over lines, and the escape expansion.
#include "core/search/uSearch.h"

#include <algorithm>

#include "core/search/uSearchChars.h"
#include "core/search/uSearchFile.h"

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
    // Read from s at i, written to out: every escape makes its text no longer than itself, so a
    // decimal escape's character is put back into s in place of its last digit and read again.
    std::u16string s(text);
    std::u16string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i + 1 < s.size()) {
        if (s[i] != u'\\') {
            out += s[i++];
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
                i += n;
                s[i] = char16_t(value); // looked at again
                continue;
            }
            out.append(s, i + 1, n);
            i += n + 1;
            continue;
        }
        const std::u16string_view letter = LetterEscape(next);
        // "\\" and any other character: that character, not looked at again
        if (letter.empty())
            out += next;
        else
            out += letter;
        i += 2;
    }
    if (i < s.size())
        out += s[i]; // a backslash that ends the text stays
    return out;
}

std::u16string MatchText(std::u16string_view head, std::u16string_view tail, size_t at,
                         size_t length) {
    const size_t size = head.size() + tail.size();
    auto unit = [&](size_t i) { return i < head.size() ? head[i] : tail[i - head.size()]; };
    size_t begin = 0, end = size;
    if (size > kMatchTextMax) {
        begin = at > kMatchTextLead ? at - kMatchTextLead : 0;
        end = std::min(size, std::max(begin + kMatchTextMax, at + length));
        if (end - begin < kMatchTextMax) // the occurrence is near the end: fill from the left
            begin = std::min(at, end - kMatchTextMax);
        // A surrogate pair is never cut in two.
        if (begin > 0 && unit(begin) >= 0xDC00 && unit(begin) <= 0xDFFF)
            --begin;
        if (end < size && unit(end - 1) >= 0xD800 && unit(end - 1) <= 0xDBFF)
            ++end;
    }
    constexpr std::u16string_view kCut = u"…";
    std::u16string text;
    text.reserve(end - begin + 2 * kCut.size());
    if (begin > 0)
        text += kCut;
    if (begin < head.size())
        text.append(head.substr(begin, std::min(end, head.size()) - begin));
    if (end > head.size()) {
        const size_t from = std::max(begin, head.size()) - head.size();
        text.append(tail.substr(from, end - head.size() - from));
    }
    if (end < size)
        text += kCut;
    return text;
}

void TSearch::SetFindString(std::u16string_view text) {
    fFindString = text;
    Prepare();
}

void TSearch::SetCaseSensitive(bool value) {
    fCaseSensitive = value;
    Prepare();
}

void TSearch::Prepare() {
    fIntFindString = fFindString;
    if (!fCaseSensitive) {
        for (char16_t& c : fIntFindString)
            c = FoldLatin(c);
    }
    // Knuth-Morris-Pratt: after a mismatch the scan goes on without stepping back in the line.
    const std::u16string& p = fIntFindString;
    fFailure.assign(p.size(), 0);
    size_t border = 0;
    for (size_t i = 1; i < p.size(); ++i) {
        while (border > 0 && p[i] != p[border])
            border = fFailure[border - 1];
        if (p[i] == p[border])
            ++border;
        fFailure[i] = border;
    }
}

std::u16string TSearch::SearchString() const {
    std::u16string text;
    for (const std::u16string& line : fLines) {
        text += line;
        text += u"\r\n";
    }
    return text;
}

void TSearch::SetSearchString(std::u16string_view text) {
    std::vector<TLineEnd> ends;
    SplitLinesWithEnds(text, fLines, ends);
}

bool TSearch::Execute() {
    bool found = false;
    for (size_t i = 0; i < fLines.size(); ++i)
        found = SearchLine(static_cast<int>(i + 1), fLines[i]) || found;
    return found;
}

// The whole-word test on the line as it was before any replacement.
bool TSearch::AcceptedAt(const std::u16string& line, size_t start) const {
    if (!fWholeWords)
        return true;
    const size_t end = start + fIntFindString.size();
    const bool leftFine = start == 0 || !IsSearchWordChar(line[start - 1]);
    const bool rightFine = end >= line.size() || !IsSearchWordChar(line[end]);
    return leftFine && rightFine;
}

bool TSearch::SearchLine(int lineNo, std::u16string& line) {
    const std::u16string& p = fIntFindString;
    if (p.empty())
        return false;
    bool found = false;
    std::u16string replaced; // the line's start with the replacements made so far
    size_t copied = 0;       // how much of line the replaced text covers
    size_t state = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        const char16_t c = fCaseSensitive ? line[i] : FoldLatin(line[i]);
        while (state > 0 && c != p[state])
            state = fFailure[state - 1];
        if (c == p[state])
            ++state;
        if (state < p.size())
            continue;
        state = 0; // occurrences never overlap, accepted or not
        const size_t start = i + 1 - p.size();
        if (!AcceptedAt(line, start))
            continue;
        found = true;
        if (!fDoReplace) {
            AddMatch(lineNo, static_cast<int>(start + 1), MatchText(line, {}, start, p.size()));
            continue;
        }
        replaced.append(line, copied, start - copied);
        const size_t at = replaced.size();
        replaced += fReplaceString;
        copied = i + 1;
        AddMatch(lineNo, static_cast<int>(at + 1),
                 MatchText(replaced, std::u16string_view(line).substr(copied), at,
                           fReplaceString.size()));
    }
    if (fDoReplace && found) {
        replaced.append(line, copied);
        line = std::move(replaced);
    }
    return found;
}

void TSearch::AddMatch(int line, int col, std::u16string text) {
    fMatches.push_back({line, col, std::move(text)});
    if (fReport)
        fReport(line, col, fMatches.back().Text);
}

} // namespace nolk
