// Snippets: any snippet file reads as a caption and two fields as its rule says, and the snippet
// folder lists every file whatever its name (line breaks and bytes that are no UTF-8 included).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include <fuzzer/FuzzedDataProvider.h>

#include "core/textfuncs/uSnippets.h"
#include "fuzz_check.h"
#include "fuzz_support.h"

namespace {

void CheckParsed(const nolk::TSnippet& snippet, std::u16string_view text) {
    FUZZ_CHECK(snippet.Caption.find_first_of(u"\r\n") == std::u16string::npos,
               "the caption holds a line break");
    FUZZ_CHECK(text.starts_with(snippet.Caption), "the caption is not the first line");
    FUZZ_CHECK(snippet.Before.find(u'|') == std::u16string::npos, "a bar in the first field");
    FUZZ_CHECK(snippet.After.find(u'|') == std::u16string::npos, "a bar in the second field");
    FUZZ_CHECK(snippet.Before.empty() || snippet.Before.front() > u' ',
               "the body is not trimmed at its start");
    if (fuzz::IsValidUtf16(text))
        FUZZ_CHECK(fuzz::IsValidUtf16(snippet.Caption) && fuzz::IsValidUtf16(snippet.Before) &&
                       fuzz::IsValidUtf16(snippet.After),
                   "a surrogate pair was split");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string folder = fuzz::TempFolder();
    FuzzedDataProvider provider(data, size);
    std::string name = provider.ConsumeRandomLengthString(64);
    const std::string bytes = provider.ConsumeRemainingBytesAsString();

    const std::u16string units = fuzz::RawUtf16(bytes);
    CheckParsed(nolk::ParseSnippet(units), units);

    // A snippet file as the menu reads it, named as the bytes say where a name can be so.
    std::replace(name.begin(), name.end(), '/', '_');
    name.erase(std::remove(name.begin(), name.end(), '\0'), name.end());
    if (name.empty() || name == "." || name == "..")
        name = "snippet";
    const std::string path = folder + "/" + name;
    fuzz::WriteBytes(path, bytes);
    fuzz::WriteBytes(folder + "/other", "Other\r\n<b>|</b>");
    const auto read = nolk::ReadSnippet(path);
    FUZZ_CHECK(read.has_value(), "a readable snippet file did not read");
    const auto items = nolk::ScanSnippetFolder(folder);
    FUZZ_CHECK(items && items->size() == (name == "other" ? 1u : 2u),
               "the snippet menu lost a file");
    for (const nolk::TSnippetItem& item : *items)
        FUZZ_CHECK(!item.Caption.empty(), "a menu entry without a caption");
    std::filesystem::remove(path);
    return 0;
}
