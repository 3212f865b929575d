// Key combinations as 16-bit words and as the text shown on the key-binding page.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace nolk {

// Low byte the virtual-key code (Windows codes), 0x2000 Shift, 0x4000 Ctrl, 0x8000 Alt; 0 none.
using TShortCut = uint16_t;
inline constexpr TShortCut scShift = 0x2000, scCtrl = 0x4000, scAlt = 0x8000;
inline constexpr TShortCut scModifiers = scShift | scCtrl | scAlt;

// Virtual-key codes the program itself refers to.
inline constexpr uint8_t vkTab = 0x09, vkEscape = 0x1B, vkUp = 0x26, vkDown = 0x28, vkF1 = 0x70;

// "Shift+Ctrl+Alt+" in that order, then the key's name: a letter or digit as itself, F1-F24,
// "BkSp", "Tab", "Esc", "Enter", "Space", "PgUp", "PgDn", "End", "Home", "Left", "Up", "Right",
// "Down", "Ins", "Del", "Num 0".."Num 9", "Num *" and the like, punctuation as its character;
// any other code as "VK" and two hex digits. A word without a key gives "".
std::u16string ShortCutToText(TShortCut word);

// The inverse; names and modifiers in any case and modifiers in any order. 0 for empty or unknown.
TShortCut TextToShortCut(std::u16string_view text);

} // namespace nolk
