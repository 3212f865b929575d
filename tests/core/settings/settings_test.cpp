// The key table and the Main and Editor settings structs: defaults, ranges, readers, round trips.
#include "core/settings/uEditorSettings.h"
#include "core/settings/uIniFile.h"
#include "core/settings/uMainSettings.h"
#include "core/settings/uSettingsText.h"
#include "settings_files.h"

#include <gtest/gtest.h>

#include <set>

namespace nolk {
namespace {

// A fixed 1920 by 1080 screen with 17 highlighters, a home folder and stay-on-top set; the
// placement defaults in the next test are worked out from these numbers.
TSettingContext Screen() {
    TSettingContext context;
    context.screenWidth = 1920;
    context.screenHeight = 1080;
    context.highlighterCount = 17;
    context.homeFolder = "/home/user";
    context.stayOnTop = true;
    return context;
}

TEST(SettingTable, NamesEachKeyOnceWithDefaultsInRange) {
    std::set<std::string> seen;
    for (const TSettingKey* key : SettingTable()) {
        // Key identity is the case-folded file|section|name triple, so two keys differing only in
        // letter case still count as a duplicate.
        const std::string id = FoldCase(std::string(key->file) + "|" + std::string(key->section) +
                                        "|" + std::string(key->name));
        EXPECT_TRUE(seen.insert(id).second) << id;
        // Each numeric default must lie inside its own [min, max] range, or a damaged value could
        // be clamped to something other than the default.
        EXPECT_GE(key->number, key->min) << key->name;
        EXPECT_LE(key->number, key->max) << key->name;
    }
    // Every style colour key must be Colour-typed and in the Editor section; the set of names
    // being as large as the list proves no colour name repeats.
    std::set<std::string_view> colours;
    for (const TSetting<int32_t>* colour : kStyleColourKeys) {
        EXPECT_EQ(colour->key.type, TSettingType::Colour) << colour->key.name;
        EXPECT_EQ(colour->key.section, kSectionEditor);
        colours.insert(colour->key.name);
    }
    EXPECT_EQ(colours.size(), kStyleColourKeys.size());
}

TEST(MainSettings, EmptyFileGivesEveryDefault) {
    TTestFolder folder;
    TMainSettings expected;
    // Placement defaults come from the context screen: Left 150 and Top 75, Width 1920 - 300 =
    // 1620 and Height 1080 - 150 = 930, so the window leaves equal margins on each side.
    expected.Left = 150;
    expected.Top = 75;
    expected.Width = 1920 - 300;
    expected.Height = 1080 - 150;
    expected.Maximized = false;
    expected.FileHistory = 5;
    expected.HistoryOpenFiles = 0;
    expected.ShowHistoryPathFile = false;
    // The file tree starts in the context's home folder.
    expected.FileTreeCurDir = "/home/user";
    expected.FileTreeHiddenFile = true;
    expected.HighlighterNoTypeFile = 16;
    expected.HighlighterNewFile = 16;
    expected.LineBreakNewFile = 0;
    expected.AlreadyDoc = expected.ExitEsc = expected.FileChange = true;
    expected.CheckUpdate = expected.FileNameFromTextLine = true;
    expected.Skins = "Xito";
    expected.StayOnTop = true;
    // Nothing is written to Main.ini first, so every key is missing and each field must take its
    // default.
    EXPECT_EQ(ReadMainSettings(TIniFile(folder.File("Main.ini")), Screen()), expected);
}

TEST(EditorSettings, EmptyFileGivesEveryDefaultOfEachReader) {
    TTestFolder folder;
    const TIniFile ini(folder.File("Main.ini"));
    const TEditorSettings document = ReadEditorSettings(ini, TSettingReader::Document);
    // Each default is pinned field by field so a failure names the group that changed; the tuple's
    // types are deduced from the literals.
    const std::tuple expected{"Courier New", 10,    109,   11184810, 2,    false, false,
                              false,         false, false, true,     true, false, false};
    EXPECT_EQ(std::tie(document.Font, document.FontSize, document.RightEdge,
                       document.RightEdgeColor, document.TabWidth, document.SmartTabs,
                       document.SmartTabsDelete, document.TabIndent, document.TabsToSpaces,
                       document.ShowSpecialChars, document.ShowBracket, document.SaveCaretXY,
                       document.WordWrap, document.ScrollPastEol),
              expected);
    const std::tuple gutter{30,   16777215, 6710886, 15132390, 49505,    65535,
                            true, false,    true,    16119285, 16777215, true};
    EXPECT_EQ(std::tie(document.GutterWidth, document.GutterBG, document.GutterFG,
                       document.GutterBorder, document.GutterNormalColor,
                       document.GutterModifiedColor, document.GutterShowLineNumbers,
                       document.GutterAllLine, document.GutterModifiedLines,
                       document.GutterGradientBegin, document.GutterGradientEnd,
                       document.GutterGradient),
              gutter);
    const std::tuple colours{16777215, 0,     12632256, 0,     16119285, 8454016,
                             10092543, 65535, false,    false, true,     true};
    EXPECT_EQ(std::tie(document.BG, document.FG, document.SelectedBG, document.SelectedFG,
                       document.ActiveLineBG, document.BracketBG, document.FindBG,
                       document.HighLineBG, document.AutoDetectDos, document.AutoDetectKoi,
                       document.SelectedFindItem, document.Ruler),
              colours);
    // The Document reader's defaults must also equal a default-constructed struct, so the struct's
    // initialisers and the key table must be changed together.
    EXPECT_EQ(document, TEditorSettings());

    // The Dialog reader differs only in defaulting ScrollPastEol to true; clearing that one field
    // makes it equal to the Document result.
    TEditorSettings dialog = ReadEditorSettings(ini, TSettingReader::Dialog);
    EXPECT_TRUE(dialog.ScrollPastEol);
    dialog.ScrollPastEol = false;
    EXPECT_EQ(dialog, document);
}

TEST(EditorSettings, DialogOkWritesScrollPastEolForTheDocumentWindow) {
    TTestFolder folder;
    TIniFile ini(folder.File("Main.ini"));
    // Writing what the Dialog reader returned stores ScrollPastEol=true explicitly, so a later
    // Document read gets true instead of its own false default.
    WriteEditorSettings(ini, ReadEditorSettings(ini, TSettingReader::Dialog));
    EXPECT_TRUE(ReadEditorSettings(ini, TSettingReader::Document).ScrollPastEol);
}

TEST(EditorSettings, RoundTripsEveryDialogFieldButLeavesRightEdgeToTheRuler) {
    TTestFolder folder;
    TIniFile ini(folder.File("Main.ini"));
    TEditorSettings changed;
    changed.Font = "Liberation Mono";
    changed.FontSize = 14;
    changed.RightEdgeColor = 1;
    changed.TabWidth = 4;
    changed.SmartTabs = changed.SmartTabsDelete = changed.TabIndent = true;
    changed.TabsToSpaces = changed.ShowSpecialChars = changed.WordWrap = true;
    changed.ShowBracket = changed.SaveCaretXY = false;
    changed.ScrollPastEol = changed.GutterAllLine = changed.AutoDetectDos = true;
    changed.AutoDetectKoi = true;
    changed.GutterWidth = 12;
    changed.GutterShowLineNumbers = changed.GutterModifiedLines = false;
    changed.GutterGradient = changed.SelectedFindItem = changed.Ruler = false;
    // Gives each of the 15 colour fields a distinct value from 101 to 115, so two fields sharing
    // or swapping a key would fail the round trip.
    int32_t colour = 100;
    for (int32_t* field :
         {&changed.GutterBG, &changed.GutterFG, &changed.GutterBorder, &changed.GutterNormalColor,
          &changed.GutterModifiedColor, &changed.GutterGradientBegin, &changed.GutterGradientEnd,
          &changed.BG, &changed.FG, &changed.SelectedBG, &changed.SelectedFG, &changed.ActiveLineBG,
          &changed.BracketBG, &changed.FindBG, &changed.HighLineBG})
        *field = ++colour;
    WriteEditorSettings(ini, changed);
    // RightEdge keeps its default here, so whether or not the key is written the read-back struct
    // still matches.
    EXPECT_EQ(ReadEditorSettings(ini, TSettingReader::Document), changed);

    // Even a changed RightEdge is not stored by WriteEditorSettings; only WriteSetting with the
    // ruler's key puts it in the file, after which the read matches again.
    changed.RightEdge = 80;
    WriteEditorSettings(ini, changed);
    EXPECT_FALSE(ini.ValueExists(kSectionEditor, "RightEdge"));
    WriteSetting(ini, keys::EditorRightEdge, 80);
    EXPECT_EQ(ReadEditorSettings(ini, TSettingReader::Document), changed);
}

TEST(MainSettings, RoundTripsPlacementAndGeneralPage) {
    TTestFolder folder;
    TIniFile ini(folder.File("Main.ini"));
    TMainSettings changed;
    // A negative left edge and Cyrillic folder and skin names check that signs and UTF-8 text
    // survive the file.
    changed.Left = -8;
    changed.Top = 3;
    changed.Width = 800;
    changed.Height = 600;
    changed.Maximized = changed.ShowHistoryPathFile = true;
    changed.FileHistory = 9;
    changed.HistoryOpenFiles = 4;
    changed.FileTreeCurDir = "/данные/папка";
    changed.FileTreeHiddenFile = changed.AlreadyDoc = changed.ExitEsc = false;
    changed.FileChange = changed.CheckUpdate = changed.FileNameFromTextLine = false;
    changed.HighlighterNoTypeFile = 3;
    changed.HighlighterNewFile = 5;
    changed.LineBreakNewFile = 2;
    changed.Skins = "Тёмная";
    changed.StayOnTop = false;
    // Placement and the general page are written by separate calls and neither stores Skins, so
    // Skins and StayOnTop are written one by one before the full read can compare equal.
    WriteWindowPlacement(ini, changed);
    WriteGeneralSettings(ini, changed);
    EXPECT_FALSE(ini.ValueExists(kSectionMain, "Skins"));
    WriteSetting(ini, keys::MainSkins, changed.Skins);
    WriteSetting(ini, keys::MainStayOnTop, changed.StayOnTop);
    EXPECT_EQ(ReadMainSettings(ini, Screen()), changed);
}

TEST(MainSettings, DamagedValuesFallBackOrAreHeldInRange) {
    TTestFolder folder;
    const std::string path = folder.File("Main.ini");
    // One file carries above-range, below-range, non-numeric and hex values across both sections.
    PutBytes(path, "[Main]\r\nFileHistory=1000\r\nHistoryOpenFiles=-3\r\nLeft=abc\r\n"
                   "LineBreakNewFile=7\r\n[Editor]\r\nTabWidth=0\r\nGutterWidth=0x7FFFFFFF\r\n");
    const TMainSettings main = ReadMainSettings(TIniFile(path), Screen());
    // FileHistory=1000 comes back as 25 and HistoryOpenFiles=-3 as 0, held to the ends of their
    // ranges rather than reset to defaults.
    EXPECT_EQ(main.FileHistory, 25);
    EXPECT_EQ(main.HistoryOpenFiles, 0);
    // "abc" is not a number, so Left falls back to its screen-derived default of 150.
    EXPECT_EQ(main.Left, 150);
    EXPECT_EQ(main.LineBreakNewFile, 7); // the open path treats unknown styles as "DOS"
    const TEditorSettings editor = ReadEditorSettings(TIniFile(path), TSettingReader::Document);
    // TabWidth=0 is raised to 1; GutterWidth reads 40 rather than its default 30, so the hex text
    // is taken as a number and held to the top of the range.
    EXPECT_EQ(editor.TabWidth, 1);
    EXPECT_EQ(editor.GutterWidth, 40);
}

} // namespace
} // namespace nolk
