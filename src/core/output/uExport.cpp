// The exporters' shared parts: style runs, the exportable test, the file write, names and filters.
#include "core/output/uExport.h"

#include <cstdio>

#include "core/shell/uText.h"
#include "core/shell/uUtils.h"

namespace nolk {

bool IsExportable(const TExportSource& source) {
    // An empty style table means no highlighter and empty text means nothing to colour; either one
    // makes the export write nothing.
    return !source.Styles.empty() && !source.Text.empty();
}

std::string ExportText(TExportFormat format, const TExportSource& source,
                       const TExportOptions& options) {
    std::string out;
    // Each piece a writer produces is appended in order, so the result holds the same bytes a file
    // export would write.
    const TByteWriter append = [&out](std::string_view piece) { out.append(piece); };
    if (format == TExportFormat::HTML)
        WriteHtml(source, options, append);
    else
        WriteRtf(source, options, append);
    return out;
}

bool ExportFile(const std::string& path, TExportFormat format, const TExportSource& source,
                const TExportOptions& options) {
    // This is checked before the write starts, so a false return leaves any existing file at path
    // untouched.
    if (!IsExportable(source))
        return false;
    WriteFileAtomic(path, [&](const TByteWriter& write) {
        if (format == TExportFormat::HTML)
            WriteHtml(source, options, write);
        else
            WriteRtf(source, options, write);
    });
    return true;
}

std::string ExportClassName(std::string_view attributeName) {
    std::string name;
    name.reserve(attributeName.size());
    for (const char c : attributeName) {
        // Upper case is folded for ASCII only. Other bytes outside a-z and 0-9, UTF-8 bytes
        // included, are dropped, so "Reserved_Word.2" becomes "reserved-word-2".
        const char lower = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
        if (lower == '.' || lower == '_' || lower == '-')
            name += '-';
        else if ((lower >= 'a' && lower <= 'z') || (lower >= '0' && lower <= '9'))
            name += lower;
    }
    return name;
}

std::string CssColour(int32_t colour) {
    // Seven characters plus the terminating zero fill the buffer exactly.
    char text[8];
    // The low byte is red, so 0x0000FF is written as "#FF0000".
    std::snprintf(text, sizeof text, "#%02X%02X%02X", unsigned(colour & 0xFF),
                  unsigned(colour >> 8 & 0xFF), unsigned(colour >> 16 & 0xFF));
    return text;
}

std::u16string ExportFileName(std::u16string_view documentPath) {
    const std::u16string stem = RemoveFileExt(documentPath);
    // Only '/' counts as a folder separator, so "/home/u/notes.txt" gives "notes".
    const size_t slash = stem.rfind(u'/');
    return slash == std::u16string::npos ? stem : stem.substr(slash + 1);
}

std::u16string_view ExportFilter(TExportFormat format) {
    return format == TExportFormat::HTML ? kHtmlExportFilter : kRtfExportFilter;
}

std::u16string_view ExportDefaultExt(TExportFormat format) {
    return format == TExportFormat::HTML ? kHtmlExportExt : kRtfExportExt;
}

bool ExportFormatByName(std::string_view name, TExportFormat& format) {
    // When this returns false, format keeps the value it had.
    if (EqualsIgnoringCase(name, "html"))
        format = TExportFormat::HTML;
    else if (EqualsIgnoringCase(name, "rtf"))
        format = TExportFormat::RTF;
    else
        return false;
    return true;
}

} // namespace nolk
