// Byte search: two rarely seen bytes of the needle filter 32 or 16 places at a time and the rest
// is compared only where both agree; the same pass looks for NUL. Line numbers and columns are
// found for matches only.
#include "core/search/uByteSearch.h"

#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if NOLK_HAS_AVX2_PATH
#include <immintrin.h>
#endif

#include "core/documents/uEncUtf8.h"
#include "core/search/uAnsiPage.h"
#include "core/search/uSearchChars.h"
#include "core/shell/uText.h"

namespace nolk {

namespace {

// How often a byte turns up in text and code (higher: more often); only the order matters.
constexpr std::array<unsigned char, 256> MakeByteRanks() {
    std::array<unsigned char, 256> rank{};
    for (int b = 0; b < 256; ++b)
        rank[b] = b < 0x20 ? 10 : b < 0x80 ? 60 : 120;
    constexpr std::string_view common = "etaoinsrhldcumfpgwybvkxjqz";
    for (size_t i = 0; i < common.size(); ++i) {
        rank[static_cast<unsigned char>(common[i])] = static_cast<unsigned char>(240 - 5 * i);
        rank[static_cast<unsigned char>(common[i] - 32)] = static_cast<unsigned char>(90 - 2 * i);
    }
    for (unsigned char c : std::string_view("0123456789._,;:()=\"'-/{}<>*#\t\r"))
        rank[c] = 80;
    rank[' '] = 255;
    rank['\n'] = 200;
    // UTF-8 Cyrillic: the leads D0, D1 and the small letters' second bytes.
    rank[0xD0] = rank[0xD1] = 250;
    for (int b = 0x80; b < 0x90; ++b)
        rank[b] = rank[b + 0x30] = 160;
    // The 8-bit page's small letters.
    for (int b = 0xE0; b <= 0xFF; ++b)
        rank[b] = 150;
    return rank;
}

constexpr std::array<unsigned char, 256> kByteRanks = MakeByteRanks();

bool IsLatinSmall(unsigned char c) {
    return c >= 'a' && c <= 'z';
}

// The NUL and high bytes of bytes the block loop did not look at.
void SeeRest(const char* data, size_t size, TByteFinder::TSeen& seen) {
    unsigned char any = 0;
    for (size_t i = 0; i < size; ++i) {
        any |= static_cast<unsigned char>(data[i]);
        seen.Nul = seen.Nul || data[i] == 0;
    }
    seen.HighByte = seen.HighByte || any >= 0x80;
}

#if NOLK_HAS_AVX2_PATH
NOLK_TARGET_AVX2 inline __m256i Load32(const char* at) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
}
#endif

} // namespace

TByteFinder::TByteFinder(std::string needle, bool caseSensitive, bool wholeWords,
                         TVectorPath path)
    : fNeedle(std::move(needle)), fFold(!caseSensitive), fWholeWords(wholeWords), fPath(path) {
    if (fFold) {
        for (char& c : fNeedle)
            c = FoldLatin(c);
    }
    auto rank = [&](size_t i) { return kByteRanks[static_cast<unsigned char>(fNeedle[i])]; };
    for (size_t i = 1; i < fNeedle.size(); ++i)
        if (rank(i) < rank(fRare1))
            fRare1 = i;
    // Neighbours are often common pairs ("ck"): the second byte is apart from the first when
    // the needle allows it.
    const auto apart = [&](size_t i) {
        return fNeedle.size() < 4 ? i != fRare1 : (i > fRare1 ? i - fRare1 : fRare1 - i) > 1;
    };
    fRare2 = fNeedle.size();
    for (size_t i = 0; i < fNeedle.size(); ++i)
        if (apart(i) && (fRare2 == fNeedle.size() || rank(i) < rank(fRare2)))
            fRare2 = i;
    if (fRare2 == fNeedle.size())
        fRare2 = fRare1;
    if (fRare2 < fRare1)
        std::swap(fRare1, fRare2);
}

