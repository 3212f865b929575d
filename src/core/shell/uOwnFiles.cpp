// The safe writer's own temporary and backup files: naming, stale clean-up, left backups.
#include "core/shell/uOwnFiles.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <pwd.h>
#include <random>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/shell/uFd.h"
#include "core/shell/uSysError.h"
#include "core/shell/uUtils.h"

namespace nolk {
namespace {

// Every own name carries this tag. ParseOwnName reads "PID-N" after the tag's last occurrence.
// Both extensions are four bytes long, which ParseOwnName relies on when it strips either one.
constexpr std::string_view kTag = ".nolk-";
constexpr std::string_view kTempExt = ".tmp", kBackupExt = ".bak";
// The longest ending after a name part: the tag, a process number, a counter, the extension.
constexpr size_t kTailRoom = kTag.size() + 10 + 1 + 10 + 4;
// A path hash takes 16 hex digits and a name hash 8, so Hex keeps all 64 bits of a path hash but
// only the low 32 bits of a name hash.
constexpr size_t kPathHashDigits = 16, kNameHashDigits = 8;

[[noreturn]] void Fail(const std::string& what, const std::string& path, int error) {
    throw ESystemError(what + " \"" + path + "\": " + std::strerror(error), error);
}

// Folds each byte, read as unsigned, into the hash by xor and then multiply. The result depends
// only on the bytes, so a name or a path gives the same hash in every run and every process.
uint64_t Fnv1a(std::string_view bytes) {
    uint64_t hash = 14695981039346656037ull;
    for (const char c : bytes)
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return hash;
}

// Fills the digits from the right, four bits at a time, and drops higher bits that do not fit:
// Hex(0x1ff, 2) gives "ff", and Hex(255, 4) gives "00ff".
std::string Hex(uint64_t value, size_t digits) {
    std::string text(digits, '0');
    for (size_t i = digits; i-- > 0; value >>= 4)
        text[i] = "0123456789abcdef"[value & 15];
    return text;
}

std::string FileNameOf(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

// Gives the bytes left for a name part under the folder's name limit, which is 255 when pathconf
// gives none, and never fewer than 16. With a limit of 255, a file beside its target leaves 255 -
// 32 = 223 bytes, and one in the cache folder leaves 255 - 48 = 207.
size_t RoomFor(const std::string& folder, size_t taken) {
    const long max = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    const size_t limit = max > 0 ? static_cast<size_t>(max) : 255;
    return limit > taken + 2 * kNameHashDigits ? limit - taken : 2 * kNameHashDigits;
}

// name, or its start cut at a character's edge and marked with a hash of the whole, in room bytes.
std::string NamePart(std::string_view name, size_t room) {
    if (name.size() <= room)
        return std::string(name);
    // Leaves room for the "~" and the 8-digit hash. With room 223, a long name keeps at most 214
    // bytes, so the result is at most 223.
    size_t keep = room - kNameHashDigits - 1;
    // Steps back over UTF-8 continuation bytes (10xxxxxx), so the cut falls before a character's
    // first byte.
    while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80)
        --keep;
    return std::string(name.substr(0, keep)) + "~" + Hex(Fnv1a(name), kNameHashDigits);
}

// XDG_CACHE_HOME and HOME count only when they are absolute. Without an absolute HOME, the user
// database's home folder is taken, and "/tmp" when that lookup finds nothing.
std::string CacheFolderPath() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    if (cache != nullptr && cache[0] == '/')
        return std::string(cache) + "/nolk";
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') {
        const passwd* user = ::getpwuid(::geteuid());
        home = user != nullptr ? user->pw_dir : "/tmp";
    }
    return std::string(home) + "/.cache/nolk";
}

