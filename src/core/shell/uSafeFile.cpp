// Crash-safe file writing through a temporary file and rename, or in place behind a backup.
#include "core/shell/uSafeFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <csignal>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/shell/uFd.h"
#include "core/shell/uOwnFiles.h"
#include "core/shell/uSysError.h"

namespace nolk {
namespace {

std::mutex gHookMutex;
std::function<void(const std::string&)> gHook;

[[noreturn]] void Fail(const std::string& what, const std::string& path, int error) {
    throw ESystemError(what + " \"" + path + "\": " + std::strerror(error), error);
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

// Collects the producer's pieces into large writes from the start of the file.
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
    off_t Written() const { return fOffset; }

private:
    static constexpr size_t kSize = 1 << 20;
    int fFd;
    const std::string& fPath;
    std::string fBuffer;
    off_t fOffset = 0;
};

// Writes the content from the start of fd; returns its length.
off_t Produce(int fd, const TByteProducer& produce, const std::string& path) {
    TFdWriter writer(fd, path);
    produce([&writer](std::string_view piece) { writer.Put(piece); });
    writer.Flush();
    return writer.Written();
}

off_t Measure(const TByteProducer& produce) {
    off_t size = 0;
    produce([&size](std::string_view piece) { size += static_cast<off_t>(piece.size()); });
    return size;
}

TByteProducer FromBytes(std::string_view bytes) {
    return [bytes](const TByteWriter& write) { write(bytes); };
}

// Copies all of from (read from its start) to the start of to; returns the length.
off_t CopyAll(int from, int to, const std::string& fromPath, const std::string& toPath) {
    std::string buffer(1 << 20, '\0');
    off_t offset = 0;
    for (;;) {
        const ssize_t got = ::pread(from, buffer.data(), buffer.size(), offset);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            Fail("Cannot read", fromPath, errno);
        if (got == 0)
            return offset;
        WriteAll(to, std::string_view(buffer.data(), static_cast<size_t>(got)), offset, toPath);
        offset += got;
    }
}

// Makes a new or removed name durable; some file systems refuse to sync a folder, which is
// harmless.
void SyncFolder(const std::string& folder) {
    TFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() >= 0)
        ::fsync(fd.Get());
}

// A new file of the program's own name, created exclusively so it never takes an existing one.
int CreateOwn(const std::string& target, TOwnPlace place, std::string& path, mode_t mode) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = OwnFilePath(target, TOwnKind::Temp, place);
        const int fd =
            ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0) {
            // Held while it is written: a clean-up never takes a file a writer still has.
            ::flock(fd, LOCK_EX | LOCK_NB);
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    errno = EEXIST;
    return -1;
}

// Renames without ever replacing a file; false with errno EEXIST when the name is taken.
bool MoveNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // File systems without that rename still refuse to link over an existing name.
    if (::link(from.c_str(), to.c_str()) != 0)
        return false;
    ::unlink(from.c_str());
    return true;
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

enum class TRenameResult { Done, AttributesNotKept, FolderClosed };

// Temporary file, fsync, rename. Changes nothing when the temporary file could not take over
// the old file's attributes, or, for an existing file, when the folder refuses a new file.
TRenameResult WriteByRename(const std::string& target, const TByteProducer& produce,
                            const struct stat* old) {
    std::string tempPath;
    TFd fd(CreateOwn(target, TOwnPlace::Beside, tempPath, 0666));
    if (fd.Get() < 0) {
        if (old && (errno == EACCES || errno == EPERM))
            return TRenameResult::FolderClosed;
        Fail("Cannot create a file beside", target, errno);
    }
    try {
        if (old && !TakeOverAttributes(fd.Get(), *old)) {
            ::unlink(tempPath.c_str());
            return TRenameResult::AttributesNotKept;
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
    return TRenameResult::Done;
}

// The backup's attributes as near the file's as this user may make them; the set-id bits stay
// off, a copy must not run with anyone's rights.
void CopyAttributes(int fd, const struct stat& old) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0)
        (void)::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    (void)::fchmod(fd, old.st_mode & 0777);
}

