// The paste functions' own text.
#include "core/textfuncs/uPasteFuncs.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "core/shell/uFileRange.h"
#include "core/shell/uText.h"
#include "core/textfuncs/uLineFuncs.h"

namespace nolk {

namespace {

// The composite conversions, spelled out so their separators can be found.
std::string ExpandComposites(std::string_view format) {
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        // A '%' at the very end has no letter after it, so it is copied as it is. Any conversion
        // that is not composite, such as %d or %%, is copied unchanged along with its letter.
        if (format[i] != '%' || i + 1 == format.size()) {
            out += format[i];
            continue;
        }
        const char c = format[++i];
        // Each composite becomes its parts. For example, "%D" becomes "%m/%d/%y", so
        // SeparatorAfterField then finds its '/'.
        switch (c) {
        case 'D':
            out += "%m/%d/%y";
            break;
        case 'F':
            out += "%Y-%m-%d";
            break;
        case 'T':
            out += "%H:%M:%S";
            break;
        case 'R':
            out += "%H:%M";
            break;
        case 'r':
            out += "%I:%M:%S %p";
            break;
        default:
            out += '%';
            out += c;
        }
    }
    return out;
}

// The first character that follows a conversion and is not another one.
char16_t SeparatorAfterField(std::string_view format, char16_t fallback) {
    const std::string expanded = ExpandComposites(format);
    bool afterField = false;
    // Example "%d.%m.%Y": the '%' at 0 is skipped, and the loop's own ++i passes the letter 'd',
    // so the '.' at 2 is returned. Literal text before the first conversion is passed over while
    // afterField is false. A conversion that directly follows another is skipped the same way.
    for (size_t i = 0; i < expanded.size(); ++i) {
        if (expanded[i] == '%') {
            // Flags, width and the E/O modifiers come before the conversion letter.
            ++i;
            while (i < expanded.size() && std::strchr("_-0^#EO123456789", expanded[i]))
                ++i;
            afterField = true;
            continue;
        }
        if (afterField)
            return Utf8ToUtf16(expanded.substr(i, 1)).front();
    }
    return fallback;
}

std::u16string Ascii(const char* text) {
    return Utf8ToUtf16(text);
}

std::u16string Hex3(const char* format, int a, int b, int c) {
    char buffer[32];
    // Masking to the low byte keeps each %.2x at exactly two digits, so the text fits the buffer.
    // For example, 256 prints as 00 and -1 as ff.
    std::snprintf(buffer, sizeof buffer, format, a & 0xFF, b & 0xFF, c & 0xFF);
    return Ascii(buffer);
}

} // namespace

std::u16string FormatTime(std::string_view strftimeFormat, const std::tm& t) {
    const std::string format(strftimeFormat);
    std::array<char, 256> buffer{};
    // strftime returns 0 when the result and its terminator do not fit in 256 bytes. An over-long
    // result therefore comes back empty rather than cut.
    const size_t length = std::strftime(buffer.data(), buffer.size(), format.c_str(), &t);
    return Utf8ToUtf16(std::string_view(buffer.data(), length));
}

char16_t DateSeparator(std::string_view dateFormat) {
    return SeparatorAfterField(dateFormat, u'/');
}

char16_t TimeSeparator(std::string_view timeFormat) {
    return SeparatorAfterField(timeFormat, u':');
}

std::u16string DateTimeStamp(const std::tm& t, char16_t dateSeparator, char16_t timeSeparator) {
    // Only the last two decimal digits are kept, so tm_year 112 gives "12". tm_mon counts from 0,
    // so it is raised by 1 before this.
    const auto two = [](int value) {
        return std::u16string{char16_t(u'0' + value / 10 % 10), char16_t(u'0' + value % 10)};
    };
    return two(t.tm_mday) + dateSeparator + two(t.tm_mon + 1) + dateSeparator +
           two(t.tm_year % 100) + u' ' + two(t.tm_hour) + timeSeparator + two(t.tm_min) +
           timeSeparator + two(t.tm_sec);
}

std::string PasteSpecialText(std::string_view text, const std::string* quote) {
    // With no quote the prefix is empty, and lines are only rejoined. Empty text still returns the
    // prefix alone, for example "> " for the quote ">".
    const std::string prefix = quote ? *quote + ' ' : std::string();
    std::string out = prefix;
    out.reserve(text.size() + prefix.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') {
            out += text[i];
            continue;
        }
        // A CR directly followed by LF is consumed as one break. For example, "a\r\nb\n" with the
        // quote ">" gives "> a\r\n> b", because the final LF ends the text and adds nothing.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        if (i + 1 == text.size())
            break; // a break that ends the text makes no line of its own
        out += "\r\n";
        out += prefix;
    }
    return out;
}

