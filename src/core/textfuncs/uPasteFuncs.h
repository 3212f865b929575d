// The paste functions' own text: time stamps, quoting, folder listings, file text, colour codes.
#pragma once

#include <ctime>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/documents/uEncoding.h"

namespace nolk {

// t formatted by strftime in the C library's current locale (its LC_TIME), as UTF-16.
std::u16string FormatTime(std::string_view strftimeFormat, const std::tm& t);

// The separators a locale's strftime date and time formats (D_FMT, T_FMT) put between fields:
// "%d.%m.%Y" gives '.', "%T" gives ':'; a format without one gives '/' or ':'.
char16_t DateSeparator(std::string_view dateFormat);
char16_t TimeSeparator(std::string_view timeFormat);

// "dd/mm/yy hh:nn:ss" with the given separators: 01.02.12 09:05:03.
std::u16string DateTimeStamp(const std::tm& t, char16_t dateSeparator, char16_t timeSeparator);

// The text extended paste inserts (UTF-8, bytes kept as they are): its lines joined by CR LF, each
// CR LF, lone CR or lone LF counting as one break and a final break dropped; with quote, every
// line starts with the quote and a space.
std::string PasteSpecialText(std::string_view text, const std::string* quote);

// Every file below folder, hidden ones too, as full paths (UTF-8), sorted by the user's
// collation ignoring case. Unreadable sub-folders are skipped.
std::vector<std::string> ListFolderFiles(const std::string& folder);

// The text of a file as the paste functions insert it: decoded as opening decodes it (a mark
// chooses UTF-8 or UTF-16), every line followed by CR LF. Throws std::runtime_error when the
// file cannot be read.
std::u16string ReadFileText(const std::string& path, const TDetectOptions& options = {});

// The codes of a colour, components 0..255.
std::u16string HtmlColour(int red, int green, int blue); // "#ff0000"

struct TColourCodes {
    std::u16string Red, Green, Blue; // decimal
    std::u16string VisualBasic;      // "&H00bbggrr"
    std::u16string Delphi;           // "$00bbggrr"
    std::u16string Cpp;              // "0x00bbggrr"
    std::u16string Html;             // "#rrggbb"
    std::u16string VisualFox;        // "r,g,b"
};
TColourCodes ColourCodes(int red, int green, int blue);

// The sets of the character table, in the order of its list.
struct TCharSet {
    std::u16string_view Caption;
    char16_t First, Last;
};
std::span<const TCharSet> CharSets();

// The boxes of the character table for a code: "U+0410", "&#1040", "1040".
std::u16string UnicodeText(char16_t code);
std::u16string HtmlCharText(char16_t code);

} // namespace nolk
