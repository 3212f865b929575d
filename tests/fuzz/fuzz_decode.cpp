// Every decoder of the code-page menu: whole and in pieces alike, well-formed UTF-8 out, and every
// byte of an 8-bit page given back by the encoder.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "core/documents/uCodePageMenu.h"
#include "core/documents/uEncConverter.h"
#include "core/documents/uEncUtf8.h"
#include "core/documents/uEncoding.h"
#include "fuzz_check.h"
#include "fuzz_support.h"

namespace {

// The menu's pages of more than one byte a character; every other page is 8-bit.
bool IsMultiByte(int codePage) {
    return nolk::IsUnicodeCodePage(codePage) || codePage == 932 || codePage == 936 ||
           codePage == 949 || codePage == 950 || codePage == 51949;
}

std::string Decode(std::string_view bytes, int codePage) {
    std::string text;
    nolk::DecodeToUtf8(bytes, codePage, [&](std::string_view piece) { text.append(piece); });
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::vector<int> pages = nolk::MenuCodePages();
    FuzzedDataProvider provider(data, size);
    const int codePage = pages[provider.ConsumeIntegralInRange<size_t>(0, pages.size() - 1)];
    const size_t pieceSize = provider.ConsumeIntegralInRange<size_t>(1, 64);
    const std::string bytes = provider.ConsumeRemainingBytesAsString();

    const std::string text = Decode(bytes, codePage);
    FUZZ_CHECK(nolk::IsValidUtf8(text), "decoding gave malformed UTF-8");

    std::string pieces;
    nolk::TUtf8Decoder decoder(codePage);
    for (size_t at = 0; at < bytes.size(); at += pieceSize)
        decoder.Feed(std::string_view(bytes).substr(at, pieceSize), false,
                     [&](std::string_view piece) { pieces.append(piece); });
    decoder.Feed({}, true, [&](std::string_view piece) { pieces.append(piece); });
    FUZZ_CHECK(pieces == text, "decoding in pieces differs from decoding whole");

    // Reading in a chosen page, as reload does.
    const nolk::TDecodedText chosen = nolk::DecodeAs(bytes, codePage);
    FUZZ_CHECK(chosen.CodePage == codePage, "DecodeAs reports another page");
    FUZZ_CHECK(nolk::IsValidUtf8(chosen.Text), "DecodeAs gave malformed UTF-8");
    FUZZ_CHECK(chosen.Text.find('\r') == std::string::npos, "DecodeAs left a CR");
    std::string streamed;
    nolk::DecodeAsTo(bytes, codePage, [&](std::string_view piece) { streamed.append(piece); });
    FUZZ_CHECK(streamed == chosen.Text, "DecodeAsTo differs from DecodeAs");

    if (!IsMultiByte(codePage)) {
        // Line breaks written as LF give back LF, so bytes without CR come back byte for byte.
        std::string plain;
        for (char c : bytes)
            if (c != '\r')
                plain += c;
        std::string back;
        const nolk::TTextSink sink = [&](std::string_view piece) { back.append(piece); };
        const bool lost = nolk::EncodeFromUtf8(Decode(plain, codePage), codePage, "\n", &sink);
        FUZZ_CHECK(!lost, "an 8-bit page lost a character of its own text");
        FUZZ_CHECK(back == plain, "an 8-bit page did not give every byte back");
    }
    return 0;
}
