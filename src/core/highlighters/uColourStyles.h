// Colour files: a highlighter component's file in setting/highlighter, and the named colour styles
// that set the editor colours and every component's colours at once.
#pragma once

#include "core/highlighters/uHighlighterTable.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nolk {

// A component's colours as the files see them: its name and its attributes in order.
struct TComponentColours {
    std::string Component;
    THighlighterAttributes Attributes;
};

// <settingFolder>/highlighter/<component>.ini
std::string HighlighterFilePath(const std::string& settingFolder, std::string_view component);

// Creates the highlighter folder when missing, then reads the component's file: an attribute
// whose section is missing, a missing key and a missing file keep the current values.
void LoadHighlighterColours(const std::string& settingFolder, TComponentColours& colours);
// Creates the folder when missing and writes all three keys of every attribute in one rewrite.
void SaveHighlighterColours(const std::string& settingFolder, const TComponentColours& colours);

// The one number a style file keeps per attribute: 4 strike-out, else 3 underline, else 2
// italic, else 1 bold, else 0.
int32_t StyleNumber(int32_t style);
// Applying a style number adds its one flag; 0 and unknown numbers leave the style as it is.
int32_t AddStyleNumber(int32_t style, int32_t number);

// Writes the sixteen editor colours of <settingFolder>/Main.ini (missing reads as 0) to section
// General of the style file, and each component's attributes to a section of its name.
void SaveColourStyle(const std::string& styleFile, const std::string& settingFolder,
                     std::span<const TComponentColours> components);

// Copies the style's sixteen colours into Main.ini, applies its colours and style numbers to the
// components (what the style lacks keeps the current value) and saves every component to its
// highlighter file. False, with nothing changed, when the style file does not exist.
bool ApplyColourStyle(const std::string& styleFile, const std::string& settingFolder,
                      std::span<TComponentColours> components);
// The message shown for a style file that is not there: its full path in the program's text.
std::u16string StyleNotFoundText(const std::string& styleFile);

// The style names of the "*.ini" files in the styles folder (the name cut at its last dot), in
// the order the file system lists them, folders skipped; nullopt when the folder is missing.
std::optional<std::vector<std::string>> ListColourStyles(const std::string& stylesFolder);

// The styles of several folders, the first first (the user's own styles folder, where "Сохранить
// как стиль" writes when the shipped one cannot be written, then the shipped one): each name
// once, case ignored; nullopt when no folder exists (the style box is then disabled).
std::optional<std::vector<std::string>> ListColourStyles(std::span<const std::string> folders);
// The file of a listed style: in the first folder that holds it, else in the first folder.
std::string ColourStylePath(std::span<const std::string> folders, std::string_view name);

} // namespace nolk
