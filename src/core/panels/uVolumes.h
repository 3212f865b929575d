// The mounted volumes the file tree lists beside the file system root, in place of drive letters.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace nolk {

struct TMount {
    std::string MountPoint; // unescaped
    std::string FsType;     // "ext4", "fuse.sshfs", …
    std::string Source;     // "/dev/sdb1", "server:/export", …
    std::string Label;      // the volume's name; empty when it has none
    bool operator==(const TMount&) const = default;
};

// The mounts of a /proc/self/mountinfo text in its order (octal escapes such as "\040" decoded);
// malformed lines are skipped.
std::vector<TMount> ParseMountInfo(std::string_view text);

// The volumes a user browses: mounts of real, network or user file systems, minus the root
// itself, mounts inside the system's own folders (/proc, /sys, /dev, /run but /run/media, /boot,
// /etc, /usr, /var, /tmp, …), mounts below a hidden folder and automount placeholders. A mount
// point mounted over keeps only its last mount. Sorted by mount point.
std::vector<TMount> BrowsableVolumes(const std::vector<TMount>& mounts);

// Volume labels by device path, from a folder of links named after the labels (udev's
// /dev/disk/by-label, "\x20" escapes decoded); empty when the folder is missing.
std::map<std::string, std::string> ReadVolumeLabels(const std::string& byLabelFolder);

// The root and the browsable volumes of this system with their labels: the first entry is always
// the root "/".
std::vector<TMount> MountedVolumes();

} // namespace nolk
