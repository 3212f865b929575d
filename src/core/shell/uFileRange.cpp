// Reading a part of a file in pieces with pread, which leaves the descriptor's position alone.
#include "core/shell/uFileRange.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace nolk {

std::pair<int64_t, int64_t> PartRange(TFilePart part, int64_t size) {
    if (part.Begin < 0 || part.End < 0)
        return {0, 0};
    if (part.End > 0)
        return {std::min(part.End, size), size - std::min(part.End, size)};
    return {0, part.Begin > 0 ? std::min(part.Begin, size) : size};
}

TFileRange::TFileRange(const std::string& path, int64_t offset, int64_t count)
    // Without O_NONBLOCK a pipe with no writer would hold the open for ever.
    : fFd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)), fOffset(offset), fCount(count) {
    if (fFd < 0)
        throw std::runtime_error("cannot open " + path);
    struct stat st {};
    if (::fstat(fFd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fFd);
        throw std::runtime_error("not a regular file: " + path);
    }
}

TFileRange::~TFileRange() {
    ::close(fFd);
}

std::function<size_t(char*, size_t)> TFileRange::Reader() const {
    return [fd = fFd, offset = fOffset, count = fCount,
            done = int64_t(0)](char* buffer, size_t capacity) mutable {
        const size_t want = static_cast<size_t>(std::min<int64_t>(capacity, count - done));
        size_t got = 0;
        while (got < want) {
            const ssize_t n = ::pread(fd, buffer + got, want - got, offset + done + int64_t(got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                throw std::runtime_error("short read");
            got += static_cast<size_t>(n);
        }
        done += int64_t(got);
        return got;
    };
}

} // namespace nolk
