// Windows-1251 tables made from the ICU converter the editor decodes with.
#include "core/search/uAnsiPage.h"

#include "core/documents/uCodePageMenu.h"
#include "core/documents/uEncConverter.h"
#include "core/shell/uText.h"

namespace nolk {

namespace {

// The code point starting at text[i], its length in units going to used: a high surrogate followed
// by a low one gives the pair's code point (D83D DE00 gives 1F600); any other unit, a lone
// surrogate included, is returned as it is, with used 1.
char32_t CodePointAt(std::u16string_view text, size_t i, size_t& used) {
    const char16_t c = text[i];
    used = 1;
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
        used = 2;
        return 0x10000 + ((char32_t(c) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
    }
    return c;
}

// The inverse of CodePointAt: one unit below 10000 hex, otherwise a high and a low surrogate from
// the upper and lower ten bits of c minus 10000 hex.
void AppendCodePoint(char32_t c, std::u16string& out) {
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
        return;
    }
    out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
    out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
}

} // namespace

const TAnsiPage& TAnsiPage::Instance() {
    // A local static, so the tables are built once, on first use.
    static const TAnsiPage page;
    return page;
}

TAnsiPage::TAnsiPage() {
    for (int byte = 0; byte < 256; ++byte) {
        const char one = static_cast<char>(byte);
        std::string utf8;
        // Each byte is decoded alone; a byte that yields no text becomes '?'.
        DecodeToUtf8({&one, 1}, cpDefault, [&](std::string_view piece) { utf8 += piece; });
        const std::u16string text = Utf8ToUtf16(utf8);
        size_t used = 0;
        fChars[byte] = text.empty() ? u'?' : CodePointAt(text, 0, used);
        fUnits[byte] = static_cast<uint8_t>(fChars[byte] < 0x10000 ? 1 : 2);
        // emplace keeps the first byte that gives a character, so when two bytes decode alike,
        // encoding writes the lower one.
        fBytes.emplace(fChars[byte], static_cast<uint8_t>(byte));
        const bool ascii = fChars[byte] < 0x80;
        // Cleared by any byte below 80 hex that does not decode to itself, or any higher byte that
        // decodes into ASCII.
        if (ascii != (byte < 0x80) || (ascii && fChars[byte] != char32_t(byte)))
            fAsciiTransparent = false;
    }
}

void TAnsiPage::Decode(std::string_view bytes, std::u16string& out) const {
    out.reserve(out.size() + bytes.size());
    for (const char b : bytes) {
        const char32_t c = fChars[static_cast<unsigned char>(b)];
        if (c < 0x10000)
            out += static_cast<char16_t>(c);
        else
            AppendCodePoint(c, out);
    }
}

int TAnsiPage::ByteOf(std::u16string_view text, size_t i, size_t& used) const {
    const char32_t c = CodePointAt(text, i, used);
    // The shortcut gives the same byte the map would.
    if (c < 0x80 && fAsciiTransparent)
        return static_cast<int>(c);
    const auto found = fBytes.find(c);
    return found == fBytes.end() ? -1 : found->second;
}

char32_t TAnsiPage::AppendExact(std::u16string_view text, std::string& out) const {
    out.reserve(out.size() + text.size());
    for (size_t i = 0, used = 0; i < text.size(); i += used) {
        const int byte = ByteOf(text, i, used);
        if (byte < 0)
            return CodePointAt(text, i, used);
        out += static_cast<char>(byte);
    }
    return 0;
}

bool TAnsiPage::EncodeExact(std::u16string_view text, std::string& out) const {
    // Cleared first, so after a false result out holds only the bytes before the lacking
    // character.
    out.clear();
    return AppendExact(text, out) == 0;
}

} // namespace nolk
