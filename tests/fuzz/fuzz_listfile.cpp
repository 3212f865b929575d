// List files: any bytes load as lines; the lines saved and loaded again are the same lines, and
// the extension list sorts without regard to case whatever it holds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/documents/uEncUtf8.h"
#include "core/settings/uListFiles.h"
#include "core/settings/uSettingsText.h"
#include "fuzz_check.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string folder = fuzz::TempFolder();
    const std::string input = folder + "/Find.lst", output = folder + "/Replace.lst";
    fuzz::WriteBytes(input, std::string_view(reinterpret_cast<const char*>(data), size));

    const auto lines = nolk::LoadListFile(input);
    FUZZ_CHECK(lines.has_value(), "a readable list file did not load");
    for (const std::string& line : *lines) {
        FUZZ_CHECK(nolk::IsValidUtf8(line), "a line is not UTF-8");
        FUZZ_CHECK(line.find_first_of("\r\n") == std::string::npos, "a line holds a line break");
    }
    nolk::SaveListFile(output, *lines);
    FUZZ_CHECK(nolk::LoadListFile(output) == lines, "saved lines load as other lines");

    std::vector<std::string> sorted = nolk::LoadExtensionList(input);
    FUZZ_CHECK(sorted.size() == lines->size(), "sorting the extensions lost some");
    for (size_t i = 1; i < sorted.size(); ++i)
        FUZZ_CHECK(!(nolk::FoldCase(sorted[i]) < nolk::FoldCase(sorted[i - 1])),
                   "the extensions are not in order");
    return 0;
}
