// The seventeen highlighter components: names, filters, samples, attributes with their creation
// colours, the multi-highlighter's schemes, the list order and the choice by extension.
#pragma once

#include "core/settings/uSettingsKeys.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nolk {

// Style flags of an attribute, as the highlighter files sum them.
enum TFontStyle : int32_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

// Colours are 0x00BBGGRR; kNoColour means the editor's own colour.
inline constexpr int32_t kWhite = 0xFFFFFF;
// The desktop's window-text colour; the app puts the real colour in its place when it makes a
// component.
inline constexpr int32_t kWindowTextColour = -16777208;

// One element of a highlighter (comment, key, string …) as the colour files store it.
struct THighlighterAttribute {
    std::string Name; // storage name: a section of the highlighter file, a key prefix in styles
    int32_t Background = kNoColour;
    int32_t Foreground = kNoColour;
    int32_t Style = 0; // TFontStyle flags
    bool operator==(const THighlighterAttribute&) const = default;
};
using THighlighterAttributes = std::vector<THighlighterAttribute>;

// The components in the order the main window holds them.
enum class THighlighterId {
    SQL,
    None,
    Css,
    Ini,
    Bat,
    Asm,
    Perl,
    XML,
    VBS,
    PHP,
    JS,
    HTML,
    VB,
    Pas,
    Java,
    Cpp,
    Multi
};

struct TAttributeDef {
    std::string_view name;
    int32_t foreground = kNoColour;
    int32_t style = 0;
};

struct THighlighterDef {
    THighlighterId id;
    std::string_view component;        // names its colour file and its section in a style
    std::u16string_view language;      // the name in the highlighter list
    std::u16string_view classLanguage; // the name the status bar shows
    std::u16string_view filter;        // "description|masks"
    std::u16string_view sample;        // shown by the settings page
    std::span<const TAttributeDef> attributes;
};

// Every component, in the main window's order.
std::span<const THighlighterDef> HighlighterDefs();
const THighlighterDef& HighlighterDef(THighlighterId id);
// The attributes as a component has them when it is made: white background on every one.
THighlighterAttributes CreationAttributes(const THighlighterDef& def);

// The multi-highlighter colours HTML with its default highlighter and switches to a scheme's
// highlighter between the start and end expressions (regular expressions, case ignored).
struct TMultiScheme {
    std::u16string_view name;
    std::u16string_view start;
    std::u16string_view end;
    THighlighterId highlighter;
};
inline constexpr THighlighterId kMultiDefaultHighlighter = THighlighterId::HTML;
std::span<const TMultiScheme> MultiSchemes();

// Case ignored, hyphens ignored, punctuation and blanks before digits before letters.
int CompareHighlighterNames(std::u16string_view a, std::u16string_view b);

// The highlighter list built from the components' language names in the window's order: walking
// from the last to the first, each name taken once (case ignored), then sorted. Gives indices into
// names in list order.
std::vector<size_t> HighlighterListOrder(std::span<const std::u16string> names);

// The first entry of the list (given by its filters, in list order) whose masks hold the extension
// (with its dot, ASCII case ignored): the first occurrence of the extension after the filter's
// first "|" must end the masks or be followed by ";". -1 for none or an empty extension.
int HighlighterForExtension(std::span<const std::u16string> filters, std::u16string_view extension);

} // namespace nolk
