// A part of a file read from its start as often as needed, through one open descriptor, so each
// reading sees the same file even when another one is renamed over its name meanwhile.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace nolk {

// The part of a file the big-file dialog chose: the first Begin bytes, or the bytes from offset
// End on; 0 and 0 is the whole file, -1 and -1 none of it (the dialog was cancelled).
struct TFilePart {
    int64_t Begin = 0;
    int64_t End = 0;
    bool Whole() const { return Begin == 0 && End == 0; }
};

// Where that part lies in a file of size bytes: its offset and its length.
std::pair<int64_t, int64_t> PartRange(TFilePart part, int64_t size);

class TFileRange {
public:
    // count bytes from offset; throws std::runtime_error when the file cannot be opened or is
    // no regular file (a pipe, a device, a folder).
    TFileRange(const std::string& path, int64_t offset, int64_t count);
    ~TFileRange();
    TFileRange(const TFileRange&) = delete;
    TFileRange& operator=(const TFileRange&) = delete;

    // A new reading from the start of the part: fills buffer up to capacity, fewer bytes only at
    // the part's end; throws std::runtime_error when the file ends early or cannot be read.
    std::function<size_t(char* buffer, size_t capacity)> Reader() const;

private:
    int fFd;
    int64_t fOffset, fCount;
};

} // namespace nolk
