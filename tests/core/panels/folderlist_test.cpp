// Listing a folder for the file tree: kinds, hidden and link marks, chunks, the tree's order.
#include "core/panels/uFolderList.h"
#include "core/shell/test_folder.h"
#include "core/shell/unprivileged.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sys/stat.h>

namespace nolk {
namespace {

namespace fs = std::filesystem;

// b.txt, A.txt, .hidden, a folder holding only a hidden file, an empty folder, a hidden folder,
// and links: to a folder, to itself, to nothing, to their own folder.
class SampleFolder : public testing::Test {
protected:
    // loop points at itself and broken at a name that does not exist. self points at "." and
    // toFolder at onlyHidden, so both are links to folders that have entries.
    void SetUp() override {
        fs::create_directory(folder.File("onlyHidden"));
        for (const char* file : {"b.txt", "A.txt", ".hidden", "onlyHidden/.secret"})
            std::ofstream(folder.File(file)) << "x";
        fs::create_directory(folder.File("empty"));
        fs::create_directory(folder.File(".config"));
        fs::create_directory_symlink("onlyHidden", folder.File("toFolder"));
        fs::create_symlink("loop", folder.File("loop"));
        fs::create_symlink("nowhere", folder.File("broken"));
        fs::create_directory_symlink(".", folder.File("self"));
    }
    // Entries are sorted by byte order of name, because the order in which the folder is read is
    // not fixed.
    std::vector<TFileEntry> Listed(TListOptions options) const {
        std::vector<TFileEntry> entries = ListFolder(folder.Path(), options);
        std::sort(entries.begin(), entries.end(),
                  [](const auto& a, const auto& b) { return a.Name < b.Name; });
        return entries;
    }
    TTestFolder folder;
};

// Name, folder, link, hidden, has children.
TFileEntry E(const char* name, bool folder, bool link, bool hidden, bool children) {
    return {name, folder, link, hidden, children};
}

// Links to nothing and to themselves are marked as links but not folders. onlyHidden counts as
// having children even though hidden entries are left out, because its one child is a hidden file.
// empty has none.
TEST_F(SampleFolder, HiddenLeftOutAndEveryKindMarked) {
    const std::vector<TFileEntry> expected = {
        E("A.txt", false, false, false, false), E("b.txt", false, false, false, false),
        E("broken", false, true, false, false), E("empty", true, false, false, false),
        E("loop", false, true, false, false),   E("onlyHidden", true, false, false, true),
        E("self", true, true, false, true),     E("toFolder", true, true, false, true)};
    EXPECT_EQ(Listed({.HideHidden = true, .ProbeChildren = true}), expected);
}

// With hidden entries shown, all ten entries come back, only the two dot-names are marked hidden,
// and no entry claims children when probing is off.
TEST_F(SampleFolder, HiddenShownMarkedAndProbeSkippable) {
    const std::vector<TFileEntry> listed = Listed({.HideHidden = false, .ProbeChildren = false});
    std::set<std::string> hidden;
    for (const TFileEntry& entry : listed) {
        if (entry.IsHidden)
            hidden.insert(entry.Name);
        EXPECT_FALSE(entry.HasChildren) << entry.Name;
    }
    EXPECT_EQ(listed.size(), 10u);
    EXPECT_EQ(hidden, (std::set<std::string>{".config", ".hidden"}));
}

// Read appends up to 1000 entries to the vector and returns how many it added. Five reads return
// more than zero, and the sixth returns 0 and ends the loop. 5000 distinct names show that every
// file arrived.
TEST(FolderList, HugeFolderComesInChunksWithoutRepeats) {
    TTestFolder folder;
    for (int i = 0; i < 5000; ++i)
        std::ofstream(folder.File("f" + std::to_string(i)));
    TFolderReader reader(folder.Path(), {});
    std::vector<TFileEntry> entries;
    int reads = 0;
    while (reader.Read(entries, 1000) > 0)
        ++reads;
    EXPECT_EQ(reads, 5);
    std::set<std::string> names;
    for (const TFileEntry& entry : entries)
        names.insert(entry.Name);
    EXPECT_EQ(names.size(), 5000u);
}

// The locked folder gets mode 0, and its parent is opened up so it can be reached. RunUnprivileged
// is used because root ignores permission bits. The lambda returns 0 only when the reader reports
// failure, reads nothing, and FolderHasEntries finds nothing.
TEST(FolderList, FolderThatCannotBeListedGivesNothing) {
    TTestFolder folder;
    const std::string locked = folder.File("locked");
    fs::create_directory(locked);
    std::ofstream(locked + "/inside");
    ::chmod(locked.c_str(), 0);
    ::chmod(folder.Path().c_str(), 0755);
    EXPECT_EQ(RunUnprivileged([&] {
                  TFolderReader reader(locked, {});
                  std::vector<TFileEntry> entries;
                  return reader.Failed() && reader.Read(entries, 10) == 0 &&
                                 !FolderHasEntries(locked)
                             ? 0
                             : 1;
              }),
              0);
    EXPECT_TRUE(ListFolder(folder.File("missing"), {}).empty());
    EXPECT_TRUE(TFolderReader(folder.File("missing"), {}).Failed());
}

struct TSortCase {
    const char* name;
    std::string locale;
    std::vector<TFileEntry> entries;
    std::vector<std::string> expected;
};

class FileEntrySort : public testing::TestWithParam<TSortCase> {};

TEST_P(FileEntrySort, FoldersFirstThenNamesByLocale) {
    std::vector<TFileEntry> entries = GetParam().entries;
    SortFileEntries(entries, GetParam().locale);
    std::vector<std::string> names;
    for (const TFileEntry& entry : entries)
        names.push_back(entry.Name);
    EXPECT_EQ(names, GetParam().expected);
}

TFileEntry F(const char* name) {
    return {name, false, false, false, false};
}
TFileEntry D(const char* name) {
    return {name, true, false, false, false};
}

// Folders come first, and a link marked as a folder counts as one. Letter case is ignored, with
// exact byte order as the tie-break, so "README" comes before "Readme" before "readme". Under
// ru_RU, Ё sorts between а and Ж, and Latin names come after Cyrillic ones. A name that is not
// valid UTF-8 is kept and still sorted.
INSTANTIATE_TEST_SUITE_P(
    Table, FileEntrySort,
    testing::Values(
        TSortCase{
            "CaseIgnored", "", {F("b.txt"), F("A.txt"), F("c.txt")}, {"A.txt", "b.txt", "c.txt"}},
        TSortCase{"FoldersBeforeFiles", "", {F("a"), D("z"), F("B"), D("y")}, {"y", "z", "a", "B"}},
        TSortCase{"LinkedFolderIsAFolder",
                  "",
                  {F("a.txt"), {"link", true, true, false, true}},
                  {"link", "a.txt"}},
        TSortCase{"CyrillicInRussianOrder",
                  "ru_RU",
                  {F("яблоко"), F("Ёлка"), F("арбуз"), F("Жук"), F("zebra")},
                  {"арбуз", "Ёлка", "Жук", "яблоко", "zebra"}},
        TSortCase{"NamesEqualButForCaseInByteOrder",
                  "",
                  {F("readme"), F("README"), F("Readme")},
                  {"README", "Readme", "readme"}},
        TSortCase{"InvalidUtf8Kept", "", {F("b"), F("a\xFF"), F("A")}, {"A", "a\xFF", "b"}}),
    [](const auto& info) { return info.param.name; });

} // namespace
} // namespace nolk
