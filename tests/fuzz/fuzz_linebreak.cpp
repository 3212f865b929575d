// Line breaks: detection whole and in pieces, the editor's line-end mending and the rewriting for
// saving through a small buffer, each against a plain reading of its rule.
#include <cstddef>
#include <cstdint>
#include <string>

#include <fuzzer/FuzzedDataProvider.h>

#include "core/documents/uLineBreak.h"
#include "fuzz_check.h"

namespace {

// The first LF decides: CRLF if a CR sits just before it, else LF; only without any LF does a CR
// mean Mac. For "a\rb\n" the LF at 3 follows 'b', so the name is LF even though a CR came first.
template <typename TText> std::string_view ReferenceName(const TText& text) {
    const size_t lf = text.find('\n');
    if (lf != TText::npos)
        return lf > 0 && text[lf - 1] == '\r' ? nolk::lbDos : nolk::lbUnix;
    return text.find('\r') != TText::npos ? nolk::lbMac : nolk::lbNone;
}

// Each CR or CRLF becomes one LF, and with lineSeparator the three UTF-8 bytes of U+2028 do too;
// dropFinal then removes one trailing LF, so "a\r\nb\r" gives "a\nb".
std::string ReferenceMend(std::string_view text, bool lineSeparator, bool dropFinal) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else if (lineSeparator && text.substr(i, 3) == "\xE2\x80\xA8") {
            out += '\n';
            i += 2;
        } else {
            out += text[i];
        }
    }
    if (dropFinal && !out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

// Each lone CR, lone LF or CRLF pair is written once as lineBreak; "\n\r" counts as two breaks.
std::string ReferenceRewrite(std::string_view text, std::string_view lineBreak) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            out += lineBreak;
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider provider(data, size);
    const size_t pieceSize = provider.ConsumeIntegralInRange<size_t>(1, 16);
    // The smallest buffer, 2 bytes, still holds a whole CRLF.
    const size_t cap = provider.ConsumeIntegralInRange<size_t>(2, 16);
    const bool lineSeparator = provider.ConsumeBool();
    const std::string_view breaks[] = {"\r\n", "\n", "\r"};
    const std::string_view lineBreak = breaks[provider.ConsumeIntegralInRange<size_t>(0, 2)];
    const std::string text = provider.ConsumeRemainingBytesAsString();
    // The first input byte is read again here: modulo text.size() + 1, from lies in
    // 0..text.size(), so an empty tail is tried too.
    const size_t from = text.empty() ? 0 : data[0] % (text.size() + 1);

    FUZZ_CHECK(nolk::DetectLineBreak(text) == ReferenceName(text), "detection in bytes");
    const std::u16string units = fuzz::RawUtf16(text);
    FUZZ_CHECK(nolk::DetectLineBreak(units) == ReferenceName(units), "detection in UTF-16");
    nolk::TLineBreakDetector detector;
    for (size_t at = 0; at < text.size(); at += pieceSize)
        detector.Feed(std::string_view(text).substr(at, pieceSize));
    FUZZ_CHECK(detector.Name() == ReferenceName(text), "detection in pieces");

    std::string mended = text;
    // The result is compared with the mending of text from `from` onward.
    nolk::NormaliseLineEnds(mended, from, lineSeparator);
    FUZZ_CHECK(mended == ReferenceMend(std::string_view(text).substr(from), lineSeparator, true),
               "line ends mended wrongly");
    std::string kept = text;
    // This form returns the new length rather than resizing, and its false keeps a final LF,
    // unlike the call above.
    kept.resize(nolk::NormaliseLineEnds(kept.data(), from, kept.size(), lineSeparator, false));
    FUZZ_CHECK(kept == ReferenceMend(std::string_view(text).substr(from), lineSeparator, false),
               "line ends of a piece mended wrongly");

    nolk::TLineBreakWriter writer(text, lineBreak);
    std::string written;
    std::string buffer(cap, '\0');
    // idle counts writes in a row that gave no bytes; one is allowed, a second fails the check, so
    // the loop cannot spin forever.
    for (int idle = 0; !writer.Done(); ) {
        const size_t n = writer.Write(buffer.data(), cap);
        written.append(buffer, 0, n);
        idle = n == 0 ? idle + 1 : 0;
        FUZZ_CHECK(idle < 2, "the line-break writer makes no progress");
    }
    FUZZ_CHECK(written == ReferenceRewrite(text, lineBreak), "line breaks rewritten wrongly");
    return 0;
}
