// The UTF-8 checks against ICU's reading of the same bytes: the table automaton of IsValidUtf8,
// the length of one sequence, the cut-off tail that reading in pieces keeps, and IsUTF8.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/documents/uEncUtf8.h"
#include "core/documents/uEncoding.h"
#include "fuzz_check.h"

namespace {

// ICU's length of the well-formed sequence at at, or 0.
size_t ReferenceLength(std::string_view text, size_t at) {
    const auto* s = reinterpret_cast<const uint8_t*>(text.data());
    int32_t i = static_cast<int32_t>(at);
    UChar32 c;
    U8_NEXT(s, i, static_cast<int32_t>(text.size()), c);
    return c < 0 ? 0 : static_cast<size_t>(i) - at;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    bool valid = true;
    size_t lastStart = 0;
    for (size_t at = 0; at < text.size();) {
        const size_t length = nolk::Utf8SequenceLength(text, at);
        FUZZ_CHECK(length == ReferenceLength(text, at), "sequence length differs from ICU's");
        if (length == 0) {
            valid = false;
            break;
        }
        lastStart = at;
        at += length;
    }
    FUZZ_CHECK(nolk::IsValidUtf8(text) == valid, "IsValidUtf8 differs from ICU");

    // Valid text cut anywhere: the tail is exactly the part of the last character that is there.
    if (valid && !text.empty()) {
        const size_t lastLength = text.size() - lastStart;
        for (size_t cut = 1; cut < lastLength; ++cut)
            FUZZ_CHECK(nolk::Utf8IncompleteTail(text.substr(0, lastStart + cut)) == cut,
                       "a cut-off character is not kept for the next piece");
        FUZZ_CHECK(nolk::Utf8IncompleteTail(text) == 0, "a whole character counted as cut off");
    }
    FUZZ_CHECK(nolk::Utf8IncompleteTail(text) <= 3, "tail longer than a sequence can be cut");

    // IsUTF8 looks at the first byte of 80 or more only.
    size_t high = 0;
    while (high < text.size() && data[high] < 0x80)
        ++high;
    bool expected = false;
    if (high < text.size()) {
        const size_t length = ReferenceLength(text, high);
        expected = length > 0 &&
                   (high + length == text.size() || (data[high + length] & 0xC0) != 0x80);
    }
    FUZZ_CHECK(nolk::IsUTF8(text) == expected, "IsUTF8 differs from its rule");
    return 0;
}
