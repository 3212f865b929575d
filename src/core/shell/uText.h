// UTF-8 <-> UTF-16 conversion for the core's string boundary (files, command line, logs).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace nolk {

// Invalid or truncated sequences become U+FFFD, one per maximal ill-formed subpart.
std::u16string Utf8ToUtf16(std::string_view s);

// Unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view s);

// Equal when only the case of ASCII letters differs (names, keys, categories).
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

// value in plain decimal digits.
std::u16string DecimalText(uint64_t value);

} // namespace nolk
