// The mount table and the volumes the file tree lists beside the root.
#include "core/panels/uVolumes.h"
#include "core/shell/test_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace nolk {
namespace {

namespace fs = std::filesystem;

// Each line follows the /proc/self/mountinfo layout. The mount point is the fifth field, and the
// file-system type and source come after the lone "-", so optional fields such as "shared:45
// master:1" are passed over by finding that separator. The octal escape \040 becomes a space, and
// a line without the layout is dropped instead of failing the parse.
TEST(Volumes, MountInfoLinesParsedWithEscapesAndOptionalFields) {
    const std::string text =
        "27 1 254:0 / / rw,relatime - ext4 /dev/vda rw\n"
        "90 27 8:17 / /media/u/My\\040Disk rw,nosuid shared:45 master:1 - vfat /dev/sdb1 rw\n"
        "garbage line\n"
        "91 27 0:50 / /mnt/share rw - nfs4 server:/export rw,vers=4.2\n";
    // Each TMount is expected as mount point, file-system type and source, with the fourth field
    // empty in all three.
    EXPECT_EQ(ParseMountInfo(text),
              (std::vector<TMount>{{"/", "ext4", "/dev/vda", ""},
                                   {"/media/u/My Disk", "vfat", "/dev/sdb1", ""},
                                   {"/mnt/share", "nfs4", "server:/export", ""}}));
}

struct TVolumeCase {
    const char* name;
    std::string mountPoint;
    std::string fsType;
    bool shown;
};

class VolumeChoice : public testing::TestWithParam<TVolumeCase> {};

TEST_P(VolumeChoice, ShownWhenAUserBrowsesIt) {
    // The case's mount is passed alone, with empty source and fourth field, so only its mount
    // point and type can decide.
    const auto volumes = BrowsableVolumes({{GetParam().mountPoint, GetParam().fsType, "", ""}});
    EXPECT_EQ(volumes.size(), GetParam().shown ? 1u : 0u);
}

// Mounts under /media, /run/media/<user>, /mnt and /home are kept. The root, /tmp, /boot, /snap,
// the /run tree, container layers, a file bound over /etc/hosts and anything inside a dot folder
// are left out, and pseudo types such as proc and autofs are dropped even under /mnt. "/variety"
// is kept, so /var is matched as a whole path part, not as a string prefix. Each row's name
// becomes a test name and must be a unique identifier.
INSTANTIATE_TEST_SUITE_P(
    Table, VolumeChoice,
    testing::Values(TVolumeCase{"UsbStick", "/media/u/USB", "vfat", true},
                    TVolumeCase{"DesktopRemovable", "/run/media/u/DVD", "iso9660", true},
                    TVolumeCase{"MntDisk", "/mnt/data", "ext4", true},
                    TVolumeCase{"SeparateHome", "/home", "btrfs", true},
                    TVolumeCase{"NetworkShare", "/mnt/share", "nfs4", true},
                    TVolumeCase{"SshfsInHome", "/home/u/remote", "fuse.sshfs", true},
                    TVolumeCase{"RamDiskOfTheUser", "/mnt/ram", "tmpfs", true},
                    TVolumeCase{"RootItself", "/", "ext4", false},
                    TVolumeCase{"Proc", "/proc", "proc", false},
                    TVolumeCase{"Sysfs", "/sys", "sysfs", false},
                    TVolumeCase{"Cgroup", "/sys/fs/cgroup", "cgroup2", false},
                    TVolumeCase{"Devpts", "/dev/pts", "devpts", false},
                    TVolumeCase{"TmpfsUnderRun", "/run/user/1000", "tmpfs", false},
                    TVolumeCase{"GvfsUnderRun", "/run/user/1000/gvfs", "fuse.gvfsd-fuse", false},
                    TVolumeCase{"RunMediaItself", "/run/media", "tmpfs", false},
                    TVolumeCase{"TmpOnTmpfs", "/tmp", "tmpfs", false},
                    TVolumeCase{"EfiPartition", "/boot/efi", "vfat", false},
                    TVolumeCase{"Snap", "/snap/core/123", "squashfs", false},
                    TVolumeCase{"ContainerLayer", "/var/lib/docker/overlay2/x/merged", "overlay",
                                false},
                    TVolumeCase{"FileBoundIntoEtc", "/etc/hosts", "ext4", false},
                    TVolumeCase{"HiddenFolderMount", "/home/u/.cache/doc", "fuse.portal", false},
                    TVolumeCase{"AutomountPlaceholder", "/mnt/auto", "autofs", false},
                    TVolumeCase{"ProcAnywhere", "/mnt/proc", "proc", false},
                    TVolumeCase{"LookalikeOfSystemFolder", "/variety", "ext4", true}),
    [](const auto& info) { return info.param.name; });

// For /mnt/b the autofs entry comes last and hides the ext4 one, while for /media/x the ext4 entry
// comes last and is kept. The survivors come out sorted, "/media/x" before "/mnt/a", although
// /mnt/a came first.
TEST(Volumes, LastMountOnAPointWinsAndVolumesSortByMountPoint) {
    const std::vector<TMount> mounts = {{"/mnt/b", "ext4", "/dev/sdc1", ""},
                                        {"/mnt/a", "ext4", "/dev/sdb1", ""},
                                        {"/mnt/b", "autofs", "systemd-1", ""},
                                        {"/media/x", "autofs", "systemd-1", ""},
                                        {"/media/x", "ext4", "/dev/sdd1", ""}};
    EXPECT_EQ(BrowsableVolumes(mounts), (std::vector<TMount>{{"/media/x", "ext4", "/dev/sdd1", ""},
                                                             {"/mnt/a", "ext4", "/dev/sdb1", ""}}));
}

TEST(Volumes, LabelsReadFromLinksNamedAfterThem) {
    TTestFolder folder;
    fs::create_directories(folder.File("dev"));
    fs::create_directories(folder.File("by-label"));
    std::ofstream(folder.File("dev/sdb1"));
    std::ofstream(folder.File("dev/sdc1"));
    fs::create_symlink("../dev/sdb1", folder.File("by-label/My\\x20Disk"));
    fs::create_symlink("../dev/sdc1", folder.File("by-label/Флешка"));
    // Keys are expected as the canonical target path, so the expected keys are built from the
    // resolved dev folder.
    const std::string dev = fs::canonical(folder.File("dev")).string();
    // The \x20 in a link name decodes to a space, and a non-Latin name is kept as it stands.
    EXPECT_EQ(ReadVolumeLabels(folder.File("by-label")),
              (std::map<std::string, std::string>{{dev + "/sdb1", "My Disk"},
                                                  {dev + "/sdc1", "Флешка"}}));
    // A folder that does not exist gives an empty map, not an error.
    EXPECT_TRUE(ReadVolumeLabels(folder.File("missing")).empty());
}

// Reads the mount table of the machine running the test, so it checks only what any Linux system
// has: the root listed first, then no proc entry and no /sys path.
TEST(Volumes, ThisSystemListsTheRootFirstAndNoPseudoFileSystem) {
    const std::vector<TMount> volumes = MountedVolumes();
    ASSERT_FALSE(volumes.empty());
    EXPECT_EQ(volumes.front().MountPoint, "/");
    for (size_t i = 1; i < volumes.size(); ++i) {
        EXPECT_NE(volumes[i].FsType, "proc");
        EXPECT_FALSE(volumes[i].MountPoint.starts_with("/sys")) << volumes[i].MountPoint;
    }
}

} // namespace
} // namespace nolk
