// The menu box: its sections and the remembered one, list moves, favourites and the tools list.
#include "core/panels/uMenuBox.h"
#include "core/settings/uIniFile.h"
#include "core/settings/uListFiles.h"
#include "core/shell/test_folder.h"
#include "core/shell/uCommands.h"
#include "core/shell/uText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace nolk {
namespace {

namespace fs = std::filesystem;
using TLines = std::vector<std::string>;

// There are eleven sections in a fixed order, and only the first nine, up to Окна, may be
// remembered. Every section of the Commands kind must have at least one command in its category.
TEST(MenuBox, ElevenSectionsAndEveryCommandPageHasCommands) {
    const std::vector<std::string_view> captions = {
        "Файл",    "Правка", "Поиск", "Избранное",   "Инструменты", "Форматирование",
        "Функции", "Вид",    "Окна",  "О программе", "Выход"};
    ASSERT_EQ(MenuSections().size(), captions.size());
    for (size_t i = 0; i < captions.size(); ++i) {
        const TMenuSection& section = MenuSections()[i];
        EXPECT_EQ(section.Caption, captions[i]);
        EXPECT_EQ(IsRememberedSection(static_cast<int>(i)), i < 9) << i;
        if (section.Kind == TMenuSectionKind::Commands) {
            EXPECT_FALSE(CommandsOfCategory(section.Category).empty()) << section.Category;
        }
    }
    EXPECT_EQ(MenuSections()[3].ImageIndex, 36);
    EXPECT_EQ(MenuSections()[9].ImageIndex, 35);
    EXPECT_EQ(MenuSections()[10].ImageIndex, 25);
}

// stored is the text placed under [Menu]; written is an index to write first, with -1 meaning
// nothing is written.
struct TItemIndexCase {
    const char* name;
    std::string stored;
    int written;
    int expected;
};

class MenuItemIndex : public testing::TestWithParam<TItemIndexCase> {};

// The value is read back through a new TIniFile on the same path, so a write must reach the file
// itself.
TEST_P(MenuItemIndex, OnlyPagesAreRemembered) {
    TTestFolder folder;
    const std::string path = folder.File("Main.ini");
    std::ofstream(path) << "[Menu]\r\n" << GetParam().stored;
    TIniFile ini(path);
    if (GetParam().written >= 0)
        WriteMenuItemIndex(ini, GetParam().written);
    EXPECT_EQ(ReadMenuItemIndex(TIniFile(path)), GetParam().expected);
}

// Writing 9 (О программе) or 10 (Выход) leaves the stored index untouched. A stored 10 reads as 8,
// the last page, and a negative value reads as 0.
INSTANTIATE_TEST_SUITE_P(
    Table, MenuItemIndex,
    testing::Values(TItemIndexCase{"MissingIsFirst", "", -1, 0},
                    TItemIndexCase{"StoredPage", "ItemIndex=4\r\n", -1, 4},
                    TItemIndexCase{"PageWritten", "ItemIndex=4\r\n", 8, 8},
                    TItemIndexCase{"AboutNotWritten", "ItemIndex=4\r\n", 9, 4},
                    TItemIndexCase{"ExitNotWritten", "ItemIndex=2\r\n", 10, 2},
                    TItemIndexCase{"StoredExitHeldToAPage", "ItemIndex=10\r\n", -1, 8},
                    TItemIndexCase{"NegativeHeldToFirst", "ItemIndex=-3\r\n", -1, 0}),
    [](const auto& info) { return info.param.name; });

struct TMoveCase {
    const char* name;
    size_t index;
    int delta;
    size_t expectedIndex;
    TLines expected;
};

class ListMove : public testing::TestWithParam<TMoveCase> {};

// MoveListItem swaps the item with its neighbour and returns its new index. At either end, or with
// an index past the list such as 3 for "no selection", nothing changes and the index comes back as
// given.
TEST_P(ListMove, MovesOnePlaceButNotPastTheEnds) {
    TLines items = {"a", "b", "c"};
    EXPECT_EQ(MoveListItem(items, GetParam().index, GetParam().delta), GetParam().expectedIndex);
    EXPECT_EQ(items, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, ListMove,
                         testing::Values(TMoveCase{"Up", 1, -1, 0, {"b", "a", "c"}},
                                         TMoveCase{"Down", 1, 1, 2, {"a", "c", "b"}},
                                         TMoveCase{"FirstUp", 0, -1, 0, {"a", "b", "c"}},
                                         TMoveCase{"LastDown", 2, 1, 2, {"a", "b", "c"}},
                                         TMoveCase{"NoSelection", 3, -1, 3, {"a", "b", "c"}}),
                         [](const auto& info) { return info.param.name; });

// A duplicate is found by the file itself: a link to a.txt and a "/./" spelling both match it. The
// file system tells a.txt and A.txt apart, so A.txt is new. A path that does not exist is compared
// as text. Entries are stored as given.
TEST(Favourites, SameFileIsListedOnceWhateverItsSpelling) {
    TTestFolder folder;
    std::ofstream(folder.File("a.txt")) << "x";
    std::ofstream(folder.File("A.txt")) << "y";
    fs::create_symlink("a.txt", folder.File("link.txt"));
    TLines favourites;
    EXPECT_TRUE(AddFavourite(favourites, folder.File("a.txt")));
    EXPECT_FALSE(AddFavourite(favourites, folder.File("a.txt")));
    EXPECT_FALSE(AddFavourite(favourites, folder.File("link.txt")));
    EXPECT_FALSE(AddFavourite(favourites, folder.Path() + "/./a.txt"));
    EXPECT_TRUE(AddFavourite(favourites, folder.File("A.txt"))); // another file here
    EXPECT_EQ(FindFavourite(favourites, folder.File("A.txt")), 1u);
    EXPECT_TRUE(AddFavourite(favourites, "/gone/old.txt"));
    EXPECT_FALSE(AddFavourite(favourites, "/gone/old.txt"));
    EXPECT_EQ(favourites, (TLines{folder.File("a.txt"), folder.File("A.txt"), "/gone/old.txt"}));
}

// A missing list file loads as empty. On load, CRLF line ends are stripped and blank lines
// skipped.
TEST(Favourites, FileRoundTripAndMissingFileIsEmpty) {
    TTestFolder folder;
    const std::string path = folder.File("Favourite.lst");
    EXPECT_TRUE(LoadFavourites(path).empty());
    std::ofstream(path) << "/a b/c.txt\r\n\r\n/д/е.txt\r\n";
    EXPECT_EQ(LoadFavourites(path), (TLines{"/a b/c.txt", "/д/е.txt"}));
    SaveFavourites(path, {"/x.txt", "/y z.txt"});
    EXPECT_EQ(LoadFavourites(path), (TLines{"/x.txt", "/y z.txt"}));
}

// The message shortens the name as the print title does, to 25 stem characters then "...txt". The
// item text drops the folder and cuts the 45-character name to 40 characters plus "...".
TEST(Favourites, MessagesNameTheShortenedFile) {
    EXPECT_EQ(Utf16ToUtf8(FavouriteListedMessage("/home/u/a.txt")),
              "Файл \"a.txt\" уже содержится в списке");
    EXPECT_EQ(Utf16ToUtf8(FavouriteListedMessage("/d/abcdefghijklmnopqrstuvwxyz1234.txt")),
              "Файл \"abcdefghijklmnopqrstuvwxy....txt\" уже содержится в списке");
    EXPECT_EQ(Utf16ToUtf8(DeleteItemQuestion(u"Редактор")), "Действительно удалить \"Редактор\"?");
    EXPECT_EQ(Utf16ToUtf8(FavouriteItemText("/d/" + std::string(45, 'n'))),
              std::string(40, 'n') + "...");
}

struct TFieldsCase {
    const char* name;
    TTool tool;
    bool filled;
};

class ToolFields : public testing::TestWithParam<TFieldsCase> {};

// A path of only blanks counts as not filled.
TEST_P(ToolFields, AllThreeRequired) {
    EXPECT_EQ(ToolFieldsFilled(GetParam().tool), GetParam().filled);
}

INSTANTIATE_TEST_SUITE_P(Table, ToolFields,
                         testing::Values(TFieldsCase{"All", {"n", "/bin/p", "%FileName%"}, true},
                                         TFieldsCase{"NoName", {"", "/bin/p", "x"}, false},
                                         TFieldsCase{"NoPath", {"n", "", "x"}, false},
                                         TFieldsCase{"NoParams", {"n", "/bin/p", ""}, false},
                                         TFieldsCase{"BlankPath", {"n", "  ", "x"}, false}),
                         [](const auto& info) { return info.param.name; });

std::vector<std::string> Names(const TToolList& list) {
    std::vector<std::string> names;
    for (const TTool& tool : list.Tools())
        names.push_back(tool.name);
    return names;
}

// The list starts unsorted, so Add appends at index 3. After Sort, ordered case-insensitively by
// ru_RU rules with Cyrillic first, Add and Edit put a tool at its sorted place and return that
// index. Move marks the list unsorted, so Add appends again. Delete with an index past the end
// changes nothing.
TEST(ToolList, SortedListTakesNewAndEditedToolsInPlaceUntilMovedByHand) {
    TToolList list({{"в", "/p", "x"}, {"Б", "/p", "x"}, {"a", "/p", "x"}}, "ru_RU");
    EXPECT_EQ(list.Add({"г", "/p", "x"}), 3u); // unsorted: appended
    list.Sort();
    EXPECT_EQ(Names(list), (TLines{"Б", "в", "г", "a"}));
    EXPECT_EQ(list.Add({"А", "/p", "x"}), 0u);
    EXPECT_EQ(list.Edit(4, {"ж", "/q", "y"}), 4u);
    EXPECT_EQ(Names(list), (TLines{"А", "Б", "в", "г", "ж"}));
    EXPECT_EQ(list.Tools()[4], (TTool{"ж", "/q", "y"}));
    EXPECT_EQ(list.Move(0, 1), 1u);
    EXPECT_FALSE(list.Sorted());
    EXPECT_EQ(list.Add({"Ё", "/p", "x"}), 5u);
    list.Delete(5);
    list.Delete(9);
    EXPECT_EQ(Names(list), (TLines{"Б", "А", "в", "г", "ж"}));
}

// Count=4 while Name2 is missing: the gap is skipped, index 0 is read, and an entry with only a
// name gets empty path and params. After a delete, WriteTools rewrites the section so it reads
// back as the two remaining tools.
TEST(ToolList, ToolsFileWithGapsIndexZeroAndNameOnlyEntryRoundTrips) {
    TTestFolder folder;
    const std::string path = folder.File("Tools.lst");
    std::ofstream(path) << "[Tools]\r\nCount=4\r\nName0=zero\r\nName1=only name\r\n"
                           "Name3=ed\r\nPath3=/bin/ed\r\nParams3=%FileName%\r\n";
    TToolList list(ReadTools(TIniFile(path)));
    EXPECT_EQ(Names(list), (TLines{"zero", "only name", "ed"}));
    list.Delete(0);
    TIniFile ini(path);
    WriteTools(ini, list.Tools());
    EXPECT_EQ(ReadTools(TIniFile(path)),
              (std::vector<TTool>{{"only name", "", ""}, {"ed", "/bin/ed", "%FileName%"}}));
}

} // namespace
} // namespace nolk
