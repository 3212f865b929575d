// Raw file access for the settings tests: bytes in, bytes out, folder listings, another user.
#pragma once

#include "core/shell/test_folder.h"
#include "core/shell/unprivileged.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

// Creates or truncates the file and writes the bytes exactly as given, with no line-end
// translation, so tests can plant CR LF pairs, marks and binary data.
inline void PutBytes(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Reads the whole file unchanged through its stream buffer, so the result can be compared byte for
// byte with what a store wrote.
inline std::string GetBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Collects only the names of the folder's direct entries, sorted by the set, so listings compare
// regardless of iteration order.
inline std::set<std::string> NamesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}
