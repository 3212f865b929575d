// List files: text loads as lines, and the lines saved and loaded again are the same lines;
// bytes that are no text (a NUL once decoded) read as missing and are kept whole beside; the
// extension list sorts without regard to case whatever it holds.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/documents/uEncUtf8.h"
#include "core/settings/uListFiles.h"
#include "core/settings/uSettingsText.h"
#include "fuzz_check.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string folder = fuzz::TempFolder();
    const std::string input = folder + "/Find.lst", output = folder + "/Replace.lst";
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    fuzz::WriteBytes(input, bytes);

    const auto lines = nolk::LoadListFile(input);
    if (!lines) {
        // Not text: moved aside whole, never lost.
        bool kept = false;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (!entry.path().filename().string().starts_with("Find.lst.damaged-"))
                continue;
            std::ifstream moved(entry.path(), std::ios::binary);
            kept = std::string{std::istreambuf_iterator<char>(moved), {}} == bytes;
            moved.close();
            std::filesystem::remove(entry.path());
        }
        FUZZ_CHECK(kept, "a list file that did not load was not kept whole beside");
        return 0;
    }
    for (const std::string& line : *lines)
        FUZZ_CHECK(line.find('\0') == std::string::npos, "a line holds a NUL");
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
