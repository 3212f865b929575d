// The file tree's top levels, node paths and the show-a-folder walk over real folders.
#include "core/panels/uFileTree.h"
#include "core/shell/test_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace nolk {
namespace {

namespace fs = std::filesystem;

// The node text is " (mount point)  label". The third case shows that a "%s" in either part is
// copied as plain text, not used as a format directive.
TEST(FileTree, VolumeNodeTextFillsTheFormat) {
    EXPECT_EQ(VolumeNodeText("/media/u/USB", "Флешка"), " (/media/u/USB)  Флешка");
    EXPECT_EQ(VolumeNodeText("/", ""), " (/)  ");
    EXPECT_EQ(VolumeNodeText("/mnt/100%s", "%s"), " (/mnt/100%s)  %s");
}

// A desktop or documents root appears only when its folder exists, named after its last path part.
// Volumes follow in the order given. A trailing slash is kept in the root's path but not in its
// name.
TEST(FileTree, RootsInOrderWithoutMissingSpecialFolders) {
    TTestFolder home;
    const std::string desktop = home.File("Рабочий стол"), documents = home.File("Документы");
    fs::create_directory(desktop);
    fs::create_directory(documents);
    const std::vector<TMount> volumes = {{"/", "ext4", "/dev/sda1", "system"},
                                         {"/media/u/USB", "vfat", "/dev/sdb1", "USB"}};
    EXPECT_EQ(
        FileTreeRoots(desktop, documents, volumes),
        (std::vector<TTreeRoot>{{TTreeRootKind::Desktop, "Рабочий стол", desktop},
                                {TTreeRootKind::Documents, "Документы", documents},
                                {TTreeRootKind::Volume, " (/)  system", "/"},
                                {TTreeRootKind::Volume, " (/media/u/USB)  USB", "/media/u/USB"}}));
    EXPECT_EQ(FileTreeRoots("", documents + "/", {volumes[0]}),
              (std::vector<TTreeRoot>{{TTreeRootKind::Documents, "Документы", documents + "/"},
                                      {TTreeRootKind::Volume, " (/)  system", "/"}}));
    // Neither special folder exists and there are no volumes, so there are no roots at all.
    EXPECT_EQ(FileTreeRoots(home.File("Desktop"), home.File("Docs"), {}), std::vector<TTreeRoot>{});
}

struct TNodePathCase {
    const char* name;
    std::string root;
    std::vector<std::string> names;
    std::string expected;
};

class NodePath : public testing::TestWithParam<TNodePathCase> {};

TEST_P(NodePath, JoinsWithOneSlash) {
    EXPECT_EQ(FileTreeNodePath(GetParam().root, GetParam().names), GetParam().expected);
}

// A root with an empty path gives an empty path. Names are joined with exactly one slash, so
// neither "/" nor a root ending in '/' produces a doubled slash.
INSTANTIATE_TEST_SUITE_P(
    Table, NodePath,
    testing::Values(TNodePathCase{"Computer", "", {}, ""},
                    TNodePathCase{"FileSystemRoot", "/", {}, "/"},
                    TNodePathCase{"Desktop", "/home/u/Desktop", {}, "/home/u/Desktop"},
                    TNodePathCase{"FolderOnRoot", "/", {"etc"}, "/etc"},
                    TNodePathCase{"FileOnRoot", "/", {"etc", "hosts"}, "/etc/hosts"},
                    TNodePathCase{
                        "FileOnVolume", "/media/u/USB", {"d", "f.txt"}, "/media/u/USB/d/f.txt"},
                    TNodePathCase{"RootWithSlash", "/home/u/Docs/", {"a b"}, "/home/u/Docs/a b"}),
    [](const auto& info) { return info.param.name; });

// A home with desktop and documents, a hidden folder and a "volume" mounted inside it.
class Walk : public testing::Test {
protected:
    // The roots come out as Desktop 0, Docs 1, the file system root 2 and the "volume" mounted at
    // home/vol 3. The hidden folders .config and vol/data/.cache exist to stop walks.
    void SetUp() override {
        for (const char* dir : {"Desktop", "Docs/notes", ".config/app", "vol/data/.cache"})
            fs::create_directories(home.File(dir));
        std::ofstream(home.File("Docs/notes/todo.txt")) << "x";
        std::ofstream(home.File("Docs/notes/.draft")) << "x";
        std::ofstream(home.File(".config/app/rc")) << "x";
        roots = FileTreeRoots(home.File("Desktop"), home.File("Docs"),
                              {{"/", "", "", ""}, {home.File("vol"), "", "", "VOL"}});
    }
    // The walk's names from the file system root down to relative, which lies in home.
    std::vector<std::string> Down(const std::string& relative) const {
        // The names are the absolute path's parts after the leading '/'. Empty parts, as a
        // trailing slash would give, are skipped.
        std::vector<std::string> names;
        for (const auto& part : fs::path(home.File(relative)).relative_path())
            if (!part.empty())
                names.push_back(part.string());
        return names;
    }
    TTestFolder home;
    std::vector<TTreeRoot> roots;
};

// These are the indices of the file system root and of the vol volume in the roots built by SetUp.
constexpr size_t kRootNode = 2, kVolumeNode = 3;

// Docs/notes is reached from the file system root, not from the Docs root. A folder inside vol
// goes through the vol volume, and its names are relative to it.
TEST_F(Walk, PresentFolderGoesThroughItsVolume) {
    EXPECT_EQ(FolderWalk(home.File("Docs/notes"), roots, true),
              (TTreeWalk{kRootNode, Down("Docs/notes"), ""}));
    EXPECT_EQ(FolderWalk(home.File("vol/data"), roots, true),
              (TTreeWalk{kVolumeNode, {"data"}, ""}));
    EXPECT_EQ(FolderWalk(home.File("vol"), roots, true), (TTreeWalk{kVolumeNode, {}, ""}));
    EXPECT_EQ(FolderWalk("/", roots, true), (TTreeWalk{kRootNode, {}, ""}));
}

// A trailing slash, "//", "." and ".." must all lead to the same walk as the plain path.
TEST_F(Walk, SpellingsOfOnePathWalkAlike) {
    const auto expected = FolderWalk(home.File("Docs/notes"), roots, true);
    for (const std::string& spelling :
         {home.File("Docs/notes/"), home.File("Docs//./notes"), home.File("vol/../Docs/notes")})
        EXPECT_EQ(FolderWalk(spelling, roots, true), expected) << spelling;
}

// Empty and relative paths, a missing path and a file each give no walk at all.
TEST_F(Walk, NothingForWhatIsNotAnAbsoluteFolder) {
    for (const std::string& path : {std::string(), std::string("C"), home.File("missing"),
                                    home.File("Docs/notes/todo.txt"), std::string("Docs/notes")})
        EXPECT_EQ(FolderWalk(path, roots, true), std::nullopt) << path;
}

// The last argument true means hidden entries are left out. The walk then stops at the last folder
// before a hidden part: home itself, or data within the volume. With hidden entries shown it goes
// all the way down.
TEST_F(Walk, HiddenPartStopsTheWalkOnlyWhileHiddenLeftOut) {
    EXPECT_EQ(FolderWalk(home.File(".config/app"), roots, true),
              (TTreeWalk{kRootNode, Down(""), ""}));
    EXPECT_EQ(FolderWalk(home.File(".config/app"), roots, false),
              (TTreeWalk{kRootNode, Down(".config/app"), ""}));
    EXPECT_EQ(FolderWalk(home.File("vol/data/.cache"), roots, true),
              (TTreeWalk{kVolumeNode, {"data"}, ""}));
}

// The third member names the file to select. It is filled only when the file would be listed: not
// for a hidden file while hidden entries are left out. A file under a hidden folder walks only to
// home. An empty path, a missing file or a folder gives no walk.
TEST_F(Walk, DocumentPlaceSelectsTheFileWhenItHasANode) {
    EXPECT_EQ(DocumentPlaceWalk(home.File("Docs/notes/todo.txt"), roots, true),
              (TTreeWalk{kRootNode, Down("Docs/notes"), "todo.txt"}));
    EXPECT_EQ(DocumentPlaceWalk(home.File("Docs/notes/.draft"), roots, true),
              (TTreeWalk{kRootNode, Down("Docs/notes"), ""}));
    EXPECT_EQ(DocumentPlaceWalk(home.File("Docs/notes/.draft"), roots, false),
              (TTreeWalk{kRootNode, Down("Docs/notes"), ".draft"}));
    EXPECT_EQ(DocumentPlaceWalk(home.File(".config/app/rc"), roots, true),
              (TTreeWalk{kRootNode, Down(""), ""}));
    EXPECT_EQ(DocumentPlaceWalk("", roots, true), std::nullopt);
    EXPECT_EQ(DocumentPlaceWalk(home.File("Docs/notes/gone.txt"), roots, true), std::nullopt);
    EXPECT_EQ(DocumentPlaceWalk(home.File("Docs/notes"), roots, true), std::nullopt);
}

} // namespace
} // namespace nolk
