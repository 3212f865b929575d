// Sections, favourites and tools of the menu box.
#include "core/panels/uMenuBox.h"

#include "core/settings/uIniFile.h"
#include "core/settings/uListFiles.h"
#include "core/settings/uSettingsKeys.h"
#include "core/shell/uText.h"
#include "core/shell/uUtils.h"
#include "core/textfuncs/uLineFuncs.h"

#include <algorithm>
#include <numeric>

namespace nolk {
namespace {

using K = TMenuSectionKind;

// The order here is lstMenu's order. Indices 0 to 8 (Файл through Окна) are the kMenuPageCount
// sections with pages, while О программе (9) and Выход (10) have none. Only Commands entries name
// a category, and -1 means no icon.
constexpr std::array<TMenuSection, 11> kMenuSections = {{
    {"Файл", K::Commands, "File", -1},
    {"Правка", K::Commands, "Edit", -1},
    {"Поиск", K::Commands, "Find", -1},
    {"Избранное", K::Favourites, "", 36},
    {"Инструменты", K::Tools, "", -1},
    {"Форматирование", K::Commands, "Format", -1},
    {"Функции", K::Commands, "Func", -1},
    {"Вид", K::Commands, "View", -1},
    {"Окна", K::Windows, "", -1},
    {"О программе", K::About, "", 35},
    {"Выход", K::Exit, "", 25},
}};

bool IsBlank(std::string_view text) {
    // Empty text counts as blank too, as does text of only spaces, tabs, CR and LF, such as "
    // \t".
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

} // namespace

const std::array<TMenuSection, 11>& MenuSections() {
    return kMenuSections;
}

bool IsRememberedSection(int index) {
    // Only 0..8 qualify, so About (9), Exit (10) and negative indices are never remembered.
    return index >= 0 && index < kMenuPageCount;
}

int ReadMenuItemIndex(const TIniFile& mainIni) {
    return ReadSetting(mainIni, keys::MenuItemIndex);
}

void WriteMenuItemIndex(TIniFile& mainIni, int index) {
    // For example, index 10 writes nothing and keeps the earlier section.
    if (IsRememberedSection(index))
        WriteSetting(mainIni, keys::MenuItemIndex, index);
}

std::u16string DeleteItemQuestion(std::u16string_view shown) {
    return u"Действительно удалить \"" + std::u16string(shown) + u"\"?";
}

std::vector<std::string> LoadFavourites(const std::string& path) {
    std::vector<std::string> favourites = LoadListFile(path).value_or(std::vector<std::string>{});
    // Only truly empty lines go; a line of spaces stays as an entry.
    std::erase_if(favourites, [](const std::string& line) { return line.empty(); });
    return favourites;
}

void SaveFavourites(const std::string& path, const std::vector<std::string>& favourites) {
    SaveListFile(path, favourites);
}

std::optional<size_t> FindFavourite(const std::vector<std::string>& favourites,
                                    const std::string& path) {
    // A listed file that no longer exists keeps its own path as its identity.
    const std::string identity = CanonicalPath(path);
    // The scan is linear and canonicalises every entry on each call; the first matching entry is
    // returned when several match.
    for (size_t i = 0; i < favourites.size(); ++i)
        if (CanonicalPath(favourites[i]) == identity)
            return i;
    return std::nullopt;
}

bool AddFavourite(std::vector<std::string>& favourites, const std::string& path) {
    if (FindFavourite(favourites, path))
        return false;
    // New favourites go to the end, keeping the user's order.
    favourites.push_back(path);
    return true;
}

std::u16string FavouriteListedMessage(const std::string& path) {
    return u"Файл \"" + ShortFileName(Utf8ToUtf16(path), 25) + u"\" уже содержится в списке";
}

std::u16string FavouriteItemText(const std::string& path) {
    return ShortFileName(Utf8ToUtf16(path), 40);
}

bool ToolFieldsFilled(const TTool& tool) {
    // All three fields must be non-blank, so one blank field keeps the dialog open.
    return !IsBlank(tool.name) && !IsBlank(tool.path) && !IsBlank(tool.params);
}

std::vector<size_t> NameOrder(const std::vector<std::string>& names, const std::string& locale) {
    std::vector<size_t> order(names.size());
    // The identity order is the fallback the catch leaves in place.
    std::iota(order.begin(), order.end(), size_t{0});
    try {
        const std::vector<std::string_view> views(names.begin(), names.end());
        const std::vector<uint32_t> sorted = SortLineOrder(views, TSortOptions{}, locale);
        // SortLineOrder's uint32_t indices replace the identity order only when it does not throw.
        order.assign(sorted.begin(), sorted.end());
    } catch (const std::exception&) {
        // No collator: the order stays as it is.
    }
    return order;
}

TToolList::TToolList(std::vector<TTool> tools, std::string locale)
    : fTools(std::move(tools)), fLocale(std::move(locale)) {}

// Re-sorts the list when it is kept sorted and returns where the tool at index went.
size_t TToolList::SortKeeping(size_t index) {
    // An unsorted list keeps every tool where it is.
    if (!fSorted)
        return index;
    std::vector<std::string> names;
    for (const TTool& tool : fTools)
        names.push_back(tool.name);
    const std::vector<size_t> order = NameOrder(names, fLocale);
    std::vector<TTool> sorted;
    size_t moved = index;
    // For example, with names b, a, c and index 0, order is 1, 0, 2; order[1] is 0, so the tool
    // moves to 1.
    for (size_t i = 0; i < order.size(); ++i) {
        if (order[i] == index)
            moved = i;
        // Each tool is moved out exactly once, because order is a permutation, and the whole list
        // is then replaced.
        sorted.push_back(std::move(fTools[order[i]]));
    }
    fTools = std::move(sorted);
    return moved;
}

size_t TToolList::Add(TTool tool) {
    fTools.push_back(std::move(tool));
    return SortKeeping(fTools.size() - 1);
}

size_t TToolList::Edit(size_t index, TTool tool) {
    if (index >= fTools.size())
        return index;
    fTools[index] = std::move(tool);
    return SortKeeping(index);
}

void TToolList::Delete(size_t index) {
    // An out-of-range index does nothing, and deleting leaves the list sorted if it was.
    if (index < fTools.size())
        fTools.erase(fTools.begin() + static_cast<ptrdiff_t>(index));
}

void TToolList::Sort() {
    fSorted = true;
    // Index 0 is arbitrary here; the returned position is not used.
    SortKeeping(0);
}

size_t TToolList::Move(size_t index, int delta) {
    const size_t moved = MoveListItem(fTools, index, delta);
    // An index only changes when a swap happened, so a move blocked at either end keeps the list
    // sorted.
    if (moved != index)
        fSorted = false;
    return moved;
}

} // namespace nolk