// The old content copied to a backup of the program's own name, whole and on disk before the
// file is touched: written under a temporary name first, so a backup name always holds all of
// it. Beside the file, or in the cache folder when the file's folder refuses new files.
std::string MakeBackup(const std::string& target, int source, const struct stat& old) {
    std::string tempPath;
    TOwnPlace place = TOwnPlace::Beside;
    int created = CreateOwn(target, place, tempPath, 0600);
    if (created < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
        place = TOwnPlace::Cache;
        created = CreateOwn(target, place, tempPath, 0600);
    }
    TFd fd(created);
    if (fd.Get() < 0)
        Fail("Cannot create a backup of", target, errno);
    try {
        CopyAll(source, fd.Get(), target, tempPath);
        if (::fsync(fd.Get()) != 0)
            Fail("Cannot write", tempPath, errno);
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::string backup = OwnFilePath(target, TOwnKind::Backup, place);
            if (MoveNoReplace(tempPath, backup)) {
                // The file's owner and mode only under the backup's name: a copy cut off by a
                // crash stays this user's temporary file, which the next save removes.
                CopyAttributes(fd.Get(), old);
                if (::fsync(fd.Get()) != 0 || fd.Close() != 0) {
                    const int error = errno;
                    ::unlink(backup.c_str());
                    Fail("Cannot write", backup, error);
                }
                SyncFolder(FolderOf(backup));
                return backup;
            }
            if (errno != EEXIST)
                break;
        }
        Fail("Cannot create a backup of", target, errno);
    } catch (...) {
        ::unlink(tempPath.c_str());
        throw;
    }
}

// Reserves the space without changing the file's length, so a full disk mostly fails before
// the first byte changes, and a crash never leaves a tail of zeros.
void Reserve(int fd, off_t size, const std::string& path) {
    if (size > 0 && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size) != 0 && errno != EOPNOTSUPP &&
        errno != ENOSYS && errno != EINVAL)
        Fail("Cannot write", path, errno);
}

// The old content back from the backup after a failed rewrite; false when that failed too.
bool Restore(int fd, const std::string& backup, const std::string& target) {
    try {
        TFd source(::open(backup.c_str(), O_RDONLY | O_CLOEXEC));
        if (source.Get() < 0)
            return false;
        const off_t size = CopyAll(source.Get(), fd, backup, target);
        return ::ftruncate(fd, size) == 0 && ::fsync(fd) == 0;
    } catch (const std::exception&) {
        return false;
    }
}

// Keeps the file's inode (its other names, owner and group) by writing into it, with the old
// content saved in a backup until the new content is safely on disk.
void WriteInPlace(const std::string& target, const TByteProducer& produce, const struct stat& old) {
    TFd source(::open(target.c_str(), O_RDONLY | O_CLOEXEC));
    if (source.Get() < 0)
        Fail("Cannot read", target, errno);
    const std::string backup = MakeBackup(target, source.Get(), old);
    bool keepBackup = false;
    try {
        const off_t size = Measure(produce);
        TFd fd(::open(target.c_str(), O_WRONLY | O_CLOEXEC));
        if (fd.Get() < 0)
            Fail("Cannot open", target, errno);
        Reserve(fd.Get(), size, target);
        try {
            const off_t written = Produce(fd.Get(), produce, target);
            if (::ftruncate(fd.Get(), written) != 0 || ::fsync(fd.Get()) != 0)
                Fail("Cannot write", target, errno);
        } catch (...) {
            // When the old content cannot be put back, the backup is its only whole copy.
            keepBackup = !Restore(fd.Get(), backup, target);
            throw;
        }
    } catch (...) {
        if (!keepBackup)
            ::unlink(backup.c_str());
        throw;
    }
    ::unlink(backup.c_str());
    const std::string backupFolder = FolderOf(backup);
    SyncFolder(backupFolder);
    if (backupFolder != FolderOf(target))
        RemoveStaleTemps(backupFolder);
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
    const std::string folder = FolderOf(target);
    const timespec before = FolderTime(folder);
    struct stat old {};
    if (::stat(target.c_str(), &old) != 0) {
        if (errno != ENOENT)
            Fail("Cannot write", target, errno);
        WriteByRename(target, produce, nullptr);
    } else {
        if (!S_ISREG(old.st_mode))
            Fail("Cannot write", target, S_ISDIR(old.st_mode) ? EISDIR : EINVAL);
        // A rename would replace a write-protected file; its protection is the user's word.
        if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
            Fail("Cannot write", target, errno);
        const bool keepsIdentity = old.st_nlink == 1 && old.st_uid == ::geteuid();
        if (!keepsIdentity || WriteByRename(target, produce, &old) != TRenameResult::Done)
            WriteInPlace(target, produce, old);
    }
    RemoveStaleTemps(folder, &before);
}

void IgnoreFileSizeSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace nolk