bool TByteFinder::EqualAt(const char* at) const {
    if (!fFold)
        return std::memcmp(at, fNeedle.data(), fNeedle.size()) == 0;
    for (size_t i = 0; i < fNeedle.size(); ++i)
        if (FoldLatin(at[i]) != fNeedle[i])
            return false;
    return true;
}

bool TByteFinder::IsWord(std::string_view hay, size_t at) const {
    return at < hay.size() && IsSearchWordChar(static_cast<unsigned char>(hay[at]));
}

void TByteFinder::Consider(std::string_view hay, size_t at, size_t& next,
                           std::vector<size_t>& starts) const {
    if (at < next || !EqualAt(hay.data() + at))
        return;
    next = at + Size(); // occurrences never overlap, accepted or not
    if (!fWholeWords || ((at == 0 || !IsWord(hay, at - 1)) && !IsWord(hay, next)))
        starts.push_back(at);
}

void TByteFinder::ConsiderEach(std::string_view hay, size_t p, unsigned candidates, size_t& next,
                               std::vector<size_t>& starts) const {
    for (; candidates != 0; candidates &= candidates - 1)
        Consider(hay, p + static_cast<size_t>(__builtin_ctz(candidates)), next, starts);
}

char TByteFinder::FoldBit(size_t at) const {
    return fFold && IsLatinSmall(static_cast<unsigned char>(fNeedle[at])) ? 0x20 : 0;
}

// The block loops call nothing while no block holds a candidate: vector registers are not
// preserved across a call, and a call in the loop would keep its vectors in memory.

size_t TByteFinder::ScanSse2(std::string_view hay, size_t p, size_t last, size_t& next,
                             std::vector<size_t>& starts, TSeen& seen) const {
#if defined(__SSE2__)
    const char* data = hay.data();
    const size_t rare1 = fRare1, rare2 = fRare2;
    const char c1 = fNeedle[rare1], c2 = fNeedle[rare2], fold1 = FoldBit(rare1),
               fold2 = FoldBit(rare2);
    const auto load = [](const char* at) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    };
    for (;;) {
        const __m128i n1 = _mm_set1_epi8(c1), f1 = _mm_set1_epi8(fold1);
        const __m128i n2 = _mm_set1_epi8(c2), f2 = _mm_set1_epi8(fold2);
        __m128i low = _mm_set1_epi8(-1), high = _mm_setzero_si128();
        unsigned candidates = 0;
        for (; p + 15 <= last; p += 16) {
            const __m128i b0 = load(data + p);
            low = _mm_min_epu8(low, b0);
            high = _mm_or_si128(high, b0);
            const __m128i e1 = _mm_cmpeq_epi8(_mm_or_si128(load(data + p + rare1), f1), n1);
            const __m128i e2 = _mm_cmpeq_epi8(_mm_or_si128(load(data + p + rare2), f2), n2);
            candidates = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(e1, e2)));
            if (candidates != 0)
                break;
        }
        seen.Nul = seen.Nul || _mm_movemask_epi8(_mm_cmpeq_epi8(low, _mm_setzero_si128())) != 0;
        seen.HighByte = seen.HighByte || _mm_movemask_epi8(high) != 0;
        if (candidates == 0)
            return p;
        ConsiderEach(hay, p, candidates, next, starts);
        p += 16;
    }
#else
    (void)hay, (void)last, (void)next, (void)starts, (void)seen;
    return p;
#endif
}

