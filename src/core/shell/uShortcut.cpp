// Shortcut word <-> text, with one table of key names serving both directions.
#include "core/shell/uShortcut.h"

#include "core/shell/uText.h"

#include <array>
#include <optional>

namespace nolk {

namespace {

// Code is the low byte of a TShortCut word; Name is the exact text KeyName writes, which KeyCode
// matches ignoring ASCII case.
struct TKeyName {
    uint8_t Code;
    std::u16string_view Name;
};

// Keys without a letter, digit or F-number; every name is unique so text converts back.
// clang-format off
constexpr TKeyName kNamedKeys[] = {
    {0x08, u"BkSp"}, {0x09, u"Tab"}, {0x0C, u"Clear"}, {0x0D, u"Enter"}, {0x13, u"Pause"},
    {0x14, u"Caps Lock"}, {0x1B, u"Esc"}, {0x20, u"Space"}, {0x21, u"PgUp"}, {0x22, u"PgDn"},
    {0x23, u"End"}, {0x24, u"Home"}, {0x25, u"Left"}, {0x26, u"Up"}, {0x27, u"Right"},
    {0x28, u"Down"}, {0x2C, u"Print Screen"}, {0x2D, u"Ins"}, {0x2E, u"Del"}, {0x2F, u"Help"},
    {0x5B, u"Left Win"}, {0x5C, u"Right Win"}, {0x5D, u"Menu"}, {0x6A, u"Num *"},
    {0x6B, u"Num +"}, {0x6C, u"Separator"}, {0x6D, u"Num -"}, {0x6E, u"Num Del"},
    {0x6F, u"Num /"}, {0x90, u"Num Lock"}, {0x91, u"Scroll Lock"}, {0xBA, u";"}, {0xBB, u"="},
    {0xBC, u","}, {0xBD, u"-"}, {0xBE, u"."}, {0xBF, u"/"}, {0xC0, u"`"}, {0xDB, u"["},
    {0xDC, u"\\"}, {0xDD, u"]"}, {0xDE, u"'"}, {0xE2, u"<"},
};
// clang-format on

struct TModifier {
    TShortCut Bit;
    std::u16string_view Prefix;
};

// This order fixes the order ShortCutToText writes prefixes in. Parsing accepts any order, because
// TextToShortCut strips prefixes until none match.
constexpr std::array kModifiers{TModifier{scShift, u"Shift+"}, TModifier{scCtrl, u"Ctrl+"},
                                TModifier{scAlt, u"Alt+"}};

// Numpad digits are consecutive codes from this one, so "Num 7" is this value plus 7; F-keys run
// the same way from vkF1.
constexpr uint8_t kFirstNumpadDigit = 0x60;
constexpr int kFunctionKeys = 24;

char16_t Upper(char16_t c) {
    return c >= u'a' && c <= u'z' ? c - u'a' + u'A' : c;
}

bool EqualsNoCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (Upper(a[i]) != Upper(b[i]))
            return false;
    }
    return true;
}

// Allowing at most three digits keeps the value under 1000, so the caller's range check never sees
// an overflowed number; empty text or a non-digit gives nullopt.
std::optional<int> ParseNumber(std::u16string_view text) {
    if (text.empty() || text.size() > 3)
        return std::nullopt;
    int value = 0;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
    }
    return value;
}

