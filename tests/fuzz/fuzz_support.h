// What several fuzz targets need around the core: files.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unistd.h>

#include "fuzz_check.h"

namespace fuzz {

// A fresh folder, in memory where one is mounted, since every save is flushed to disk.
inline std::string TempFolder() {
    std::string pattern = access("/dev/shm", W_OK) == 0 ? "/dev/shm/nolk-fuzz-XXXXXX"
                                                        : "/tmp/nolk-fuzz-XXXXXX";
    const char* made = mkdtemp(pattern.data());
    FUZZ_CHECK(made != nullptr, "no temporary folder");
    return made;
}

inline void WriteBytes(const std::string& path, std::string_view bytes) {
    FILE* file = std::fopen(path.c_str(), "wb");
    FUZZ_CHECK(file != nullptr, "cannot write the input file");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

} // namespace fuzz
