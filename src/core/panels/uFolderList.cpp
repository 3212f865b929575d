// Reading a folder for the file tree and putting its entries in the tree's order.
#include "core/panels/uFolderList.h"

#include "core/textfuncs/uLineFuncs.h"

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace nolk {
namespace {

bool IsDotOrDotDot(const char* name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// Takes fd over: the folder behind it holds something other than "." and "..".
bool HasEntries(int fd) {
    if (fd < 0)
        return false;
    DIR* dir = ::fdopendir(fd);
    if (dir == nullptr) {
        ::close(fd);
        return false;
    }
    bool found = false;
    while (const dirent* item = ::readdir(dir))
        if (!IsDotOrDotDot(item->d_name)) {
            found = true;
            break;
        }
    ::closedir(dir);
    return found;
}

constexpr int kFolderOpenFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY;

} // namespace

bool IsHiddenName(std::string_view name) {
    return !name.empty() && name.front() == '.';
}

bool FolderHasEntries(const std::string& folder) {
    return HasEntries(::open(folder.c_str(), kFolderOpenFlags));
}

TFolderReader::TFolderReader(const std::string& folder, TListOptions options) : fOptions(options) {
    const int fd = ::open(folder.c_str(), kFolderOpenFlags);
    if (fd < 0)
        return;
    DIR* dir = ::fdopendir(fd);
    if (dir == nullptr) {
        ::close(fd);
        return;
    }
    fDir = dir;
    fFd = fd;
}

TFolderReader::~TFolderReader() {
    if (fDir != nullptr)
        ::closedir(static_cast<DIR*>(fDir));
}

// The kind from the listing where the file system gives it, from stat where it does not; a
// link's own stat follows it once to its end (the kernel refuses loops with ELOOP).
bool TFolderReader::Fill(TFileEntry& entry, unsigned char type) const {
    struct stat st {};
    if (type == DT_UNKNOWN) {
        if (::fstatat(fFd, entry.Name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            return false; // gone since it was listed
        type = S_ISLNK(st.st_mode) ? DT_LNK : S_ISDIR(st.st_mode) ? DT_DIR : DT_REG;
    }
    entry.IsLink = type == DT_LNK;
    entry.IsFolder =
        type == DT_DIR ||
        (type == DT_LNK && ::fstatat(fFd, entry.Name.c_str(), &st, 0) == 0 && S_ISDIR(st.st_mode));
    if (entry.IsFolder && fOptions.ProbeChildren)
        entry.HasChildren = HasEntries(::openat(fFd, entry.Name.c_str(), kFolderOpenFlags));
    return true;
}

size_t TFolderReader::Read(std::vector<TFileEntry>& out, size_t max) {
    size_t added = 0;
    while (fDir != nullptr && added < max) {
        const dirent* item = ::readdir(static_cast<DIR*>(fDir));
        if (item == nullptr)
            break;
        if (IsDotOrDotDot(item->d_name))
            continue;
        TFileEntry entry;
        entry.Name = item->d_name;
        entry.IsHidden = IsHiddenName(entry.Name);
        if (entry.IsHidden && fOptions.HideHidden)
            continue;
        if (!Fill(entry, item->d_type))
            continue;
        out.push_back(std::move(entry));
        ++added;
    }
    return added;
}

std::vector<TFileEntry> ListFolder(const std::string& folder, TListOptions options) {
    std::vector<TFileEntry> entries;
    TFolderReader reader(folder, options);
    while (reader.Read(entries, kFileTreeChunk) > 0) {
    }
    return entries;
}

void SortFileEntries(std::vector<TFileEntry>& entries, const std::string& locale) {
    // Byte order first, so names the collator holds equal ("a.txt", "A.txt") keep one order.
    std::sort(entries.begin(), entries.end(),
              [](const TFileEntry& a, const TFileEntry& b) { return a.Name < b.Name; });
    std::vector<uint32_t> order;
    try {
        std::vector<std::string_view> names;
        names.reserve(entries.size());
        for (const TFileEntry& entry : entries)
            names.emplace_back(entry.Name);
        order = SortLineOrder(names, TSortOptions{}, locale);
    } catch (const std::exception&) {
        order.clear(); // no collator: the byte order stands
        for (uint32_t i = 0; i < entries.size(); ++i)
            order.push_back(i);
    }
    std::vector<TFileEntry> sorted;
    sorted.reserve(entries.size());
    for (const bool folders : {true, false})
        for (const uint32_t i : order)
            if (entries[i].IsFolder == folders)
                sorted.push_back(std::move(entries[i]));
    entries = std::move(sorted);
}

} // namespace nolk