int HexDigit(char16_t c) {
    c = Upper(c);
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

constexpr std::u16string_view kCodePrefix = u"VK";
constexpr std::u16string_view kNumpadPrefix = u"Num ";
constexpr std::u16string_view kHex = u"0123456789ABCDEF";

// Every byte gets a name: letters and digits as themselves, then F-keys, numpad digits and the
// table, and otherwise "VK" with two upper-case hex digits. Example: 0x72 is vkF1 + 2 and gives
// "F3".
std::u16string KeyName(uint8_t code) {
    if ((code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z'))
        return std::u16string(1, code);
    if (code >= vkF1 && code < vkF1 + kFunctionKeys)
        return u"F" + DecimalText(code - vkF1 + 1);
    if (code >= kFirstNumpadDigit && code <= kFirstNumpadDigit + 9)
        return std::u16string(kNumpadPrefix) +
               static_cast<char16_t>(u'0' + code - kFirstNumpadDigit);
    for (const TKeyName& key : kNamedKeys) {
        if (key.Code == code)
            return std::u16string(key.Name);
    }
    return std::u16string(kCodePrefix) + kHex[code >> 4] + kHex[code & 0xF];
}

// A leading zero ("F05") and numbers past 24 are refused, so only names KeyName writes map back;
// "f12" gives vkF1 + 11.
uint8_t FunctionKeyCode(std::u16string_view name) {
    if (name.size() < 2 || Upper(name[0]) != u'F')
        return 0;
    const std::optional<int> number = ParseNumber(name.substr(1));
    if (!number || *number < 1 || *number > kFunctionKeys || name[1] == u'0')
        return 0;
    return static_cast<uint8_t>(vkF1 + *number - 1);
}

// Takes "VK" in any case and two hex digits, so it also accepts codes that have a friendlier name;
// "VK00" gives 0, which is read as no key.
uint8_t CodeFromHex(std::u16string_view name) {
    if (name.size() != kCodePrefix.size() + 2 || !EqualsNoCase(name.substr(0, 2), kCodePrefix))
        return 0;
    const int high = HexDigit(name[2]);
    const int low = HexDigit(name[3]);
    return high < 0 || low < 0 ? 0 : static_cast<uint8_t>(high * 16 + low);
}

uint8_t NumpadDigitCode(std::u16string_view name) {
    const size_t n = kNumpadPrefix.size();
    if (name.size() != n + 1 || !EqualsNoCase(name.substr(0, n), kNumpadPrefix))
        return 0;
    const char16_t digit = name.back();
    return digit >= u'0' && digit <= u'9' ? static_cast<uint8_t>(kFirstNumpadDigit + digit - u'0')
                                          : 0;
}

// A single letter is upper-cased first, so "a" gives the code of "A"; the "VK" form is tried last
// as the fallback.
uint8_t KeyCode(std::u16string_view name) {
    if (name.size() == 1) {
        const char16_t c = Upper(name[0]);
        if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z'))
            return static_cast<uint8_t>(c);
    }
    if (const uint8_t code = NumpadDigitCode(name))
        return code;
    for (const TKeyName& key : kNamedKeys) {
        if (EqualsNoCase(key.Name, name))
            return key.Code;
    }
    if (const uint8_t code = FunctionKeyCode(name))
        return code;
    return CodeFromHex(name);
}

// Strips one leading modifier prefix; returns its bit, or 0 when the text starts with none.
TShortCut TakeModifier(std::u16string_view& text) {
    for (const TModifier& modifier : kModifiers) {
        const size_t n = modifier.Prefix.size();
        // The text must be longer than the prefix, so a key is always left. "Ctrl+-" strips
        // "Ctrl+" and leaves "-", while "Shift+" alone goes to KeyCode and fails.
        if (text.size() > n && EqualsNoCase(text.substr(0, n), modifier.Prefix)) {
            text.remove_prefix(n);
            return modifier.Bit;
        }
    }
    return 0;
}

} // namespace

std::u16string ShortCutToText(TShortCut word) {
    // Bits outside the low byte and the three modifiers are ignored; modifiers without a key give
    // empty text.
    const auto code = static_cast<uint8_t>(word & 0xFF);
    if (code == 0)
        return {};
    std::u16string text;
    for (const TModifier& modifier : kModifiers) {
        if (word & modifier.Bit)
            text += modifier.Prefix;
    }
    return text + KeyName(code);
}

TShortCut TextToShortCut(std::u16string_view text) {
    TShortCut modifiers = 0;
    // A repeated prefix just sets the same bit again. Example: "ctrl+shift+F5" gives scCtrl |
    // scShift | (vkF1 + 4), which is written back as "Shift+Ctrl+F5".
    while (const TShortCut bit = TakeModifier(text))
        modifiers |= bit;
    const uint8_t code = KeyCode(text);
    // An unknown key discards the modifiers as well, so any failure is a plain 0.
    return code == 0 ? 0 : static_cast<TShortCut>(modifiers | code);
}

} // namespace nolk
