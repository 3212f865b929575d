// UTF-8 well-formedness checks. The whole-text check is, with AVX2, a table lookup on 32 bytes at
// a time that finds every ill-formed pair of neighbouring bytes; otherwise an automaton that
// passes over ASCII 16 (SSE2) or 8 bytes at a time.
#include "core/documents/uEncUtf8.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if NOLK_HAS_AVX2_PATH
#include <immintrin.h>
#endif

namespace nolk {
namespace {

inline bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Length of the sequence at p..end (p < end, *p >= 0x80) or 0; the second byte's range depends
// on the lead so that overlong forms, surrogates and values above U+10FFFF are refused.
inline size_t MultiByteLength(const unsigned char* p, const unsigned char* end) {
    const unsigned char lead = p[0];
    const size_t left = static_cast<size_t>(end - p);
    if (lead < 0xC2)
        return 0;
    if (lead < 0xE0)
        return left >= 2 && IsContinuation(p[1]) ? 2 : 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead == 0xE0)
        low = 0xA0;
    else if (lead == 0xED)
        high = 0x9F;
    else if (lead == 0xF0)
        low = 0x90;
    else if (lead == 0xF4)
        high = 0x8F;
    else if (lead > 0xF4)
        return 0;
    const size_t length = lead < 0xF0 ? 3 : 4;
    if (left < length || p[1] < low || p[1] > high)
        return 0;
    for (size_t i = 2; i < length; ++i)
        if (!IsContinuation(p[i]))
            return 0;
    return length;
}

// A shift-based automaton over bytes: each state is a bit offset, and rows[byte] holds at every
// state's offset the offset of the state that byte leads to. One table step per byte, no branch.
enum : uint64_t {
    kAccept = 0,
    kError = 6,
    kTail1 = 12, // one continuation byte still due
    kTail2 = 18,
    kTail3 = 24,
    kAfterE0 = 30, // A0..BF, then one more: no overlong form
    kAfterED = 36, // 80..9F, then one more: no surrogate
    kAfterF0 = 42, // 90..BF, then two more: no overlong form
    kAfterF4 = 48, // 80..8F, then two more: nothing above U+10FFFF
};

uint64_t NextState(uint64_t state, unsigned char byte) {
    const bool continuation = IsContinuation(byte);
    switch (state) {
    case kAccept:
        if (byte < 0x80)
            return kAccept;
        if (byte >= 0xC2 && byte <= 0xDF)
            return kTail1;
        if (byte == 0xE0)
            return kAfterE0;
        if (byte == 0xED)
            return kAfterED;
        if (byte >= 0xE1 && byte <= 0xEF)
            return kTail2;
        if (byte == 0xF0)
            return kAfterF0;
        if (byte == 0xF4)
            return kAfterF4;
        return byte >= 0xF1 && byte <= 0xF3 ? kTail3 : kError;
    case kTail1:
        return continuation ? kAccept : kError;
    case kTail2:
        return continuation ? kTail1 : kError;
    case kTail3:
        return continuation ? kTail2 : kError;
    case kAfterE0:
        return byte >= 0xA0 && byte <= 0xBF ? kTail1 : kError;
    case kAfterED:
        return byte >= 0x80 && byte <= 0x9F ? kTail1 : kError;
    case kAfterF0:
        return byte >= 0x90 && byte <= 0xBF ? kTail2 : kError;
    case kAfterF4:
        return byte >= 0x80 && byte <= 0x8F ? kTail2 : kError;
    }
    return kError;
}

const std::array<uint64_t, 256>& Utf8Rows() {
    static const std::array<uint64_t, 256> rows = [] {
        std::array<uint64_t, 256> table{};
        for (int byte = 0; byte < 256; ++byte)
            for (uint64_t state = kAccept; state <= kAfterF4; state += 6)
                table[byte] |= NextState(state, static_cast<unsigned char>(byte)) << state;
        return table;
    }();
    return rows;
}

// The length of the run of whole ASCII blocks at p (the blocks the path's loop takes).
inline size_t AsciiBlocks(const unsigned char* p, const unsigned char* end, TVectorPath path) {
    const unsigned char* at = p;
#if defined(__SSE2__)
    if (path != TVectorPath::Plain) {
        for (; end - at >= 16; at += 16)
            if (_mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at))) != 0)
                break;
        return static_cast<size_t>(at - p);
    }
