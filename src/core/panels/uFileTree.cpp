// Top levels, node paths and the show-a-folder walk of the file tree.
#include "core/panels/uFileTree.h"

#include "core/panels/uFolderList.h"
#include "core/shell/uUtils.h"

#include <algorithm>
#include <sys/stat.h>

namespace nolk {
namespace {

std::string LastName(std::string_view path) {
    while (path.size() > 1 && path.back() == '/')
        path.remove_suffix(1);
    const size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::vector<std::string> SplitPath(std::string_view path) {
    std::vector<std::string> names;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos)
            end = path.size();
        const std::string_view name = path.substr(start, end - start);
        if (!name.empty() && name != ".")
            names.emplace_back(name);
        start = end + 1;
    }
    return names;
}

// The names of an absolute path without empty and "." parts; ".." is resolved on disk, since
// dropping the name before it would be wrong behind a link.
std::optional<std::vector<std::string>> PathNames(std::string_view path) {
    std::vector<std::string> names = SplitPath(path);
    if (std::find(names.begin(), names.end(), "..") == names.end())
        return names;
    const std::string real = CanonicalPath(std::string(path));
    if (real.empty() || real.front() != '/' || real == path)
        return std::nullopt;
    return SplitPath(real);
}

bool IsFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

} // namespace

std::string VolumeNodeText(std::string_view mountPoint, std::string_view label) {
    std::string text(kVolumeNodeFormat);
    text.replace(text.find("%s"), 2, mountPoint);
    text.replace(text.rfind("%s"), 2, label);
    return text;
}

std::vector<TTreeRoot> FileTreeRoots(const std::string& desktop, const std::string& documents,
                                     const std::vector<TMount>& volumes) {
    std::vector<TTreeRoot> roots;
    // A desktop or documents folder the user does not have would be a node that opens to nothing.
    if (IsFolder(desktop))
        roots.push_back({TTreeRootKind::Desktop, LastName(desktop), desktop});
    if (IsFolder(documents))
        roots.push_back({TTreeRootKind::Documents, LastName(documents), documents});
    for (const TMount& volume : volumes)
        roots.push_back({TTreeRootKind::Volume, VolumeNodeText(volume.MountPoint, volume.Label),
                         volume.MountPoint});
    return roots;
}

std::string FileTreeNodePath(std::string_view rootPath, const std::vector<std::string>& names) {
    std::string path(rootPath);
    for (const std::string& name : names) {
        if (path.empty() || path.back() != '/')
            path += '/';
        path += name;
    }
    return path;
}

namespace {

// The walk to an existing folder; complete when no hidden name cut it short.
std::optional<TTreeWalk> WalkTo(std::string_view path, const std::vector<TTreeRoot>& roots,
                                bool hideHidden, bool& complete) {
    if (path.empty() || path.front() != '/' || !IsFolder(std::string(path)))
        return std::nullopt;
    const auto names = PathNames(path);
    if (!names)
        return std::nullopt;
    // The deepest volume whose mount point's names start the path.
    std::optional<TTreeWalk> walk;
    size_t depth = 0;
    for (size_t i = 0; i < roots.size(); ++i) {
        if (roots[i].Kind != TTreeRootKind::Volume)
            continue;
        const auto rootNames = PathNames(roots[i].Path);
        if (!rootNames || rootNames->size() > names->size() ||
            !std::equal(rootNames->begin(), rootNames->end(), names->begin()))
            continue;
        if (!walk || rootNames->size() > depth) {
            walk = TTreeWalk{i, {}, {}};
            depth = rootNames->size();
        }
    }
    if (!walk)
        return std::nullopt;
    complete = true;
    for (size_t i = depth; i < names->size() && complete; ++i) {
        complete = !(hideHidden && IsHiddenName((*names)[i]));
        if (complete)
            walk->Names.push_back((*names)[i]);
    }
    return walk;
}

} // namespace

std::optional<TTreeWalk> FolderWalk(std::string_view path, const std::vector<TTreeRoot>& roots,
                                    bool hideHidden) {
    bool complete = false;
    return WalkTo(path, roots, hideHidden, complete);
}

std::optional<TTreeWalk> DocumentPlaceWalk(std::string_view filePath,
                                           const std::vector<TTreeRoot>& roots, bool hideHidden) {
    const std::string file(filePath);
    const size_t slash = file.rfind('/');
    if (slash == std::string::npos || !IsFile(file))
        return std::nullopt;
    bool complete = false;
    auto walk = WalkTo(slash == 0 ? std::string_view("/") : std::string_view(file).substr(0, slash),
                       roots, hideHidden, complete);
    const std::string name = file.substr(slash + 1);
    // The file has a node only when the whole way down to it is shown.
    if (walk && complete && !(hideHidden && IsHiddenName(name)))
        walk->Select = name;
    return walk;
}

} // namespace nolk
