// The two engines over UTF-8 bytes. Positions are byte offsets into the editor's buffer; a
// match never reads past the bound it is given, so a search inside a selection stays inside.
#include "search/uEditorMatch.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <unicode/uchar.h>
#include <vector>

#ifndef PCRE2_CODE_UNIT_WIDTH
#define PCRE2_CODE_UNIT_WIDTH 8
#endif
#include <pcre2.h> // the 8-bit functions are named with their suffix whatever the default width

#include "core/documents/uEncUtf8.h"

namespace nolk {

namespace {

// What an ill-formed sequence decodes to; no word character.
constexpr char32_t kInvalid = 0xFFFD;

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The code point starting at i and ending by end, i moved past it; an ill-formed byte decodes
// alone as kInvalid.
char32_t DecodeAt(const TText& text, long& i, long end) {
    size_t length = 0;
    const char32_t c = DecodeUtf8(std::string_view(text.Data, size_t(end)), size_t(i), length);
    i += long(length);
    return c;
}

long NextCodePoint(const TText& text, long i) {
    ++i;
    while (i < text.Length && IsContinuation(text.At(i)))
        ++i;
    return i;
}

char32_t CodePointBefore(const TText& text, long end) {
    long start = end - 1;
    while (start > 0 && end - start < 4 && IsContinuation(text.At(start)))
        --start;
    long i = start;
    const char32_t c = DecodeAt(text, i, end);
    return i == end ? c : kInvalid;
}

// Word characters: ASCII letters, digits and "_", and every letter, mark and digit beyond ASCII.
bool IsWordChar(char32_t c) {
    if (c < 0x80)
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
               c == '_';
    if (c == kInvalid)
        return false;
    const UChar32 u = static_cast<UChar32>(c);
    return u_isalnum(u) || (U_GET_GC_MASK(u) & U_GC_M_MASK) != 0;
}

bool IsWholeWord(const TText& text, TByteRange range) {
    if (range.Start > 0 && IsWordChar(CodePointBefore(text, range.Start)))
        return false;
    long i = range.End;
    return i >= text.Length || !IsWordChar(DecodeAt(text, i, text.Length));
}

// Whether a search over many lines at once finds exactly what a search of each line alone finds,
// as long as its match holds no line break: true when no construct of the pattern can tell the
// two apart (assertions looking past the match, the ends of the subject, atomic groups and
// possessive repeats that can swallow a line break and then fail without backtracking, control
// verbs, conditions, callouts). Errs on the side of false: a false only costs speed.
bool ManyLinesAtOnceIsExact(std::string_view pattern) {
    static constexpr std::string_view kTells[] = {
        "(?=", "(?!", "(?<=", "(?<!", "(?*", "(?<*", "(?>", "(*", "(?(", "(?C",
        "\\z", "\\Z", "\\G", "\\K", "++", "*+", "?+", "}+"};
    std::string squeezed; // extended mode allows blanks between a repeat and its "+"
    for (const char c : pattern)
        if (c != ' ' && c != '\t' && c != '\n')
            squeezed += c;
    for (const std::string_view tell : kTells)
        if (squeezed.find(tell) != std::string::npos)
            return false;
    return true;
}

// PCRE2 over the 8-bit buffer: an expression (Perl dialect, Unicode properties), or a fixed text
// in literal mode. Without case, PCRE2 compares by Unicode simple case folding. Its JIT scans for
// a match's leading characters with vector instructions.
//
// An expression matches line by line. Calling the engine once per line would cost a call for
// each of a million lines, so while it can, the search runs over the whole range at once and
// takes its match when that holds no line break: for a pattern without the constructs above
// every line-by-line match is also found that way, at the same place. Once a match spans lines
// the pattern is one that can, and the rest of this search goes line by line.
class TPcreMatcher : public TMatcher {
public:
    TPcreMatcher(const std::string& pattern, bool matchCase, std::string replacement, bool literal)
        : AReplacement(std::move(replacement)),
          ASubstitutes(!literal && AReplacement.find('$') != std::string::npos),
          ALineByLine(!literal), AManyLinesAtOnce(literal || ManyLinesAtOnceIsExact(pattern)) {
        int error = 0;
        PCRE2_SIZE offset = 0;
        const uint32_t options = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF |
                                 (matchCase ? 0 : PCRE2_CASELESS) |
                                 (literal ? PCRE2_LITERAL : PCRE2_UCP | PCRE2_MULTILINE);
        ACode = pcre2_compile_8(reinterpret_cast<PCRE2_SPTR8>(pattern.data()), pattern.size(),
                                options, &error, &offset, nullptr);
        if (!ACode)
            throw ESearchError("invalid regular expression: " + Message(error));
        pcre2_jit_compile_8(ACode, PCRE2_JIT_COMPLETE); // the interpreter runs when JIT cannot
        AData = pcre2_match_data_create_from_pattern_8(ACode, nullptr);
        uint32_t lookBehind = 0;
        pcre2_pattern_info_8(ACode, PCRE2_INFO_MAXLOOKBEHIND, &lookBehind);
        ALookBehindBytes = long(lookBehind) * 4; // characters of up to four bytes
    }
    ~TPcreMatcher() override {
        pcre2_match_data_free_8(AData);
        pcre2_code_free_8(ACode);
    }
    TPcreMatcher(const TPcreMatcher&) = delete;
    TPcreMatcher& operator=(const TPcreMatcher&) = delete;

