// Wildcard matching of file names for the find-in-files mask.
#include "core/search/uFileMask.h"

#include "core/search/uSearchChars.h"
#include "core/shell/uText.h"

namespace nolk {

namespace {

// Strips only space characters from both ends, so "  *.txt " becomes "*.txt"; tabs stay, and an
// all-space segment becomes empty.
std::u16string_view Trimmed(std::u16string_view text) {
    while (!text.empty() && text.front() == u' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == u' ')
        text.remove_suffix(1);
    return text;
}

// Greedy matching that returns to the last "*" on a mismatch: linear in practice, never
// exponential.
bool WildcardMatches(std::u16string_view pattern, std::u16string_view name) {
    // star is the pattern index of the last "*" seen, and resume is the last name index that this
    // star has been tried up to.
    size_t p = 0, n = 0, star = std::u16string_view::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == u'*') {
            star = p++;
            resume = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == u'?' || FoldLatin(pattern[p]) == FoldLatin(name[n]))) {
            ++p;
            ++n;
        } else if (star != std::u16string_view::npos) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    // Trailing stars match nothing, so "a*" takes "a".
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

} // namespace

TFileMask::TFileMask(std::string_view mask) {
    const std::u16string text = Utf8ToUtf16(mask);
    size_t start = 0;
    // The test is <= so that the segment after the last ";" is still read. "*.c;" gives "*.c" and
    // then an empty segment, which is skipped.
    while (start <= text.size()) {
        const size_t end = std::min(text.find(u';', start), text.size());
        const std::u16string_view pattern =
            Trimmed(std::u16string_view(text).substr(start, end - start));
        if (pattern == u"*.*" || pattern == u"*")
            fTakesAll = true;
        else if (!pattern.empty())
            fPatterns.emplace_back(pattern);
        start = end + 1;
    }
    // A mask made only of separators and spaces, such as " ; ", leaves no patterns and so takes
    // every file.
    fTakesAll = fTakesAll || fPatterns.empty();
}

bool TFileMask::Matches(std::string_view fileName) const {
    if (fTakesAll)
        return true;
    const std::u16string name = Utf8ToUtf16(fileName);
    for (const std::u16string& pattern : fPatterns)
        if (WildcardMatches(pattern, name))
            return true;
    return false;
}

} // namespace nolk