// Own names of target's files in folder, up to the process number.
std::string OwnPrefix(const std::string& target, TOwnPlace place, const std::string& folder) {
    const std::string name = FileNameOf(target);
    // Beside the target, the name starts with a dot. In the shared cache folder, a hash of the
    // target's canonical path follows the name, so equal file names from different folders get
    // different prefixes.
    if (place == TOwnPlace::Beside)
        return "." + NamePart(name, RoomFor(folder, 1 + kTailRoom)) + std::string(kTag);
    return NamePart(name, RoomFor(folder, 1 + kPathHashDigits + kTailRoom)) + "." +
           Hex(Fnv1a(CanonicalPath(target)), kPathHashDigits) + std::string(kTag);
}

struct TOwnName {
    TOwnKind Kind;
    long long Pid;
    size_t PidAt; // where the process number starts: the prefix ends there
};

// Allows at most 10 digits, so std::stoll in ParseOwnName cannot overflow.
bool AllDigits(std::string_view text) {
    return !text.empty() && text.size() <= 10 &&
           text.find_first_not_of("0123456789") == std::string_view::npos;
}

std::optional<TOwnName> ParseOwnName(std::string_view name) {
    TOwnKind kind;
    if (name.ends_with(kTempExt))
        kind = TOwnKind::Temp;
    else if (name.ends_with(kBackupExt))
        kind = TOwnKind::Backup;
    else
        return std::nullopt;
    // Strips four bytes, the length of either extension.
    const std::string_view body = name.substr(0, name.size() - kTempExt.size());
    // The last tag counts, so a tag inside the file's own name does not hide the real one.
    const size_t tag = body.rfind(kTag);
    if (tag == std::string_view::npos)
        return std::nullopt;
    const size_t pidAt = tag + kTag.size();
    const std::string_view tail = body.substr(pidAt);
    // For "a.nolk-12-34.tmp" the tail is "12-34", which gives process 12. A tail of "12" or
    // "12-3a" is refused.
    const size_t dash = tail.find('-');
    if (dash == std::string_view::npos || !AllDigits(tail.substr(0, dash)) ||
        !AllDigits(tail.substr(dash + 1)))
        return std::nullopt;
    return TOwnName{kind, std::stoll(std::string(tail.substr(0, dash))), pidAt};
}

