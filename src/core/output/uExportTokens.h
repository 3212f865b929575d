// What both exporters share: the walk over a document's tokens line by line, and buffered output.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/documents/uEncUtf8.h"
#include "core/output/uExport.h"

namespace nolk::exportdetail {

inline bool HasColour(int32_t colour) {
    return colour >= 0 && colour <= 0xFFFFFF;
}

// The colour a token is drawn in: its attribute's, else the exporter's font colour.
inline int32_t TokenColour(const TExportStyle& style, const TExportOptions& options) {
    return HasColour(style.Foreground) ? style.Foreground : options.FontColour;
}

inline const TExportStyle& StyleOf(const TExportSource& source, uint8_t style) {
    return style < source.Styles.size() ? source.Styles[style] : source.Styles[0];
}

// Calls token(text, style) for every stretch of one style inside one line, and lineEnd() after
// every line, the last one included.
template <typename Token, typename LineEnd>
void ForEachToken(const TExportSource& source, Token&& token, LineEnd&& lineEnd) {
    const std::string_view text = source.Text;
    const size_t size = text.size();
    const size_t styled = std::min(size, source.StyleBytes.size());
    const auto styleAt = [&](size_t i) -> uint8_t { return i < styled ? source.StyleBytes[i] : 0; };
    const auto isBreak = [](char c) { return c == '\n' || c == '\r'; };
    size_t i = 0;
    while (i < size) {
        if (isBreak(text[i])) {
            lineEnd();
            i += text[i] == '\r' && i + 1 < size && text[i + 1] == '\n' ? 2 : 1;
            continue;
        }
        const uint8_t style = styleAt(i);
        size_t end = i + 1;
        while (end < size && !isBreak(text[end]) && styleAt(end) == style)
            ++end;
        token(text.substr(i, end - i), StyleOf(source, style));
        i = end;
    }
    lineEnd();
}

// Collects output into pieces of about 64 KiB for the writer, so a large export is never whole
// in memory.
class TExportSink {
public:
    explicit TExportSink(const TByteWriter& write) : fWrite(write) { fBuffer.reserve(kPiece + 64); }
    ~TExportSink() = default;
    void Put(std::string_view bytes) {
        fBuffer.append(bytes);
        if (fBuffer.size() >= kPiece)
            Flush();
    }
    void Put(char c) {
        fBuffer.push_back(c);
        if (fBuffer.size() >= kPiece)
            Flush();
    }
    void Flush() {
        if (!fBuffer.empty())
            fWrite(fBuffer);
        fBuffer.clear();
    }

private:
    static constexpr size_t kPiece = 64 * 1024;
    const TByteWriter& fWrite;
    std::string fBuffer;
};

} // namespace nolk::exportdetail
