// UTF-8 well-formedness checks; the whole-text check runs over ASCII eight bytes at a time.
#include "core/documents/uEncUtf8.h"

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

bool IsValidUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        if (end - p >= 8 && IsAsciiWord(p)) {
            p += 8;
            continue;
        }
        if (*p < 0x80) {
            ++p;
            continue;
        }
        const size_t length = MultiByteLength(p, end);
        if (length == 0)
            return false;
        p += length;
    }
    return true;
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
