// Export of a highlighted document to HTML and RTF: the exporters' input, their writers and the
// export dialog's names, filters and file name.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/settings/uSettingsKeys.h"
#include "core/shell/uSafeFile.h"

namespace nolk {

enum class TExportFormat { RTF, HTML };

// One highlighter attribute as the exporters see it (a Scintilla style of the document's lexer).
// Colours are 0x00BBGGRR; anything outside 0..0xFFFFFF (kNoColour) means none, and the text
// then takes the exporter's font colour.
struct TExportStyle {
    std::string Name; // the attribute's unique (storage) name; gives the HTML class
    int32_t Foreground = kNoColour;
    int32_t Background = kNoColour; // kept for completeness: tokens carry no background
    int32_t Style = 0;              // TFontStyle flags: 1 bold, 2 italic, 4 underline, 8 strike
};

// The whole document after colouring: the app fills it from the editor's text and its style
// bytes (one per byte of text, as the editor keeps them) with the lexer's styles. Text the style
// bytes do not reach, and a style number the table lacks, take style 0. Lines are split at LF,
// CR LF and lone CR. Nothing is copied: a 20 MB document costs its style bytes and the output
// pieces in flight.
struct TExportSource {
    std::string_view Text; // UTF-8 as the editor holds it; ill-formed bytes are written as U+FFFD
    std::span<const uint8_t> StyleBytes;
    // Indexed by style number: every attribute of the highlighter; empty = no highlighter. An entry
    // without a name only fills a gap in the numbering and gets no style rule.
    std::span<const TExportStyle> Styles;
};

// The exporter's set-up: Courier New 10 pt, black text on the window colour, title "Untitled".
struct TExportOptions {
    std::u16string Title = u"Untitled";
    std::u16string FontName = u"Courier New";
    int FontSize = 10;             // points; 13 pixels at 96 dots per inch
    int32_t FontColour = 0x000000; // 0x00BBGGRR, for tokens without a foreground colour
    int32_t Background = 0xFFFFFF; // the system window colour
};

// Only a document with text and a highlighter is exported ("no lines, or a single empty line",
// or no highlighter, writes nothing).
bool IsExportable(const TExportSource& source);

// The exported document handed to write piece by piece, in order, in the layout users get.
void WriteHtml(const TExportSource& source, const TExportOptions& options,
               const TByteWriter& write);
void WriteRtf(const TExportSource& source, const TExportOptions& options, const TByteWriter& write);
// The same, whole in memory (tests, small documents).
std::string ExportText(TExportFormat format, const TExportSource& source,
                       const TExportOptions& options);

// "Экспорт": writes the document to path through the safe write (created or overwritten, never
// left half-written). Returns false, writing nothing, when the document is not exportable; throws
// (ESystemError) when the file cannot be written, for the program's error handler.
bool ExportFile(const std::string& path, TExportFormat format, const TExportSource& source,
                const TExportOptions& options);

// The HTML class of an attribute: its name lower-cased, "." and "_" made "-", and every other
// character outside a-z, 0-9 and "-" left out.
std::string ExportClassName(std::string_view attributeName);

// "#RRGGBB" of a 0x00BBGGRR colour.
std::string CssColour(int32_t colour);

// The export dialog's start text: the document's file name up to its last dot, without its folder.
std::u16string ExportFileName(std::u16string_view documentPath);

// The save dialog's filter ("description|masks") and default extension of each format.
inline constexpr std::u16string_view kHtmlExportFilter =
    u"HTML Документы (*.htm;*.html)|*.htm;*.html";
inline constexpr std::u16string_view kHtmlExportExt = u"htm";
inline constexpr std::u16string_view kRtfExportFilter = u"Rich Text Формат  (*.rtf)|*.rtf";
inline constexpr std::u16string_view kRtfExportExt = u"rtf";
std::u16string_view ExportFilter(TExportFormat format);
std::u16string_view ExportDefaultExt(TExportFormat format);

// "html" or "rtf" (any case) for `nolk --export`; false for anything else.
bool ExportFormatByName(std::string_view name, TExportFormat& format);

} // namespace nolk
