// Reading regular files with pread, which leaves the descriptor's position alone, and whole
// files to their end.
#include "core/shell/uFileRange.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

#include "core/documents/uEncUtf8.h"
#include "core/shell/uUtils.h"

namespace nolk {

std::pair<int64_t, int64_t> PartRange(TFilePart part, int64_t size) {
    if (part.Begin < 0 || part.End < 0)
        return {0, 0};
    if (part.End > 0)
        return {std::min(part.End, size), size - std::min(part.End, size)};
    return {0, part.Begin > 0 ? std::min(part.Begin, size) : TFileRange::kToEnd};
}

TFilePart WholeWhenAll(TFilePart part, int64_t size) {
    if (part.Begin < 0 || part.End < 0 || part.Whole())
        return part;
    const auto [offset, count] = PartRange(part, size);
    return offset == 0 && count >= size ? TFilePart{} : part;
}

std::pair<int64_t, int64_t> PartRangeOfFile(const std::string& path, TFilePart part) {
    const int fd = part.Whole() ? -1 : OpenRegularFile(path);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        if (fd >= 0)
            ::close(fd);
        // The reader that follows tells what is wrong with the file.
        return PartRange(part, part.Whole() ? 0 : GetFileSizeByName(path));
    }
    const int64_t size = st.st_size;
    auto [offset, count] = PartRange(part, size);
    // The start and the end of the sequence that at cuts, read from the bytes up to 3 before and
    // 3 after it; {at, at} when it cuts none.
    const auto cutSequence = [&](int64_t at) -> std::pair<int64_t, int64_t> {
        const int64_t from = std::max<int64_t>(at - 3, 0);
        std::string bytes(size_t(std::min<int64_t>(at + 3, size) - from), '\0');
        const ssize_t got = ::pread(fd, bytes.data(), bytes.size(), from);
        bytes.resize(got > 0 ? size_t(got) : 0);
        for (int64_t lead = at - 1; lead >= from && at - lead <= 3; --lead) {
            const size_t length = Utf8SequenceLength(bytes, size_t(lead - from));
            if (length > size_t(at - lead))
                return {lead, lead + int64_t(length)};
            if (length > 0 || static_cast<unsigned char>(bytes[size_t(lead - from)]) < 0x80)
                break;
        }
        return {at, at};
    };
    if (count != TFileRange::kToEnd && count > 0 && offset + count < size)
        count = cutSequence(offset + count).second - offset;
    if (offset > 0 && count != 0) {
        const int64_t lead = cutSequence(offset).first;
        if (count != TFileRange::kToEnd)
            count += offset - lead;
        offset = lead;
    }
    ::close(fd);
    return {offset, count};
}

namespace {

// Whole files below this size are read once into memory.
constexpr int64_t kHeldSize = 1 << 20;

} // namespace

std::string FileReadError(const std::string& name) {
    return "Файл \"" + name + "\" поврежден или занят другим процессом";
}

int OpenRegularFile(const std::string& path) {
    // Without O_NONBLOCK a pipe with no writer would hold the open for ever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

bool ReadToEnd(int fd, std::string& bytes, size_t limit) {
    const size_t start = bytes.size();
    struct stat st {};
    const size_t told = ::fstat(fd, &st) == 0 && st.st_size > 0 ? size_t(st.st_size) : 0;
    // All it tells and one byte more, so that a short read shows the end; then in pieces.
    size_t room = std::min(told, limit) + 1, done = 0;
    for (;;) {
        const size_t left = limit - done; // one byte past it tells that there is more
        const size_t want = left >= room ? room : left + 1;
        bytes.resize(start + done + want);
        const ssize_t got = ::read(fd, bytes.data() + start + done, want);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            const int error = errno;
            bytes.resize(start + done);
            throw std::runtime_error(std::string("read failed: ") + std::strerror(error));
        }
        done += size_t(got);
        if (done > limit) {
            bytes.resize(start + limit);
            return false;
        }
        if (got == 0)
            break;
        // A short read is nearly always the end: the read that shows it needs little room,
        // and a 64 KB one would be cleared for every small file.
        room = size_t(got) < want ? size_t{4096} : std::max<size_t>(room, 64 << 10);
    }
    bytes.resize(start + done);
    return true;
}

std::string ReadRegularFile(const std::string& path) {
    const int fd = OpenRegularFile(path);
    if (fd < 0)
        throw EFileRead(path);
    std::string bytes;
    try {
        ReadToEnd(fd, bytes);
    } catch (const std::runtime_error&) {
        ::close(fd);
        throw EFileRead(path);
    }
    ::close(fd);
    return bytes;
}

TFileRange::TFileRange(const std::string& path, int64_t offset, int64_t count)
    : fPath(path), fFd(OpenRegularFile(path)), fOffset(offset), fCount(count) {
    if (fFd < 0)
        throw EFileRead(path);
    struct stat st {};
    if (count == kToEnd && offset == 0 && ::fstat(fFd, &st) == 0 && st.st_size < kHeldSize) {
        try {
            ReadToEnd(fFd, fHeld);
        } catch (const std::runtime_error&) {
            ::close(fFd);
            throw EFileRead(path);
        }
        fIsHeld = true;
    }
}

TFileRange::~TFileRange() {
    ::close(fFd);
}

std::function<size_t(char*, size_t)> TFileRange::Reader() {
    if (fIsHeld) {
        return [this, done = size_t(0)](char* buffer, size_t capacity) mutable {
            const size_t got = std::min(capacity, fHeld.size() - done);
            std::memcpy(buffer, fHeld.data() + done, got);
            done += got;
            return got;
        };
    }
    return [this, done = int64_t(0)](char* buffer, size_t capacity) mutable {
        // Until the end is known, read to it; after that, as much as the first reading found.
        const bool toEnd = fCount == kToEnd;
        const size_t want =
            toEnd ? capacity : static_cast<size_t>(std::min<int64_t>(capacity, fCount - done));
        size_t got = 0;
        while (got < want) {
            const ssize_t n = ::pread(fFd, buffer + got, want - got, fOffset + done + int64_t(got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n == 0 && toEnd)
                break;
            if (n <= 0)
                throw EFileRead(fPath);
            got += static_cast<size_t>(n);
        }
        done += int64_t(got);
        if (toEnd && got < want)
            fCount = done;
        return got;
    };
}

} // namespace nolk
