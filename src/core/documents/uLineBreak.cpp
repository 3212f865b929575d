// Line-break detection, the editor's line-end normalisation and line-break rewriting for saving.
#include "core/documents/uLineBreak.h"

#include <algorithm>
#include <cstring>

namespace nolk {
namespace {

// Position of the first c in text[from..], or text.size().
size_t FindByte(std::string_view text, size_t from, char c) {
    if (from >= text.size())
        return text.size();
    const void* hit = std::memchr(text.data() + from, c, text.size() - from);
    return hit == nullptr ? text.size() : static_cast<const char*>(hit) - text.data();
}

// Position of the first U+2028 (E2 80 A8) in text[from..], or text.size().
size_t FindLineSeparator(std::string_view text, size_t from) {
    for (size_t at = FindByte(text, from, '\xE2'); at < text.size();
         at = FindByte(text, at + 1, '\xE2')) {
        if (text.substr(at, 3) == "\xE2\x80\xA8")
            return at;
    }
    return text.size();
}

template <typename TChar> std::string_view DetectIn(std::basic_string_view<TChar> text) {
    const size_t lf = text.find(TChar('\n'));
    if (lf == text.npos)
        return text.find(TChar('\r')) == text.npos ? lbNone : lbMac;
    return lf > 0 && text[lf - 1] == TChar('\r') ? lbDos : lbUnix;
}

} // namespace

std::string_view DetectLineBreak(std::u16string_view text) {
    return DetectIn(text);
}

std::string_view DetectLineBreak(std::string_view text) {
    return DetectIn(text);
}

std::string_view LineBreakChars(std::string_view name) {
    if (name == lbDos)
        return "\r\n";
    if (name == lbUnix)
        return "\n";
    return "\r";
}

void NormaliseLineEnds(std::string& text, size_t from, bool lineSeparator) {
    const std::string_view view = text;
    char* data = text.data();
    size_t read = std::min(from, text.size()), write = 0;
    size_t cr = FindByte(view, read, '\r');
    size_t separator = lineSeparator ? FindLineSeparator(view, read) : view.size();
    // Bytes ahead of `read` are never written, so the searches stay valid on the original text.
    for (;;) {
        const size_t stop = std::min(cr, separator);
        if (write != read)
            std::memmove(data + write, data + read, stop - read);
        write += stop - read;
        read = stop;
        if (read == view.size())
            break;
        data[write++] = '\n';
        if (read == cr) {
            read += read + 1 < view.size() && view[read + 1] == '\n' ? 2 : 1;
            cr = FindByte(view, read, '\r');
        } else {
            read += 3;
            separator = FindLineSeparator(view, read);
        }
    }
    if (write > 0 && data[write - 1] == '\n')
        --write;
    text.resize(write);
}

size_t TLineBreakWriter::NextBreak() {
    if (!fSearched || fNextCr < fPos)
        fNextCr = FindByte(fText, fPos, '\r');
    if (!fSearched || fNextLf < fPos)
        fNextLf = FindByte(fText, fPos, '\n');
    fSearched = true;
    return std::min(fNextCr, fNextLf);
}

size_t TLineBreakWriter::Write(char* out, size_t cap) {
    size_t written = 0;
    while (!Done()) {
        const size_t run = NextBreak() - fPos;
        if (run > 0) {
            const size_t n = std::min(run, cap - written);
            std::memcpy(out + written, fText.data() + fPos, n);
            written += n;
            fPos += n;
            if (n < run)
                break;
            continue;
        }
        if (cap - written < fBreak.size())
            break;
        std::memcpy(out + written, fBreak.data(), fBreak.size());
        written += fBreak.size();
        const bool crLf = fText[fPos] == '\r' && fPos + 1 < fText.size() && fText[fPos + 1] == '\n';
        fPos += crLf ? 2 : 1;
    }
    return written;
}

} // namespace nolk
