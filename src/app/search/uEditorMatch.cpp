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

namespace nolk {

namespace {

constexpr char32_t kInvalid = 0xFFFFFFFF;

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The code point starting at i; an ill-formed byte decodes alone as kInvalid.
char32_t DecodeAt(const TText& text, long& i, long end) {
    const unsigned char lead = text.At(i++);
    if (lead < 0x80)
        return lead;
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : -1;
    if (extra < 0 || lead > 0xF4 || i + extra > end)
        return kInvalid;
    char32_t c = lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        if (!IsContinuation(text.At(i + k)))
            return kInvalid;
        c = (c << 6) | (text.At(i + k) & 0x3F);
    }
    i += extra;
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

// PCRE2 over the 8-bit buffer: an expression (Perl dialect, Unicode properties, "^" and "$" at
// every line), or a fixed text in literal mode. Without case, PCRE2 compares by Unicode simple
// case folding. Its JIT scans for a match's leading characters with vector instructions.
class TPcreMatcher : public TMatcher {
public:
    TPcreMatcher(const std::string& pattern, bool matchCase, std::string replacement, bool literal)
        : AReplacement(std::move(replacement)),
          ASubstitutes(!literal && AReplacement.find('$') != std::string::npos) {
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
    }
    ~TPcreMatcher() override {
        pcre2_match_data_free_8(AData);
        pcre2_code_free_8(ACode);
    }
    TPcreMatcher(const TPcreMatcher&) = delete;
    TPcreMatcher& operator=(const TPcreMatcher&) = delete;

    std::optional<TByteRange> Forward(const TText& text, long from, long to,
                                      bool notEmptyAtFrom) const override {
        const uint32_t options =
            BoundOptions(text, to) | (notEmptyAtFrom ? PCRE2_NOTEMPTY_ATSTART : 0);
        const int rc = pcre2_match_8(ACode, reinterpret_cast<PCRE2_SPTR8>(text.Data),
                                     PCRE2_SIZE(to), PCRE2_SIZE(from), options, AData, nullptr);
        if (rc == PCRE2_ERROR_NOMATCH)
            return std::nullopt;
        if (rc < 0)
            throw ESearchError("regular expression failed: " + Message(rc));
        const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer_8(AData);
        // \K in a lookahead can end a match before its start.
        return TByteRange{long(ovector[0]), std::max(long(ovector[0]), long(ovector[1]))};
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
        // The match is found again at its place, so $1 and the like refer to it.
        const uint32_t options = BoundOptions(text, to) | PCRE2_ANCHORED |
                                 (match.Start != match.End ? PCRE2_NOTEMPTY_ATSTART : 0) |
                                 PCRE2_SUBSTITUTE_REPLACEMENT_ONLY |
                                 PCRE2_SUBSTITUTE_OVERFLOW_LENGTH;
        std::string out(AReplacement.size() + 64, '\0');
        for (int attempt = 0; attempt < 2; ++attempt) {
            PCRE2_SIZE size = out.size();
            const int rc = pcre2_substitute_8(
                ACode, reinterpret_cast<PCRE2_SPTR8>(text.Data), PCRE2_SIZE(to),
                PCRE2_SIZE(match.Start), options, AData, nullptr,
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
    // A bound inside a line is no line end for "$".
    static uint32_t BoundOptions(const TText& text, long to) {
        return to < text.Length && text.Data[to] != '\n' ? PCRE2_NOTEOL : 0;
    }

    static std::string Message(int code) {
        PCRE2_UCHAR8 buffer[256];
        pcre2_get_error_message_8(code, buffer, sizeof buffer);
        return reinterpret_cast<const char*>(buffer);
    }

    std::string AReplacement;
    bool ASubstitutes;
    pcre2_code_8* ACode = nullptr;
    pcre2_match_data_8* AData = nullptr;
};

} // namespace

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
