// Highlighter colour files and colour styles: style numbers, saving, applying, listing.
#include "core/settings/settings_files.h"
#include "core/highlighters/uColourStyles.h"
#include "core/settings/uIniFile.h"

#include <gtest/gtest.h>

namespace nolk {
namespace {

// One font style flag set and the StyleNumber expected for it.
struct TStyleNumberRow {
    const char* name;
    int32_t style;
    int32_t number;
};

class StyleNumbers : public testing::TestWithParam<TStyleNumberRow> {};

// Bold is 1, italic 2, underline 3 and strike-out 4. A set of several flags gets the number of the
// flag met first when searching from strike-out down, so bold with underline gives 3, and every
// flag together gives 4.
TEST_P(StyleNumbers, FirstFlagFoundFromStrikeOutDown) {
    EXPECT_EQ(StyleNumber(GetParam().style), GetParam().number);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, StyleNumbers,
    testing::Values(TStyleNumberRow{"Plain", 0, 0}, TStyleNumberRow{"Bold", fsBold, 1},
                    TStyleNumberRow{"BoldItalic", fsBold | fsItalic, 2},
                    TStyleNumberRow{"BoldUnderline", fsBold | fsUnderline, 3},
                    TStyleNumberRow{"AllFlags", fsBold | fsItalic | fsUnderline | fsStrikeOut, 4}),
    [](const auto& info) { return std::string(info.param.name); });

// The number's single flag is ORed into the current style and every other flag is kept. 0, numbers
// above 4 and negatives leave the style unchanged.
TEST(StyleNumbers, ApplyingAddsOneFlagOnly) {
    EXPECT_EQ(AddStyleNumber(0, 2), fsItalic);
    EXPECT_EQ(AddStyleNumber(fsBold, 2), fsBold | fsItalic);
    EXPECT_EQ(AddStyleNumber(fsItalic, 1), fsItalic | fsBold);
    EXPECT_EQ(AddStyleNumber(0, 3), fsUnderline);
    EXPECT_EQ(AddStyleNumber(0, 4), fsStrikeOut);
    EXPECT_EQ(AddStyleNumber(fsUnderline, 0), fsUnderline);
    EXPECT_EQ(AddStyleNumber(fsUnderline, 5), fsUnderline);
    EXPECT_EQ(AddStyleNumber(fsBold, -1), fsBold);
}

// Two small components and a settings folder around them.
class ColourFiles : public testing::Test {
protected:
    // The settings folder is made before each test. Setting ends with a slash because the tests
    // append file names to it directly.
    ColourFiles() { std::filesystem::create_directories(Setting()); }
    std::string Setting() const { return folder.Path() + "/setting/"; }
    std::string HighlighterFile(std::string_view component) const {
        return HighlighterFilePath(Setting(), component);
    }
    // The style file lies outside the settings folder, beside it in the test folder.
    std::string StyleFile() const { return folder.File("My Style.ini"); }