#if NOLK_HAS_AVX2_PATH
NOLK_TARGET_AVX2 size_t TByteFinder::ScanAvx2(std::string_view hay, size_t p, size_t last,
                                              size_t& next, std::vector<size_t>& starts,
                                              TSeen& seen) const {
    const char* data = hay.data();
    const size_t rare1 = fRare1, rare2 = fRare2;
    const char c1 = fNeedle[rare1], c2 = fNeedle[rare2], fold1 = FoldBit(rare1),
               fold2 = FoldBit(rare2);
    for (;;) {
        const __m256i n1 = _mm256_set1_epi8(c1), f1 = _mm256_set1_epi8(fold1);
        const __m256i n2 = _mm256_set1_epi8(c2), f2 = _mm256_set1_epi8(fold2);
        __m256i low = _mm256_set1_epi8(-1), high = _mm256_setzero_si256();
        unsigned candidates = 0;
        for (; p + 31 <= last; p += 32) {
            const __m256i b0 = Load32(data + p);
            low = _mm256_min_epu8(low, b0);
            high = _mm256_or_si256(high, b0);
            const __m256i e1 = _mm256_cmpeq_epi8(_mm256_or_si256(Load32(data + p + rare1), f1), n1);
            const __m256i e2 = _mm256_cmpeq_epi8(_mm256_or_si256(Load32(data + p + rare2), f2), n2);
            candidates = static_cast<unsigned>(_mm256_movemask_epi8(_mm256_and_si256(e1, e2)));
            if (candidates != 0)
                break;
        }
        const __m256i zero = _mm256_setzero_si256();
        seen.Nul = seen.Nul || _mm256_movemask_epi8(_mm256_cmpeq_epi8(low, zero)) != 0;
        seen.HighByte = seen.HighByte || _mm256_movemask_epi8(high) != 0;
        if (candidates == 0)
            return p;
        ConsiderEach(hay, p, candidates, next, starts);
        p += 32;
    }
}
#else
size_t TByteFinder::ScanAvx2(std::string_view, size_t p, size_t, size_t&, std::vector<size_t>&,
                             TSeen&) const {
    return p;
}
#endif

TByteFinder::TSeen TByteFinder::FindAll(std::string_view hay, std::vector<size_t>& starts) const {
    TSeen seen;
    if (hay.size() < Size()) {
        SeeRest(hay.data(), hay.size(), seen);
        return seen;
    }
    const size_t last = hay.size() - Size(); // the last place an occurrence can start
    size_t p = 0, next = 0;
    if (fPath == TVectorPath::Avx2)
        p = ScanAvx2(hay, p, last, next, starts, seen);
    if (fPath != TVectorPath::Plain)
        p = ScanSse2(hay, p, last, next, starts, seen);
    SeeRest(hay.data() + p, hay.size() - p, seen);
    for (; p <= last; ++p)
        Consider(hay, p, next, starts);
    return seen;
}

bool TLazyUtf8::Get() {
    if (fState < 0)
        fState = IsValidUtf8(fText) ? 1 : 0;
    return fState == 1;
}

namespace {

bool IsBreak(char c) {
    return c == '\n' || c == '\r';
}

#if NOLK_HAS_AVX2_PATH
// CountBreaks 32 bytes at a time from i while a byte after the block is before to.
NOLK_TARGET_AVX2 size_t CountBreaksAvx2(std::string_view text, size_t& i, size_t to) {
    const __m256i lf = _mm256_set1_epi8('\n'), cr = _mm256_set1_epi8('\r');
    const __m256i zero = _mm256_setzero_si256();
    size_t count = 0;
    while (i + 32 < to) {
        // Per-byte counters, summed before any of them can pass 255.
        __m256i counters = zero;
        for (int round = 0; round < 255 && i + 32 < to; ++round, i += 32) {
            const char* at = text.data() + i;
            const __m256i b = Load32(at);
            // A CR followed by a LF is counted at the LF.
            const __m256i lone =
                _mm256_andnot_si256(_mm256_cmpeq_epi8(Load32(at + 1), lf), _mm256_cmpeq_epi8(b, cr));
            counters = _mm256_sub_epi8(counters, _mm256_or_si256(_mm256_cmpeq_epi8(b, lf), lone));
        }
        const __m256i sums = _mm256_sad_epu8(counters, zero);
        count += static_cast<size_t>(_mm256_extract_epi64(sums, 0) + _mm256_extract_epi64(sums, 1) +
                                     _mm256_extract_epi64(sums, 2) + _mm256_extract_epi64(sums, 3));
    }
    return count;
}
#endif

#if defined(__SSE2__)
// CountBreaks 16 bytes at a time from i while a byte after the block is before to.
size_t CountBreaksSse2(std::string_view text, size_t& i, size_t to) {
    const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r'), zero = _mm_setzero_si128();
    size_t count = 0;
    while (i + 16 < to) {
        // Per-byte counters, summed before any of them can pass 255.
        __m128i counters = zero;
        for (int round = 0; round < 255 && i + 16 < to; ++round, i += 16) {
            const char* at = text.data() + i;
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
            const __m128i after = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 1));
            // A CR followed by a LF is counted at the LF.
            const __m128i lone = _mm_andnot_si128(_mm_cmpeq_epi8(after, lf), _mm_cmpeq_epi8(b, cr));
            counters = _mm_sub_epi8(counters, _mm_or_si128(_mm_cmpeq_epi8(b, lf), lone));
        }
        const __m128i sums = _mm_sad_epu8(counters, zero);
        count += static_cast<size_t>(_mm_cvtsi128_si32(sums) +
                                     _mm_cvtsi128_si32(_mm_unpackhi_epi64(sums, sums)));
    }
    return count;
}
#endif

