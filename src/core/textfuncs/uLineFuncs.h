// The line functions: layout and transliteration, case, tabs, line breaks, sorting, statistics.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/settings/uSettingsText.h"

namespace nolk {

// Every function takes the selection as one string with its lines joined by CR LF and returns
// the text that replaces it. "First character" means the first code unit.

// The direction tests, as the Windows-1251 byte classes: А..я (not Ё/ё), and a..z, а..я.
bool IsCyrillicLetter(char16_t c);
bool IsLowerCaseLetter(char16_t c);

// "Транслит": text typed in the wrong keyboard layout. Cyrillic first: ЙЦУКЕН letters become the
// keys of the US layout (ё and Ё stay, so a second run gives the text back); otherwise the keys
// become the Russian letters.
std::u16string Translit(std::u16string_view text);

// "Траслитерация": Cyrillic first: letters become Latin strings (щ shh, ж zh, ...); otherwise the
// strings are read back, longest first within each case (shh before sh, Zh gives З and h).
std::u16string Transliter(std::u16string_view text);

// "Регистр": full Unicode case mapping in locale (empty: ICU's default), to upper case when the
// first character is a lower-case letter, else to lower case.
std::u16string Registr(std::u16string_view text, const std::string& locale = {});

// "Табуляция": every TAB becomes width spaces; when the text starts with a space, every run of
// width spaces then becomes a TAB. A width below 1 counts as 1.
std::u16string TabConvert(std::u16string_view text, int width);

// "Удалить разрыв строки": every CR LF becomes one space.
std::u16string DeleteLineBreak(std::u16string_view text);

// The lines of a selection, split at CR LF, lone CR and lone LF; a break at the very end starts
// no further line, so empty text has no lines. (The UTF-8 form is the settings files' one.)
std::vector<std::u16string_view> SplitLines(std::u16string_view text);

struct TSortOptions {
    bool Descending = false;
    bool CaseSensitive = false;
    bool RemoveDuplicates = false; // keeps the first of the lines that differ only in case
};

// The collation locale of the user: LC_ALL, LC_COLLATE or LANG without encoding and modifier
// ("ru_RU.UTF-8" gives "ru_RU"); "C", "POSIX" and nothing give "" (ICU's root order).
std::string UserCollationLocale();

// "Сортировка": the lines ordered by the locale's collation, each followed by CR LF.
// Throws std::runtime_error when ICU cannot open a collator.
std::u16string SortLines(std::u16string_view text, const TSortOptions& options,
                         const std::string& locale);

// The same as the order of the lines (indices into lines, duplicates left out), so text kept
// as UTF-8 is sorted without a copy in UTF-16. Lines equal to the collator keep their order.
std::vector<uint32_t> SortLineOrder(const std::vector<std::u16string_view>& lines,
                                    const TSortOptions& options, const std::string& locale);
std::vector<uint32_t> SortLineOrder(const std::vector<std::string_view>& utf8Lines,
                                    const TSortOptions& options, const std::string& locale);

// "Статистика": the six figures of the dialog.
struct TTextStat {
    int64_t LineBreaks = 1; // CR LF pairs plus one
    int64_t Chars = 0;      // UTF-16 code units
    int64_t NoSpaces = 0;   // Chars less the spaces (TABs and line breaks stay counted)
    int64_t Words = 0;
    int64_t Spaces = 0;
    int64_t Tabs = 0;
};
TTextStat ComputeStat(std::u16string_view text);

// "Код символа": "Символ: X\n\rUnicode: U+0416" in a Unicode code page (a surrogate pair shows
// its code point), else "Символ: X\n\rANSI: 198" with the byte in codePage (in 1251 when that page
// has no single byte for it; 63, "?", when neither has).
std::u16string CodeCharMessage(std::u16string_view ch, int codePage);

} // namespace nolk
