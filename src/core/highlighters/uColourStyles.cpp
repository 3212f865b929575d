// Highlighter colour files and colour styles over the INI store.
#include "core/highlighters/uColourStyles.h"

#include "core/settings/uIniFile.h"
#include "core/settings/uListFiles.h"
#include "core/settings/uSettingDialog.h"
#include "core/settings/uSettingsText.h"
#include "core/shell/uText.h"

#include <filesystem>

namespace nolk {
namespace {

namespace fs = std::filesystem;

// Returns the parsed number of the first key equal to the wanted one, case ignored; later entries
// with the same name are never looked at, and a missing key gives nullopt.
std::optional<int32_t> IntegerOf(const TIniValues& values, std::string_view key) {
    for (const auto& [name, value] : values)
        if (EqualsIgnoringCase(name, key))
            return ParseIniInteger(value);
    return std::nullopt;
}

// Callers pass the field's current value as def, so a key the section lacks leaves that field
// unchanged.
int32_t IntegerOf(const TIniValues& values, std::string_view key, int32_t def) {
    return IntegerOf(values, key).value_or(def);
}

std::string SettingFile(const std::string& settingFolder, std::string_view name) {
    return (fs::path(settingFolder) / name).string();
}

void MakeHighlighterFolder(const std::string& settingFolder) {
    std::error_code ignored; // a folder that cannot be made shows up as a failed write
    fs::create_directories(fs::path(settingFolder) / kHighlighterFolder, ignored);
}

void ReadAttribute(const TIniValues& values, THighlighterAttribute& attribute) {
    const auto& background = keys::HighlighterBackground.key.name;
    const auto& foreground = keys::HighlighterForeground.key.name;
    const auto& style = keys::HighlighterStyle.key.name;
    attribute.Background = IntegerOf(values, background, attribute.Background);
    attribute.Foreground = IntegerOf(values, foreground, attribute.Foreground);
    attribute.Style = IntegerOf(values, style, attribute.Style);
}

// Style-file keys join the attribute name and a suffix, so one component section holds three keys
// for each of its attributes.
std::string StyleKey(const THighlighterAttribute& attribute, std::string_view suffix) {
    return attribute.Name + std::string(suffix);
}

void ReadStyleAttribute(const TIniValues& values, THighlighterAttribute& attribute) {
    attribute.Background =
        IntegerOf(values, StyleKey(attribute, kStyleBGSuffix), attribute.Background);
    attribute.Foreground =
        IntegerOf(values, StyleKey(attribute, kStyleFGSuffix), attribute.Foreground);
    // The current flags are kept and the stored number can only add one flag, so reading a style
    // never clears bold, italic, underline or strike-out; a missing key reads as 0 and leaves the
    // style as it was.
    attribute.Style = AddStyleNumber(attribute.Style,
                                     IntegerOf(values, StyleKey(attribute, kStyleStyleSuffix), 0));
}

void WriteStyleComponent(TIniText& text, const TComponentColours& colours) {
    for (const THighlighterAttribute& attribute : colours.Attributes) {
        const std::string& section = colours.Component;
        text.SetValue(section, StyleKey(attribute, kStyleBGSuffix),
                      std::to_string(attribute.Background));
        text.SetValue(section, StyleKey(attribute, kStyleFGSuffix),
                      std::to_string(attribute.Foreground));
        // Only one flag survives here: an attribute with bold and italic writes 2, and applying
        // that file later adds italic alone.
        text.SetValue(section, StyleKey(attribute, kStyleStyleSuffix),
                      std::to_string(StyleNumber(attribute.Style)));
    }
}

// The sixteen editor colours under their key names, read from a section with default 0.
TIniValues StyleColours(const TIniFile& ini, std::string_view section) {
    const TIniValues values = ini.ReadSectionValues(section);
    TIniValues result;
    // The result always has one entry per key of kStyleColourKeys, in that order, whatever the
    // section holds, so both style writers get the full set.
    for (const TSetting<int32_t>* colour : kStyleColourKeys) {
        const std::string_view name = colour->key.name;
        result.emplace_back(name, std::to_string(IntegerOf(values, name, 0)));
    }
    return result;
}

} // namespace

std::string HighlighterFilePath(const std::string& settingFolder, std::string_view component) {
    return (fs::path(settingFolder) / kHighlighterFolder / (std::string(component) + ".ini"))
        .string();
}

// The folder is created even when only reading; a missing file then reads as empty sections, so
// every attribute keeps its values.
void LoadHighlighterColours(const std::string& settingFolder, TComponentColours& colours) {
    MakeHighlighterFolder(settingFolder);
    const TIniFile ini(HighlighterFilePath(settingFolder, colours.Component));
    for (THighlighterAttribute& attribute : colours.Attributes)
        ReadAttribute(ini.ReadSectionValues(attribute.Name), attribute);
}

void SaveHighlighterColours(const std::string& settingFolder, const TComponentColours& colours) {
    MakeHighlighterFolder(settingFolder);
    TIniFile ini(HighlighterFilePath(settingFolder, colours.Component));
    ini.Update([&](TIniText& text) {
        for (const THighlighterAttribute& attribute : colours.Attributes) {
            text.SetValue(attribute.Name, keys::HighlighterBackground.key.name,
                          std::to_string(attribute.Background));
            text.SetValue(attribute.Name, keys::HighlighterForeground.key.name,
                          std::to_string(attribute.Foreground));
            // The highlighter file keeps the raw style flags, unlike a style file, which keeps
            // only StyleNumber's single number.
            text.SetValue(attribute.Name, keys::HighlighterStyle.key.name,
                          std::to_string(attribute.Style));
        }
    });
}

// The checks go from strike-out down to bold and the first set flag wins, so underline plus bold
// gives 3.
int32_t StyleNumber(int32_t style) {
    if (style & fsStrikeOut)
        return 4;
    if (style & fsUnderline)
        return 3;
    if (style & fsItalic)
        return 2;
    if (style & fsBold)
        return 1;
    return 0;
}

int32_t AddStyleNumber(int32_t style, int32_t number) {
    switch (number) {
    case 1:
        return style | fsBold;
    case 2:
        return style | fsItalic;
    case 3:
        return style | fsUnderline;
    case 4:
        return style | fsStrikeOut;
    default:
        return style;
    }
}

void SaveColourStyle(const std::string& styleFile, const std::string& settingFolder,
                     std::span<const TComponentColours> components) {
    const TIniValues colours =
        StyleColours(TIniFile(SettingFile(settingFolder, kMainIni)), kSectionEditor);
    TIniFile style(styleFile);
    // Section General gets the sixteen colours first, then WriteStyleComponent gives each
    // component its own section named after the component.
    style.Update([&](TIniText& text) {
        for (const auto& [key, value] : colours)
            text.SetValue(kSectionStyleGeneral, key, value);
        for (const TComponentColours& component : components)
            WriteStyleComponent(text, component);
    });
}

bool ApplyColourStyle(const std::string& styleFile, const std::string& settingFolder,
                      std::span<TComponentColours> components) {
    std::error_code ec;
    // The error_code overloads keep a file-system error from throwing; a path that cannot be
    // checked counts as missing, and the function returns before anything is written.
    if (!fs::exists(styleFile, ec) || fs::is_directory(styleFile, ec))
        return false;
    const TIniFile style(styleFile);
    // Main.ini is written before any component, and it gets all sixteen colours from General, so a
    // colour the style lacks becomes 0 rather than keeping its current value.
    TIniFile(SettingFile(settingFolder, kMainIni))
        .WriteValues(kSectionEditor, StyleColours(style, kSectionStyleGeneral));
    for (TComponentColours& component : components) {
        const TIniValues values = style.ReadSectionValues(component.Component);
        // One section read serves every attribute of the component; when the section is missing,
        // each attribute keeps its values and is saved as it was.
        for (THighlighterAttribute& attribute : component.Attributes)
            ReadStyleAttribute(values, attribute);
        SaveHighlighterColours(settingFolder, component);
    }
    return true;
}

std::u16string StyleNotFoundText(const std::string& styleFile) {
    return u"Стиль \"" + Utf8ToUtf16(styleFile) + u"\" не найден";
}

std::optional<std::vector<std::string>> ListColourStyles(const std::string& stylesFolder) {
    return ListNamedFiles(stylesFolder, kIniExt);
}

std::optional<std::vector<std::string>> ListColourStyles(std::span<const std::string> folders) {
    std::optional<std::vector<std::string>> names;
    for (const std::string& folder : folders) {
        const auto found = ListColourStyles(folder);
        if (!found)
            continue;
        // A folder that exists but holds no style still turns the result from nullopt into an
        // empty list, so nullopt means only that no folder was found.
        if (!names)
            names.emplace();
        // Names already taken from an earlier folder are skipped, so the first folder's copy of a
        // style hides copies in later folders.
        for (const std::string& name : *found)
            if (!FindName(*names, name))
                names->push_back(name);
    }
    return names;
}

std::string ColourStylePath(std::span<const std::string> folders, std::string_view name) {
    const std::string file = std::string(name) + std::string(kIniExt);
    for (const std::string& folder : folders) {
        const std::string path = SettingsPath(folder, file);
        std::error_code ec;
        if (fs::is_regular_file(path, ec))
            return path;
    }
    // When no folder holds the file, the path points into the first folder; with no folders at
    // all, the bare file name is returned.
    return folders.empty() ? file : SettingsPath(folders.front(), file);
}

} // namespace nolk