#endif
    (void)path;
    for (; end - at >= 8; at += 8) {
        uint64_t word;
        std::memcpy(&word, at, sizeof word);
        if ((word & 0x8080808080808080ULL) != 0)
            break;
    }
    return static_cast<size_t>(at - p);
}

bool IsValidByAutomaton(const unsigned char* p, const unsigned char* end, TVectorPath path) {
    const std::array<uint64_t, 256>& rows = Utf8Rows();
    uint64_t state = kAccept;
    while (p < end) {
        if (state == kAccept) {
            const size_t ascii = AsciiBlocks(p, end, path);
            p += ascii;
            if (ascii != 0)
                continue;
        }
        // Letters of most scripts come in runs: step through a stretch without the ASCII test.
        const auto* stop = end - p > 64 ? p + 64 : end;
        for (; p < stop; ++p)
            state = (rows[*p] >> state) & 63;
        if (state == kError)
            return false;
    }
    return state == kAccept;
}

#if NOLK_HAS_AVX2_PATH
// What a byte and the one before it can get wrong; a pair is ill-formed when the classes of the
// earlier byte's high nibble, its low nibble and the later byte's high nibble share a bit.
enum : uint8_t {
    kTooShort = 1 << 0,     // a lead or ASCII where a continuation is due
    kTooLong = 1 << 1,      // a continuation after ASCII
    kOverlong3 = 1 << 2,    // E0 80..9F
    kTooLarge = 1 << 3,     // F4 90..BF, F5..FF
    kSurrogate = 1 << 4,    // ED A0..BF
    kOverlong2 = 1 << 5,    // C0, C1
    kTooLarge1000 = 1 << 6, // F5..FF 80..8F
    kOverlong4 = 1 << 6,    // F0 80..8F
    kTwoConts = 1 << 7,     // a continuation after a continuation: right only as a third or fourth
    kCarry = kTooShort | kTooLong | kTwoConts,
};

NOLK_TARGET_AVX2 inline __m256i Table16(uint8_t a0, uint8_t a1, uint8_t a2, uint8_t a3, uint8_t a4,
                                        uint8_t a5, uint8_t a6, uint8_t a7, uint8_t a8, uint8_t a9,
                                        uint8_t a10, uint8_t a11, uint8_t a12, uint8_t a13,
                                        uint8_t a14, uint8_t a15) {
    const __m128i lane = _mm_setr_epi8(
        static_cast<char>(a0), static_cast<char>(a1), static_cast<char>(a2), static_cast<char>(a3),
        static_cast<char>(a4), static_cast<char>(a5), static_cast<char>(a6), static_cast<char>(a7),
        static_cast<char>(a8), static_cast<char>(a9), static_cast<char>(a10),
        static_cast<char>(a11), static_cast<char>(a12), static_cast<char>(a13),
        static_cast<char>(a14), static_cast<char>(a15));
    return _mm256_broadcastsi128_si256(lane);
}

