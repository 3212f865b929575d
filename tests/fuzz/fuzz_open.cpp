// Opening a file: the code-page plan (mark, IsUTF8, the Cyrillic guess, 1251) and the decoding,
// whole, streamed and read in pieces of any size, must agree and give the editor's form of text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include <fuzzer/FuzzedDataProvider.h>

#include "core/documents/uEncUtf8.h"
#include "core/documents/uEncoding.h"
#include "fuzz_check.h"

namespace {

bool IsKnownName(std::string_view name) {
    return name == nolk::lbDos || name == nolk::lbUnix || name == nolk::lbMac ||
           name == nolk::lbNone;
}

bool IsOpeningPage(int codePage) {
    switch (codePage) {
    case nolk::cpUTF16LE:
    case nolk::cpUTF16BE:
    case nolk::cpUTF8:
    case nolk::cpUTF8BOM:
    case 866:
    case 20866:
    case 1251:
        return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider provider(data, size);
    nolk::TDetectOptions options;
    options.AutoDetectDos = provider.ConsumeBool();
    options.AutoDetectKoi = provider.ConsumeBool();
    const size_t pieceSize = provider.ConsumeIntegralInRange<size_t>(1, 300);
    const std::string bytes = provider.ConsumeRemainingBytesAsString();

    const int cyrillic = nolk::DetectCyrillicCodePage(bytes);
    FUZZ_CHECK(cyrillic == 866 || cyrillic == 20866 || cyrillic == 1251, "Cyrillic guess");

    const nolk::TDecodedText whole = nolk::DecodeFile(bytes, options);
    FUZZ_CHECK(IsOpeningPage(whole.CodePage), "opening chose a page it never chooses");
    FUZZ_CHECK(IsKnownName(whole.LineBreak), "unknown line-break name");
    FUZZ_CHECK(nolk::IsValidUtf8(whole.Text), "the editor's text is not UTF-8");
    FUZZ_CHECK(whole.Text.find('\r') == std::string::npos, "a CR is left in the editor's text");
    if (whole.CodePage != nolk::cpUTF16LE && whole.CodePage != nolk::cpUTF16BE)
        FUZZ_CHECK(whole.Text.find("\xE2\x80\xA8") == std::string::npos, "U+2028 is left");

    // Saved back in the page and line break it was opened with, a file comes back byte for byte
    // where opening changed nothing: no CR, no final line break to drop, no U+2028 made an LF.
    const bool utf16 = whole.CodePage == nolk::cpUTF16LE || whole.CodePage == nolk::cpUTF16BE;
    if (!utf16 && bytes.find('\r') == std::string::npos && !bytes.ends_with('\n') &&
        bytes.find("\xE2\x80\xA8") == std::string::npos)
        FUZZ_CHECK(nolk::EncodeText(whole.Text, whole.CodePage, whole.LineBreak).Bytes == bytes,
                   "a file opened and saved as it was changed");

    const nolk::TDecodeInfo detected = nolk::DetectFile(bytes, options);
    FUZZ_CHECK(detected.CodePage == whole.CodePage, "DetectFile chose another page");
    FUZZ_CHECK(detected.LineBreak == whole.LineBreak, "DetectFile found another line break");

    std::string streamed;
    const nolk::TDecodeInfo streamInfo = nolk::DecodeFileTo(
        bytes, options, [&](std::string_view piece) { streamed.append(piece); });
    FUZZ_CHECK(streamInfo.CodePage == whole.CodePage, "streamed decoding chose another page");
    FUZZ_CHECK(streamInfo.LineBreak == whole.LineBreak, "streamed decoding: another line break");
    FUZZ_CHECK(streamed == whole.Text, "streamed decoding gave another text");

    // Opening in pieces reads the bytes twice, each time from the start.
    auto open = [&]() -> nolk::TByteReader {
        return [&bytes, at = size_t{0}](char* buffer, size_t capacity) mutable {
            const size_t n = std::min(capacity, bytes.size() - at);
            std::memcpy(buffer, bytes.data() + at, n);
            at += n;
            return n;
        };
    };
    std::string pieces;
    size_t prepared = 0;
    bool preparedFirst = false;
    const nolk::TDecodeInfo pieceInfo = nolk::OpenText(
        open, options,
        [&](size_t n) {
            prepared = n;
            preparedFirst = pieces.empty();
        },
        [&](std::string_view piece) { pieces.append(piece); }, pieceSize);
    FUZZ_CHECK(preparedFirst, "the text size came after the text");
    FUZZ_CHECK(pieceInfo.CodePage == whole.CodePage, "opening in pieces chose another page");
    FUZZ_CHECK(pieceInfo.LineBreak == whole.LineBreak, "opening in pieces: another line break");
    FUZZ_CHECK(pieces == whole.Text, "opening in pieces gave another text");
    FUZZ_CHECK(prepared >= pieces.size(), "the size told before the text was too small");
    return 0;
}