    std::optional<TByteRange> Forward(const TText& text, long from, long to,
                                      bool notEmptyAtFrom) const override {
        if (AManyLinesAtOnce && !ASpansLines) {
            const std::optional<TByteRange> match = Match(text, 0, from, to, notEmptyAtFrom);
            if (!ALineByLine || !match ||
                !std::memchr(text.Data + match->Start, '\n', size_t(match->End - match->Start)))
                return match;
            ASpansLines = true;
            // No line holds a match before this one's start.
            notEmptyAtFrom = notEmptyAtFrom && match->Start == from;
            from = match->Start;
        }
        for (;;) {
            const long end = std::min(text.LineEnd(from), to);
            if (const std::optional<TByteRange> match =
                    Match(text, LineStart(text, from), from, end, notEmptyAtFrom))
                return match;
            if (end >= to)
                return std::nullopt;
            from = end + 1;
            notEmptyAtFrom = false;
        }
    }

    // Searches ever larger blocks of whole lines before the bound, forwards in each.
    std::optional<TByteRange> Backward(const TText& text, long from, long before,
                                       long to) const override {
        for (long size = 4096;; size *= 4) {
            long block = std::max(from, before - size);
            if (block > from) {
                const void* lineEnd =
                    memrchr(text.Data + from, '\n', size_t(block - from)); // line start of block
                block = lineEnd ? static_cast<const char*>(lineEnd) - text.Data + 1 : from;
            }
            std::optional<TByteRange> last;
            bool notEmpty = false;
            for (long at = block; at <= before;) {
                const std::optional<TByteRange> match = Forward(text, at, to, notEmpty);
                if (!match || match->Start >= before)
                    break;
                last = match;
                notEmpty = match->Start == match->End;
                at = match->End;
            }
            if (last || block == from)
                return last;
        }
    }

