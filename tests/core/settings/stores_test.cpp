// The files built on the store: MRU.ini, the caret store, Tools.lst, TBButton.ini, list files.
#include "core/settings/uCaretStore.h"
#include "core/settings/uIniFile.h"
#include "core/settings/uListFiles.h"
#include "core/settings/uMruFiles.h"
#include "core/settings/uSettingsKeys.h"
#include "core/settings/uToolBarButtons.h"
#include "core/settings/uTools.h"
#include "settings_files.h"

#include <gtest/gtest.h>

namespace nolk {
namespace {

using TLines = std::vector<std::string>;

TEST(MruFiles, ReadsAndWritesOnlyTheFirstFileHistoryKeys) {
    TTestFolder folder;
    const std::string path = folder.File("MRU.ini");
    PutBytes(path, "[MRUFiles]\r\n1=/f1\r\n2=/f2\r\n3=/f3\r\n4=/f4\r\n5=/f5\r\n");
    TIniFile ini(path);
    // With a count of 3 only keys 1 to 3 are read.
    EXPECT_EQ(ReadMruFiles(ini, 3), (TLines{"/f1", "/f2", "/f3"}));
    WriteMruFiles(ini, {"/new", "/f1"}, 3);
    // Keys 1 and 2 are rewritten in place, key 3 is deleted because the list is shorter than the
    // count, and keys 4 and 5, beyond the count, stay as they were.
    EXPECT_EQ(GetBytes(path), "[MRUFiles]\r\n1=/new\r\n2=/f1\r\n4=/f4\r\n5=/f5\r\n");
}

TEST(MruFiles, SkipsEmptyAndForeignKeysAndSurvivesHugeCount) {
    TTestFolder folder;
    const std::string path = folder.File("MRU.ini");
    // Keys out of order, an empty value, a zero-padded number and a non-numeric key.
    PutBytes(path, "[MRUFiles]\r\n2=/b\r\n1=\r\n03=/x\r\nx=/y\r\n7=/c\r\n");
    TIniFile ini(path);
    // The empty key 1 and the keys "03" and "x" are skipped, leaving /b from key 2 and /c from key
    // 7; a count of two billion still finishes.
    EXPECT_EQ(ReadMruFiles(ini, 2'000'000'000), (TLines{"/b", "/c"}));
    WriteMruFiles(ini, {"/a"}, 2'000'000'000);
    // Writing removes the numbered keys 2 and 7 but keeps "03" and "x", which are not matched as
    // numbers.
    EXPECT_EQ(GetBytes(path), "[MRUFiles]\r\n1=/a\r\n03=/x\r\nx=/y\r\n");
}

TEST(MruFiles, FirstWriteCreatesTheFile) {
    TTestFolder folder;
    TIniFile ini(folder.File("MRU.ini"));
    // An empty list writes no section, so the file holds no bytes.
    WriteMruFiles(ini, {}, 5);
    EXPECT_EQ(GetBytes(ini.FileName()), "");
    WriteMruFiles(ini, {"/дом/файл.txt"}, 5);
    // The first real entry brings the section header and CR LF line ends, with the UTF-8 path
    // stored as is.
    EXPECT_EQ(GetBytes(ini.FileName()), "[MRUFiles]\r\n1=/дом/файл.txt\r\n");
}

class CaretStore : public testing::Test {
protected:
    // The path also serves as a section name, so Cyrillic letters and brackets test that it
    // survives both roles.
    static std::string FileNo(int i) { return "/docs/файл[" + std::to_string(i) + "].txt"; }
    // Closing file i stores the place {i, i+1, i+2, i+3}, so each file's values are distinct and
    // traceable.
    void Close(int i) { WriteCaretPlace(ini, FileNo(i), {i, i + 1, i + 2, i + 3}); }
    // Returns the path kept under the given number in the closed-files list, or empty when absent.
    std::string Closed(int key) const {
        return ini.ReadString(kSectionClosedFiles, std::to_string(key), "");
    }

    TTestFolder folder;
    // Declared after folder, so the folder exists before the ini file object is built.
    TIniFile ini{folder.File("Main.ini")};
};

TEST_F(CaretStore, ReadsStoredPlaceAndKeepsCurrentValuesForMissingKeys) {
    Close(4);
    // An upper-case path, Cyrillic included, still finds the stored section, so section names
    // match without regard to case.
    EXPECT_EQ(ReadCaretPlace(ini, "/DOCS/ФАЙЛ[4].TXT", {}), (TCaretPlace{4, 5, 6, 7}));
    ini.DeleteKey(FileNo(4), "TopLine");
    // Only the deleted TopLine, the third member, falls back to the caller's current value 9; the
    // others come from the file.
    EXPECT_EQ(ReadCaretPlace(ini, FileNo(4), {9, 9, 9, 9}), (TCaretPlace{4, 5, 9, 7}));
    // A file with no section returns the current place unchanged.
    EXPECT_EQ(ReadCaretPlace(ini, "/other", {9, 8, 7, 6}), (TCaretPlace{9, 8, 7, 6}));
}

TEST_F(CaretStore, TenthFileDropsTheOldest) {
    for (int i = 1; i <= 9; ++i)
        Close(i);
    EXPECT_EQ(ini.ReadInteger(kSectionClosedFiles, "Count", 0), 9);
    EXPECT_EQ(Closed(9), FileNo(9));
    Close(10);
    // Count stays capped at 9: the tenth close shifts entries down so key 1 holds file 2 and key 9
    // file 10, and file 1's caret section is deleted.
    EXPECT_EQ(ini.ReadInteger(kSectionClosedFiles, "Count", 0), 9);
    EXPECT_EQ(Closed(1), FileNo(2));
    EXPECT_EQ(Closed(9), FileNo(10));
    EXPECT_FALSE(ini.SectionExists(FileNo(1)));
    EXPECT_TRUE(ini.SectionExists(FileNo(2)));
    EXPECT_TRUE(ini.SectionExists(FileNo(10)));
}

TEST_F(CaretStore, RepeatedFileTakesSeveralEntriesAndDamagedCountIsBounded) {
    // Closing the same file twice takes two numbered entries instead of merging them.
    Close(1);
    Close(1);
    EXPECT_EQ(Closed(1), FileNo(1));
    EXPECT_EQ(Closed(2), FileNo(1));
    // After a damaged Count of one million, the next close brings Count back to 9 and puts the new
    // file at key 9.
    ini.WriteInteger(kSectionClosedFiles, "Count", 1'000'000);
    Close(3);
    EXPECT_EQ(ini.ReadInteger(kSectionClosedFiles, "Count", 0), 9);
    EXPECT_FALSE(ini.SectionExists(FileNo(1))); // the oldest entry took its section with it
    EXPECT_EQ(Closed(1), FileNo(1));
    EXPECT_EQ(Closed(9), FileNo(3));
}

// A table row: test name, the text that follows the [Tools] header, and the tools expected from
// it.
struct TToolsCase {
    const char* name;
    std::string text;
    std::vector<TTool> expected;
};

class ToolsReading : public testing::TestWithParam<TToolsCase> {};

TEST_P(ToolsReading, YieldsTools) {
    TTestFolder folder;
    PutBytes(folder.File("Tools.lst"), "[Tools]\r\n" + GetParam().text);
    EXPECT_EQ(ReadTools(TIniFile(folder.File("Tools.lst"))), GetParam().expected);
}

// Count=0 still reads index 0, an entry with only Params is kept while one with empty Name and
// Path is dropped, keys beyond Count are ignored, and with a huge count Name01 is not taken as
// number 1.
INSTANTIATE_TEST_SUITE_P(
    Table, ToolsReading,
    testing::Values(
        TToolsCase{"CountTwo",
                   "Count=2\r\nName1=a\r\nPath1=/a\r\nName2=b\r\nPath2=/b\r\n",
                   {{"a", "/a", ""}, {"b", "/b", ""}}},
        TToolsCase{"CountZeroWithIndexZero", "Count=0\r\nName0=zero\r\n", {{"zero", "", ""}}},
        TToolsCase{"GapAndEmptyEntrySkipped",
                   "Count=3\r\nName1=a\r\nName2=\r\nPath2=\r\nParams3=-x\r\n",
                   {{"a", "", ""}, {"", "", "-x"}}},
        TToolsCase{"BeyondCountIgnored", "Count=1\r\nName1=a\r\nName2=b\r\n", {{"a", "", ""}}},
        TToolsCase{"NoCountNoTools", "Name1=a\r\n", {}},
        TToolsCase{"KeysIgnoreCase",
                   "count=1\r\nNAME1=a\r\npath1=/a\r\nPARAMS1=p\r\n",
                   {{"a", "/a", "p"}}},
        TToolsCase{"HugeCountDoesNotWalkEveryNumber",
                   "Count=2000000000\r\nName1999999999=far\r\nName01=zero-padded\r\n",
                   {{"far", "", ""}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Tools, WriteSetsCountAndLeavesHigherNumbers) {
    TTestFolder folder;
    const std::string path = folder.File("Tools.lst");
    PutBytes(path, "[Tools]\r\nCount=2\r\nName2=old\r\nName3=kept\r\n");
    TIniFile ini(path);
    // Count is rewritten in place and the new Name1, Path1 and Params1 keys go to the end, while
    // Name2 and Name3 are left in the file.
    WriteTools(ini, {{"Редактор", "/usr/bin/ed", "%FileName%"}});
    EXPECT_EQ(GetBytes(path), "[Tools]\r\nCount=1\r\nName2=old\r\nName3=kept\r\n"
                              "Name1=Редактор\r\nPath1=/usr/bin/ed\r\nParams1=%FileName%\r\n");
    // Count=1 bounds the read, so the leftover Name2 and Name3 are not returned.
    EXPECT_EQ(ReadTools(ini), (std::vector<TTool>{{"Редактор", "/usr/bin/ed", "%FileName%"}}));
}

TEST(ToolBarButtons, MissingKeysShowAndEveryItemIsWritten) {
    TTestFolder folder;
    TIniFile ini(folder.File("TBButton.ini"));
    TToolBarVisibility visible = ReadToolBarButtons(ini);
    // With no file every one of the 31 buttons reads as shown.
    EXPECT_EQ(std::count(visible.begin(), visible.end(), true), 31);
    visible[5] = visible[30] = false;
    WriteToolBarButtons(ini, visible);
    // All 31 items are written, shown ones included; the two hidden items land under Separator1
    // and btnStayOnTop.
    EXPECT_EQ(ini.ReadSection(kSectionToolBar).size(), 31u);
    EXPECT_FALSE(ini.ReadBool(kSectionToolBar, "Separator1", true));
    EXPECT_FALSE(ini.ReadBool(kSectionToolBar, "btnStayOnTop", true));
    EXPECT_EQ(ReadToolBarButtons(ini), visible);
}

TEST(ListFiles, LoadDecodesAndSplitsSaveWritesCrLfUtf8) {
    TTestFolder folder;
    const std::string path = folder.File("Find.lst");
    // A missing file gives nullopt, unlike an empty file, which loads as an empty list.
    EXPECT_EQ(LoadListFile(path), std::nullopt);
    // The UTF-8 mark is dropped, LF and CR LF both end lines so "\n\r\n" yields an empty middle
    // line, and an unterminated last line still counts.
    PutBytes(path, "\xEF\xBB\xBF"
                   "один\n\r\nтри");
    EXPECT_EQ(LoadListFile(path), (TLines{"один", "", "три"}));
    // Bytes without a mark that are not UTF-8 are still decoded to text rather than rejected.
    PutBytes(path, "\xEF\xE5\xF0\xE2\xFB\xE9\r\n");
    EXPECT_EQ(LoadListFile(path), (TLines{"первый"}));
    // Saving writes UTF-8 without a mark and ends every line, the last one too, with CR LF,
    // keeping empty entries.
    SaveListFile(path, {"a b", "", "ц"});
    EXPECT_EQ(GetBytes(path), "a b\r\n\r\nц\r\n");
    // An empty list still leaves a file, which then loads as an empty list, not as nullopt.
    SaveListFile(path, {});
    EXPECT_EQ(LoadListFile(path), TLines{});
}

// Reading drops one mark, so a first entry that starts with U+FEFF is saved behind a mark of its
// own and loads whole.
TEST(ListFiles, FirstEntryStartingWithAMarkLoadsWhole) {
    TTestFolder folder;
    const std::string path = folder.File("Find.lst");
    const TLines lines{"\xEF\xBB\xBFслово", "\xEF\xBB\xBF"};
    SaveListFile(path, lines);
    EXPECT_EQ(LoadListFile(path), lines);
    // Two marks in a row: loading drops one, and saving the result must add a mark of its own so
    // the entry keeps its leading mark.
    PutBytes(path, "\xEF\xBB\xBF\xEF\xBB\xBF.cpp\r\n");
    SaveListFile(path, *LoadListFile(path));
    EXPECT_EQ(LoadListFile(path), TLines{"\xEF\xBB\xBF.cpp"});
}

TEST(ListFiles, RefusedSaveThrowsTheStoreMessage) {
    TTestFolder folder;
    // The "missing" subfolder is never created, so the save cannot write the file.
    const std::string path = folder.File("missing/Favourite.lst");
    try {
        SaveListFile(path, {"/a"});
        ADD_FAILURE() << "no exception";
    } catch (const EIniFileException& e) {
        EXPECT_EQ(std::string(e.what()), "Не удалось записать файл настроек \"" + path + "\"");
    }
}

TEST(ExtensionList, BuiltInWhenMissingAndKeptSorted) {
    TTestFolder folder;
    // A folder given with a trailing slash still yields a single separator.
    const std::string path = SettingsPath(folder.Path() + "/", kExtensionLst);
    EXPECT_EQ(path, folder.File("Extension.lst"));
    // A missing file gives the built-in list of six extensions.
    EXPECT_EQ(LoadExtensionList(path), (TLines{".css", ".inc", ".inf", ".ini", ".php", ".txt"}));
    SaveExtensionList(path, {".txt", ".C", ".b"});
    // Sorting ignores case: ".C" sorts between ".b" and ".txt", where plain byte order would put
    // it first.
    EXPECT_EQ(GetBytes(path), ".b\r\n.C\r\n.txt\r\n");
    PutBytes(path, ".md\n.Ab\n");
    // LF-only input is accepted and the loaded list is sorted too.
    EXPECT_EQ(LoadExtensionList(path), (TLines{".Ab", ".md"}));
}

} // namespace
} // namespace nolk
