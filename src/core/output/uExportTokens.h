// What both exporters share: the walk over a document's tokens line by line, and buffered output.
#pragma once

#include <cstring>
#include <string>
#include <string_view>

#include "core/output/uExport.h"

namespace nolk::exportdetail {

inline bool HasColour(int32_t colour) {
    return colour >= 0 && colour <= 0xFFFFFF;
}

// The colour a token is drawn in: its attribute's, else the exporter's font colour.
inline int32_t TokenColour(const TExportStyle& style, const TExportOptions& options) {
    return HasColour(style.Foreground) ? style.Foreground : options.FontColour;
}

inline const TExportStyle& StyleOf(const TExportSource& source, uint32_t style) {
    return style < source.Styles.size() ? source.Styles[style] : source.Styles[0];
}

// Calls token(text, style) for every non-empty piece of a run inside one line, and lineEnd()
// after every line, the last one included. CR LF split between two runs is one break.
template <typename Token, typename LineEnd>
void ForEachToken(const TExportSource& source, Token&& token, LineEnd&& lineEnd) {
    const std::string_view text = source.Text;
    size_t pos = 0;
    bool afterCR = false;
    const auto piece = [&](size_t end, uint32_t styleNumber) {
        const TExportStyle& style = StyleOf(source, styleNumber);
        while (pos < end) {
            if (afterCR && text[pos] == '\n') {
                afterCR = false;
                ++pos;
                continue;
            }
            afterCR = false;
            size_t stop = pos;
            while (stop < end && text[stop] != '\n' && text[stop] != '\r')
                ++stop;
            if (stop > pos)
                token(text.substr(pos, stop - pos), style);
            if (stop == end) {
                pos = end;
                break;
            }
            lineEnd();
            afterCR = text[stop] == '\r';
            pos = stop + 1;
        }
    };
    for (const TStyleRun& run : source.Runs) {
        if (pos >= text.size())
            break;
        piece(pos + std::min(run.Length, text.size() - pos), run.Style);
    }
    if (pos < text.size())
        piece(text.size(), 0);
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

// Decodes one UTF-8 sequence at text[at]; an ill-formed one gives U+FFFD and its length 1.
char32_t DecodeUtf8(std::string_view text, size_t at, size_t& length);

} // namespace nolk::exportdetail
