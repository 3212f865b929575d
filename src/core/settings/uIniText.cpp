// Parsing and editing the lines of an INI file.
#include "core/settings/uIniText.h"

#include "core/settings/uSettingsText.h"

#include <algorithm>
#include <unordered_set>

namespace nolk {
namespace {

// Only space and tab count as blanks, so any other character, including other whitespace, stays
// part of a name or value.
constexpr std::string_view kBlanks = " \t";

// For "  a b " first is 2 and the last non-blank is 4, so the length is 4 - 2 + 1 = 3 and the
// result is "a b"; an empty or all-blank view returns an empty view.
std::string_view Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// A line break inside a name or value would split it into lines of another meaning.
std::string OneLine(std::string_view text) {
    std::string line(text);
    std::replace(line.begin(), line.end(), '\r', ' ');
    std::replace(line.begin(), line.end(), '\n', ' ');
    return line;
}

// An empty string also counts as blank, since the search then finds nothing.
bool IsBlank(std::string_view text) {
    return text.find_first_not_of(kBlanks) == std::string_view::npos;
}

} // namespace

// Each line keeps its original text, so lines that are never edited come back unchanged from
// Text().
TIniText::TIniText(std::string_view text) {
    for (const std::string_view line : SplitLines(text))
        fLines.push_back(Parse(std::string(line)));
}

// Stores offsets into the line's own text rather than copies, so Name and ValueOf rebuild their
// views on demand; blank lines and lines whose first non-blank is ';' or '#' stay Other.
TIniText::TLine TIniText::Parse(std::string text) {
    TLine line;
    line.text = std::move(text);
    const std::string_view view = line.text;
    const size_t first = view.find_first_not_of(kBlanks);
    if (first == std::string_view::npos || view[first] == ';' || view[first] == '#')
        return line;
    if (view[first] == '[') {
        // The last bracket closes the name, so names such as "a[1].txt" survive.
        const size_t close = view.rfind(']');
        line.kind = TKind::Section;
        line.nameBegin = static_cast<uint32_t>(first + 1);
        // Without a ']' after the '[' the name runs to the end of the line: "[abc" names section
        // "abc".
        const bool closed = close != std::string_view::npos && close > first;
        line.nameLength = static_cast<uint32_t>((closed ? close : view.size()) - line.nameBegin);
        line.key = FoldName(Name(line));
        return line;
    }
    // Only the first "=" splits the line: "a=b=c" is key "a" with value "b=c", and "a = b" has
    // value " b" because the value is not trimmed.
    const size_t equals = view.find('=');
    const std::string_view name = Trim(view.substr(0, equals));
    // A line with no "=" or with a blank name, such as "=x", stays Other and is kept but never
    // matched.
    if (equals == std::string_view::npos || name.empty())
        return line;
    line.kind = TKind::Key;
    // Trim returns a view into the same text, so the pointer difference is the name's offset after
    // any indentation.
    line.nameBegin = static_cast<uint32_t>(name.data() - view.data());
    line.nameLength = static_cast<uint32_t>(name.size());
    line.valueBegin = static_cast<uint32_t>(equals + 1);
    line.key = FoldName(name);
    return line;
}

std::string_view TIniText::Name(const TLine& line) {
    return std::string_view(line.text).substr(line.nameBegin, line.nameLength);
}

std::string_view TIniText::ValueOf(const TLine& line) {
    return std::string_view(line.text).substr(line.valueBegin);
}

// A range stays open (end 0) until the next header of any name closes it; 0 can mark open because
// a range's end is always past its header. For [A], x=1, [B], [a], y=2 and section "a" this gives
// (0,2) and (3,5). Key lines before the first header belong to no range.
std::vector<std::pair<size_t, size_t>> TIniText::SectionRanges(const std::string& section) const {
    std::vector<std::pair<size_t, size_t>> ranges;
    for (size_t i = 0; i < fLines.size(); ++i) {
        if (fLines[i].kind != TKind::Section)
            continue;
        if (!ranges.empty() && ranges.back().second == 0)
            ranges.back().second = i;
        if (fLines[i].key == section)
            ranges.emplace_back(i, 0);
    }
    if (!ranges.empty() && ranges.back().second == 0)
        ranges.back().second = fLines.size();
    return ranges;
}

// Starts after each header and keeps only Key lines, skipping comments and other lines.
std::vector<size_t> TIniText::KeyLines(const std::string& section) const {
    std::vector<size_t> keys;
    for (const auto& [first, last] : SectionRanges(section))
        for (size_t i = first + 1; i < last; ++i)
            if (fLines[i].kind == TKind::Key)
                keys.push_back(i);
    return keys;
}

// The key is trimmed before folding but the section is not, matching Parse, which leaves header
// names untrimmed.
std::optional<std::string> TIniText::Value(std::string_view section, std::string_view key) const {
    const std::string folded = FoldName(Trim(key));
    for (const size_t i : KeyLines(FoldName(section)))
        if (fLines[i].key == folded)
            return std::string(ValueOf(fLines[i]));
    return std::nullopt;
}

bool TIniText::HasSection(std::string_view section) const {
    return !SectionRanges(FoldName(section)).empty();
}

// Built from Values, so each name appears once, spelled as at its first occurrence.
std::vector<std::string> TIniText::Keys(std::string_view section) const {
    std::vector<std::string> keys;
    for (auto& [key, value] : Values(section))
        keys.push_back(std::move(key));
    return keys;
}

TIniValues TIniText::Values(std::string_view section) const {
    TIniValues values;
    // The views point into the lines' folded keys, which stay untouched during this call; the
    // first spelling and value of each key win.
    std::unordered_set<std::string_view> seen;
    for (const size_t i : KeyLines(FoldName(section)))
        if (seen.insert(fLines[i].key).second)
            values.emplace_back(Name(fLines[i]), ValueOf(fLines[i]));
    return values;
}

std::vector<std::string> TIniText::Sections() const {
    std::vector<std::string> sections;
    std::unordered_set<std::string_view> seen;
    for (const TLine& line : fLines)
        if (line.kind == TKind::Section && seen.insert(line.key).second)
            sections.emplace_back(Name(line));
    return sections;
}

// Edits the first matching key line and leaves later duplicates as they are; a key found nowhere
// is added through InsertKey.
void TIniText::SetValue(std::string_view section, std::string_view key, std::string_view value) {
    const std::string name = OneLine(Trim(key));
    const std::string folded = FoldName(name);
    for (const size_t i : KeyLines(FoldName(section))) {
        if (fLines[i].key == folded) {
            // The line is rebuilt and parsed again so its offsets fit the new text; indentation
            // and blanks around "=" are dropped, so "  Width = 5" set to 7 becomes "Width=7".
            fLines[i] = Parse(std::string(Name(fLines[i])) + "=" + OneLine(value));
            return;
        }
    }
    InsertKey(section, name + "=" + OneLine(value));
}

// A new key goes after the last non-blank line of the first section of that name; a new section
// goes at the end, after one blank line.
void TIniText::InsertKey(std::string_view section, std::string line) {
    const auto ranges = SectionRanges(FoldName(section));
    if (ranges.empty()) {
        // An empty text gets no leading blank line.
        if (!fLines.empty() && !IsBlank(fLines.back().text))
            fLines.push_back(Parse(std::string()));
        fLines.push_back(Parse("[" + OneLine(section) + "]"));
        fLines.push_back(Parse(std::move(line)));
        return;
    }
    // Steps back over trailing blank lines but never onto the header. For [A], a=1, blank, [B] the
    // range is (0,3), at moves to 2, and the new key lands before the blank line that separates
    // [B].
    size_t at = ranges.front().second;
    while (at > ranges.front().first + 1 && IsBlank(fLines[at - 1].text))
        --at;
    fLines.insert(fLines.begin() + static_cast<std::ptrdiff_t>(at), Parse(std::move(line)));
}

// Compacts in place, keeping the order of the lines kept; erased must have one entry per line, as
// its callers build it from fLines.size().
void TIniText::EraseLines(const std::vector<bool>& erased) {
    size_t kept = 0;
    for (size_t i = 0; i < fLines.size(); ++i) {
        if (erased[i])
            continue;
        if (kept != i)
            fLines[kept] = std::move(fLines[i]);
        ++kept;
    }
    fLines.resize(kept);
}

void TIniText::EraseSection(std::string_view section) {
    // Every section of that name is removed whole, including the comments and blank lines inside
    // it up to the next header.
    std::vector<bool> erased(fLines.size());
    for (const auto& [first, last] : SectionRanges(FoldName(section)))
        std::fill(erased.begin() + static_cast<std::ptrdiff_t>(first),
                  erased.begin() + static_cast<std::ptrdiff_t>(last), true);
    EraseLines(erased);
}

void TIniText::DeleteKey(std::string_view section, std::string_view key) {
    const std::string folded = FoldName(Trim(key));
    std::vector<bool> erased(fLines.size());
    // Marks every matching key in every section of that name, not only the first.
    for (const size_t i : KeyLines(FoldName(section)))
        erased[i] = fLines[i].key == folded;
    EraseLines(erased);
}

std::string TIniText::Text() const {
    // Reserves exactly each line's length plus two bytes for CR LF; no lines give an empty string.
    size_t size = 0;
    for (const TLine& line : fLines)
        size += line.text.size() + 2;
    std::string text;
    text.reserve(size);
    for (const TLine& line : fLines)
        text.append(line.text).append("\r\n");
    return text;
}

} // namespace nolk
