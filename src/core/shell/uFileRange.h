// Reading regular files: a part of one read from its start as often as needed, through one open
// descriptor, so each reading sees the same file even when another one is renamed over its name
// meanwhile; and whole files read to their end whatever size they tell.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace nolk {

// Opens a regular file for reading without ever waiting on a pipe that has no writer. Returns
// the descriptor, or -1 with errno set (EINVAL for a pipe, a device or a folder).
int OpenRegularFile(const std::string& path);

// Reads fd from where it stands to the end of the file, whatever size the file tells (files of
// /proc tell 0), appending at most limit bytes to bytes. Returns false when the file holds more
// than that; throws std::runtime_error when reading fails.
bool ReadToEnd(int fd, std::string& bytes, size_t limit = SIZE_MAX);

// The whole of a regular file. Throws std::runtime_error when it cannot be opened or read, or
// is no regular file (refused at once, never waited on).
std::string ReadRegularFile(const std::string& path);

class TFileRange {
public:
    // Reading a whole file goes to its end, whatever size it tells.
    static constexpr int64_t kToEnd = -1;

    // count bytes from offset, or all from offset on with kToEnd; throws std::runtime_error when
    // the file cannot be opened or is no regular file (a pipe, a device, a folder).
    TFileRange(const std::string& path, int64_t offset, int64_t count);
    ~TFileRange();
    TFileRange(const TFileRange&) = delete;
    TFileRange& operator=(const TFileRange&) = delete;

    // A new reading from the start of the part: fills buffer up to capacity, fewer bytes only at
    // the part's end; throws std::runtime_error when the file ends early or cannot be read. With
    // kToEnd the first reading finds the end and every later one reads as much.
    std::function<size_t(char* buffer, size_t capacity)> Reader();

private:
    int fFd;
    int64_t fOffset, fCount;
    // A small whole file, read once: files that tell no size (those of /proc) change from one
    // reading to the next.
    std::string fHeld;
    bool fIsHeld = false;
};

} // namespace nolk
