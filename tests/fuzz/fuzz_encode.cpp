// Saving: every page of the code-page menu and every line-break style. The streamed and the whole
// encodings agree, "lost" is told exactly when the page cannot hold the text, and a text the page
// holds reads back as the editor's form of it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "core/documents/uCodePageMenu.h"
#include "core/documents/uEncConverter.h"
#include "core/documents/uEncoding.h"
#include "fuzz_check.h"
#include "fuzz_support.h"

namespace {

// A character of plane 15 below F0100 stands for an undefined byte of an 8-bit page: such a text
// is written as those bytes, which read back as the page's own characters where it defines them.
bool HoldsByteEscapes(std::u16string_view text) {
    for (size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == 0xDB80 && text[i + 1] >= 0xDC00 && text[i + 1] < 0xDD00)
            return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::vector<int> pages = nolk::MenuCodePages();
    static const std::string_view breaks[] = {nolk::lbDos, nolk::lbUnix, nolk::lbMac, nolk::lbNone};
    FuzzedDataProvider provider(data, size);
    const int codePage = pages[provider.ConsumeIntegralInRange<size_t>(0, pages.size() - 1)];
    const std::string_view lineBreak = breaks[provider.ConsumeIntegralInRange<size_t>(0, 3)];
    const std::u16string wide = fuzz::LenientUtf16(provider.ConsumeRemainingBytesAsString());
    const std::string text = fuzz::ToUtf8(wide);

    const nolk::TEncodedText encoded = nolk::EncodeText(text, codePage, lineBreak);
    FUZZ_CHECK(encoded.Bytes.starts_with(nolk::CodePageMark(codePage)), "no mark written first");
    FUZZ_CHECK(encoded.Lost == !nolk::IsRepresentable(text, codePage),
               "lost differs from IsRepresentable");
    FUZZ_CHECK(nolk::IsRepresentable(wide, codePage) == nolk::IsRepresentable(text, codePage),
               "IsRepresentable differs between UTF-16 and UTF-8");

    std::string streamed;
    const bool lost = nolk::EncodeTextTo(text, codePage, lineBreak,
                                         [&](std::string_view piece) { streamed.append(piece); });
    FUZZ_CHECK(lost == encoded.Lost && streamed == encoded.Bytes, "streamed saving differs");
    const nolk::TEncodedText fromWide = nolk::EncodeText(wide, codePage, lineBreak);
    FUZZ_CHECK(fromWide.Lost == encoded.Lost && fromWide.Bytes == encoded.Bytes,
               "saving UTF-16 text differs from saving its UTF-8");

    if (!encoded.Lost && !HoldsByteEscapes(wide)) {
        std::string expected = text;
        nolk::NormaliseLineEnds(expected, 0, nolk::IsUnicodeCodePage(codePage));
        const nolk::TDecodedText back = nolk::DecodeAs(encoded.Bytes, codePage);
        FUZZ_CHECK(back.Text == expected, "a text the page holds did not read back");
        if (text.find_first_of("\r\n") != std::string::npos)
            FUZZ_CHECK(back.LineBreak == (lineBreak == nolk::lbNone ? nolk::lbMac : lineBreak),
                       "the saved line break reads back as another");
    }
    return 0;
}
