// The freedesktop folders and shared-mime-info's globs2 files: which MIME type claims a file
// name, read the way the desktop's own tools read it.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nolk {

// $XDG_CONFIG_HOME, $XDG_DATA_HOME and $XDG_DATA_DIRS with their defaults; a relative path in
// the environment is ignored as the base-directory rules say.
struct TXdgFolders {
    std::string ConfigHome;
    std::string DataHome;
    std::vector<std::string> DataDirs;
};
TXdgFolders XdgFolders();

// One line of a globs2 file: "weight:type:pattern[:flags]".
struct TMimeGlob {
    int Weight = 50;
    std::string Type;
    std::string Pattern; // "__NOGLOBS__": the type's globs of lower folders do not count
    bool CaseSensitive = false;
    bool operator==(const TMimeGlob&) const = default;
};
std::vector<TMimeGlob> ParseGlobs2(std::string_view text);

// The type of a file name by the globs of several folders, the first folder first: the highest
// weight wins, then the longest pattern, then the earlier line. Empty when no glob matches.
std::string MimeTypeForFileName(std::span<const std::vector<TMimeGlob>> folders,
                                std::string_view fileName);

// The globs2 files of $XDG_DATA_HOME/mime and of each $XDG_DATA_DIRS/mime, in that order
// (missing files give empty tables).
std::vector<std::vector<TMimeGlob>> ReadMimeGlobs(const TXdgFolders& xdg);

} // namespace nolk
