// Encoding tests' helpers: the golden files, reading a file whole, names of table rows.
#pragma once

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

inline std::string EncodingDataDir() {
    const char* data = std::getenv("NOLK_TEST_DATA");
    return std::string(data != nullptr ? data : NOLK_SOURCE_DIR "/tests/core/data") + "/encodings";
}

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string GoldenPath(int codePage, const char* extension) {
    return EncodingDataDir() + "/" + std::to_string(codePage) + extension;
}

// A table row's test name is its Name field.
template <typename T> std::string RowName(const testing::TestParamInfo<T>& info) {
    return info.param.Name;
}
