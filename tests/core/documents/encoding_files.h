// Encoding tests' helpers: the golden files, reading a file whole, names of table rows.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "core/documents/uEncoding.h"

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

// A reading of bytes from their start, as a file reader gives them.
inline nolk::TByteReader StringReader(const std::string& bytes) {
    return [&bytes, at = size_t(0)](char* buffer, size_t capacity) mutable {
        const size_t n = std::min(capacity, bytes.size() - at);
        std::memcpy(buffer, bytes.data() + at, n);
        at += n;
        return n;
    };
}

// Opens bytes through OpenText read in pieces of pieceSize, checking that the size told in
// advance leaves room for the text.
inline nolk::TDecodedText OpenInPieces(const std::string& bytes,
                                       const nolk::TDetectOptions& options, size_t pieceSize) {
    nolk::TDecodedText opened;
    size_t told = 0;
    static_cast<nolk::TDecodeInfo&>(opened) = nolk::OpenText(
        [&bytes] { return StringReader(bytes); }, options, [&told](size_t size) { told = size; },
        [&opened](std::string_view piece) { opened.Text += piece; }, pieceSize);
    EXPECT_GE(told, opened.Text.size());
    return opened;
}

// A table row's test name is its Name field.
template <typename T> std::string RowName(const testing::TestParamInfo<T>& info) {
    return info.param.Name;
}
