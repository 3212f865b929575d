// Crash-safe file writing through a temporary file and rename, or in place behind a backup.
#include "core/shell/uSafeFile.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <random>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace nolk {
namespace {

std::mutex gHookMutex;
std::function<void(const std::string&)> gHook;

[[noreturn]] void Fail(const std::string& what, const std::string& path, int error) {
    throw std::runtime_error(what + " \"" + path + "\": " + std::strerror(error));
}

// Owns a file descriptor so that every path out of a step closes it.
class TFd {
public:
    explicit TFd(int fd) : fFd(fd) {}
    ~TFd() {
        if (fFd >= 0)
            ::close(fFd);
    }
    TFd(const TFd&) = delete;
    TFd& operator=(const TFd&) = delete;
    int Get() const { return fFd; }
    // Closes now, so that a delayed write error of the file system is seen.
    int Close() {
        const int result = ::close(fFd);
        fFd = -1;
        return result;
    }

private:
    int fFd;
};

std::string FolderOf(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? std::string(".") : folder;
}

std::string FileNameOf(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

// The file a chain of symbolic links ends at (which need not exist yet).
std::string FollowLinks(const std::string& path) {
    std::string current = path;
    for (int depth = 0; depth < 40; ++depth) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return current;
        std::string target(static_cast<size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
        const ssize_t length = ::readlink(current.c_str(), target.data(), target.size());
        if (length < 0)
            Fail("Cannot read link", current, errno);
        target.resize(static_cast<size_t>(length));
        current = target.front() == '/' ? target : FolderOf(current) + "/" + target;
    }
    Fail("Cannot follow link", path, ELOOP);
}

void WriteAll(int fd, std::string_view bytes, off_t offset, const std::string& path) {
    while (!bytes.empty()) {
        const ssize_t written = ::pwrite(fd, bytes.data(), bytes.size(), offset);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            Fail("Cannot write", path, written < 0 ? errno : ENOSPC);
        bytes.remove_prefix(static_cast<size_t>(written));
        offset += written;
    }
}

// Collects the producer's pieces into large writes at the end of the file.
class TFdWriter {
public:
    TFdWriter(int fd, const std::string& path) : fFd(fd), fPath(path) { fBuffer.reserve(kSize); }
    void Put(std::string_view piece) {
        if (fBuffer.size() + piece.size() > kSize)
            Flush();
        if (piece.size() >= kSize) {
            WriteAll(fFd, piece, fOffset, fPath);
            fOffset += static_cast<off_t>(piece.size());
        } else {
            fBuffer.append(piece);
        }
    }
    void Flush() {
        WriteAll(fFd, fBuffer, fOffset, fPath);
        fOffset += static_cast<off_t>(fBuffer.size());
        fBuffer.clear();
    }

private:
    static constexpr size_t kSize = 1 << 20;
    int fFd;
    const std::string& fPath;
    std::string fBuffer;
    off_t fOffset = 0;
};

void Produce(int fd, const TByteProducer& produce, const std::string& path) {
    TFdWriter writer(fd, path);
    produce([&writer](std::string_view piece) { writer.Put(piece); });
    writer.Flush();
}

TByteProducer FromBytes(std::string_view bytes) {
    return [bytes](const TByteWriter& write) { write(bytes); };
}

std::string ReadAll(const std::string& path) {
    TFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0)
        Fail("Cannot read", path, errno);
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            Fail("Cannot read", path, errno);
        if (got == 0)
            return bytes;
        bytes.append(buffer, static_cast<size_t>(got));
    }
}

// Makes the rename itself durable; some file systems refuse to sync a folder, which is harmless.
void SyncFolder(const std::string& folder) {
    TFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() >= 0)
        ::fsync(fd.Get());
}

std::string TempNameFor(const std::string& target) {
    static std::atomic<unsigned> counter{0};
    static const unsigned seed = std::random_device{}();
    return FolderOf(target) + "/." + FileNameOf(target) + "." + std::to_string(::getpid()) + "-" +
           std::to_string(seed ^ counter.fetch_add(1)) + ".tmp";
}

int CreateTemp(const std::string& target, std::string& tempPath) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = TempNameFor(target);
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

void RunHook(const std::string& tempPath) {
    std::function<void(const std::string&)> hook;
    {
        std::lock_guard lock(gHookMutex);
        hook = gHook;
    }
    if (hook)
        hook(tempPath);
}

