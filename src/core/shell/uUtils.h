// Small helpers every part of the program calls: display names, file sizes and file times.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace nolk {

// The file name after the last '/'; a name longer than max becomes its first max characters,
// "..." and its extension (the text from its last dot), so captions and tabs stay short.
std::u16string ShortFileName(std::u16string_view path, int max);

// text up to its last dot; a dot in a folder name does not count, and text without one is kept.
std::u16string RemoveFileExt(std::u16string_view text);

struct TNumberFormat {
    char16_t ThousandSeparator; // 0: no grouping
    char16_t DecimalSeparator;
};

// A byte count for display: "0 Байт", "1,5 Kб", "10 Mб", "2 Гб"; "неопределено" on failure.
std::u16string FormatFileSize(int64_t size, const TNumberFormat& fmt);

// Size of the file (symbolic links followed); -1 when it is missing or a directory.
int64_t GetFileSizeByName(const std::string& path);

// Last-write time of a file or directory in 100 ns units since 1601-01-01 UTC; 0 when missing.
uint64_t GetFileLastWrite(const std::string& path);

bool SameFileTime(uint64_t a, uint64_t b);

// A file's identity: the path with links, "." and ".." resolved; the path itself when it cannot
// be resolved (missing).
std::string CanonicalPath(const std::string& path);

} // namespace nolk
