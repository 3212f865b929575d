// Display names, file sizes and file times.
#include "core/shell/uUtils.h"

#include "core/shell/uText.h"

#include <cstdlib>
#include <sys/stat.h>

namespace nolk {

std::string CanonicalPath(const std::string& path) {
    // realpath with a null buffer allocates the result, which is copied and released with free;
    // any failure returns the path unchanged.
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr)
        return path;
    std::string result = resolved;
    std::free(resolved);
    return result;
}

namespace {

constexpr std::u16string_view kUndefined = u"неопределено";
constexpr int64_t kKiB = 1024;
constexpr int64_t kMiB = kKiB * 1024;
constexpr int64_t kGiB = kMiB * 1024;

bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

std::u16string_view FileNamePart(std::u16string_view path) {
    const size_t slash = path.rfind(u'/');
    return slash == std::u16string_view::npos ? path : path.substr(slash + 1);
}

// Inserts the separator every three digits from the right: 1234567 with a space becomes "1 234
// 567"; a zero separator leaves the digits ungrouped.
std::u16string Grouped(uint64_t value, char16_t separator) {
    std::u16string digits = DecimalText(value);
    if (separator == 0)
        return digits;
    for (size_t at = digits.size(); at > 3; at -= 3)
        digits.insert(at - 3, 1, separator);
    return digits;
}

// size / unit with one decimal, halves away from zero as the locale number format does.
std::u16string OneDecimal(int64_t size, int64_t unit, const TNumberFormat& fmt) {
    const bool negative = size < 0;
    // 128 bits keep the negation of INT64_MIN and the multiplication by 10 from overflowing;
    // adding half a unit rounds the magnitude half up. Example: 1536 bytes in KiB is 15 tenths,
    // "1,5".
    const unsigned __int128 magnitude = negative ? -static_cast<__int128>(size) : size;
    const auto tenths = static_cast<uint64_t>((magnitude * 10 + unit / 2) / unit);
    // No sign is written when the value rounds to zero: -10 bytes shows "0,0", not "-0,0".
    std::u16string out = negative && tenths != 0 ? u"-" : u"";
    out += Grouped(tenths / 10, fmt.ThousandSeparator);
    out += fmt.DecimalSeparator;
    out += static_cast<char16_t>(u'0' + tenths % 10);
    return out;
}

// size / unit rounded to an integer, halves to even; size is positive.
uint64_t RoundedToEven(int64_t size, int64_t unit) {
    const auto whole = static_cast<uint64_t>(size / unit);
    const int64_t rest = size % unit;
    // Example: 2.5 MiB has whole 2 and a rest of exactly half, and 2 is even, so the result stays
    // 2.
    if (rest * 2 > unit || (rest * 2 == unit && whole % 2 == 1))
        return whole + 1;
    return whole;
}

std::u16string SizeText(int64_t size, const TNumberFormat& fmt) {
    if (size == 0)
        return u"0 Байт";
    if (size < kMiB)
        return OneDecimal(size, kKiB, fmt) + u" Kб";
    if (size < kGiB) {
        // Halves-to-even only picks the whole-number form. Below 10, OneDecimal shows the value
        // instead, so 9.4 MiB gives "9,4 Mб" and 9.6 MiB gives "10 Mб".
        const uint64_t rounded = RoundedToEven(size, kMiB);
        if (rounded >= 10)
            return DecimalText(rounded) + u" Mб";
        return OneDecimal(size, kMiB, fmt) + u" Mб";
    }
    return DecimalText(RoundedToEven(size, kGiB)) + u" Гб";
}

// "1,0 Kб" reads better as "1 Kб"; only a comma is taken for the decimal separator here.
void DropZeroDecimal(std::u16string& text) {
    const size_t n = text.size();
    // Matches ",0" just before the three-character unit suffix: "1,0 Kб" becomes "1 Kб".
    if (n >= 5 && text[n - 5] == u',' && text[n - 4] == u'0')
        text.erase(n - 5, 2);
}

} // namespace

std::u16string ShortFileName(std::u16string_view path, int max) {
    const std::u16string_view name = FileNamePart(path);
    // A max of zero or less keeps none of the name. Example: "report.final.txt" with max 6 gives
    // "report....txt", which is longer than max by the dots and the extension.
    const size_t limit = max > 0 ? static_cast<size_t>(max) : 0;
    if (name.size() <= limit)
        return std::u16string(name);
    const size_t dot = name.rfind(u'.');
    const std::u16string_view ext =
        dot == std::u16string_view::npos ? std::u16string_view() : name.substr(dot);
    // Never cut a surrogate pair in half.
    const size_t keep = limit > 0 && IsHighSurrogate(name[limit - 1]) ? limit - 1 : limit;
    std::u16string out(name.substr(0, keep));
    out += u"...";
    out += ext;
    return out;
}

std::u16string RemoveFileExt(std::u16string_view text) {
    const size_t dot = text.rfind(u'.');
    const size_t slash = text.rfind(u'/');
    // A slash after the last dot means the dot is in a folder name, as in "a.b/c", which is
    // returned whole.
    if (dot == std::u16string_view::npos || (slash != std::u16string_view::npos && slash > dot))
        return std::u16string(text);
    return std::u16string(text.substr(0, dot));
}

std::u16string FormatFileSize(int64_t size, const TNumberFormat& fmt) {
    if (fmt.DecimalSeparator == 0)
        return std::u16string(kUndefined);
    // Any exception while building the text, such as a failed allocation, also gives the undefined
    // text.
    try {
        std::u16string text = SizeText(size, fmt);
        DropZeroDecimal(text);
        return text;
    } catch (...) {
        return std::u16string(kUndefined);
    }
}

int64_t GetFileSizeByName(const std::string& path) {
    struct stat st {};
    // stat follows symbolic links, so a link reports its target's size.
    if (path.empty() || stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode))
        return -1;
    return st.st_size;
}

uint64_t GetFileLastWrite(const std::string& path) {
    constexpr int64_t kUnixEpochIn1601Seconds = 11644473600;
    constexpr int64_t kTicksPerSecond = 10'000'000;
    struct stat st {};
    if (path.empty() || stat(path.c_str(), &st) != 0)
        return 0;
    // Moves Unix seconds to the 1601-based count; the nanoseconds are added as tv_nsec / 100 ticks
    // of 100 ns.
    const int64_t seconds = st.st_mtim.tv_sec + kUnixEpochIn1601Seconds;
    if (seconds < 0)
        return 1; // before 1601: keep it distinct from "missing"
    return static_cast<uint64_t>(seconds) * kTicksPerSecond +
           static_cast<uint64_t>(st.st_mtim.tv_nsec / 100);
}

bool SameFileTime(uint64_t a, uint64_t b) {
    return a == b;
}

} // namespace nolk
