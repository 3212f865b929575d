// Reading regular files: a part of one read from its start as often as needed, through one open
// descriptor, so each reading sees the same file even when another one is renamed over its name
// meanwhile; and whole files read to their end whatever size they tell.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

namespace nolk {

// The one message for a file that cannot be read (missing, no regular file, a read that fails),
// whoever reads it; name is the path, or the short name a window shows.
std::string FileReadError(const std::string& name);

// What ReadRegularFile and TFileRange throw; what() is FileReadError(path).
class EFileRead : public std::runtime_error {
public:
    explicit EFileRead(const std::string& path) : std::runtime_error(FileReadError(path)) {}
};

// Opens a regular file for reading without ever waiting on a pipe that has no writer. Returns
// the descriptor, or -1 with errno set (EINVAL for a pipe, a device or a folder).
int OpenRegularFile(const std::string& path);

// Reads fd from where it stands to the end of the file, whatever size the file tells (files of
// /proc tell 0), appending at most limit bytes to bytes. Returns false when the file holds more
// than that; throws std::runtime_error when reading fails.
bool ReadToEnd(int fd, std::string& bytes, size_t limit = SIZE_MAX);

// The whole of a regular file. Throws EFileRead when it cannot be opened or read, or is no
// regular file (refused at once, never waited on).
std::string ReadRegularFile(const std::string& path);

// The part of a file the big-file dialog chose: the first Begin bytes, or the bytes from offset
// End on; 0 and 0 is the whole file, -1 and -1 none of it (the dialog was cancelled).
struct TFilePart {
    int64_t Begin = 0;
    int64_t End = 0;
    bool Whole() const { return Begin == 0 && End == 0; }
};

// Where that part lies in a file of size bytes: its offset and its length (TFileRange::kToEnd
// for the whole file, which is read to its end whatever size it tells).
std::pair<int64_t, int64_t> PartRange(TFilePart part, int64_t size);

// PartRange of the file at path with its ends moved onto whole UTF-8 characters where the bytes
// there are UTF-8: a character cut by either end is taken whole, so a part of a UTF-8 file still
// reads as UTF-8. Other bytes that only look like a cut character cost at most three bytes more.
std::pair<int64_t, int64_t> PartRangeOfFile(const std::string& path, TFilePart part);

class TFileRange {
public:
    // Reading a whole file goes to its end, whatever size it tells.
    static constexpr int64_t kToEnd = -1;

    // count bytes from offset, or all from offset on with kToEnd; throws EFileRead when the file
    // cannot be opened or is no regular file (a pipe, a device, a folder).
    TFileRange(const std::string& path, int64_t offset, int64_t count);
    ~TFileRange();
    TFileRange(const TFileRange&) = delete;
    TFileRange& operator=(const TFileRange&) = delete;

    // A new reading from the start of the part: fills buffer up to capacity, fewer bytes only at
    // the part's end; throws EFileRead when the file ends early or cannot be read. With
    // kToEnd the first reading finds the end and every later one reads as much.
    std::function<size_t(char* buffer, size_t capacity)> Reader();

private:
    std::string fPath;
    int fFd;
    int64_t fOffset, fCount;
    // A small whole file, read once: files that tell no size (those of /proc) change from one
    // reading to the next.
    std::string fHeld;
    bool fIsHeld = false;
};

} // namespace nolk
