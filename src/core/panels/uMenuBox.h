// The menu box's logic: its sections, the remembered one, the favourites and the tools lists.
#pragma once

#include "core/settings/uTools.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nolk {

class TIniFile;

enum class TMenuSectionKind { Commands, Favourites, Tools, Windows, About, Exit };

struct TMenuSection {
    std::string_view Caption; // also the name of its page
    TMenuSectionKind Kind;
    std::string_view Category; // Commands: the catalogue's category (CommandsOfCategory)
    int ImageIndex;            // of the program's icons; -1 when the item has none
};

// lstMenu's items in order; the first kMenuPageCount have a page of the same index.
const std::array<TMenuSection, 11>& MenuSections();
inline constexpr int kMenuPageCount = 9;

// "О программе" and "Выход" act at once and never become the section shown next time.
bool IsRememberedSection(int index);
// Menu/ItemIndex: the section to show; one without a page (a hand-edited file) gives the first.
int ReadMenuItemIndex(const TIniFile& mainIni);
// Writes index when it is a page's; otherwise leaves the stored one.
void WriteMenuItemIndex(TIniFile& mainIni, int index);

// Moves item index of a list by delta places (up -1, down +1) and returns its new index; nothing
// moves past the ends, so the index comes back unchanged there.
template <typename T> size_t MoveListItem(std::vector<T>& items, size_t index, int delta) {
    if (index >= items.size())
        return index;
    const long long target = static_cast<long long>(index) + delta;
    if (target < 0 || target >= static_cast<long long>(items.size()))
        return index;
    std::swap(items[index], items[static_cast<size_t>(target)]);
    return static_cast<size_t>(target);
}

// "Действительно удалить \"%s\"?" with the text shown (a favourite's short name, a tool's name).
std::u16string DeleteItemQuestion(std::u16string_view shown);

// ---- Favourites: Favourite.lst, full paths in the user's order.

// Missing file or empty lines: nothing.
std::vector<std::string> LoadFavourites(const std::string& path);
// Written when the box hides; throws EIniFileException when refused.
void SaveFavourites(const std::string& path, const std::vector<std::string>& favourites);
// The entry that names the same file as path (canonical paths, compared case-sensitively).
std::optional<size_t> FindFavourite(const std::vector<std::string>& favourites,
                                    const std::string& path);
// "Добавить": appends path and returns true, or returns false when it is listed already.
bool AddFavourite(std::vector<std::string>& favourites, const std::string& path);
// "Файл \"%s\" уже содержится в списке" with the path shortened to 25 characters.
std::u16string FavouriteListedMessage(const std::string& path);
// How a favourite, a recent file or a window is named in its list: the name, 40 characters at most.
std::u16string FavouriteItemText(const std::string& path);

// ---- Tools: Tools.lst (ReadTools/WriteTools) and the dialog "Инструменты".

// txtParams of a new tool.
inline constexpr std::string_view kNewToolParams = "%PathFileName%%FileName%";
inline constexpr std::string_view kToolFieldsRequired = "Все поля обязательны для заполнения";
// OK closes the dialog only when this holds: no field empty or blank.
bool ToolFieldsFilled(const TTool& tool);

// Indices of names in the order of the locale's collation without regard to case; equal names
// keep their order (tools by name, the windows page by caption).
std::vector<size_t> NameOrder(const std::vector<std::string>& names, const std::string& locale);

// The tools page's list: "Сортировать" keeps it sorted while the box lives, so added and edited
// tools take their sorted place; moving a tool by hand ends that.
class TToolList {
public:
    explicit TToolList(std::vector<TTool> tools = {}, std::string locale = {});
    const std::vector<TTool>& Tools() const { return fTools; }
    bool Sorted() const { return fSorted; }

    size_t Add(TTool tool);                // the new tool's index
    size_t Edit(size_t index, TTool tool); // the tool's index afterwards
    void Delete(size_t index);
    void Sort();
    size_t Move(size_t index, int delta); // as MoveListItem

private:
    size_t SortKeeping(size_t index);

    std::vector<TTool> fTools;
    std::string fLocale;
    bool fSorted = false;
};

} // namespace nolk
