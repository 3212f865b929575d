// The HTML exporter: an XHTML 1.0 Strict page in UTF-8 with one CSS class per attribute.
#include <string>
#include <vector>

#include "core/output/uExport.h"
#include "core/output/uExportTokens.h"
#include "core/shell/uText.h"

namespace nolk {

namespace {

using namespace exportdetail;

constexpr std::string_view kReplacement = "\xEF\xBF\xBD"; // U+FFFD

// Characters XML 1.0 cannot carry even as references; they are written as U+FFFD so the page
// still parses.
bool XmlForbidden(char32_t c) {
    // Tab, LF and CR are the only control characters XML 1.0 allows; the two noncharacters are
    // refused as well.
    return (c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0xFFFE || c == 0xFFFF;
}

// Text with " & < > as entities; ASCII without them is copied a stretch at a time.
void PutEscaped(TExportSink& out, std::string_view text) {
    // plain marks the start of the ASCII stretch not yet written; flush sends text[plain, i) in
    // one Put instead of byte by byte.
    size_t plain = 0;
    size_t i = 0;
    const auto flush = [&] {
        if (i > plain)
            out.Put(text.substr(plain, i - plain));
    };
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Printable ASCII other than the four special characters needs no change and only
        // lengthens the pending stretch.
        if (c >= 0x20 && c < 0x80 && c != '"' && c != '&' && c != '<' && c != '>') {
            ++i;
            continue;
        }
        flush();
        size_t length = 1;
        switch (c) {
        case '"':
            out.Put("&quot;");
            break;
        case '&':
            out.Put("&amp;");
            break;
        case '<':
            out.Put("&lt;");
            break;
        case '>':
            out.Put("&gt;");
            break;
        default: {
            // Bytes from 0x80 up and control bytes are decoded as a UTF-8 sequence; length says
            // how many bytes it used, so the loop skips the whole character.
            const char32_t code = DecodeUtf8(text, i, length);
            // A real U+FFFD in the text takes three bytes, so only a one-byte result from a byte
            // at 0x80 or above counts as ill-formed.
            const bool bad = code == 0xFFFD && length == 1 && c >= 0x80;
            out.Put(bad || XmlForbidden(code) ? kReplacement : text.substr(i, length));
        }
        }
        // Each branch moves i past what it wrote and starts the next plain stretch after it.
        i += length;
        plain = i;
    }
    flush();
}

void PutEscaped(TExportSink& out, std::u16string_view text) {
    // The title and font name are converted to UTF-8 and then escaped the same way as the document
    // text.
    PutEscaped(out, std::string_view(Utf16ToUtf8(text)));
}

void PutStyleSheet(TExportSink& out, const TExportSource& source, const TExportOptions& options) {
    out.Put("<style type=\"text/css\">\r\n<!--\r\n");
    out.Put("body { color: " + CssColour(options.FontColour) +
            "; background-color: " + CssColour(options.Background) + "; }\r\n");
    // One class rule is written per named attribute, in style-number order; unnamed entries that
    // only fill gaps get no rule.
    for (const TExportStyle& style : source.Styles) {
        if (style.Name.empty())
            continue;
        std::string rule = "." + ExportClassName(style.Name) + " { ";
        if (HasColour(style.Foreground))
            rule += "color: " + CssColour(style.Foreground) + "; ";
        if (style.Style & 1)
            rule += "font-weight: bold; ";
        if (style.Style & 2)
            rule += "font-style: italic; ";
        if (style.Style & 4)
            rule += "text-decoration: underline; ";
        if (style.Style & 8)
            rule += "text-decoration: line-through; ";
        out.Put(rule + "}\r\n");
    }
    out.Put("-->\r\n</style>\r\n");
}

void PutHead(TExportSink& out, const TExportSource& source, const TExportOptions& options) {
    out.Put("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
            "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
            "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\r\n"
            "<html xmlns=\"http://www.w3.org/1999/xhtml\">\r\n"
            "<head>\r\n"
            "<title>");
    PutEscaped(out, options.Title);
    out.Put("</title>\r\n"
            "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\" />\r\n"
            "<meta name=\"generator\" content=\"NOLK HTML exporter\" />\r\n");
    PutStyleSheet(out, source, options);
    out.Put("</head>\r\n<body>\r\n");
}

} // namespace

void WriteHtml(const TExportSource& source, const TExportOptions& options,
               const TByteWriter& write) {
    if (source.Styles.empty())
        return;
    TExportSink out(write);
    PutHead(out, source, options);
    // The outer span sets the font size and name for the whole listing and is closed only at the
    // end, after the last token span.
    out.Put("<pre>\r\n<code><span style=\"font: " + std::to_string(options.FontSize) + "pt ");
    PutEscaped(out, options.FontName);
    out.Put(";\">");

    // Class names are built once per style number, so each token looks up its class by index
    // instead of building it again.
    std::vector<std::string> classes;
    classes.reserve(source.Styles.size());
    for (const TExportStyle& style : source.Styles)
        classes.push_back(ExportClassName(style.Name));

    bool open = false;
    int32_t lastColour = 0;
    int32_t lastStyle = 0;
    ForEachToken(
        source,
        [&](std::string_view text, const TExportStyle& style) {
            const int32_t colour = TokenColour(style, options);
            // A new span opens only when the drawn colour or the font flags change. A token whose
            // attribute looks the same as the previous one stays in the open span under the
            // earlier class, and spans run on across line ends.
            if (!open || colour != lastColour || style.Style != lastStyle) {
                if (open)
                    out.Put("</span>");
                out.Put("<span class=\"");
                // StyleOf returns a reference into source.Styles, so the pointer difference is the
                // style number.
                out.Put(classes[&style - source.Styles.data()]);
                out.Put("\">");
                open = true;
                lastColour = colour;
                lastStyle = style.Style;
            }
            PutEscaped(out, text);
        },
        [&] { out.Put("\r\n"); });
    if (open)
        out.Put("</span>");
    out.Put("</span>\r\n</code></pre>\r\n</body>\r\n</html>");
    out.Flush();
}

} // namespace nolk
