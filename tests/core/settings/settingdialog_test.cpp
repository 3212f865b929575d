// The settings dialog's model: defaults without Main.ini, ranges, one atomic rewrite in table
// order, and the rules of its font, skin and extension lists.
#include "core/highlighters/uHighlighterTable.h"
#include "core/settings/uIniFile.h"
#include "core/settings/uSettingDialog.h"
#include "core/settings/uSettingsText.h"
#include "core/shell/uSafeFile.h"
#include "settings_files.h"

#include <gtest/gtest.h>

#include <ostream>

#include <set>

namespace nolk {
namespace {

// The highlighter count passed to ReadDialogSettings, so valid indexes run from 0 to 16.
constexpr int32_t kHighlighters = 17;

TEST(SettingDialog, NoMainIniShowsEveryDefaultAndXmlInBothHighlighterBoxes) {
    TTestFolder folder;
    const TIniFile ini(folder.File("Main.ini"));
    // With no Main.ini, FileTreeCurDir takes the given home folder and both highlighter boxes
    // select index 16.
    const TDialogSettings shown = ReadDialogSettings(ini, kHighlighters, "/home/user");

    TDialogSettings expected;
    expected.Main.FileTreeCurDir = "/home/user";
    expected.Main.HighlighterNoTypeFile = 16; // "XML", the last entry
    expected.Main.HighlighterNewFile = 16;
    expected.Editor.ScrollPastEol = true;   // the dialog's own default
    // Copied from the result, so the comparison ignores the window's size.
    expected.Main.Width = shown.Main.Width; // the window's placement is not the dialog's
    expected.Main.Height = shown.Main.Height;
    EXPECT_EQ(shown, expected);
    // Reading the settings must not create Main.ini.
    EXPECT_FALSE(std::filesystem::exists(folder.File("Main.ini")));

    std::vector<std::u16string> names;
    for (const THighlighterDef& def : HighlighterDefs())
        names.emplace_back(def.language);
    // HighlighterListOrder maps each box position to a definition index; position 16 must lead to
    // XML.
    const std::vector<size_t> list = HighlighterListOrder(names);
    ASSERT_EQ(list.size(), size_t(kHighlighters));
    EXPECT_EQ(names[list[size_t(shown.Main.HighlighterNewFile)]], u"XML");
}

// One range row holds the section and key written to Main.ini, the stored text, and the value the
// dialog must show.
struct TRangeCase {
    const char* name;
    const char* section;
    const char* key;
    const char* stored;
    int32_t shown;
};
// Prints only the row name, so a failure names its case.
void PrintTo(const TRangeCase& c, std::ostream* os) {
    *os << c.name;
}

// Picks the dialog field for the key; any key not listed falls through to LineBreakNewFile.
int32_t Shown(const TDialogSettings& s, std::string_view key) {
    if (key == "FontSize")
        return s.Editor.FontSize;
    if (key == "TabWidth")
        return s.Editor.TabWidth;
    if (key == "GutterWidth")
        return s.Editor.GutterWidth;
    if (key == "FileHistory")
        return s.Main.FileHistory;
    if (key == "HighlighterNewFile")
        return s.Main.HighlighterNewFile;
    if (key == "HighlighterNoTypeFile")
        return s.Main.HighlighterNoTypeFile;
    return s.Main.LineBreakNewFile;
}

class SettingDialogRange : public testing::TestWithParam<TRangeCase> {};

TEST_P(SettingDialogRange, StoredValueIsHeldToItsControl) {
    const TRangeCase& c = GetParam();
    TTestFolder folder;
    // Main.ini holds only this one key, so only the field under test can differ from its default.
    PutBytes(folder.File("Main.ini"),
             std::string("[") + c.section + "]\r\n" + c.key + "=" + c.stored + "\r\n");
    const TIniFile ini(folder.File("Main.ini"));
    EXPECT_EQ(Shown(ReadDialogSettings(ini, kHighlighters), c.key), c.shown);
}

// FontSize 40 shows 36 and 2 shows 8, TabWidth 0 shows 1, GutterWidth 99 shows 40 and FileHistory
// 100 shows 25. Highlighter indexes 17 and -1 both show 16. LineBreakNewFile 5 shows 0, while 2
// stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingDialogRange,
    testing::Values(TRangeCase{"FontSizeAboveSpin", "Editor", "FontSize", "40", 36},
                    TRangeCase{"FontSizeBelowSpin", "Editor", "FontSize", "2", 8},
                    TRangeCase{"FontSizeWithin", "Editor", "FontSize", "19", 19},
                    TRangeCase{"TabWidthZero", "Editor", "TabWidth", "0", 1},
                    TRangeCase{"GutterWidthHuge", "Editor", "GutterWidth", "99", 40},
                    TRangeCase{"FileHistoryHuge", "Main", "FileHistory", "100", 25},
                    TRangeCase{"HighlighterPastList", "Main", "HighlighterNewFile", "17", 16},
                    TRangeCase{"HighlighterNegative", "Main", "HighlighterNoTypeFile", "-1", 16},
                    TRangeCase{"HighlighterFirst", "Main", "HighlighterNewFile", "0", 0},
                    TRangeCase{"LineBreakUnknown", "Main", "LineBreakNewFile", "5", 0},
                    TRangeCase{"LineBreakMac", "Main", "LineBreakNewFile", "2", 2}),
    [](const auto& info) { return std::string(info.param.name); });

// The key names of one section as the file lists them.
std::vector<std::string> KeysOf(const std::string& path, std::string_view section) {
    // Builds a fresh store on each call, so the keys come from the file's current bytes.
    return TIniFile(path).ReadSection(section);
}

TEST(SettingDialog, ApplyIsOneRewriteInTableOrderKeepingOtherLines) {
    TTestFolder folder;
    const std::string path = folder.File("Main.ini");
    PutBytes(path, "; mine\r\n[Main]\r\nLeft=10\r\nStayOnTop=1\r\n[Print]\r\nHeader=x\r\n");
    TIniFile ini(path);
    TDialogSettings changed = ReadDialogSettings(ini, kHighlighters);
    changed.Main.FileHistory = 3;
    changed.Main.Skins = "Graphite";
    changed.Editor.Font = "DejaVu Sans Mono";
    changed.Editor.BG = 0x202020;

    int rewrites = 0;
    // Counts atomic writes, so the test can require every changed key to reach disk in one
    // rewrite.
    SetAtomicWriteHook([&](const std::string&) { ++rewrites; });
    WriteDialogSettings(ini, changed);
    SetAtomicWriteHook(nullptr);
    EXPECT_EQ(rewrites, 1);

    // The keyed controls in the table's order, Skins last, after the keys the file already had.
    std::vector<std::string> mainKeys = {"Left", "StayOnTop"}, editorKeys;
    // Controls without a key are skipped. Every other key name goes to the Main list or, for any
    // other section, to the Editor list.
    for (const TSettingControl& control : SettingControls()) {
        if (control.key == nullptr || control.key == &keys::MainSkins.key)
            continue;
        (control.key->section == kSectionMain ? mainKeys : editorKeys)
            .emplace_back(control.key->name);
    }
    mainKeys.emplace_back("Skins");
    EXPECT_EQ(KeysOf(path, kSectionMain), mainKeys);
    EXPECT_EQ(KeysOf(path, kSectionEditor), editorKeys);

    const std::string text = GetBytes(path);
    // rfind with start 0 matches only at the beginning, so the file must still open with the
    // comment and the old keys in order.
    EXPECT_EQ(text.rfind("; mine\r\n[Main]\r\nLeft=10\r\nStayOnTop=1\r\n", 0), 0u) << text;
    EXPECT_NE(text.find("[Print]\r\nHeader=x\r\n"), std::string::npos);
    // Reading back must give exactly the settings that were written.
    EXPECT_EQ(ReadDialogSettings(ini, kHighlighters), changed);
}

TEST(SettingDialog, RefusedApplyLeavesMainIniWhole) {
    TTestFolder folder;
    const std::string path = folder.File("Main.ini");
    const std::string before = "[Main]\r\nFileHistory=7\r\n";
    PutBytes(path, before);
    TIniFile ini(path);
    TDialogSettings changed = ReadDialogSettings(ini, kHighlighters);
    changed.Main.FileHistory = 2;
    // With the one rewrite failing, WriteDialogSettings must throw EIniFileException and leave the
    // earlier bytes.
    SetAtomicWriteHook([](const std::string&) { throw std::runtime_error("crash"); });
    EXPECT_THROW(WriteDialogSettings(ini, changed), EIniFileException);
    SetAtomicWriteHook(nullptr);
    EXPECT_EQ(GetBytes(path), before);
}

TEST(SettingDialog, ControlsNameKnownKeysOnceWithSpinRangesInsideTheKeys) {
    std::set<std::string_view> names;
    std::set<const TSettingKey*> keysSeen;
    const auto table = SettingTable();
    for (const TSettingControl& control : SettingControls()) {
        EXPECT_TRUE(names.insert(control.name).second) << control.name;
        EXPECT_FALSE(control.label.empty()) << control.name;
        EXPECT_NE(FindSettingControl(control.name), nullptr);
        if (control.key == nullptr)
            continue;
        EXPECT_TRUE(keysSeen.insert(control.key).second) << control.name;
        // Keys are compared by address, so each keyed control must point at an entry of this very
        // table.
        EXPECT_NE(std::find(table.begin(), table.end(), control.key), table.end()) << control.name;
        // A spin's range must be non-empty and lie inside its key's range, so any value the spin
        // offers is one the key accepts.
        if (control.kind == TControlKind::Spin) {
            EXPECT_LT(control.min, control.max) << control.name;
            EXPECT_GE(control.min, control.key->min) << control.name;
            EXPECT_LE(control.max, control.key->max) << control.name;
        }
    }
    EXPECT_EQ(SettingPages().size(), 8u);
}

struct TListCase {
    const char* name;
    std::vector<std::string> given;
    std::vector<std::string> shown;
};
void PrintTo(const TListCase& c, std::ostream* os) {
    *os << c.name;
}

class FontBox : public testing::TestWithParam<TListCase> {};

TEST_P(FontBox, CourierNewFirstThenThePlatformsFixedPitchFamiliesOnce) {
    // In these rows Courier New comes first, then each given family in its order. A family equal
    // to it ignoring case, or repeated, appears once.
    EXPECT_EQ(FontBoxNames(GetParam().given), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FontBox,
    testing::Values(TListCase{"NoneInstalled", {}, {"Courier New"}},
                    TListCase{"LinuxFamilies",
                              {"DejaVu Sans Mono", "Liberation Mono", "Noto Mono"},
                              {"Courier New", "DejaVu Sans Mono", "Liberation Mono", "Noto Mono"}},
                    TListCase{"CourierNewInstalled",
                              {"Andale Mono", "courier new", "Liberation Mono"},
                              {"Courier New", "Andale Mono", "Liberation Mono"}},
                    TListCase{"RepeatedFamily", {"Mono", "Mono"}, {"Courier New", "Mono"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SettingDialog, SkinBoxSelectsTheStoredSkinElseTheOneInUse) {
    const std::vector<std::string> skins = {"Graphite", "Xito"};
    // The stored skin is matched ignoring case. If it is gone, the skin in use is selected. If
    // neither is listed, or the list is empty, nothing is selected.
    EXPECT_EQ(SkinBoxIndex(skins, "xito", "Graphite"), 1u);
    EXPECT_EQ(SkinBoxIndex(skins, "Gone", "Graphite"), 0u);
    EXPECT_EQ(SkinBoxIndex(skins, "Gone", "Office 2007 Black"), std::nullopt);
    EXPECT_EQ(SkinBoxIndex({}, "Xito", "Xito"), std::nullopt);
}

TEST(SettingDialog, AddExtensionJoinsTheSortedListOnce) {
    std::vector<std::string> list(kBuiltInExtensions.begin(), kBuiltInExtensions.end());
    // An empty name adds nothing. ".log" goes between ".ini" and ".php" at index 4, and ".TXT"
    // matches ".txt", now at 6, without being added. "txt" sorts after every name starting with
    // '.', so it lands at 7.
    EXPECT_EQ(AddExtension(list, ""), std::nullopt);
    EXPECT_EQ(list.size(), 6u);
    EXPECT_EQ(AddExtension(list, ".log"), 4u);
    EXPECT_EQ(AddExtension(list, ".TXT"), 6u) << "already listed: selected, not added";
    EXPECT_EQ(AddExtension(list, "txt"), 7u) << "no check of its form";
    EXPECT_EQ(list, (std::vector<std::string>{".css", ".inc", ".inf", ".ini", ".log", ".php",
                                              ".txt", "txt"}));
}

TEST(SettingDialog, ExtensionListRoundTripsSortedAndFallsBackToTheBuiltInList) {
    TTestFolder folder;
    const std::string path = folder.File("Extension.lst");
    // With no file, the built-in list is returned.
    EXPECT_EQ(LoadExtensionList(path),
              std::vector<std::string>(kBuiltInExtensions.begin(), kBuiltInExtensions.end()));
    SaveExtensionList(path, {".txt", ".Log", ".c"});
    // Saved sorted ignoring case, so ".c" precedes ".Log", and each line ends in CRLF.
    EXPECT_EQ(GetBytes(path), ".c\r\n.Log\r\n.txt\r\n");
    EXPECT_EQ(LoadExtensionList(path), (std::vector<std::string>{".c", ".Log", ".txt"}));
    PutBytes(path, "");
    // An existing empty file gives an empty list, not the built-in one.
    EXPECT_TRUE(LoadExtensionList(path).empty()) << "an emptied list stays empty";
}

TEST(SettingDialog, ListsNamedFilesOfOneExtensionSkippingFolders) {
    TTestFolder folder;
    PutBytes(folder.File("Xito.skn"), "");
    PutBytes(folder.File("My.Dark.SKN"), "");
    PutBytes(folder.File("readme.txt"), "");
    std::filesystem::create_directory(folder.File("Folder.skn"));
    // ".SKN" matches ignoring case, and only the last extension is stripped, so "My.Dark" stays
    // whole. The folder Folder.skn and readme.txt are left out. A set is compared because order is
    // not checked.
    auto names = ListNamedFiles(folder.Path(), ".skn");
    ASSERT_TRUE(names);
    EXPECT_EQ(std::set<std::string>(names->begin(), names->end()),
              (std::set<std::string>{"Xito", "My.Dark"}));
    // A missing folder gives nullopt, not an empty list.
    EXPECT_EQ(ListNamedFiles(folder.File("missing"), ".skn"), std::nullopt);
}

} // namespace
} // namespace nolk
