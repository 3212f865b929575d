// Find in files: the search on a file's bytes gives what the search on its decoded lines gives,
// and a file read as lines is written back byte for byte.
#include <cstddef>
#include <cstdint>
#include <string>

#include <fuzzer/FuzzedDataProvider.h>

#include "core/search/uFileSearch.h"
#include "core/search/uSearchFile.h"
#include "fuzz_alphabet.h"
#include "fuzz_check.h"

namespace {

bool SameFile(const nolk::TTextFile& a, const nolk::TTextFile& b) {
    return a.CodePage == b.CodePage && a.Mark == b.Mark && a.Lines == b.Lines &&
           a.Ends == b.Ends && a.Tail == b.Tail;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider provider(data, size);
    nolk::TSearchOptions options;
    options.Replace = provider.ConsumeBool();
    options.CaseSensitive = provider.ConsumeBool();
    options.WholeWords = provider.ConsumeBool();
    // Text of the alphabet, or code units straight from the bytes (Cyrillic of the 8-bit page).
    const bool raw = provider.ConsumeBool();
    const std::string findBytes = provider.ConsumeRandomLengthString(8);
    options.FindText = raw ? fuzz::RawUtf16(findBytes) : fuzz::AlphabetText(findBytes);
    options.ReplaceText = fuzz::AlphabetText(provider.ConsumeRandomLengthString(8));
    const std::string bytes = provider.ConsumeRemainingBytesAsString();

    const nolk::TTextKind kind = nolk::DetectTextKind(bytes);
    if (!kind.Binary) {
        const nolk::TTextFile file = nolk::DecodeTextFile(bytes, kind);
        FUZZ_CHECK(file.Lines.size() == file.Ends.size(), "a line without its end");
        FUZZ_CHECK(nolk::EncodeTextFile(file) == bytes, "a file read as lines is written otherwise");
    }

    const nolk::TFileResult fast = nolk::TFileSearch(options).Search(bytes, true);
    const nolk::TFileResult slow = nolk::TFileSearch(options).Search(bytes, false);
    FUZZ_CHECK(fast.Kind == slow.Kind, "the byte search judged the file otherwise");
    FUZZ_CHECK(fast.Matches.size() == slow.Matches.size(), "the byte search found another count");
    for (size_t k = 0; k < fast.Matches.size(); ++k)
        FUZZ_CHECK(fast.Matches[k] == slow.Matches[k], "the byte search found another occurrence");
    FUZZ_CHECK(fast.Replaced.has_value() == slow.Replaced.has_value(), "replaced in one only");
    if (fast.Replaced) {
        FUZZ_CHECK(SameFile(*fast.Replaced, *slow.Replaced), "replaced otherwise");
        if (options.CaseSensitive && options.ReplaceText == options.FindText)
            FUZZ_CHECK(nolk::EncodeTextFile(*fast.Replaced) == bytes,
                       "replacing a text by itself changed the file");
    }
    return 0;
}
