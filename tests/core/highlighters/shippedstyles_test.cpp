// The colour styles shipped in data/styles: each sets every element of every highlighter, and
// every text colour stays readable on each background it is drawn on.
#include "core/settings/settings_files.h"
#include "core/highlighters/uColourStyles.h"
#include "core/highlighters/uHighlighterTable.h"
#include "core/settings/uIniFile.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <set>

namespace nolk {
namespace {

// NOLK_SOURCE_DIR is joined by literal concatenation, so the styles are read straight from the
// source tree.
const std::string kShipped = NOLK_SOURCE_DIR "/data/styles";

// Relative luminance of a 0x00BBGGRR colour, as the accessibility guidelines define it.
double Luminance(int32_t colour) {
    const auto channel = [](int32_t value) {
        const double c = value / 255.0;
        // Linearises one 8-bit channel: 255 gives 1.0 and 0 gives 0.0, and values up to 10 take
        // the straight part.
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    // Red is the low byte and blue the high one, so white 0xFFFFFF yields 1.0 and black yields 0.
    return 0.2126 * channel(colour & 0xFF) + 0.7152 * channel((colour >> 8) & 0xFF) +
           0.0722 * channel((colour >> 16) & 0xFF);
}

double Contrast(int32_t a, int32_t b) {
    const double la = Luminance(a), lb = Luminance(b);
    // Symmetric in its arguments and ranging from 1 to 21. White against black gives 1.05 / 0.05 =
    // 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colours each component is created with. After ApplyColourStyle the test expects this same
// vector to carry the style's colours.
std::vector<TComponentColours> CreationColours() {
    std::vector<TComponentColours> components;
    for (const THighlighterDef& def : HighlighterDefs())
        components.push_back({std::string(def.component), CreationAttributes(def)});
    return components;
}

struct TShippedStyle {
    const char* name;
    const char* file;
    double text;      // least contrast of text on the editor's background
    double highlight; // on the active line, matched brackets, found words and bookmarks
};
void PrintTo(const TShippedStyle& c, std::ostream* os) {
    *os << c.name;
}

class ShippedStyle : public testing::TestWithParam<TShippedStyle> {};

TEST_P(ShippedStyle, SetsEveryElementReadably) {
    const TShippedStyle& s = GetParam();
    const std::string path = kShipped + "/" + s.file + ".ini";
    const TIniFile style(path);
    for (const THighlighterDef& def : HighlighterDefs()) {
        // The first half reads the style file itself: each component needs a section, and each
        // attribute needs .BG, .FG and .Style keys.
        ASSERT_TRUE(style.SectionExists(def.component)) << def.component;
        for (const TAttributeDef& attribute : def.attributes)
            for (const char* suffix : {".BG", ".FG", ".Style"})
                EXPECT_TRUE(style.ValueExists(def.component, std::string(attribute.name) + suffix))
                    << def.component << " " << attribute.name << suffix;
    }

    TTestFolder folder;
    std::vector<TComponentColours> components = CreationColours();
    // The second half applies the style into a fresh folder and reads the Main.ini written there.
    // An absent key reads as -1.
    ASSERT_TRUE(ApplyColourStyle(path, folder.Path(), components));
    const TIniFile main(folder.File("Main.ini"));
    const auto colour = [&](std::string_view key) {
        return main.ReadInteger(kSectionEditor, key, -1);
    };
    const int32_t bg = colour("BG");
    // Each pair is text against the surface it is drawn on. Gutter text is checked against the
    // plain gutter background and both gradient ends.
    const std::pair<const char*, const char*> pairs[] = {{"FG", "BG"},
                                                         {"SelectedFG", "SelectedBG"},
                                                         {"GutterFG", "GutterBG"},
                                                         {"GutterFG", "GutterGradientBegin"},
                                                         {"GutterFG", "GutterGradientEnd"}};
    for (const auto& [fg, back] : pairs)
        EXPECT_GE(Contrast(colour(fg), colour(back)), s.text) << fg << " on " << back;

    for (const TComponentColours& component : components)
        for (const THighlighterAttribute& a : component.Attributes) {
            const std::string what = component.Component + " " + a.Name;
            // After applying, every attribute's background must equal the editor background.
            EXPECT_EQ(a.Background, bg) << what;
            EXPECT_GE(Contrast(a.Foreground, a.Background), s.text) << what;
            // The threshold here is lower than for plain text: 3.0 against 4.5 for the light and
            // dark styles.
            for (const char* back : {"ActiveLineBG", "BracketBG", "FindBG", "HighLineBG"})
                EXPECT_GE(Contrast(a.Foreground, colour(back)), s.highlight) << what << " " << back;
        }
}

INSTANTIATE_TEST_SUITE_P(Styles, ShippedStyle,
                         testing::Values(TShippedStyle{"Light", "Светлый", 4.5, 3.0},
                                         TShippedStyle{"Dark", "Темный", 4.5, 3.0},
                                         TShippedStyle{"HighContrast", "Высокий контраст", 7.0,
                                                       4.5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShippedStyles, DarkOneIsDarkAndTheBoxListsAllThree) {
    const auto names = ListColourStyles(kShipped);
    ASSERT_TRUE(names);
    EXPECT_EQ(std::set<std::string>(names->begin(), names->end()),
              (std::set<std::string>{"Светлый", "Темный", "Высокий контраст"}));
    const TIniFile dark(kShipped + "/Темный.ini");
    EXPECT_LT(Luminance(dark.ReadInteger(kSectionStyleGeneral, "BG", -1)), 0.05);
}

TEST(ShippedStyles, UserFolderComesFirstAndNamesAppearOnce) {
    TTestFolder user;
    PutBytes(user.File("Темный.ini"), "[General]\r\nBG=0\r\n");
    PutBytes(user.File("Мой.ini"), "[General]\r\n");
    // Folders are searched in order, and a folder that does not exist is passed over.
    const std::vector<std::string> folders = {user.Path(), kShipped, user.File("missing")};
    const auto names = ListColourStyles(folders);
    ASSERT_TRUE(names);
    // Four names: the user's Темный stands in for the shipped one of that name, Мой is added, and
    // the two other shipped styles remain.
    EXPECT_EQ(names->size(), 4u);
    EXPECT_EQ(ColourStylePath(folders, "Темный"), user.File("Темный.ini"));
    EXPECT_EQ(ColourStylePath(folders, "Светлый"), kShipped + "/Светлый.ini");
    // A name found in no folder gives its path in the first folder.
    EXPECT_EQ(ColourStylePath(folders, "Новый"), user.File("Новый.ini"));
    const std::vector<std::string> none = {user.File("missing")};
    // When no folder can be read at all the result is nullopt, not an empty list.
    EXPECT_EQ(ListColourStyles(none), std::nullopt);
}

} // namespace
} // namespace nolk
