// ExpandEscapes against a plain reading of its rule, on any code units: the text never grows,
// and a text without lone surrogates gets none.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "core/search/uSearch.h"
#include "fuzz_check.h"

namespace {

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

std::u16string_view Letter(char16_t c) {
    switch (c) {
    case u'n': return u"\r\n";
    case u'r': return u"\r";
    case u't': return u"\t";
    case u'f': return u"\n";
    case u'a': return u"\a";
    case u'b': return u"\b";
    case u'v': return u"\v";
    case u's': return u" ";
    }
    return {};
}

// The characters still to read sit in a queue; a decimal escape puts the character it makes back
// at the front, where it may start the next escape.
std::u16string Reference(std::u16string_view text) {
    std::deque<char16_t> rest(text.begin(), text.end());
    std::u16string out;
    while (!rest.empty()) {
        const char16_t c = rest.front();
        rest.pop_front();
        if (c != u'\\' || rest.empty()) {
            out += c;
            continue;
        }
        if (IsDigit(rest.front())) {
            size_t n = 0;
            unsigned value = 0;
            while (n < 3 && n < rest.size() && IsDigit(rest[n]))
                value = value * 10 + unsigned(rest[n++] - u'0');
            if (value < 256) {
                rest.erase(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(n));
                rest.push_front(char16_t(value));
            } else {
                out.append(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(n));
                rest.erase(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(n));
            }
            continue;
        }
        const std::u16string_view letter = Letter(rest.front());
        if (letter.empty())
            out += rest.front();
        else
            out += letter;
        rest.pop_front();
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    // The first byte chooses code units from the bytes, or UTF-8 read leniently.
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::u16string text = data[0] & 1 ? fuzz::RawUtf16(bytes) : fuzz::LenientUtf16(bytes);
    const std::u16string out = nolk::ExpandEscapes(text);
    FUZZ_CHECK(out == Reference(text), "escapes expanded against their rule");
    FUZZ_CHECK(out.size() <= text.size(), "expanding made the text longer");
    if (fuzz::IsValidUtf16(text))
        FUZZ_CHECK(fuzz::IsValidUtf16(out), "expanding split a surrogate pair");
    return 0;
}
