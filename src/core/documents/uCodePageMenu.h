// The code pages a user can choose: four Unicode entries, then thirteen categories.
#pragma once

#include <string_view>
#include <vector>

namespace nolk {

inline constexpr int cpUTF16LE = 1200;
inline constexpr int cpUTF16BE = 1201;
inline constexpr int cpUTF8 = 65001;
inline constexpr int cpUTF8BOM = 650012; // the program's own number: UTF-8 with a mark
inline constexpr int cpDefault = 1251;

struct TCodePageEntry {
    std::string_view Caption; // UTF-8
    int CodePage;
};

struct TCodePageCategory {
    std::string_view Caption;
    std::vector<TCodePageEntry> Entries;
};

const std::vector<TCodePageEntry>& UnicodeCodePages();
// The category submenus in menu order; their index is what the reload and re-encode dialogs store.
const std::vector<TCodePageCategory>& CodePageCategories();
// Every page of the menu, the Unicode ones first, then the categories in order.
std::vector<int> MenuCodePages();
// The caption a status bar shows for a code page: the first match in menu order; empty when none.
std::string_view CodePageCaption(int codePage);

} // namespace nolk