// Gives the temporary file the target's mode and group; false when the group cannot be kept.
bool TakeOverAttributes(int fd, const struct stat& old) {
    struct stat mine {};
    if (::fstat(fd, &mine) != 0)
        return false;
    if (mine.st_gid != old.st_gid && ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0)
        return false;
    return ::fchmod(fd, old.st_mode & 07777) == 0;
}

// Temporary file, fsync, rename. Returns false, having changed nothing, when the temporary file
// could not take over the old file's attributes.
bool WriteByRename(const std::string& target, const TByteProducer& produce,
                   const struct stat* old) {
    std::string tempPath;
    TFd fd(CreateTemp(target, tempPath));
    if (fd.Get() < 0)
        Fail("Cannot create a file beside", target, errno);
    try {
        if (old && !TakeOverAttributes(fd.Get(), *old)) {
            ::unlink(tempPath.c_str());
            return false;
        }
        Produce(fd.Get(), produce, tempPath);
        if (::fsync(fd.Get()) != 0 || fd.Close() != 0)
            Fail("Cannot write", tempPath, errno);
        RunHook(tempPath);
        if (::rename(tempPath.c_str(), target.c_str()) != 0)
            Fail("Cannot replace", target, errno);
    } catch (...) {
        ::unlink(tempPath.c_str());
        throw;
    }
    SyncFolder(FolderOf(target));
    return true;
}

// Reserves the space first, so that a full disk fails before the first byte changes.
void Reserve(int fd, size_t size, const std::string& path) {
    const int error = ::posix_fallocate(fd, 0, static_cast<off_t>(size));
    if (error != 0 && error != EOPNOTSUPP && error != EINVAL)
        Fail("Cannot write", path, error);
}

void Overwrite(int fd, std::string_view bytes, const std::string& path) {
    Reserve(fd, bytes.size(), path);
    WriteAll(fd, bytes, 0, path);
    if (::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0 || ::fsync(fd) != 0)
        Fail("Cannot write", path, errno);
}

// Keeps the file's inode (its other names, owner and group) by writing into it, with the old
// content saved beside it until the new content is safely on disk.
void WriteInPlace(const std::string& target, std::string_view bytes) {
    const std::string previous = ReadAll(target);
    const std::string backup = target + ".bak";
    WriteByRename(backup, FromBytes(previous), nullptr);
    TFd fd(::open(target.c_str(), O_WRONLY | O_CLOEXEC));
    if (fd.Get() < 0) {
        const int error = errno;
        ::unlink(backup.c_str());
        Fail("Cannot open", target, error);
    }
    try {
        Overwrite(fd.Get(), bytes, target);
    } catch (...) {
        try {
            Overwrite(fd.Get(), previous, target);
            ::unlink(backup.c_str());
        } catch (...) {
            // The backup stays: it is now the only whole copy.
        }
        throw;
    }
    ::unlink(backup.c_str());
}

} // namespace

void SetAtomicWriteHook(std::function<void(const std::string& tempPath)> hook) {
    std::lock_guard lock(gHookMutex);
    gHook = std::move(hook);
}

void WriteFileAtomic(const std::string& path, std::string_view bytes) {
    WriteFileAtomic(path, FromBytes(bytes));
}

void WriteFileAtomic(const std::string& path, const TByteProducer& produce) {
    const std::string target = FollowLinks(path);
    struct stat old {};
    if (::stat(target.c_str(), &old) != 0) {
        if (errno != ENOENT)
            Fail("Cannot write", target, errno);
        WriteByRename(target, produce, nullptr);
        return;
    }
    if (!S_ISREG(old.st_mode))
        Fail("Cannot write", target, EISDIR);
    // A rename would replace a write-protected file; its protection is the user's word.
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        Fail("Cannot write", target, errno);
    const bool keepsIdentity = old.st_nlink == 1 && old.st_uid == ::geteuid();
    if (keepsIdentity && WriteByRename(target, produce, &old))
        return;
    // Rewriting in place reserves the whole size first, so the content is collected here.
    std::string bytes;
    produce([&bytes](std::string_view piece) { bytes += piece; });
    WriteInPlace(target, bytes);
}

} // namespace nolk
