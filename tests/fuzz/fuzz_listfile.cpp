// List files: any bytes load as lines; the lines saved and loaded again are the same lines, and
// the extension list sorts without regard to case whatever it holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "core/documents/uEncUtf8.h"
#include "core/settings/uListFiles.h"
#include "core/settings/uSettingsText.h"
#include "fuzz_check.h"

namespace {

// A folder in memory where one is mounted, since every save is flushed to disk.
std::string Folder() {
    std::string pattern = access("/dev/shm", W_OK) == 0 ? "/dev/shm/nolk-fuzz-XXXXXX"
                                                        : "/tmp/nolk-fuzz-XXXXXX";
    const char* made = mkdtemp(pattern.data());
    FUZZ_CHECK(made != nullptr, "no temporary folder");
    return made;
}

void WriteBytes(const std::string& path, std::string_view bytes) {
    FILE* file = std::fopen(path.c_str(), "wb");
    FUZZ_CHECK(file != nullptr, "cannot write the input file");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string folder = Folder();
    const std::string input = folder + "/Find.lst", output = folder + "/Replace.lst";
    WriteBytes(input, std::string_view(reinterpret_cast<const char*>(data), size));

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
