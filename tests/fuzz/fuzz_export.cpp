// The HTML and RTF writers on any text, style bytes, style table and title: the page is valid
// UTF-8 with no raw control character, every "&" starts an entity and the spans close; the RTF
// is plain ASCII with balanced groups; writing twice gives the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/documents/uEncUtf8.h"
#include "core/output/uExport.h"
#include "fuzz_check.h"

namespace {

size_t Count(std::string_view text, std::string_view what) {
    size_t count = 0;
    for (size_t at = text.find(what); at != text.npos; at = text.find(what, at + what.size()))
        ++count;
    return count;
}

void CheckHtml(std::string_view page) {
    FUZZ_CHECK(nolk::IsValidUtf8(page), "the page is UTF-8");
    for (size_t i = 0; i < page.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(page[i]);
        FUZZ_CHECK(c >= 0x20 || c == '\t' || c == '\r' || c == '\n', "no raw control character");
        if (c != '&')
            continue;
        const size_t end = page.find(';', i);
        FUZZ_CHECK(end != page.npos && end - i <= 10, "an ampersand starts an entity");
        const std::string_view entity = page.substr(i, end - i + 1);
        FUZZ_CHECK(entity == "&amp;" || entity == "&lt;" || entity == "&gt;" ||
                       entity == "&quot;" || entity.starts_with("&#"),
                   "a known entity");
    }
    FUZZ_CHECK(Count(page, "<span") == Count(page, "</span>"), "spans close");
}

void CheckRtf(std::string_view rtf) {
    int depth = 0;
    for (size_t i = 0; i < rtf.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(rtf[i]);
        FUZZ_CHECK(c < 0x80 && c != 0, "RTF is ASCII");
        if (c == '\\') {
            ++i; // an escaped brace or backslash is text
            continue;
        }
        if (c == '{')
            ++depth;
        if (c == '}')
            FUZZ_CHECK(--depth >= 0, "no group closes before it opens");
    }
    FUZZ_CHECK(depth == 0, "every group closes");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3)
        return 0;
    // [style count][4 bytes per style][title length][title][text and style bytes, halved]
    const size_t styleCount = data[0] % 9;
    size_t at = 1;
    static const char* const kNames[] = {"Comment", "Reserved_Word", "String.Double", "Ключ",
                                         "a<b&c", "", "Number", "Symbol"};
    std::vector<nolk::TExportStyle> styles;
    for (size_t i = 0; i < styleCount && at + 4 <= size; ++i, at += 4) {
        nolk::TExportStyle style;
        style.Name = kNames[data[at] % 8];
        style.Foreground = data[at + 1] & 1 ? nolk::kNoColour
                                             : int32_t(data[at + 1]) << 16 | int32_t(data[at + 2]);
        style.Style = data[at + 3] & 15;
        styles.push_back(style);
    }
    if (at >= size)
        return 0;
    const size_t titleLength = std::min<size_t>(data[at++] % 40, size - at);
    const std::string title(reinterpret_cast<const char*>(data + at), titleLength);
    at += titleLength;
    const size_t rest = size - at;
    const std::string_view text(reinterpret_cast<const char*>(data + at), rest - rest / 2);
    const std::span<const uint8_t> styleBytes(data + at + text.size(), rest / 2);

    nolk::TExportOptions options;
    // The title as UTF-16 code units, lone surrogates included.
    options.Title = fuzz::RawUtf16(title);
    const nolk::TExportSource source{text, styleBytes, styles};
    if (!nolk::IsExportable(source))
        return 0;
    const std::string page = nolk::ExportText(nolk::TExportFormat::HTML, source, options);
    CheckHtml(page);
    FUZZ_CHECK(page == nolk::ExportText(nolk::TExportFormat::HTML, source, options),
               "the same page twice");
    const std::string rtf = nolk::ExportText(nolk::TExportFormat::RTF, source, options);
    CheckRtf(rtf);
    return 0;
}