NOLK_TARGET_AVX2 bool IsValidUtf8Avx2(const unsigned char* p, const unsigned char* end) {
    const __m256i firstHigh = Table16(
        kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTwoConts,
        kTwoConts, kTwoConts, kTwoConts, kTooShort | kOverlong2, kTooShort,
        kTooShort | kOverlong3 | kSurrogate, kTooShort | kTooLarge | kTooLarge1000 | kOverlong4);
    constexpr uint8_t kLarge = kCarry | kTooLarge | kTooLarge1000;
    const __m256i firstLow =
        Table16(kCarry | kOverlong3 | kOverlong2 | kOverlong4, kCarry | kOverlong2, kCarry, kCarry,
                kCarry | kTooLarge, kLarge, kLarge, kLarge, kLarge, kLarge, kLarge, kLarge, kLarge,
                kLarge | kSurrogate, kLarge, kLarge);
    constexpr uint8_t kCont = kTooLong | kOverlong2 | kTwoConts;
    const __m256i secondHigh =
        Table16(kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort,
                kTooShort, kCont | kOverlong3 | kTooLarge1000 | kOverlong4,
                kCont | kOverlong3 | kTooLarge, kCont | kSurrogate | kTooLarge,
                kCont | kSurrogate | kTooLarge, kTooShort, kTooShort, kTooShort, kTooShort);
    // A block ends inside a sequence when its last byte leads one, or the one before leads one
    // of three or four bytes, or the one before that leads one of four.
    const __m256i lastWhole =
        _mm256_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                         -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, static_cast<char>(0xEF),
                         static_cast<char>(0xDF), static_cast<char>(0xBF));
    const __m256i nibble = _mm256_set1_epi8(0x0F);
    const __m256i zero = _mm256_setzero_si256();
    __m256i error = zero, before = zero, cut = zero;
    alignas(32) unsigned char last[32];
    while (p < end) {
        __m256i input;
        if (end - p >= 32) {
            input = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
            p += 32;
        } else {
            // The rest padded with NUL, which ends any sequence the rest cuts off as an error.
            std::memset(last, 0, sizeof last);
            std::memcpy(last, p, static_cast<size_t>(end - p));
            input = _mm256_load_si256(reinterpret_cast<const __m256i*>(last));
            p = end;
        }
        if (_mm256_movemask_epi8(input) == 0) {
            error = _mm256_or_si256(error, cut);
            cut = zero;
        } else {
            // The block shifted by one, two and three bytes, the previous block's end coming in.
            const __m256i carried = _mm256_permute2x128_si256(before, input, 0x21);
            const __m256i prev1 = _mm256_alignr_epi8(input, carried, 15);
            const __m256i prev2 = _mm256_alignr_epi8(input, carried, 14);
            const __m256i prev3 = _mm256_alignr_epi8(input, carried, 13);
            const __m256i special = _mm256_and_si256(
                _mm256_and_si256(
                    _mm256_shuffle_epi8(firstHigh,
                                        _mm256_and_si256(_mm256_srli_epi16(prev1, 4), nibble)),
                    _mm256_shuffle_epi8(firstLow, _mm256_and_si256(prev1, nibble))),
                _mm256_shuffle_epi8(secondHigh,
                                    _mm256_and_si256(_mm256_srli_epi16(input, 4), nibble)));
            // Two continuations in a row are right exactly where the second is a third or
            // fourth byte: two bytes after an E0..EF lead, or three after an F0..FF lead.
            const __m256i third = _mm256_subs_epu8(prev2, _mm256_set1_epi8(0xE0 - 0x80));
            const __m256i fourth = _mm256_subs_epu8(prev3, _mm256_set1_epi8(0xF0 - 0x80));
            const __m256i due = _mm256_and_si256(_mm256_or_si256(third, fourth),
                                                 _mm256_set1_epi8(static_cast<char>(0x80)));
            error = _mm256_or_si256(error, _mm256_xor_si256(due, special));
            cut = _mm256_subs_epu8(input, lastWhole);
            if (!_mm256_testz_si256(error, error))
                return false;
        }
        before = input;
    }
    error = _mm256_or_si256(error, cut);
    return _mm256_testz_si256(error, error) != 0;
}
#endif

} // namespace

size_t Utf8SequenceLength(std::string_view text, size_t at) {
    if (at >= text.size())
        return 0;
    const auto* p = reinterpret_cast<const unsigned char*>(text.data()) + at;
    return *p < 0x80 ? 1 : MultiByteLength(p, p + (text.size() - at));
}

char32_t DecodeUtf8(std::string_view text, size_t at, size_t& length) {
    length = Utf8SequenceLength(text, at);
    if (length == 0) {
        length = 1;
        return 0xFFFD;
    }
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[at + i]); };
    switch (length) {
    case 1:
        return byte(0);
    case 2:
        return char32_t(byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
    case 3:
        return char32_t(byte(0) & 0x0F) << 12 | char32_t(byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
    default:
        return char32_t(byte(0) & 0x07) << 18 | char32_t(byte(1) & 0x3F) << 12 |
               char32_t(byte(2) & 0x3F) << 6 | (byte(3) & 0x3F);
    }
}

bool IsValidUtf8(std::string_view text, TVectorPath path) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
#if NOLK_HAS_AVX2_PATH
    if (path == TVectorPath::Avx2)
        return IsValidUtf8Avx2(p, p + text.size());
#endif
    return IsValidByAutomaton(p, p + text.size(), path);
}

size_t Utf8IncompleteTail(std::string_view text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    for (size_t back = 1; back <= 3 && back <= text.size(); ++back) {
        const unsigned char c = bytes[text.size() - back];
        if (c < 0x80)
            return 0;
        if (IsContinuation(c))
            continue;
        const size_t length = c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        return c >= 0xC2 && c <= 0xF4 && length > back ? back : 0;
    }
    return 0;
}

} // namespace nolk
