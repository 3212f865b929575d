// The core library must build without Qt: no file under src/core may include a Qt header.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace fs = std::filesystem;

// Reads every regular file under src/core line by line and reports each Qt include with its path,
// line number and text, so one run lists every offender instead of stopping at the first.
TEST(CoreLayer, IncludesNoQtHeader) {
    const fs::path core = fs::path(NOLK_SOURCE_DIR) / "src" / "core";
    ASSERT_TRUE(fs::is_directory(core));
    // Matches a directive whose header name starts with Q and a letter, or with qt, with spaces
    // allowed around the hash.
    const std::regex qtInclude(R"(^\s*#\s*include\s*[<"](Q[A-Za-z]|Qsci|qt))");
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(core)) {
        if (!entry.is_regular_file())
            continue;
        ++files;
        std::ifstream in(entry.path());
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            EXPECT_FALSE(std::regex_search(line, qtInclude))
                << entry.path() << ":" << number << ": " << line;
        }
    }
    // Keeps a wrong source path or an empty folder from passing without checking anything.
    EXPECT_GT(files, 0);
}
