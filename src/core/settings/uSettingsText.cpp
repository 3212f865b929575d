// Decoding of settings files and the case-insensitive name match of the INI store.
#include "core/settings/uSettingsText.h"

#include <charconv>
#include <climits>
#include <stdexcept>
#include <unicode/unistr.h>

#include "core/documents/uEncUtf8.h"

namespace nolk {
namespace {

bool StartsWith(std::string_view bytes, std::string_view mark) {
    return bytes.substr(0, mark.size()) == mark;
}

// Builds ICU text from the bytes read in the named codepage and returns it re-encoded as UTF-8.
std::string Convert(std::string_view bytes, const char* codepage) {
    const icu::UnicodeString text(bytes.data(), static_cast<int32_t>(bytes.size()), codepage);
    std::string utf8;
    return text.toUTF8String(utf8);
}

bool IsAscii(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// Lowers only A to Z, so the bytes of multi-byte UTF-8 sequences pass unchanged and comparisons on
// them stay byte-exact.
char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool AsciiEqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i]))
            return false;
    return true;
}

// Succeeds only if from_chars consumes the whole text, so "12a" and "" give nullopt; a value out
// of T's range is reported as an error, not wrapped.
template <typename T> std::optional<T> ParseWhole(std::string_view text, int base) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

std::optional<int32_t> ParseIniInteger(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    // The sign is taken off once here, so both branches below parse bare digits; a second sign, as
    // in "--5" or "+-5", is refused next.
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+'))
        text.remove_prefix(1);
    if (text.empty() || text.front() == '-' || text.front() == '+')
        return std::nullopt;
    int64_t value = 0;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        const auto bits = ParseWhole<uint64_t>(text.substr(2), 16);
        if (!bits || *bits > 0xFFFFFFFFu)
            return std::nullopt;
        // Reinterprets the 32 bits as signed: 0xFFFFFFFF becomes -1 and 0x80000000 becomes
        // INT32_MIN.
        value = static_cast<int32_t>(static_cast<uint32_t>(*bits));
    } else {
        const auto decimal = ParseWhole<int64_t>(text, 10);
        if (!decimal)
            return std::nullopt;
        value = *decimal;
    }
    value = negative ? -value : value;
    // Checked in 64 bits after negation: "-2147483648" fits, while "2147483648" and "-0x80000000",
    // which negates to 2147483648, do not.
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<int32_t>(value);
}

std::string DecodeSettingsText(std::string_view bytes) {
    // A UTF-8 mark is only dropped, and the rest must still pass the UTF-8 check below; a UTF-16
    // mark decides the encoding outright.
    if (StartsWith(bytes, "\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    else if (StartsWith(bytes, "\xFF\xFE"))
        return Convert(bytes.substr(2), "UTF-16LE");
    else if (StartsWith(bytes, "\xFE\xFF"))
        return Convert(bytes.substr(2), "UTF-16BE");
    // Pure ASCII is valid UTF-8 too, so Windows-1251 decoding is reached only by bytes that break
    // UTF-8.
    if (IsValidUtf8(bytes))
        return std::string(bytes);
    return Convert(bytes, "windows-1251");
}

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    // Stops once start reaches the end, so empty text yields no lines and a trailing break adds
    // none.
    while (start < text.size()) {
        const size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        // Skips both bytes of a CR LF pair but one byte of a lone CR or LF, so "a\r\n\nb" yields
        // "a", "", "b".
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

std::optional<int32_t> NumberedKey(std::string_view key, std::string_view prefix) {
    // At least one character must follow the prefix, so the bare prefix is refused.
    if (key.size() <= prefix.size() || !AsciiEqualNoCase(key.substr(0, prefix.size()), prefix))
        return std::nullopt;
    const std::string_view digits = key.substr(prefix.size());
    // A leading zero is allowed only as the whole number "0", keeping one spelling per number.
    if (digits.size() > 1 && digits.front() == '0')
        return std::nullopt;
    int32_t number = 0;
    for (const char c : digits) {
        // Refuses non-digits, and any digit that would push number past INT32_MAX, testing before
        // the multiply so it never overflows.
        if (c < '0' || c > '9' || number > (INT32_MAX - (c - '0')) / 10)
            return std::nullopt;
        number = number * 10 + (c - '0');
    }
    return number;
}

std::string FoldCase(std::string_view text) {
    icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    std::string folded;
    return unicode.foldCase().toUTF8String(folded);
}

// ASCII names take the quick path of lowering A to Z, so "NAME" and "name" both give "name";
// anything else goes through full Unicode folding.
std::string FoldName(std::string_view name) {
    if (!IsAscii(name))
        return FoldCase(name);
    std::string folded(name);
    for (char& c : folded)
        c = AsciiLower(c);
    return folded;
}

// Folds the name once here, so each Matches call folds only the other name.
TNameMatcher::TNameMatcher(std::string_view name)
    : fName(name), fFolded(FoldCase(name)), fAscii(IsAscii(name)) {}

// Compares bytes without case when both sides are ASCII; otherwise it compares the full case folds
// of both.
bool TNameMatcher::Matches(std::string_view other) const {
    if (fAscii && IsAscii(other))
        return AsciiEqualNoCase(fName, other);
    // Folding can map non-ASCII letters onto ASCII ones (the Kelvin sign onto "k").
    return FoldCase(other) == fFolded;
}

} // namespace nolk
