// The file tree's logic: its top levels, the path of a node and the walk that shows a folder.
#pragma once

#include "core/panels/uVolumes.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nolk {

// Level 0: the one root node.
inline constexpr std::string_view kComputerNodeText = "Компьютер";
// A volume's node: the mount point in brackets, then its label.
inline constexpr std::string_view kVolumeNodeFormat = " (%s)  %s";

enum class TTreeRootKind { Desktop, Documents, Volume };

// A node of level 1; its path is what every node below it starts with.
struct TTreeRoot {
    TTreeRootKind Kind;
    std::string Text;
    std::string Path;
    bool operator==(const TTreeRoot&) const = default;
};

// " (/media/u/USB)  USB": the format filled with the mount point and the label.
std::string VolumeNodeText(std::string_view mountPoint, std::string_view label);

// Level 1 in its order: the desktop and the documents folder, each named after its folder and left
// out when it is not an existing folder (empty path included), then one node per volume in the
// order given (MountedVolumes(): the root first).
std::vector<TTreeRoot> FileTreeRoots(const std::string& desktop, const std::string& documents,
                                     const std::vector<TMount>& volumes);

// The path of a node: level 0 has none (""), level 1 its root's path, deeper levels the root's
// path and the node names on the way down, joined with "/".
std::string FileTreeNodePath(std::string_view rootPath, const std::vector<std::string>& names);

// What showing a folder selects and expands: the level-1 node, then in turn the child with each
// name, then (for a document's place) selects the child named Select without expanding it.
struct TTreeWalk {
    size_t Root = 0;
    std::vector<std::string> Names;
    std::string Select;
    bool operator==(const TTreeWalk&) const = default;
};

// Showing folder P (FileTreeCurDir, a document's folder): nothing for a path that is not an
// absolute, existing folder. The walk goes through the volume holding P (the deepest mount point,
// as a drive letter did) and stops before the first hidden name while hidden entries are left
// out, since no node stands for it.
std::optional<TTreeWalk> FolderWalk(std::string_view path, const std::vector<TTreeRoot>& roots,
                                    bool hideHidden);

// "Местоположение документа": the walk to the file's folder that then selects the file's node;
// nothing when the file does not exist.
std::optional<TTreeWalk> DocumentPlaceWalk(std::string_view filePath,
                                           const std::vector<TTreeRoot>& roots, bool hideHidden);

} // namespace nolk
