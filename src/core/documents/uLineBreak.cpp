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
    // memchr searches only the bytes from `from` to the end, and the hit pointer is turned back
    // into an offset into text.
    const void* hit = std::memchr(text.data() + from, c, text.size() - from);
    return hit == nullptr ? text.size() : static_cast<const char*>(hit) - text.data();
}

// Position of the first U+2028 (E2 80 A8) in text[from..], or text.size().
size_t FindLineSeparator(std::string_view text, size_t from) {
    // Steps from one E2 byte to the next and compares three bytes there; substr shortens near the
    // end, so a cut-off E2 80 never matches.
    for (size_t at = FindByte(text, from, '\xE2'); at < text.size();
         at = FindByte(text, at + 1, '\xE2')) {
        if (text.substr(at, 3) == "\xE2\x80\xA8")
            return at;
    }
    return text.size();
}

} // namespace

std::string_view LineBreakName(bool foundLf, bool crBeforeLf, bool holdsCr) {
    if (foundLf)
        return crBeforeLf ? lbDos : lbUnix;
    return holdsCr ? lbMac : lbNone;
}

std::string_view DetectLineBreak(std::u16string_view text) {
    // Only the first LF is judged: in "a\nb\r\n" it has no CR before it, so the result is "UNIX".
    const size_t lf = text.find(u'\n');
    return LineBreakName(lf != text.npos, lf != text.npos && lf > 0 && text[lf - 1] == u'\r',
                         text.find(u'\r') != text.npos);
}

std::string_view DetectLineBreak(std::string_view text) {
    TLineBreakDetector detector;
    detector.Feed(text);
    return detector.Name();
}

void TLineBreakDetector::Feed(std::string_view piece) {
    // Once an LF has been seen, the name is settled and later pieces are ignored.
    if (fFoundLf || piece.empty())
        return;
    const size_t lf = FindByte(piece, 0, '\n');
    if (lf < piece.size()) {
        fFoundLf = true;
        // A CR that ended the previous piece still counts, so "a\r" followed by "\nb" gives "DOS".
        fDos = (lf > 0 ? piece[lf - 1] : fLast) == '\r';
        return;
    }
    fSawCr = fSawCr || FindByte(piece, 0, '\r') < piece.size();
    // The last byte is kept for the case where the next piece begins with LF.
    fLast = piece.back();
}

std::string_view TLineBreakDetector::Name() const {
    return LineBreakName(fFoundLf, fDos, fSawCr);
}

std::string_view LineBreakChars(std::string_view name) {
    if (name == lbDos)
        return "\r\n";
    if (name == lbUnix)
        return "\n";
    return "\r";
}

std::string_view LineBreakMark(std::string_view name) {
    const std::string_view chars = LineBreakChars(name);
    return chars == "\r\n" ? "CR LF" : chars == "\n" ? "LF" : "CR";
}

size_t NormaliseLineEnds(char* data, size_t from, size_t size, bool lineSeparator, bool dropFinal) {
    const std::string_view view(data, size);
    // write starts at 0, so text[from..] is moved to the front as it is copied.
    size_t read = std::min(from, size), write = 0;
    size_t cr = FindByte(view, read, '\r');
    size_t separator = lineSeparator ? FindLineSeparator(view, read) : size;
    // Bytes ahead of `read` are never written, so the searches stay valid on the original text.
    for (;;) {
        // The nearer of the next CR and the next U+2028 ends the run of plain bytes, which is
        // copied down; a lone LF is part of that run and stays as it is.
        const size_t stop = std::min(cr, separator);
        if (write != read)
            std::memmove(data + write, data + read, stop - read);
        write += stop - read;
        read = stop;
        if (read == size)
            break;
        data[write++] = '\n';
        if (read == cr) {
            // A CR LF pair takes two bytes and a lone CR one: "a\r\nb" becomes "a\nb".
            read += read + 1 < size && view[read + 1] == '\n' ? 2 : 1;
            cr = FindByte(view, read, '\r');
        } else {
            read += 3;
            separator = FindLineSeparator(view, read);
        }
    }
    if (dropFinal && write > 0 && data[write - 1] == '\n')
        --write;
    return write;
}

void NormaliseLineEnds(std::string& text, size_t from, bool lineSeparator) {
    text.resize(NormaliseLineEnds(text.data(), from, text.size(), lineSeparator, true));
}

size_t TLineBreakWriter::NextBreak() {
    // A cached position is searched again only once fPos has passed it, so each byte is scanned
    // about once.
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
            // out is full partway through a run; the next call goes on from fPos.
            if (n < run)
                break;
            continue;
        }
        // A break is never split across calls, which is why cap must be at least 2.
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
