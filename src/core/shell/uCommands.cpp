// The command catalogue table and its look-ups.
#include "core/shell/uCommands.h"

#include "core/shell/uText.h"

#include <algorithm>

namespace nolk {

namespace {

using R = TStateRule;

// Ors scCtrl onto the character's byte; the table passes upper-case letters, as in Ctrl('N'), and
// other modifier bits are ored on outside, as in scAlt | Ctrl('Z').
constexpr TShortCut Ctrl(char key) {
    return scCtrl | static_cast<uint8_t>(key);
}
// Counts from vkF1, so F(1) is vkF1 and F(3) is vkF1 + 2; n is used as given.
constexpr TShortCut F(int n) {
    return static_cast<TShortCut>(vkF1 + n - 1);
}

// The ImageIndex of rows drawn without an image.
constexpr int kNoImage = -1;
// Values of the Checks column: kChecks means the rule drives Checked, as for actViewGutter, and
// kEnables means it drives Enabled.
constexpr bool kEnables = false, kChecks = true;
// Values of the DisabledAtFirst column, where true means disabled: kOffAtFirst rows such as
// actFileSave start disabled until their rule is first applied.
constexpr bool kOnAtFirst = false, kOffAtFirst = true;

// Each row lists Name, Category, Caption, Hint, ImageIndex, ShortCut, Tag, Rule, Checks and
// DisabledAtFirst in TCommandDef's field order. Row order is the catalogue index order that
// CommandIndex, DefaultShortCuts and FindCommandByShortCut expose, so inserting a row in the
// middle shifts the index of every later command and of any per-index list built from it. Names
// must stay unique, because look-ups return the first match and a later duplicate could never be
// found. All texts are string literals, so the string_views in the rows stay valid for the
// program's life.
std::vector<TCommandDef> BuildCatalogue() {
    // clang-format off
    return {
        {"actAboutBox", "", "О программе", "",
         kNoImage, 0, 0, R::None, kEnables, kOnAtFirst},
        {"actFileNew", "File", "Создать", "Создать новый файл",
         0, Ctrl('N'), 0, R::None, kEnables, kOnAtFirst},
        {"actFileOpen", "File", "Открыть", "Открыть файл",
         2, Ctrl('O'), 0, R::None, kEnables, kOnAtFirst},
        {"actFileSave", "File", "Сохранить", "Сохранить файл",
         3, Ctrl('S'), 0, R::Modified, kEnables, kOffAtFirst},
        {"actFileSaveAs", "File", "Сохранить Как...", "Сохранить файл Как... ",
         4, 0, 0, R::None, kEnables, kOnAtFirst},
        {"actFileReload", "File", "Обновить", "Обновить файл",
         kNoImage, Ctrl('R'), 0, R::FileExists, kEnables, kOffAtFirst},
        {"actEditUndo", "Edit", "Действие назад", "Действие назад",
         9, Ctrl('Z'), 0, R::CanUndo, kEnables, kOffAtFirst},
        {"actEditRedo", "Edit", "Действие вперед", "Действие вперед",
         8, scAlt | Ctrl('Z'), 0, R::CanRedo, kEnables, kOffAtFirst},
        {"actEditCut", "Edit", "Вырезать", "Вырезать",
         10, Ctrl('X'), 0, R::Selection, kEnables, kOffAtFirst},
        {"actEditCopy", "Edit", "Копировать", "Копировать",
         11, Ctrl('C'), 0, R::Selection, kEnables, kOffAtFirst},
        {"actEditPaste", "Edit", "Вставить", "Вставить",
         12, Ctrl('V'), 0, R::ClipboardText, kEnables, kOffAtFirst},
        {"actEditSelectAll", "Edit", "Выделить Все", "Выделить Все",
         kNoImage, Ctrl('A'), 0, R::None, kEnables, kOnAtFirst},
        {"actEditDelete", "Edit", "Удалить", "Удалить",
         13, 0, 0, R::Selection, kEnables, kOffAtFirst},
        {"actWindowTabLeft", "Window", "Влево", "",
         24, 0, 0, R::None, kEnables, kOnAtFirst},
        {"actWindowTabRight", "Window", "Вправо", "",
         23, 0, 0, R::None, kEnables, kOnAtFirst},
        {"actEditCodePage", "Edit", "Кодировка", "Кодировка текста",
         kNoImage, 0, 0, R::None, kEnables, kOnAtFirst},
        {"actFileInfo", "File", "Информация о файле", "Информация о файле",
         6, 0, 0, R::None, kEnables, kOnAtFirst},
        {"actMenuBox", "", "", "",
         kNoImage, 0, 0, R::None, kEnables, kOnAtFirst},
        {"actFilePrintPreview", "File", "Печать", "Печать и предварительный просмотр документа",
         5, 0, 0, R::None, kEnables, kOnAtFirst},
        {"actFileExport", "File", "Экспорт", "Экспорт файла",
         kNoImage, 0, 0, R::None, kEnables, kOnAtFirst},
        {"actFileDelete", "File", "Удалить файл", "Удалить файл с диска",
         7, 0, 0, R::FileExists, kEnables, kOffAtFirst},
        {"actFormatBlockLeft", "Format", "Блок влево", "",
         14, scShift | vkTab, 0, R::Selection, kEnables, kOffAtFirst},
        {"actFormatBlockRight", "Format", "Блок вправо", "",
         15, vkTab, 0, R::Selection, kEnables, kOffAtFirst},
        {"actEditZoomIn", "Edit", "Увеличить текст", "Увеличить текст",
         16, scCtrl | vkUp, 1, R::None, kEnables, kOnAtFirst},
        {"actEditZoomOut", "Edit", "Уменьшить текст", "Уменьшить текст",
         17, scCtrl | vkDown, 2, R::None, kEnables, kOnAtFirst},
        {"actEditMarks", "Edit", "Добавить закладку", "Добавить закладку",
         18, scCtrl | F(2), 0, R::None, kEnables, kOnAtFirst},
        {"actFindText", "Find", "Найти", "Поиск и замена текста",
         19, 0, 1, R::None, kEnables, kOnAtFirst},
        {"actFindUp", "Find", "Найти далее", "",
         20, scAlt | F(3), 1, R::SearchTextStored, kEnables, kOffAtFirst},
        {"actFindDown", "Find", "Найти предыдущее", "",
         kNoImage, F(3), 2, R::SearchTextStored, kEnables, kOffAtFirst},
        {"actFindReplace", "Find", "Найти и заменить", "",
         kNoImage, 0, 2, R::None, kEnables, kOnAtFirst},
        {"actFindFiles", "Find", "Найти в файлах", "Поиск и замена текста в файлах",
         21, 0, 0, R::None, kEnables, kOnAtFirst},
        {"actViewSpecialChar", "View", "Специальные символы", "Показать/скрыть специальные символы",
         28, 0, 0, R::ShowsSpecialChars, kChecks, kOnAtFirst},
        {"actViewGutter", "View", "Нумерация строк", "Нумерация строк",
         29, 0, 0, R::ShowsGutter, kChecks, kOnAtFirst},
        {"actViewWordWrap", "View", "Перенос строк", "Перенос строк",
         30, 0, 0, R::WrapsLines, kChecks, kOnAtFirst},
        {"actViewRuler", "View", "Линейка", "Показать/скрыть линейку",
         41, 0, 0, R::ShowsRuler, kChecks, kOnAtFirst},
        {"actViewReadOnly", "View", "Только чтение", "Только чтение",
         31, 0, 0, R::ReadOnly, kChecks, kOnAtFirst},
        {"actViewFileTree", "View", "Проводник файлов", "Проводник файлов",
         32, F(9), 0, R::FileTreeVisible, kChecks, kOnAtFirst},
        {"actViewStayOnTop", "View", "Поверх всех окон", "Поверх всех окон",
         33, 0, 0, R::None, kEnables, kOnAtFirst},
        {"actViewSyncWindow", "View", "Синхронизация окон", "Синхронизация окон",
         47, 0, 0, R::MultipleDocuments, kEnables, kOffAtFirst},
        {"actViewSetting", "View", "Настройки", "Настройки",
         kNoImage, 0, 0, R::None, kEnables, kOnAtFirst},
        {"actExit", "", "Выход", "",
         kNoImage, 0, 0, R::None, kEnables, kOnAtFirst},
        {"actFuncLineTranslit", "Func", "Транслит", "",
         45, 0, 0, R::Selection, kEnables, kOnAtFirst},
        {"actFuncLineTransliter", "Func", "Траслитерация", "",
         kNoImage, 0, 0, R::Selection, kEnables, kOnAtFirst},
        {"actFuncLineRegistr", "Func", "Регистр", "",
         54, 0, 0, R::Selection, kEnables, kOnAtFirst},
        {"actFuncLineTab", "Func", "Табуляция", "",
         kNoImage, 0, 0, R::Selection, kEnables, kOnAtFirst},
        {"actFuncLineToBOL", "Func", "Выделить до курсора", "",
         kNoImage, 0, 0, R::None, kEnables, kOnAtFirst},
        {"actFuncLineToEOL", "Func", "Выделить после курсора", "",
         kNoImage, 0, 0, R::None, kEnables, kOnAtFirst},
        {"actFuncLineSelected", "Func", "Выделить строки", "Выделить строки",
         kNoImage, 0, 0, R::None, kEnables, kOnAtFirst},
        {"actFuncLineDuplicate", "Func", "Дублировать строку", "",
         kNoImage, 0, 0, R::None, kEnables, kOnAtFirst},
        {"actFuncLineDeleteLineBreak", "Func", "Удалить разрыв строки", "Удалить разрыв строки",
         kNoImage, 0, 0, R::Selection, kEnables, kOnAtFirst},
        {"actFuncLineCodeChar", "Func", "Код символа", "",
         kNoImage, 0, 0, R::OneCharSelected, kEnables, kOnAtFirst},
        {"actFuncLineSort", "Func", "Сортировка", "",
         46, 0, 0, R::Selection, kEnables, kOnAtFirst},
        {"actFuncLineStat", "Func", "Статистика", "Статистика",
         53, 0, 0, R::None, kEnables, kOnAtFirst},
        {"actFuncPasteDate", "Func", "Дата", "",
         42, 0, 0, R::None, kEnables, kOnAtFirst},
        {"actFuncPasteTime", "Func", "Время", "",
         kNoImage, 0, 0, R::None, kEnables, kOnAtFirst},
        {"actFuncPasteDateTime", "Func", "Дата и время", "",
         kNoImage, 0, 0, R::None, kEnables, kOnAtFirst},
        {"actFuncPasteUserName", "Func", "Имя компьютера", "",
         kNoImage, 0, 0, R::None, kEnables, kOnAtFirst},
        {"actFuncPasteFileName", "Func", "Путь и имя файла", "",
         kNoImage, 0, 0, R::None, kEnables, kOnAtFirst},
        {"actFuncPasteCurrentFileName", "Func", "Путь и имя текущего файла", "",
         kNoImage, 0, 0, R::None, kEnables, kOnAtFirst},
        {"actFuncPasteDir", "Func", "Содержимое каталога", "",
         kNoImage, 0, 0, R::None, kEnables, kOnAtFirst},
        {"actFuncPasteFromFile", "Func", "Вставить из...", "",
         kNoImage, 0, 0, R::None, kEnables, kOnAtFirst},
        {"actFuncPasteColor", "Func", "Цвет", "",
         44, 0, 0, R::None, kEnables, kOnAtFirst},
        {"actFuncPasteScreenColor", "Func", "Цвет с экрана", "",
         kNoImage, 0, 0, R::None, kEnables, kOnAtFirst},
        {"actFuncPasteCharsTable", "Func", "Таблица символов", "",
         43, 0, 0, R::None, kEnables, kOnAtFirst},
        {"actFuncPasteSpecial", "Func", "Расширенная вставка", "",
         kNoImage, 0, 0, R::None, kEnables, kOnAtFirst},
        {"actFormatLeft", "Format", "По левому краю", "По левому краю",
         49, 0, 1, R::Selection, kEnables, kOnAtFirst},
        {"actFormatRight", "Format", "По правому краю", "По правому краю",
         50, 0, 2, R::Selection, kEnables, kOnAtFirst},
        {"actFormatCenter", "Format", "По центру", "По центру",
         51, 0, 3, R::Selection, kEnables, kOnAtFirst},
        {"actFormatJustify", "Format", "По ширине", "По ширине",
         52, 0, 4, R::Selection, kEnables, kOnAtFirst},
        {"actFormatWordWrap", "Format", "Перенос строк", "Перенос строк",
         kNoImage, 0, 0, R::Selection, kEnables, kOnAtFirst},
        {"actFormatDeleteUselessSpaces", "Format", "Удалить лишние пробелы",
         "Удалить лишние пробелы",
         kNoImage, 0, 0, R::Selection, kEnables, kOnAtFirst},
        {"actFindLastModified", "Find", "Последнее место редактирования",
         "Последнее место редактирования",
         kNoImage, scShift | F(5), 0, R::HasLastEdit, kEnables, kOnAtFirst},
        {"actFindMarks", "Find", "Перейти к закладке", "Перейти к закладке",
         kNoImage, F(2), 0, R::HasBookmark, kEnables, kOnAtFirst},
        {"actFileCloseAll", "File", "Закрыть все файлы кроме активного", "",
         kNoImage, 0, 0, R::MultipleDocuments, kEnables, kOffAtFirst},
    };
    // clang-format on
}

} // namespace

// The function-local static is built on the first call, with its initialisation serialised by the
// language, and is never changed afterwards, so references and FindCommand pointers into it stay
// valid for the program's life.
const std::vector<TCommandDef>& CommandCatalogue() {
    static const std::vector<TCommandDef> catalogue = BuildCatalogue();
    return catalogue;
}

// A linear scan that compares names exactly, so case matters here, unlike in CommandsOfCategory.
// Example: "actFileSave" gives 3, while "actfilesave" gives -1.
int CommandIndex(std::string_view name) {
    const auto& catalogue = CommandCatalogue();
    for (size_t i = 0; i < catalogue.size(); ++i) {
        if (catalogue[i].Name == name)
            return static_cast<int>(i);
    }
    // An empty name also gives -1, as every row has a non-empty Name.
    return -1;
}

// The name is matched through CommandIndex, so both look-ups agree; the pointer refers into the
// static catalogue and is not owned by the caller.
const TCommandDef* FindCommand(std::string_view name) {
    const int index = CommandIndex(name);
    return index < 0 ? nullptr : &CommandCatalogue()[index];
}

// Example: "file" and "FILE" both select the File rows, and an empty category selects rows whose
// Category is empty, such as actAboutBox and actExit.
std::vector<int> CommandsOfCategory(std::string_view category) {
    std::vector<int> indices;
    const auto& catalogue = CommandCatalogue();
    for (size_t i = 0; i < catalogue.size(); ++i) {
        if (EqualsIgnoringCase(catalogue[i].Category, category))
            indices.push_back(static_cast<int>(i));
    }
    return indices;
}

// The list is empty, so no catalogue command is exempt from needing a handler.
const std::vector<std::string_view>& CommandsNotYetBuilt() {
    static const std::vector<std::string_view> names = {};
    return names;
}

// Index i holds command i's default and 0 for commands without one, the same indexing that
// FindCommandByShortCut expects of its current list.
std::vector<TShortCut> DefaultShortCuts() {
    std::vector<TShortCut> shortcuts;
    for (const TCommandDef& command : CommandCatalogue())
        shortcuts.push_back(command.ShortCut);
    return shortcuts;
}

// Label is the page heading and Category the value matched against TCommandDef::Category; no entry
// has an empty Category, so rows with Category "" fall under none of these.
const std::vector<TCommandCategory>& KeyBindingCategories() {
    static const std::vector<TCommandCategory> categories = {
        {"Файл", "File"},  {"Правка", "Edit"}, {"Форматирование", "Format"}, {"Функции", "Func"},
        {"Поиск", "Find"}, {"Вид", "View"},    {"Окна", "Window"},
    };
    return categories;
}

// Zero is turned away first because many rows carry 0 for no shortcut; without this check, asking
// for 0 would return the first such row, actAboutBox at index 0.
int FindCommandByShortCut(const std::vector<TShortCut>& current, TShortCut word) {
    if (word == 0)
        return -1;
    // Whole words are compared with their modifier bits, so Ctrl+Z and Alt+Ctrl+Z differ, and
    // among duplicates the lowest index wins. Example: with the default list, Ctrl('S') returns 3.
    const auto found = std::ranges::find(current, word);
    return found == current.end() ? -1 : static_cast<int>(found - current.begin());
}

} // namespace nolk
