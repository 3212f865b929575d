// The 8-bit page of files without a mark that are not UTF-8 (Windows-1251), by table.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace nolk {

// Every byte decodes to one character and encodes back to itself, so reading and rewriting a
// file changes no byte that was not replaced. Built once from the page's converter.
class TAnsiPage {
public:
    static const TAnsiPage& Instance();

    // Appends the text of bytes.
    void Decode(std::string_view bytes, std::u16string& out) const;
    // UTF-16 units the byte decodes to (2 for the bytes the page leaves undefined).
    int Units(unsigned char byte) const { return fUnits[byte]; }
    // Appends the bytes of text up to the first character the page lacks, which is returned;
    // 0 when every character is in the page (NUL is, as byte 0).
    char32_t AppendExact(std::u16string_view text, std::string& out) const;
    // The bytes of text, or false when a character of it is not in the page.
    bool EncodeExact(std::u16string_view text, std::string& out) const;
    // True when bytes below 80 are ASCII and no other byte decodes to ASCII, so that the engine's
    // ASCII rules hold on the bytes themselves.
    bool AsciiTransparent() const { return fAsciiTransparent; }

private:
    TAnsiPage();
    // The byte of the character starting at text[i] (its length in units to used), or -1.
    int ByteOf(std::u16string_view text, size_t i, size_t& used) const;

    std::array<char32_t, 256> fChars{};
    std::array<uint8_t, 256> fUnits{};
    std::unordered_map<char32_t, uint8_t> fBytes;
    bool fAsciiTransparent = true;
};

} // namespace nolk
