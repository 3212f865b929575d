// Matching over the editor's UTF-8 bytes in place: fixed text or an expression, whole words.
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/search/uSearchOptions.h"

namespace nolk {

// An invalid regular expression or replacement.
class ESearchError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TByteRange {
    long Start = 0;
    long End = 0;
};

// The document's bytes; matching looks at [0, Length) and never beyond. A text is read as it
// stands when made: after an edit the caller makes a new one.
struct TText {
    TText(const char* data, long length) : Data(data), Length(length) {}
    const char* Data;
    long Length;
    unsigned char At(long i) const { return static_cast<unsigned char>(Data[i]); }
    // The end of the line holding from (its line break, or Length); the line last asked for is
    // remembered, so the matches of one long line do not scan it again each.
    long LineEnd(long from) const;

private:
    mutable long ALineFrom = 0;
    mutable long ALineEnd = -1;
};

// An engine's view of the text: matches by byte offsets.
class TMatcher {
public:
    virtual ~TMatcher() = default;
    // The first match starting in [from, to] and ending by to; notEmptyAtFrom passes over an
    // empty match at from (it was found before).
    virtual std::optional<TByteRange> Forward(const TText& text, long from, long to,
                                              bool notEmptyAtFrom) const = 0;
    // The last match starting in [from, before) and ending by to.
    virtual std::optional<TByteRange> Backward(const TText& text, long from, long before,
                                               long to) const = 0;
    // The text that replaces a match found with the bound to.
    virtual std::string Replacement(const TText& text, TByteRange match, long to) const = 0;
};

// The engine for a find text and its replacement (UTF-8), PCRE2 for both: the plain engine
// finds the text as it is, the expression engine takes the Perl dialect with Unicode properties
// and $1, ${name}, $$ in the replacement, and matches line by line: a match never holds a line
// break, "^" and "$" are the ends of a line, and nothing before or after the line is seen. Without
// case, characters compare by Unicode simple case folding. Throws ESearchError for an invalid
// expression.
std::unique_ptr<TMatcher> MakeMatcher(TSearchEngine engine, const std::string& find,
                                      const std::string& replace, bool matchCase);

// Whole words on top of an engine: a match with a word character just outside it is passed
// over. Word characters: ASCII letters, digits and "_", and every letter, mark and digit beyond.
class TWordMatcher {
public:
    TWordMatcher(const TMatcher& matcher, bool wholeWord)
        : AMatcher(matcher), AWholeWord(wholeWord) {}

    std::optional<TByteRange> Next(const TText& text, long from, long to, bool notEmpty) const;
    std::optional<TByteRange> Previous(const TText& text, long from, long before, long to) const;
    const TMatcher& Engine() const { return AMatcher; }

private:
    const TMatcher& AMatcher;
    bool AWholeWord;
};

} // namespace nolk
