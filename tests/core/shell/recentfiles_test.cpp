// The recent-files list: order, bounds, removal, captions, and its round trip through MRU.ini.
#include "core/settings/uIniFile.h"
#include "core/shell/uRecentFiles.h"
#include "test_folder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace nolk {
namespace {

using TLines = std::vector<std::string>;

// Trace with a limit of 3: the empty path is ignored, the second "/b" moves to the top instead of
// being added again, and "/A" is kept apart from "/a". The result is /b, /A, /a.
TEST(RecentFiles, AddPutsOnTopMovesEqualPathAndDropsOldest) {
    TRecentFiles recent;
    recent.SetMaxCount(3);
    for (const char* path : {"/a", "/b", "/A", "", "/b"})
        recent.Add(path);
    EXPECT_EQ(recent.Items(), (TLines{"/b", "/A", "/a"}));
    // A fourth distinct path pushes out the oldest entry, "/a".
    recent.Add("/c");
    EXPECT_EQ(recent.Items(), (TLines{"/c", "/b", "/A"}));
    // Lowering the limit trims the tail at once. A limit of 0 keeps nothing, even right after Add.
    recent.SetMaxCount(2);
    EXPECT_EQ(recent.Items(), (TLines{"/c", "/b"}));
    recent.SetMaxCount(0);
    recent.Add("/d");
    EXPECT_EQ(recent.Items(), TLines{});
}

TEST(RecentFiles, RemovesByIndexByExistenceAndAll) {
    TRecentFiles recent;
    for (const char* path : {"/gone", "/here", "/lost", "/kept"})
        recent.Add(path);
    // Indices 7 and -1 are out of range and ignored. Index 0 is the newest entry, "/kept".
    recent.Remove(7);
    recent.Remove(-1);
    recent.Remove(0);
    EXPECT_EQ(recent.Items(), (TLines{"/lost", "/here", "/gone"}));
    // The predicate tells whether a path still exists. Only the entries it accepts are kept.
    recent.RemoveMissing([](const std::string& path) { return path == "/here"; });
    EXPECT_EQ(recent.Items(), TLines{"/here"});
    recent.Clear();
    EXPECT_TRUE(recent.Items().empty());
}

TEST(RecentFiles, CaptionsNumberFromOneWithPathOrName) {
    TRecentFiles recent;
    recent.Add("/home/u/notes.txt");
    recent.Add("/home/u/R&D/план.txt");
    // Captions number from &1. In the full path an ampersand is doubled, so "R&D" shows as "R&&D".
    // An index past the end gives "".
    EXPECT_EQ(recent.Caption(0, false), "&1 план.txt");
    EXPECT_EQ(recent.Caption(0, true), "&1 /home/u/R&&D/план.txt");
    EXPECT_EQ(recent.Caption(1, false), "&2 notes.txt");
    EXPECT_EQ(recent.Caption(2, false), "");
}

TEST(RecentFiles, LoadsKeyOneOnTopAndSavesWithinMaxCount) {
    TTestFolder folder;
    const std::string path = folder.File("MRU.ini");
    // Key 1 becomes the top entry. The empty value and the repeated "/a" are skipped, and with a
    // limit of 4 key 5 is not read. Save rewrites keys 1 to 4, which drops key 4, and leaves key 5
    // as it was. Loading replaces "/stale" completely.
    std::ofstream(path, std::ios::binary) << "[MRUFiles]\r\n1=/a\r\n2=\r\n3=/b\r\n4=/a\r\n5=/c\r\n";
    TIniFile ini(path);
    TRecentFiles recent;
    recent.Add("/stale");
    recent.SetMaxCount(4);
    recent.Load(ini);
    EXPECT_EQ(recent.Items(), (TLines{"/a", "/b"}));
    recent.Add("/new");
    recent.Save(ini);
    EXPECT_EQ(ini.ReadSectionValues("MRUFiles"),
              (TIniValues{{"1", "/new"}, {"2", "/a"}, {"3", "/b"}, {"5", "/c"}}));
}

} // namespace
} // namespace nolk