    std::string Replacement(const TText& text, TByteRange match, long to) const override {
        if (!ASubstitutes)
            return AReplacement;
        // The match is found again at its place, in its line, so $1 and the like refer to it.
        const long start = ALineByLine ? LineStart(text, match.Start) : 0;
        const long end = ALineByLine ? std::min(text.LineEnd(match.Start), to) : to;
        const uint32_t options = BoundOptions(text, end) | PCRE2_ANCHORED |
                                 (match.Start != match.End ? PCRE2_NOTEMPTY_ATSTART : 0) |
                                 PCRE2_SUBSTITUTE_REPLACEMENT_ONLY |
                                 PCRE2_SUBSTITUTE_OVERFLOW_LENGTH;
        std::string out(AReplacement.size() + 64, '\0');
        for (int attempt = 0; attempt < 2; ++attempt) {
            PCRE2_SIZE size = out.size();
            const int rc = pcre2_substitute_8(
                ACode, reinterpret_cast<PCRE2_SPTR8>(text.Data + start), PCRE2_SIZE(end - start),
                PCRE2_SIZE(match.Start - start), options, AData, nullptr,
                reinterpret_cast<PCRE2_SPTR8>(AReplacement.data()), AReplacement.size(),
                reinterpret_cast<PCRE2_UCHAR8*>(out.data()), &size);
            if (rc == PCRE2_ERROR_NOMEMORY) {
                out.resize(size);
                continue;
            }
            if (rc < 0)
                throw ESearchError("invalid replacement: " + Message(rc));
            out.resize(size);
            return out;
        }
        throw ESearchError("replacement failed");
    }

private:
    // The first match starting in [from, end] within the subject [start, end).
    std::optional<TByteRange> Match(const TText& text, long start, long from, long end,
                                    bool notEmptyAtFrom) const {
        const uint32_t options =
            BoundOptions(text, end) | (notEmptyAtFrom ? PCRE2_NOTEMPTY_ATSTART : 0);
        const int rc = pcre2_match_8(ACode, reinterpret_cast<PCRE2_SPTR8>(text.Data + start),
                                     PCRE2_SIZE(end - start), PCRE2_SIZE(from - start), options,
                                     AData, nullptr);
        if (rc == PCRE2_ERROR_NOMATCH)
            return std::nullopt;
        if (rc < 0)
            throw ESearchError("regular expression failed: " + Message(rc));
        const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer_8(AData);
        // \K in a lookahead can end a match before its start.
        return TByteRange{start + long(ovector[0]),
                          start + std::max(long(ovector[0]), long(ovector[1]))};
    }

    // Where the subject of a match at from begins: its line's start when a look-behind of the
    // pattern could reach that far back, else the text's start (the same to the pattern, and
    // found without scanning back over a long line).
    long LineStart(const TText& text, long from) const {
        const long window = std::min(from, ALookBehindBytes);
        if (window == 0)
            return 0;
        const void* lineBreak = memrchr(text.Data + from - window, '\n', size_t(window));
        return lineBreak ? static_cast<const char*>(lineBreak) - text.Data + 1 : 0;
    }

    // A bound inside a line is no line end for "$".
    static uint32_t BoundOptions(const TText& text, long end) {
        return end < text.Length && text.Data[end] != '\n' ? PCRE2_NOTEOL : 0;
    }

    static std::string Message(int code) {
        PCRE2_UCHAR8 buffer[256];
        pcre2_get_error_message_8(code, buffer, sizeof buffer);
        return reinterpret_cast<const char*>(buffer);
    }

    std::string AReplacement;
    bool ASubstitutes;
    bool ALineByLine;
    bool AManyLinesAtOnce;
    mutable bool ASpansLines = false;
    long ALookBehindBytes = 0;
    pcre2_code_8* ACode = nullptr;
    pcre2_match_data_8* AData = nullptr;
};

} // namespace

long TText::LineEnd(long from) const {
    if (from < ALineFrom || from > ALineEnd) {
        const void* lineBreak = std::memchr(Data + from, '\n', size_t(Length - from));
        ALineFrom = from;
        ALineEnd = lineBreak ? static_cast<const char*>(lineBreak) - Data : Length;
    }
    return ALineEnd;
}

std::unique_ptr<TMatcher> MakeMatcher(TSearchEngine engine, const std::string& find,
                                      const std::string& replace, bool matchCase) {
    return std::make_unique<TPcreMatcher>(find, matchCase, replace,
                                          engine != TSearchEngine::RegExp);
}

std::optional<TByteRange> TWordMatcher::Next(const TText& text, long from, long to,
                                             bool notEmpty) const {
    while (from <= to) {
        const std::optional<TByteRange> match = AMatcher.Forward(text, from, to, notEmpty);
        if (!match || !AWholeWord || IsWholeWord(text, *match))
            return match;
        from = NextCodePoint(text, match->Start);
        notEmpty = false;
    }
    return std::nullopt;
}

std::optional<TByteRange> TWordMatcher::Previous(const TText& text, long from, long before,
                                                 long to) const {
    while (before > from) {
        const std::optional<TByteRange> match = AMatcher.Backward(text, from, before, to);
        if (!match || !AWholeWord || IsWholeWord(text, *match))
            return match;
        before = match->Start;
    }
    return std::nullopt;
}

} // namespace nolk
