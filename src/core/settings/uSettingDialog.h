// What the settings dialog edits: its pages and controls with their keys and ranges, the values
// as one plain struct read from and written to Main.ini, and the rules of its lists.
#pragma once

#include "core/settings/uEditorSettings.h"
#include "core/settings/uListFiles.h"
#include "core/settings/uMainSettings.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nolk {

class TIniFile;

// The pages in the order of the page list; Gutter and Misc are sub-pages of Editor.
enum class TSettingPage {
    General,
    Editor,
    Gutter,
    Misc,
    KeyBindings,
    Appearance,
    Highlight,
    Assoc
};

struct TSettingPageDef {
    TSettingPage page;
    std::u16string_view caption;
    bool subPage;                                  // drawn indented under the page above
    std::span<const std::u16string_view> headings; // section headings, top to bottom
};
std::span<const TSettingPageDef> SettingPages();

enum class TControlKind { Spin, Check, Edit, Combo, Colour };

// One control of a page: its object name, label (or caption of a check box), the key it edits
// (none for the style box, which is applied rather than stored) and for a spin box its range.
struct TSettingControl {
    std::string_view name;
    TSettingPage page;
    TControlKind kind;
    std::u16string_view label;
    const TSettingKey* key = nullptr;
    int32_t min = 0;
    int32_t max = 0;
    std::u16string_view hint = {}; // the text of a hint mark beside the control
};
// Every control of the pages "Общие", "Редактор", "Поле нумерации строк", "Разное" and
// "Оформление" that edits a value, in the order OK and Apply write them.
std::span<const TSettingControl> SettingControls();
const TSettingControl* FindSettingControl(std::string_view name);

// Items of the line-break box, in the order of LineBreakNewFile's index.
inline constexpr std::u16string_view kLineBreakItems[] = {u"Dos", u"Unix", u"Mac"};
// The style box's first entry: no style is applied.
inline constexpr std::u16string_view kNoStyle = u"Нет стиля";

// Everything the dialog edits in Main.ini. StayOnTop and the window placement are carried along
// untouched; the dialog never writes them.
struct TDialogSettings {
    TMainSettings Main;
    TEditorSettings Editor;
    bool operator==(const TDialogSettings&) const = default;
};

// The values the dialog shows: Main.ini with the dialog's defaults (ScrollPastEol true, both
// highlighter boxes on the last of highlighterCount entries), each held to its control's range;
// a stored index outside its list takes the default.
TDialogSettings ReadDialogSettings(const TIniFile& ini, int32_t highlighterCount,
                                   const std::string& homeFolder = HomeFolder());
// OK and Apply: page "Общие", the editor pages, then Skins, in one atomic rewrite of Main.ini;
// every other line of the file stays. Throws EIniFileException with the file as it was.
void WriteDialogSettings(TIniFile& ini, const TDialogSettings& settings);

// The font box: "Courier New" first, then the fixed-pitch families in the order given (the
// platform's order), each name once.
std::vector<std::string> FontBoxNames(std::span<const std::string> fixedPitchFamilies);

// The entry of a name box (font, skin) equal to name without regard to case, or nullopt.
std::optional<size_t> FindName(std::span<const std::string> names, std::string_view name);
// The skin box's selection: the stored skin, else the skin in use, else none.
std::optional<size_t> SkinBoxIndex(std::span<const std::string> skins, std::string_view stored,
                                   std::string_view current);

// "Добавить" on the association page: text, when not empty, joins the sorted list (no check of
// its form; a text already listed is not added twice). The index to select, or nullopt.
std::optional<size_t> AddExtension(std::vector<std::string>& extensions, std::string_view text);

} // namespace nolk
