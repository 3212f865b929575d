// Text of the settings files: decoding their bytes, splitting lines, matching names without case.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nolk {

// The bytes of an INI or list file as UTF-8: UTF-8 with or without its mark, UTF-16 LE or BE with
// a mark, and anything that is not valid UTF-8 as Windows-1251.
std::string DecodeSettingsText(std::string_view bytes);

// Splits at CR LF, LF or a lone CR; a final line break does not start another, empty line.
std::vector<std::string_view> SplitLines(std::string_view text);

// An INI integer: decimal within the 32-bit range, optionally signed, or up to eight hexadecimal
// digits after "0x" taken as the number's bits (0xFFFFFFFF is -1); blanks around are ignored.
std::optional<int32_t> ParseIniInteger(std::string_view text);

// The number of a key named prefix + decimal number ("Name3" → 3, "7" with an empty prefix → 7),
// the prefix matched without regard to case; nullopt for any other name, "Name03" included.
std::optional<int32_t> NumberedKey(std::string_view key, std::string_view prefix);

// Unicode case folding of UTF-8 text, so that Cyrillic names match without regard to case.
std::string FoldCase(std::string_view text);
// The form in which names equal without regard to case are equal: ASCII letters lowered, other
// text folded.
std::string FoldName(std::string_view name);

// Matches names against one name, folding only what is not plain ASCII.
class TNameMatcher {
public:
    explicit TNameMatcher(std::string_view name);
    bool Matches(std::string_view other) const;

private:
    std::string fName;
    std::string fFolded;
    bool fAscii;
};

} // namespace nolk
