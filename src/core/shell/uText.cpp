// UTF-8 <-> UTF-16 conversion written out by hand: the hot path of every file read.
#include "core/shell/uText.h"

namespace nolk {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

void AppendUtf16(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out.push_back(static_cast<char16_t>(c));
        return;
    }
    c -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
}

// Range allowed for the second byte of a sequence led by `lead` (excludes overlongs,
// surrogates and values above U+10FFFF, as the Unicode well-formedness table does).
bool SecondByteFits(uint8_t lead, uint8_t b) {
    switch (lead) {
    case 0xE0:
        return b >= 0xA0 && b <= 0xBF;
    case 0xED:
        return b >= 0x80 && b <= 0x9F;
    case 0xF0:
        return b >= 0x90 && b <= 0xBF;
    case 0xF4:
        return b >= 0x80 && b <= 0x8F;
    default:
        return b >= 0x80 && b <= 0xBF;
    }
}

int SequenceLength(uint8_t lead) {
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

// Decodes one sequence at s[i]; advances i past it, or past its maximal ill-formed subpart.
char32_t DecodeOne(std::string_view s, size_t& i) {
    const auto lead = static_cast<uint8_t>(s[i++]);
    if (lead < 0x80)
        return lead;
    const int length = SequenceLength(lead);
    if (length == 0)
        return kReplacement;
    char32_t c = lead & (0x3F >> (length - 1));
    for (int k = 1; k < length; ++k) {
        if (i >= s.size())
            return kReplacement;
        const auto b = static_cast<uint8_t>(s[i]);
        const bool fits = k == 1 ? SecondByteFits(lead, b) : (b & 0xC0) == 0x80;
        if (!fits)
            return kReplacement;
        c = (c << 6) | (b & 0x3F);
        ++i;
    }
    return c;
}

} // namespace

std::u16string Utf8ToUtf16(std::string_view s) {
    std::u16string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const auto byte = static_cast<uint8_t>(s[i]);
        if (byte < 0x80) {
            out.push_back(byte);
            ++i;
            continue;
        }
        AppendUtf16(out, DecodeOne(s, i));
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view s) {
    // Sized exactly first: Cyrillic text would otherwise grow the buffer several times.
    size_t size = 0;
    for (const char16_t unit : s)
        size += unit < 0x80 ? 1 : unit < 0x800 ? 2 : 3; // a pair counts 3 + 3 >= its 4 bytes
    std::string out(size, '\0');
    char* p = out.data();
    for (size_t i = 0; i < s.size(); ++i) {
        char32_t c = s[i];
        if (c < 0x80) {
            *p++ = char(c);
            continue;
        }
        if (c < 0x800) {
            *p++ = char(0xC0 | (c >> 6));
            *p++ = char(0x80 | (c & 0x3F));
            continue;
        }
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 &&
            s[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
            *p++ = char(0xF0 | (c >> 18));
            *p++ = char(0x80 | ((c >> 12) & 0x3F));
        } else {
            if (c >= 0xD800 && c <= 0xDFFF)
                c = kReplacement;
            *p++ = char(0xE0 | (c >> 12));
        }
        *p++ = char(0x80 | ((c >> 6) & 0x3F));
        *p++ = char(0x80 | (c & 0x3F));
    }
    out.resize(size_t(p - out.data()));
    return out;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

std::u16string DecimalText(uint64_t value) {
    std::u16string out;
    do {
        out.insert(out.begin(), static_cast<char16_t>(u'0' + value % 10));
        value /= 10;
    } while (value != 0);
    return out;
}

} // namespace nolk
