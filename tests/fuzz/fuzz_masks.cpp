// Small texts that come from the user or the settings: the file mask of find in files against a
// plain wildcard matcher, and key-combination texts read back as the words they were made from.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "core/search/uFileMask.h"
#include "core/search/uSearchChars.h"
#include "core/shell/uShortcut.h"
#include "core/shell/uText.h"
#include "fuzz_check.h"

namespace {

// Whole-name wildcard match by dynamic programming over both texts.
bool Wildcard(std::u16string_view pattern, std::u16string_view name) {
    std::vector<bool> row(name.size() + 1, false), next(name.size() + 1);
    row[0] = true;
    for (char16_t p : pattern) {
        next.assign(name.size() + 1, false);
        for (size_t n = 0; n <= name.size(); ++n) {
            if (p == u'*')
                next[n] = row[n] || (n > 0 && next[n - 1]);
            else if (n > 0)
                next[n] = row[n - 1] &&
                          (p == u'?' || nolk::FoldLatin(p) == nolk::FoldLatin(name[n - 1]));
        }
        row.swap(next);
    }
    return row[name.size()];
}

std::u16string_view Trimmed(std::u16string_view text) {
    while (!text.empty() && text.front() == u' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == u' ')
        text.remove_suffix(1);
    return text;
}

bool ReferenceMatches(std::u16string_view mask, std::u16string_view name) {
    bool any = false;
    for (size_t start = 0; start <= mask.size();) {
        const size_t end = std::min(mask.find(u';', start), mask.size());
        const std::u16string_view pattern = Trimmed(mask.substr(start, end - start));
        if (pattern == u"*.*" || pattern == u"*")
            return true;
        if (!pattern.empty()) {
            any = true;
            if (Wildcard(pattern, name))
                return true;
        }
        start = end + 1;
    }
    return !any;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider provider(data, size);
    const uint16_t word = provider.ConsumeIntegral<uint16_t>();
    const std::string mask = provider.ConsumeRandomLengthString(64);
    const std::string name = provider.ConsumeRemainingBytesAsString();

    const nolk::TFileMask fileMask(mask);
    FUZZ_CHECK(fileMask.Matches(name) ==
                   ReferenceMatches(nolk::Utf8ToUtf16(mask), nolk::Utf8ToUtf16(name)),
               "the file mask matched against the wildcard rule");

    const std::u16string text = nolk::ShortCutToText(word);
    // Bits beside the key and the three modifiers mean nothing and are not written.
    if ((word & 0xFF) != 0)
        FUZZ_CHECK(nolk::TextToShortCut(text) == (word & (nolk::scModifiers | 0xFF)),
                   "a key combination reads back otherwise");
    else
        FUZZ_CHECK(text.empty(), "a word without a key has a text");
    const nolk::TShortCut read = nolk::TextToShortCut(nolk::Utf8ToUtf16(mask));
    if (read != 0)
        FUZZ_CHECK(nolk::TextToShortCut(nolk::ShortCutToText(read)) == read,
                   "a key combination read from text is not written back as itself");
    return 0;
}
