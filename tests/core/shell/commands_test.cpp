// The command catalogue: order, categories, exact rows and shortcut conflict look-up.
#include <gtest/gtest.h>

#include <set>

#include "core/shell/uCommands.h"

namespace nolk {
namespace {

// Each name's position here is the index CommandIndex must return and the slot DefaultShortCuts
// and FindCommandByShortCut use, so inserting a command shifts every later index.
const std::vector<std::string_view> kListOrder = {"actAboutBox",
                                                  "actFileNew",
                                                  "actFileOpen",
                                                  "actFileSave",
                                                  "actFileSaveAs",
                                                  "actFileReload",
                                                  "actEditUndo",
                                                  "actEditRedo",
                                                  "actEditCut",
                                                  "actEditCopy",
                                                  "actEditPaste",
                                                  "actEditSelectAll",
                                                  "actEditDelete",
                                                  "actWindowTabLeft",
                                                  "actWindowTabRight",
                                                  "actEditCodePage",
                                                  "actFileInfo",
                                                  "actMenuBox",
                                                  "actFilePrintPreview",
                                                  "actFileExport",
                                                  "actFileDelete",
                                                  "actFormatBlockLeft",
                                                  "actFormatBlockRight",
                                                  "actEditZoomIn",
                                                  "actEditZoomOut",
                                                  "actEditMarks",
                                                  "actFindText",
                                                  "actFindUp",
                                                  "actFindDown",
                                                  "actFindReplace",
                                                  "actFindFiles",
                                                  "actViewSpecialChar",
                                                  "actViewGutter",
                                                  "actViewWordWrap",
                                                  "actViewRuler",
                                                  "actViewReadOnly",
                                                  "actViewFileTree",
                                                  "actViewStayOnTop",
                                                  "actViewSyncWindow",
                                                  "actViewSetting",
                                                  "actExit",
                                                  "actFuncLineTranslit",
                                                  "actFuncLineTransliter",
                                                  "actFuncLineRegistr",
                                                  "actFuncLineTab",
                                                  "actFuncLineToBOL",
                                                  "actFuncLineToEOL",
                                                  "actFuncLineSelected",
                                                  "actFuncLineDuplicate",
                                                  "actFuncLineDeleteLineBreak",
                                                  "actFuncLineCodeChar",
                                                  "actFuncLineSort",
                                                  "actFuncLineStat",
                                                  "actFuncPasteDate",
                                                  "actFuncPasteTime",
                                                  "actFuncPasteDateTime",
                                                  "actFuncPasteUserName",
                                                  "actFuncPasteFileName",
                                                  "actFuncPasteCurrentFileName",
                                                  "actFuncPasteDir",
                                                  "actFuncPasteFromFile",
                                                  "actFuncPasteColor",
                                                  "actFuncPasteScreenColor",
                                                  "actFuncPasteCharsTable",
                                                  "actFuncPasteSpecial",
                                                  "actFormatLeft",
                                                  "actFormatRight",
                                                  "actFormatCenter",
                                                  "actFormatJustify",
                                                  "actFormatWordWrap",
                                                  "actFormatDeleteUselessSpaces",
                                                  "actFindLastModified",
                                                  "actFindMarks",
                                                  "actFileCloseAll"};

TEST(CommandCatalogue, HoldsAllCommandsInListOrder) {
    const auto& catalogue = CommandCatalogue();
    // ASSERT stops the test on a size mismatch, so the loop below never indexes past either list.
    ASSERT_EQ(catalogue.size(), 74u);
    ASSERT_EQ(kListOrder.size(), 74u);
    for (size_t i = 0; i < catalogue.size(); ++i) {
        EXPECT_EQ(catalogue[i].Name, kListOrder[i]) << i;
        // Every name must map back to its own position, so the name-to-index look-up agrees with
        // catalogue order.
        EXPECT_EQ(CommandIndex(kListOrder[i]), static_cast<int>(i));
    }
    // An unknown name gives -1 from CommandIndex and a null pointer from FindCommand.
    EXPECT_EQ(CommandIndex("actNothing"), -1);
    EXPECT_EQ(FindCommand("actNothing"), nullptr);
}

TEST(CommandCatalogue, CategoriesOfThePageCoverEveryCategorisedCommand) {
    const auto& categories = KeyBindingCategories();
    ASSERT_EQ(categories.size(), 7u);
    // Each page label is paired with its category code, compared by position in page order.
    const std::vector<std::pair<std::string_view, std::string_view>> expected = {
        {"Файл", "File"},    {"Правка", "Edit"}, {"Форматирование", "Format"},
        {"Функции", "Func"}, {"Поиск", "Find"},  {"Вид", "View"},
        {"Окна", "Window"}};
    size_t listed = 0;
    for (size_t i = 0; i < categories.size(); ++i) {
        EXPECT_EQ(categories[i].Label, expected[i].first);
        EXPECT_EQ(categories[i].Category, expected[i].second);
        // The seven category lists plus the uncategorised one must add up to 74, so no command
        // falls outside them.
        listed += CommandsOfCategory(categories[i].Category).size();
    }
    EXPECT_EQ(listed + CommandsOfCategory("").size(), 74u);
    // Positions 0, 17 and 40 match the places of these commands in kListOrder.
    EXPECT_EQ(CommandsOfCategory(""), (std::vector<int>{0, 17, 40})); // about, menu box, exit
}

TEST(CommandCatalogue, CategoryCountsAndCaseInsensitiveLookup) {
    // The lower-case "window" still finds the Window commands, which come back in catalogue order.
    const std::vector<int> windows = CommandsOfCategory("window");
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(CommandCatalogue()[windows[0]].Name, "actWindowTabLeft");
    EXPECT_EQ(CommandCatalogue()[windows[1]].Name, "actWindowTabRight");
    // Counts per category: 24 + 10 + 11 + 8 + 7 + 9 + 2 = 71, and the 3 uncategorised commands
    // make 74.
    EXPECT_EQ(CommandsOfCategory("FUNC").size(), 24u);
    EXPECT_EQ(CommandsOfCategory("File").size(), 10u);
    EXPECT_EQ(CommandsOfCategory("Edit").size(), 11u);
    EXPECT_EQ(CommandsOfCategory("Format").size(), 8u);
    EXPECT_EQ(CommandsOfCategory("Find").size(), 7u);
    EXPECT_EQ(CommandsOfCategory("View").size(), 9u);
    const std::vector<int> file = CommandsOfCategory("File");
    // The File list starts at actFileNew and ends at actFileCloseAll, the last catalogue entry, so
    // members of one category spread across the list still come back in list order.
    EXPECT_EQ(CommandCatalogue()[file.front()].Name, "actFileNew");
    EXPECT_EQ(CommandCatalogue()[file.back()].Name, "actFileCloseAll");
}

TEST(CommandCatalogue, DefaultShortcutsMatchTheirTexts) {
    // The 20 commands that have a default shortcut, each with the text its code must display as.
    const std::vector<std::pair<std::string_view, std::u16string>> bound = {
        {"actFileNew", u"Ctrl+N"},
        {"actFileOpen", u"Ctrl+O"},
        {"actFileSave", u"Ctrl+S"},
        {"actFileReload", u"Ctrl+R"},
        {"actEditUndo", u"Ctrl+Z"},
        {"actEditRedo", u"Ctrl+Alt+Z"},
        {"actEditCut", u"Ctrl+X"},
        {"actEditCopy", u"Ctrl+C"},
        {"actEditPaste", u"Ctrl+V"},
        {"actEditSelectAll", u"Ctrl+A"},
        {"actFormatBlockLeft", u"Shift+Tab"},
        {"actFormatBlockRight", u"Tab"},
        {"actEditZoomIn", u"Ctrl+Up"},
        {"actEditZoomOut", u"Ctrl+Down"},
        {"actEditMarks", u"Ctrl+F2"},
        {"actFindUp", u"Alt+F3"},
        {"actFindDown", u"F3"},
        {"actViewFileTree", u"F9"},
        {"actFindLastModified", u"Shift+F5"},
        {"actFindMarks", u"F2"}};
    std::set<std::string_view> withShortcut;
    for (const auto& [name, text] : bound) {
        ASSERT_NE(FindCommand(name), nullptr) << name;
        // The display text is built from the stored code, so the code and the text are checked
        // together.
        EXPECT_EQ(ShortCutToText(FindCommand(name)->ShortCut), text) << name;
        withShortcut.insert(name);
    }
    // Every command outside the table must be unbound, so 74 - 20 = 54 commands start with
    // shortcut 0.
    for (const TCommandDef& command : CommandCatalogue()) {
        if (!withShortcut.contains(command.Name)) {
            EXPECT_EQ(command.ShortCut, 0) << command.Name; // actExit too: Esc comes at start-up
        }
    }
    // Raw codes are pinned for two shortcuts with modifiers, matching the texts checked above.
    EXPECT_EQ(FindCommand("actEditRedo")->ShortCut, 49242);
    EXPECT_EQ(FindCommand("actFindLastModified")->ShortCut, 8308);
    // DefaultShortCuts holds one code per command in catalogue order and is indexed with
    // CommandIndex.
    const std::vector<TShortCut> defaults = DefaultShortCuts();
    ASSERT_EQ(defaults.size(), 74u);
    EXPECT_EQ(defaults[CommandIndex("actFileSave")], 16467);
}

TEST(CommandCatalogue, ExactRows) {
    const TCommandDef& saveAs = *FindCommand("actFileSaveAs");
    // Strings are pinned exactly, including the trailing space in the Hint.
    EXPECT_EQ(saveAs.Caption, "Сохранить Как...");
    EXPECT_EQ(saveAs.Hint, "Сохранить файл Как... ");
    EXPECT_EQ(saveAs.ImageIndex, 4);

    const TCommandDef& save = *FindCommand("actFileSave");
    // actFileSave uses the Modified rule and starts disabled.
    EXPECT_EQ(save.Rule, TStateRule::Modified);
    EXPECT_TRUE(save.DisabledAtFirst);
    EXPECT_FALSE(save.Checks);

    const TCommandDef& justify = *FindCommand("actFormatJustify");
    EXPECT_EQ(justify.Caption, "По ширине");
    EXPECT_EQ(justify.Tag, 4);
    EXPECT_EQ(justify.ImageIndex, 52);
    EXPECT_EQ(justify.Rule, TStateRule::Selection);
    EXPECT_FALSE(justify.DisabledAtFirst);

    const TCommandDef& findDown = *FindCommand("actFindDown");
    // Caption, Tag, ImageIndex -1 and rule are pinned as they stand.
    EXPECT_EQ(findDown.Caption, "Найти предыдущее");
    EXPECT_EQ(findDown.Tag, 2);
    EXPECT_EQ(findDown.ImageIndex, -1);
    EXPECT_EQ(findDown.Rule, TStateRule::SearchTextStored);
    EXPECT_TRUE(findDown.DisabledAtFirst);

    const TCommandDef& ruler = *FindCommand("actViewRuler");
    EXPECT_EQ(ruler.Hint, "Показать/скрыть линейку");
    EXPECT_EQ(ruler.Rule, TStateRule::ShowsRuler);
    EXPECT_TRUE(ruler.Checks);

    const TCommandDef& translit = *FindCommand("actFuncLineTransliter");
    EXPECT_EQ(translit.Caption, "Траслитерация");
    // An empty Hint is a valid row value.
    EXPECT_EQ(translit.Hint, "");

    const TCommandDef& closeAll = *FindCommand("actFileCloseAll");
    // Rules are compared between commands rather than named, so these pairs must keep sharing one
    // rule.
    EXPECT_EQ(closeAll.Rule, FindCommand("actViewSyncWindow")->Rule);
    EXPECT_TRUE(closeAll.DisabledAtFirst);
    EXPECT_EQ(FindCommand("actFileDelete")->Rule, FindCommand("actFileReload")->Rule);
    EXPECT_EQ(FindCommand("actMenuBox")->Caption, "");
    EXPECT_EQ(FindCommand("actExit")->Caption, "Выход");
}

TEST(CommandCatalogue, NamesAreUnique) {
    // Unique names keep CommandIndex and FindCommand unambiguous.
    std::set<std::string_view> names;
    for (const TCommandDef& command : CommandCatalogue())
        EXPECT_TRUE(names.insert(command.Name).second) << command.Name;
}

TEST(FindCommandByShortCut, NamesTheFirstInListOrder) {
    std::vector<TShortCut> current = DefaultShortCuts();
    // The defaults bind nothing to Escape, so the first search finds no command.
    const auto esc = static_cast<TShortCut>(vkEscape);
    EXPECT_EQ(FindCommandByShortCut(current, esc), -1);
    // The search works on the vector it is given, not on the catalogue defaults, so binding Esc to
    // actExit here is enough for it to be found.
    current[CommandIndex("actExit")] = esc;
    EXPECT_EQ(FindCommandByShortCut(current, esc), CommandIndex("actExit"));
    current[CommandIndex("actFileCloseAll")] = esc; // later in the list: the first one still wins
    EXPECT_EQ(FindCommandByShortCut(current, esc), CommandIndex("actExit"));
    // 16462 is actFileNew's default code in this vector, found by scanning in list order.
    EXPECT_EQ(FindCommandByShortCut(current, 16462), CommandIndex("actFileNew"));
    // Zero means unbound and never matches, even though most commands hold it.
    EXPECT_EQ(FindCommandByShortCut(current, 0), -1);
}

} // namespace
} // namespace nolk
