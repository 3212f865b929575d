// UTF-8 well-formedness checks; the whole-text check runs over ASCII eight bytes at a time.
#include "core/documents/uEncUtf8.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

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

inline bool IsAsciiWord(const unsigned char* p) {
    uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return (word & 0x8080808080808080ULL) == 0;
}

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

bool IsValidUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    const std::array<uint64_t, 256>& rows = Utf8Rows();
    uint64_t state = kAccept;
    while (p < end) {
        if (state == kAccept && end - p >= 8 && IsAsciiWord(p)) {
            p += 8;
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
