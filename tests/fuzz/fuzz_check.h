// What the fuzz targets share: a check that stops the run with its reason, and text helpers.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <unicode/utf16.h>
#include <unicode/utf8.h>

// A broken promise is a finding: print what broke and abort, so libFuzzer keeps the input.
#define FUZZ_CHECK(condition, what)                                                                \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "FUZZ_CHECK failed at %s:%d: %s (%s)\n", __FILE__, __LINE__,      \
                         what, #condition);                                                        \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)

namespace fuzz {

// True when every surrogate of text is paired.
inline bool IsValidUtf16(std::u16string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (U16_IS_LEAD(text[i]) && i + 1 < text.size() && U16_IS_TRAIL(text[i + 1]))
            ++i;
        else if (U16_IS_SURROGATE(text[i]))
            return false;
    }
    return true;
}

// Code units taken two bytes at a time (little-endian): lone surrogates and all.
inline std::u16string RawUtf16(std::string_view bytes) {
    std::u16string text(bytes.size() / 2, u'\0');
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                        static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
    return text;
}

// UTF-8 bytes read leniently: each malformed sequence becomes U+FFFD.
inline std::u16string LenientUtf16(std::string_view bytes) {
    std::u16string text;
    text.reserve(bytes.size());
    const auto* s = reinterpret_cast<const uint8_t*>(bytes.data());
    const int32_t length = static_cast<int32_t>(bytes.size());
    for (int32_t i = 0; i < length;) {
        UChar32 c;
        U8_NEXT(s, i, length, c);
        if (c < 0)
            c = 0xFFFD;
        if (U_IS_BMP(c)) {
            text += static_cast<char16_t>(c);
        } else {
            text += static_cast<char16_t>(U16_LEAD(c));
            text += static_cast<char16_t>(U16_TRAIL(c));
        }
    }
    return text;
}

// Well-formed UTF-16 as UTF-8.
inline std::string ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size() * 3);
    for (size_t i = 0; i < text.size();) {
        UChar32 c;
        U16_NEXT(text.data(), i, text.size(), c);
        uint8_t buffer[4];
        int32_t length = 0;
        UBool error = false;
        U8_APPEND(buffer, length, 4, c, error);
        out.append(reinterpret_cast<const char*>(buffer), static_cast<size_t>(length));
    }
    return out;
}

inline std::u16string ToUtf16(std::string_view utf8) {
    return LenientUtf16(utf8);
}

// UTF-8 bytes made well-formed: each malformed sequence becomes U+FFFD.
inline std::string ValidUtf8(std::string_view bytes) {
    return ToUtf8(LenientUtf16(bytes));
}

} // namespace fuzz