// Line breaks in text[from, to): LF, CR LF and a lone CR count once each. A CR just before to
// is followed by text[to], which is never a LF where an occurrence starts.
size_t CountBreaks(std::string_view text, size_t from, size_t to, TVectorPath path) {
    size_t count = 0, i = from;
#if NOLK_HAS_AVX2_PATH
    if (path == TVectorPath::Avx2)
        count += CountBreaksAvx2(text, i, to);
#endif
#if defined(__SSE2__)
    if (path != TVectorPath::Plain)
        count += CountBreaksSse2(text, i, to);
#endif
    for (; i < to; ++i)
        if (text[i] == '\n' || (text[i] == '\r' && text[i + 1] != '\n'))
            ++count;
    return count;
}

bool IsAscii(std::string_view bytes) {
    for (const char b : bytes)
        if (static_cast<unsigned char>(b) >= 0x80)
            return false;
    return true;
}

// UTF-16 units of decoded bytes (well-formed UTF-8 or the 8-bit page).
size_t UnitsOf(std::string_view bytes, bool utf8) {
    size_t units = 0;
    for (const char b : bytes) {
        const auto c = static_cast<unsigned char>(b);
        if (c < 0x80)
            ++units;
        else if (utf8)
            units += (c & 0xC0) == 0x80 ? 0 : c >= 0xF0 ? 2 : 1;
        else
            units += static_cast<size_t>(TAnsiPage::Instance().Units(c));
    }
    return units;
}

std::u16string DecodeLine(std::string_view bytes, bool utf8) {
    if (utf8)
        return Utf8ToUtf16(bytes);
    std::u16string line;
    TAnsiPage::Instance().Decode(bytes, line);
    return line;
}

} // namespace

void ReportByteMatches(std::string_view text, const std::vector<size_t>& starts, TLazyUtf8& utf8,
                       const TMatchReport& report, TVectorPath path) {
    int lineNo = 1;
    size_t scanned = 0, lineStart = 0, lineEnd = 0;
    bool lineUtf8 = false;
    size_t counted = 0, units = 0; // UTF-16 units of the line's bytes before counted
    std::u16string line;
    for (const size_t at : starts) {
        if (at >= lineEnd) {
            lineNo += static_cast<int>(CountBreaks(text, scanned, at, path));
            lineStart = at;
            while (lineStart > 0 && !IsBreak(text[lineStart - 1]))
                --lineStart;
            lineEnd = at;
            while (lineEnd < text.size() && !IsBreak(text[lineEnd]))
                ++lineEnd;
            const std::string_view bytes = text.substr(lineStart, lineEnd - lineStart);
            lineUtf8 = IsAscii(bytes) || utf8.Get();
            line = DecodeLine(bytes, lineUtf8);
            scanned = counted = lineStart;
            units = 0;
        }
        units += UnitsOf(text.substr(counted, at - counted), lineUtf8);
        counted = at;
        report(lineNo, static_cast<int>(units + 1), line);
    }
}

} // namespace nolk