// Whether the process that named a file may still be writing it. A number that is not a
// process of this system's range is taken as running: such a file is left alone.
bool WriterRuns(long long pid) {
    // Zero, negative and too large numbers, and this process's own number, all count as running.
    // Files named by this process are therefore never removed here.
    if (pid <= 0 || pid > 0x7fffffff || pid == ::getpid())
        return true;
    // EPERM from kill means a process exists under another user, so only ESRCH counts as gone.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

// A regular file of this user that no writer holds locked.
bool IsAbandoned(int dirFd, const std::string& name) {
    // O_NOFOLLOW refuses a link, and O_NONBLOCK keeps a pipe from blocking the open. The flock
    // succeeds only when no other open file holds a lock, and CreateOwn holds one while a
    // temporary file is written.
    TFd fd(::openat(dirFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    return fd.Get() >= 0 && ::fstat(fd.Get(), &st) == 0 && S_ISREG(st.st_mode) &&
           st.st_uid == ::geteuid() && ::flock(fd.Get(), LOCK_EX | LOCK_NB) == 0;
}

bool SameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// The own names of folders listed before, kept while nothing else changes a folder, so that
// many saves in one folder do not list it again each time.
struct TFolderNames {
    // The folder's change time when Names was read.
    timespec Time;
    std::vector<std::string> Names;
};
std::mutex gFoldersMutex;
std::map<std::pair<dev_t, ino_t>, TFolderNames> gFolders;
// When this many folders are kept, the whole map is dropped rather than one entry, and listing
// starts over.
constexpr size_t kFoldersKept = 4096;

std::vector<std::string> ListOwnNames(int dirFd) {
    std::vector<std::string> names;
    // fdopendir takes over the descriptor it is given and closedir closes it, so a duplicate is
    // used and dirFd stays open. The duplicate shares dirFd's position, hence the rewind before
    // reading.
    const int copy = ::dup(dirFd);
    DIR* dir = copy >= 0 ? ::fdopendir(copy) : nullptr;
    if (dir == nullptr) {
        if (copy >= 0)
            ::close(copy);
        return names;
    }
    ::rewinddir(dir);
    while (const dirent* entry = ::readdir(dir))
        if (ParseOwnName(entry->d_name))
            names.emplace_back(entry->d_name);
    ::closedir(dir);
    return names;
}

// Returns a copy, so callers may use it after the lock is released.
std::vector<std::string> OwnNames(int dirFd, const timespec* before) {
    struct stat st {};
    if (::fstat(dirFd, &st) != 0)
        return {};
    const std::pair<dev_t, ino_t> key{st.st_dev, st.st_ino};
    std::lock_guard lock(gFoldersMutex);
    if (auto it = gFolders.find(key); it != gFolders.end()) {
        // When the kept time equals the time before this process's own change, that change alone
        // moved the folder's time. It leaves no own file, so the kept names still hold and take
        // the new time.
        if (before != nullptr && SameTime(it->second.Time, *before))
            it->second.Time = st.st_mtim;
        if (SameTime(it->second.Time, st.st_mtim))
            return it->second.Names;
    }
    if (gFolders.size() >= kFoldersKept)
        gFolders.clear();
    // The time read before the listing: a change while listing makes the next call list again.
    TFolderNames& entry = gFolders[key];
    entry = {st.st_mtim, ListOwnNames(dirFd)};
    return entry.Names;
}

// Drops a folder's kept names after files were removed from it, so the next call lists it again.
void Forget(int dirFd) {
    struct stat st {};
    if (::fstat(dirFd, &st) != 0)
        return;
    std::lock_guard lock(gFoldersMutex);
    gFolders.erase({st.st_dev, st.st_ino});
}

// name must be a regular file of this user, opened without following links, and path must be the
// same size. A failed open, stat or read answers false.
bool SameContent(int dirFd, const std::string& name, const std::string& path) {
    TFd a(::openat(dirFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    TFd b(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat sa {
    }, sb{};
    if (a.Get() < 0 || b.Get() < 0 || ::fstat(a.Get(), &sa) != 0 || ::fstat(b.Get(), &sb) != 0 ||
        !S_ISREG(sa.st_mode) || sa.st_size != sb.st_size || sa.st_uid != ::geteuid())
        return false;
    std::string x(1 << 20, '\0'), y(1 << 20, '\0');
    for (;;) {
        const ssize_t got = ::read(a.Get(), x.data(), x.size());
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        // Reads exactly as many bytes from path as the chunk just read from name, looping over
        // short reads. If path ends first, the answer is false.
        size_t have = 0;
        while (have < static_cast<size_t>(got)) {
            const ssize_t more = ::read(b.Get(), y.data() + have, static_cast<size_t>(got) - have);
            if (more <= 0)
                return false;
            have += static_cast<size_t>(more);
        }
        if (std::memcmp(x.data(), y.data(), have) != 0)
            return false;
    }
}

} // namespace

// "/a/b" gives "/a", "/b" gives "/", and a bare "b" gives ".".
std::string FolderOf(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? std::string(".") : folder;
}

std::string FollowLinks(const std::string& path) {
    std::string current = path;
    // Follows at most 40 links, then fails with ELOOP. A missing file or a non-link stops the walk
    // and is returned, which is why the result need not exist.
    for (int depth = 0; depth < 40; ++depth) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return current;
        // lstat's size is the target's length. When it reports 0, 4096 bytes are offered instead,
        // plus one byte more.
        std::string target(static_cast<size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
        const ssize_t length = ::readlink(current.c_str(), target.data(), target.size());
        if (length < 0)
            Fail("Cannot read link", current, errno);
        target.resize(static_cast<size_t>(length));
        // A relative target is resolved from the link's folder: "/a/l" pointing to "x" becomes
        // "/a/x".
        current = target.front() == '/' ? target : FolderOf(current) + "/" + target;
    }
    Fail("Cannot follow link", path, ELOOP);
}

std::string CacheFolder() {
    const std::string folder = CacheFolderPath();
    std::error_code error;
    // Parent folders are made with errors ignored. Only the last folder is made private with mode
    // 0700, and an existing one is accepted.
    std::filesystem::create_directories(FolderOf(folder), error);
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        Fail("Cannot make the folder", folder, errno);
    return folder;
}

std::string OwnFilePath(const std::string& target, TOwnKind kind, TOwnPlace place) {
    static std::atomic<unsigned> counter{0};
    // The seed is random and fixed for the process, and the atomic counter changes at each call.
    // Together they give each call a new number within the process, also across threads, while the
    // process number separates processes.
    static const unsigned seed = std::random_device{}();
    const std::string folder = place == TOwnPlace::Beside ? FolderOf(target) : CacheFolder();
    return folder + "/" + OwnPrefix(target, place, folder) + std::to_string(::getpid()) + "-" +
           std::to_string(seed ^ counter.fetch_add(1)) +
           std::string(kind == TOwnKind::Temp ? kTempExt : kBackupExt);
}

timespec FolderTime(const std::string& folder) {
    struct stat st {};
    // Returns a zero time when stat fails.
    return ::stat(folder.c_str(), &st) == 0 ? st.st_mtim : timespec{};
}

void RemoveStaleTemps(const std::string& folder, const timespec* before) {
    TFd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() < 0)
        return;
    bool removed = false;
    // Every kept name passed ParseOwnName, so own always holds a value below.
    for (const std::string& name : OwnNames(dir.Get(), before)) {
        const std::optional<TOwnName> own = ParseOwnName(name);
        // The cheap checks come first: only temporary files whose writers are gone reach
        // IsAbandoned, which opens the file and tries to lock it.
        if (own->Kind == TOwnKind::Temp && !WriterRuns(own->Pid) && IsAbandoned(dir.Get(), name))
            removed |= ::unlinkat(dir.Get(), name.c_str(), 0) == 0;
    }
    if (removed)
        Forget(dir.Get());
}

std::vector<std::string> FindLeftBackups(const std::string& path) {
    std::vector<std::string> found;
    std::string target;
    struct stat st {};
    try {
        target = FollowLinks(path);
    } catch (const std::exception&) {
        return found;
    }
    // Backups are named after the file the links end at, and only a regular file can have them.
    if (::stat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return found;
    for (const TOwnPlace place : {TOwnPlace::Beside, TOwnPlace::Cache}) {
        const std::string folder =
            place == TOwnPlace::Beside ? FolderOf(target) : CacheFolderPath();
        TFd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (dir.Get() < 0)
            continue;
        const std::string prefix = OwnPrefix(target, place, folder);
        bool removed = false;
        for (const std::string& name : OwnNames(dir.Get(), nullptr)) {
            const std::optional<TOwnName> own = ParseOwnName(name);
            // PidAt must equal the prefix length, so the tag found is the one right after this
            // file's prefix. For file "a", a backup of a file named "a.nolk-1" also starts with
            // ".a.nolk-", but its process number comes later. Backups of writers that still run
            // are skipped.
            if (own->Kind != TOwnKind::Backup || own->PidAt != prefix.size() ||
                !name.starts_with(prefix) || WriterRuns(own->Pid))
                continue;
            // A backup equal to the file adds nothing and is removed. Any other backup is returned
            // with its folder.
            if (SameContent(dir.Get(), name, target))
                removed |= ::unlinkat(dir.Get(), name.c_str(), 0) == 0;
            else
                found.push_back(folder + "/" + name);
        }
        if (removed)
            Forget(dir.Get());
    }
    return found;
}

// The notice quotes the file name as given and the backup's full path.
std::string LeftBackupMessage(const std::string& fileName, const std::string& backup) {
    return "Запись файла \"" + fileName +
           "\" была прервана, файл может быть сохранен не полностью. Прежнее содержимое файла "
           "сохранено в \"" +
           backup + "\"";
}

} // namespace nolk