    TTestFolder folder;
    // Each attribute lists its name, background, foreground and style in that order, as the saved
    // file shows with 0x009900 written as 39168. hIni's only attribute has a foreground of
    // kNoColour.
    std::vector<TComponentColours> components = {
        {"hCpp",
         {{"Comment", 0xFFFFFF, 0x009900, fsBold | fsItalic},
          {"Reserved Word", 0xFFFFFF, 0xFF0000, 0}}},
        {"hIni", {{"Key", 0xFFFFFF, kNoColour, fsUnderline}}}};
};

// Loading with no highlighter file leaves the attributes as they were, but it creates the
// highlighter subfolder under the settings folder.
TEST_F(ColourFiles, MissingFileChangesNothingAndMakesTheFolder) {
    const auto before = components[0];
    LoadHighlighterColours(Setting(), components[0]);
    EXPECT_EQ(components[0].Attributes, before.Attributes);
    EXPECT_TRUE(std::filesystem::is_directory(Setting() + "highlighter"));
}

TEST_F(ColourFiles, LoadKeepsWhatTheFileLacks) {
    std::filesystem::create_directory(Setting() + "highlighter");
    // Section names match in any case, so "comment" reaches Comment, and an unknown section is
    // ignored. Keys the file lacks keep their values. Style holds the flag bits themselves here: 4
    // loads as underline.
    PutBytes(HighlighterFile("hCpp"), "[comment]\r\nForeground=255\r\nStyle=4\r\n"
                                      "[Unknown]\r\nBackground=1\r\n");
    LoadHighlighterColours(Setting(), components[0]);
    const THighlighterAttributes expected = {{"Comment", 0xFFFFFF, 255, fsUnderline},
                                             {"Reserved Word", 0xFFFFFF, 0xFF0000, 0}};
    EXPECT_EQ(components[0].Attributes, expected);
}

// Every attribute gets its own section holding all three keys in decimal, with CRLF breaks and an
// empty line between sections. Bold with italic is written as Style=3. Loading into attributes
// that carry only names restores every value.
TEST_F(ColourFiles, SaveWritesEveryKeyOfEveryAttributeAndLoadsBack) {
    SaveHighlighterColours(Setting(), components[0]);
    EXPECT_EQ(GetBytes(HighlighterFile("hCpp")),
              "[Comment]\r\nBackground=16777215\r\nForeground=39168\r\nStyle=3\r\n\r\n"
              "[Reserved Word]\r\nBackground=16777215\r\nForeground=16711680\r\nStyle=0\r\n");
    TComponentColours loaded = {"hCpp", {{"Comment"}, {"Reserved Word"}}};
    LoadHighlighterColours(Setting(), loaded);
    EXPECT_EQ(loaded.Attributes, components[0].Attributes);
}

TEST_F(ColourFiles, StyleKeepsEditorColoursAndOneNumberPerAttribute) {
    // Main.ini's [Editor] colours are copied into [General] as 16 entries, starting with BG and
    // ending with GutterGradientEnd. A key Main.ini lacks, such as FG, is written as 0, and 0x10
    // is written as 16.
    PutBytes(Setting() + "Main.ini", "[Editor]\r\nBG=123\r\nGutterGradientEnd=0x10\r\n");
    SaveColourStyle(StyleFile(), Setting(), components);
    const TIniFile style(StyleFile());
    const TIniValues general = style.ReadSectionValues("General");
    ASSERT_EQ(general.size(), 16u);
    EXPECT_EQ(general.front(), (std::pair<std::string, std::string>{"BG", "123"}));
    EXPECT_EQ(general[1], (std::pair<std::string, std::string>{"FG", "0"}));
    EXPECT_EQ(general.back(), (std::pair<std::string, std::string>{"GutterGradientEnd", "16"}));
    // Each attribute's Style is its StyleNumber, so bold with italic gives 2. kNoColour is written
    // as 536870911.
    EXPECT_EQ(style.ReadString("hCpp", "Comment.FG", ""), "39168");
    EXPECT_EQ(style.ReadString("hCpp", "Comment.Style", ""), "2");
    EXPECT_EQ(style.ReadString("hIni", "Key.FG", ""), "536870911");
    EXPECT_EQ(style.ReadString("hIni", "Key.Style", ""), "3");
}

// Colours come back from the style, but only the one stored flag is added to the current style:
// underline over bold gives both. Applying also rewrites the highlighter files, as loading hIni
// back shows.
TEST_F(ColourFiles, RoundTripAddsTheStoredFlagToTheCurrentStyle) {
    SaveColourStyle(StyleFile(), Setting(), components);
    auto changed = components;
    changed[0].Attributes[0] = {"Comment", 1, 2, 0};
    changed[1].Attributes[0] = {"Key", 3, 4, fsBold};
    ASSERT_TRUE(ApplyColourStyle(StyleFile(), Setting(), changed));
    // Bold and italic were stored as 2: applying adds italic only.
    EXPECT_EQ(changed[0].Attributes[0],
              (THighlighterAttribute{"Comment", 0xFFFFFF, 0x009900, fsItalic}));
    // This attribute was never changed, so after applying it still equals the original.
    EXPECT_EQ(changed[0].Attributes[1], components[0].Attributes[1]);
    EXPECT_EQ(changed[1].Attributes[0],
              (THighlighterAttribute{"Key", 0xFFFFFF, kNoColour, fsBold | fsUnderline}));
    TComponentColours saved = {"hIni", {{"Key"}}};
    LoadHighlighterColours(Setting(), saved);
    EXPECT_EQ(saved.Attributes, changed[1].Attributes);
}

// Each [General] value replaces the same key in Main.ini's [Editor], and hex values are read as
// numbers. Keys outside the colour list, such as Font, stay. The 17 entries are the 16 colour keys
// plus Font.
TEST_F(ColourFiles, ApplyCopiesTheColoursIntoMainIni) {
    PutBytes(StyleFile(), "[General]\r\nBG=5\r\nSelectedFG=0x0A\r\n");
    PutBytes(Setting() + "Main.ini", "[Editor]\r\nFG=7\r\nFont=Mono\r\n");
    ASSERT_TRUE(ApplyColourStyle(StyleFile(), Setting(), components));
    const TIniFile main(Setting() + "Main.ini");
    EXPECT_EQ(main.ReadInteger("Editor", "BG", -1), 5);
    EXPECT_EQ(main.ReadInteger("Editor", "SelectedFG", -1), 10);
    EXPECT_EQ(main.ReadInteger("Editor", "FG", -1), 0); // missing from the style: 0
    EXPECT_EQ(main.ReadString("Editor", "Font", ""), "Mono");
    EXPECT_EQ(main.ReadSectionValues("Editor").size(), 17u);
}

// A component without a section keeps its colours and still gets its highlighter file written. A
// single key such as Key.BG=9 replaces only that value, and a missing Style adds no flag.
TEST_F(ColourFiles, StyleWithoutAComponentKeepsAndSavesItsColours) {
    PutBytes(StyleFile(), "[General]\r\n[hIni]\r\nKey.BG=9\r\n");
    const auto before = components;
    ASSERT_TRUE(ApplyColourStyle(StyleFile(), Setting(), components));
    EXPECT_EQ(components[0].Attributes, before[0].Attributes);
    EXPECT_EQ(components[1].Attributes[0],
              (THighlighterAttribute{"Key", 9, kNoColour, fsUnderline}));
    TComponentColours saved = {"hCpp", {{"Comment"}, {"Reserved Word"}}};
    LoadHighlighterColours(Setting(), saved);
    EXPECT_EQ(saved.Attributes, before[0].Attributes);
}

// A missing style makes ApplyColourStyle return false, leave the components alone and create
// nothing in the settings folder.
TEST_F(ColourFiles, MissingStyleChangesNothing) {
    const auto before = components;
    EXPECT_FALSE(ApplyColourStyle(StyleFile(), Setting(), components));
    EXPECT_EQ(components[0].Attributes, before[0].Attributes);
    EXPECT_EQ(NamesIn(Setting()), std::set<std::string>{});
    EXPECT_EQ(StyleNotFoundText("/p/styles/Тёмный.ini"),
              u"Стиль \"/p/styles/Тёмный.ini\" не найден");
}

// A missing folder gives no value. Otherwise only regular files whose extension is .ini in any
// case are listed, each with its last extension dropped. A folder named like a style is skipped.
TEST(ColourStyleList, NamesOfIniFilesCutAtTheLastDot) {
    TTestFolder folder;
    EXPECT_FALSE(ListColourStyles(folder.File("styles")).has_value());
    std::filesystem::create_directories(folder.File("styles/folder.ini"));
    PutBytes(folder.File("styles/Dark.ini"), "");
    PutBytes(folder.File("styles/Old.Blue.INI"), "");
    PutBytes(folder.File("styles/readme.txt"), "");
    const auto names = ListColourStyles(folder.File("styles"));
    ASSERT_TRUE(names.has_value());
    EXPECT_EQ(std::set<std::string>(names->begin(), names->end()),
              (std::set<std::string>{"Dark", "Old.Blue"}));
}

} // namespace
} // namespace nolk
