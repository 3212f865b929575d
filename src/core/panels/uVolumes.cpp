// Reading the mount table and choosing the volumes the file tree lists.
#include "core/panels/uVolumes.h"

#include "core/panels/uFolderList.h"
#include "core/shell/uUtils.h"

#include <algorithm>
#include <array>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <sstream>

namespace nolk {
namespace {

// Kernel interfaces that are never volumes, wherever they are mounted.
constexpr std::array<std::string_view, 21> kPseudoFileSystems = {
    "proc",      "sysfs",   "cgroup",      "cgroup2",  "devpts",     "devtmpfs", "securityfs",
    "debugfs",   "tracefs", "mqueue",      "pstore",   "bpf",        "configfs", "fusectl",
    "hugetlbfs", "autofs",  "binfmt_misc", "efivarfs", "rpc_pipefs", "nsfs",     "selinuxfs"};

// The system's own folders: what is mounted in them (a separate /var, tmpfs on /run and /tmp,
// snaps, container layers, single files bound into /etc) is part of the system, not a volume.
constexpr std::array<std::string_view, 19> kSystemFolders = {
    "/bin",    "/boot", "/dev",  "/etc",  "/lib",       "/lib32", "/lib64",
    "/libx32", "/opt",  "/proc", "/root", "/run",       "/sbin",  "/snap",
    "/sys",    "/tmp",  "/usr",  "/var",  "/lost+found"};

// Removable media are mounted here by the desktop even though it lies in a system folder.
constexpr std::string_view kRunMedia = "/run/media";

bool IsInside(std::string_view path, std::string_view folder) {
    return path.starts_with(folder) && (path.size() == folder.size() || path[folder.size()] == '/');
}

bool HasHiddenPart(std::string_view path) {
    return path.find("/.") != std::string_view::npos;
}

bool IsBrowsable(const TMount& mount) {
    if (mount.MountPoint.empty() || mount.MountPoint.front() != '/' || mount.MountPoint == "/")
        return false;
    if (std::find(kPseudoFileSystems.begin(), kPseudoFileSystems.end(), mount.FsType) !=
        kPseudoFileSystems.end())
        return false;
    if (HasHiddenPart(mount.MountPoint))
        return false;
    if (IsInside(mount.MountPoint, kRunMedia))
        return mount.MountPoint.size() > kRunMedia.size();
    return std::none_of(kSystemFolders.begin(), kSystemFolders.end(), [&](std::string_view folder) {
        return IsInside(mount.MountPoint, folder);
    });
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The kernel writes space, tab, newline and backslash in mount fields as "\ooo".
std::string UnescapeOctal(std::string_view field) {
    const auto octal = [&](size_t k) { return field[k] >= '0' && field[k] <= '7'; };
    std::string out;
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size() && octal(i + 1) && octal(i + 2) &&
            octal(i + 3)) {
            out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                                     (field[i + 3] - '0'));
            i += 3;
            continue;
        }
        out += field[i];
    }
    return out;
}

// udev writes unsafe bytes of a label as "\xHH".
std::string UnescapeHex(std::string_view name) {
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '\\' && i + 3 < name.size() && name[i + 1] == 'x' &&
            HexDigit(name[i + 2]) >= 0 && HexDigit(name[i + 3]) >= 0) {
            out += static_cast<char>(HexDigit(name[i + 2]) * 16 + HexDigit(name[i + 3]));
            i += 3;
            continue;
        }
        out += name[i];
    }
    return out;
}

} // namespace

std::vector<TMount> ParseMountInfo(std::string_view text) {
    std::vector<TMount> mounts;
    std::istringstream lines{std::string(text)};
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        const std::vector<std::string> fields{std::istream_iterator<std::string>(words),
                                              std::istream_iterator<std::string>()};
        // id parent major:minor root mount-point options [optional…] - type source super-options
        const auto dash = std::find(fields.begin(), fields.end(), "-");
        if (fields.size() < 6 || dash - fields.begin() < 6 || fields.end() - dash < 3)
            continue;
        mounts.push_back(
            {UnescapeOctal(fields[4]), UnescapeOctal(dash[1]), UnescapeOctal(dash[2]), {}});
    }
    return mounts;
}

std::vector<TMount> BrowsableVolumes(const std::vector<TMount>& mounts) {
    std::vector<TMount> volumes;
    for (const TMount& mount : mounts) {
        // A later mount on the same point hides the earlier one, whatever either is.
        std::erase_if(volumes, [&](const TMount& v) { return v.MountPoint == mount.MountPoint; });
        volumes.push_back(mount);
    }
    std::erase_if(volumes, [](const TMount& v) { return !IsBrowsable(v); });
    std::stable_sort(volumes.begin(), volumes.end(),
                     [](const TMount& a, const TMount& b) { return a.MountPoint < b.MountPoint; });
    return volumes;
}

std::map<std::string, std::string> ReadVolumeLabels(const std::string& byLabelFolder) {
    std::map<std::string, std::string> labels;
    std::vector<TFileEntry> links =
        ListFolder(byLabelFolder, {.HideHidden = false, .ProbeChildren = false});
    for (const TFileEntry& link : links)
        labels[CanonicalPath(byLabelFolder + "/" + link.Name)] = UnescapeHex(link.Name);
    return labels;
}

std::vector<TMount> MountedVolumes() {
    std::ifstream in("/proc/self/mountinfo");
    std::ostringstream text;
    text << in.rdbuf();
    const std::vector<TMount> mounts = ParseMountInfo(text.str());
    const std::map<std::string, std::string> labels = ReadVolumeLabels("/dev/disk/by-label");
    const auto labelled = [&](TMount mount) {
        // Only device paths are looked up: resolving a network source could wait on the network.
        if (mount.Source.starts_with("/dev/")) {
            const auto label = labels.find(CanonicalPath(mount.Source));
            if (label != labels.end())
                mount.Label = label->second;
        }
        return mount;
    };
    std::vector<TMount> volumes;
    const auto root = std::find_if(mounts.rbegin(), mounts.rend(),
                                   [](const TMount& m) { return m.MountPoint == "/"; });
    volumes.push_back(root != mounts.rend() ? labelled(*root) : TMount{"/", "", "", ""});
    for (const TMount& mount : BrowsableVolumes(mounts))
        volumes.push_back(labelled(mount));
    return volumes;
}

} // namespace nolk