std::vector<std::string> ListFolderFiles(const std::string& folder) {
    namespace fs = std::filesystem;
    std::u16string joined;
    std::error_code error;
    // Error codes are used instead of exceptions. A folder that cannot be opened gives an empty
    // list, and an error while stepping ends the walk with what was gathered so far.
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied,
                                        error);
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        std::error_code kind;
        // If the lookup fails, kind is set and false is returned, so that entry is listed as a
        // file. A link to a folder counts as a folder: it is not listed, and the iterator does not
        // descend into it by default.
        if (it->is_directory(kind))
            continue;
        joined += Utf8ToUtf16(it->path().string());
        joined += u"\r\n";
    }
    // The sort of the line functions already knows the user's collation.
    const std::u16string sorted = SortLines(joined, TSortOptions{}, UserCollationLocale());
    std::vector<std::string> paths;
    for (std::u16string_view line : SplitLines(sorted))
        paths.push_back(Utf16ToUtf8(line));
    return paths;
}

std::u16string ReadFileText(const std::string& path, const TDetectOptions& options) {
    std::string bytes = ReadRegularFile(path);
    const TDecodeInfo info = DetectFile(bytes, options);
    // This must be computed before bytes is moved into DecodeFile. A file holding nothing, or only
    // its code page mark, counts as blank and gets no final CR LF.
    const bool blank = bytes.size() <= CodePageMark(info.CodePage).size();
    const std::u16string text = Utf8ToUtf16(DecodeFile(std::move(bytes), options).Text);
    std::u16string out;
    out.reserve(text.size() + text.size() / 16 + 2);
    // A CR is put before each LF. For example, "a\nb" becomes "a\r\nb", and then "a\r\nb\r\n" once
    // the final break is added.
    for (char16_t c : text) {
        if (c == u'\n')
            out += u'\r';
        out += c;
    }
    // Opening drops the last line break; a file of any text has every line ended here.
    if (!blank)
        out += u"\r\n";
    return out;
}

std::u16string HtmlColour(int red, int green, int blue) {
    return Hex3("#%.2x%.2x%.2x", red, green, blue);
}

TColourCodes ColourCodes(int red, int green, int blue) {
    TColourCodes codes;
    codes.Red = DecimalText(uint64_t(red & 0xFF));
    codes.Green = DecimalText(uint64_t(green & 0xFF));
    codes.Blue = DecimalText(uint64_t(blue & 0xFF));
    // These three codes take the components in blue, green, red order. For red 255, green 128,
    // blue 0 they give "&H000080ff", while Html gives "#ff8000" and VisualFox gives "255,128,0".
    codes.VisualBasic = Hex3("&H00%.2x%.2x%.2x", blue, green, red);
    codes.Delphi = Hex3("$00%.2x%.2x%.2x", blue, green, red);
    codes.Cpp = Hex3("0x00%.2x%.2x%.2x", blue, green, red);
    codes.Html = HtmlColour(red, green, blue);
    codes.VisualFox = codes.Red + u',' + codes.Green + u',' + codes.Blue;
    return codes;
}

// The table has static storage, so the returned span stays valid for the whole run.
std::span<const TCharSet> CharSets() {
    static constexpr TCharSet kSets[] = {
        {u"По умолчанию", 0, 255},
        {u"Основная латиница", 33, 126},
        {u"Дополнительная латиница 1", 161, 255},
        {u"Расширенная латиница А", 256, 383},
        {u"Расширенная латиница В", 384, 591},
        {u"Буквы изменения пробелов", 736, 767},
        {u"Греческие и коптские символы", 928, 1023},
        {u"Кириллица", 1024, 1279},
        {u"Арабский", 1536, 1791},
        {u"Графические метки", 9984, 10175},
    };
    return kSets;
}

std::u16string UnicodeText(char16_t code) {
    char buffer[16];
    // %04X pads to at least four upper-case hex digits, so 1040 gives "U+0410".
    std::snprintf(buffer, sizeof buffer, "U+%04X", unsigned(code));
    return Ascii(buffer);
}

std::u16string HtmlCharText(char16_t code) {
    return u"&#" + DecimalText(code);
}

} // namespace nolk
