// Listing one folder for the file tree: each entry's name with its kind, hidden and link marks.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace nolk {

// A dot name is a hidden entry on this platform.
bool IsHiddenName(std::string_view name);

struct TFileEntry {
    std::string Name;         // the file system's bytes, usually UTF-8
    bool IsFolder = false;    // a folder, or a symbolic link that ends at one
    bool IsLink = false;      // a symbolic link (to a folder, a file, nothing or itself)
    bool IsHidden = false;    // drawn dimmed
    bool HasChildren = false; // folders: the expand mark (an entry other than . and .., hidden too)
    bool operator==(const TFileEntry&) const = default;
};

struct TListOptions {
    bool HideHidden = true;    // FileTreeHiddenFile: dot names left out
    bool ProbeChildren = true; // fill HasChildren; costs one more folder open per folder
};

// At least one entry other than "." and ".." (hidden ones included); false when it cannot be read.
bool FolderHasEntries(const std::string& folder);

// Reads a folder a piece at a time and touches nothing else, so a worker thread can hand a huge
// folder to the tree in chunks and stop between them. Links are asked where they end, never
// walked, so a link loop is an entry like any other (a link that ends nowhere is not a folder).
class TFolderReader {
public:
    TFolderReader(const std::string& folder, TListOptions options);
    ~TFolderReader();
    TFolderReader(const TFolderReader&) = delete;
    TFolderReader& operator=(const TFolderReader&) = delete;

    // Appends up to max entries in listing order; 0 once the folder is read to its end.
    size_t Read(std::vector<TFileEntry>& out, size_t max);
    // The folder could not be opened: a node without children, no message.
    bool Failed() const { return fDir == nullptr; }

private:
    bool Fill(TFileEntry& entry, unsigned char type) const;

    void* fDir = nullptr; // DIR*
    int fFd = -1;
    TListOptions fOptions;
};

// The whole folder in listing order; empty when it cannot be listed.
std::vector<TFileEntry> ListFolder(const std::string& folder, TListOptions options);

// The tree's order: folders first, then names by the locale's collation without regard to case
// (ICU; "" is the root order); names equal to it keep the order of their bytes.
void SortFileEntries(std::vector<TFileEntry>& entries, const std::string& locale);

// How many entries the tree takes in one go, so a folder of 100 000 never holds the window up.
inline constexpr size_t kFileTreeChunk = 2000;

} // namespace nolk
