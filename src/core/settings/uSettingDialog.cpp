// The settings dialog's tables and its reading and writing of Main.ini.
#include "core/settings/uSettingDialog.h"

#include "core/settings/uIniFile.h"
#include "core/settings/uListFiles.h"
#include "core/settings/uSettingsText.h"
#include "core/shell/uText.h"

#include <algorithm>

namespace nolk {
namespace {

using namespace keys;
using enum TSettingPage;
using enum TControlKind;

// Section headings of each page, top to bottom; kPages refers to these arrays through spans.
constexpr std::u16string_view kGeneralHeadings[] = {u"История файлов", u"Проводник файлов",
                                                    u"Параметры"};
constexpr std::u16string_view kEditorHeadings[] = {u"Главные", u"Табуляция", u"Параметры"};
constexpr std::u16string_view kGutterHeadings[] = {u"Параметры", u"Градиент"};
constexpr std::u16string_view kMiscHeadings[] = {u"Цвета", u"Параметры"};
constexpr std::u16string_view kAppearanceHeadings[] = {u"Оформление", u"Всплывающее окно"};

// One entry for each TSettingPage, in enum order; KeyBindings, Highlight and Assoc have no
// headings, and only Gutter and Misc are sub-pages.
constexpr TSettingPageDef kPages[] = {
    {General, u"Общие", false, kGeneralHeadings},
    {Editor, u"Редактор", false, kEditorHeadings},
    {Gutter, u"Поле нумерации строк", true, kGutterHeadings},
    {Misc, u"Разное", true, kMiscHeadings},
    {KeyBindings, u"Командные клавиши", false, {}},
    {Appearance, u"Оформление", false, kAppearanceHeadings},
    {Highlight, u"Подсветка", false, {}},
    {Assoc, u"Ассоциация", false, {}},
};

// Hint texts, placed in the last field of the control entries that show a hint mark.
constexpr std::u16string_view kRestartHint = u"Требуется перезапуск программы";
constexpr std::u16string_view kWordWrapHint =
    u"Включение функции существенно снизит скорость открытия файла";

// Spin entries carry their range in min and max, which Held clamps to; other kinds leave both at
// 0. The style box has no key. FindSettingControl returns the first entry with a given name, so
// names must not repeat.
constexpr TSettingControl kControls[] = {
    {"spnFileHistory", General, Spin, u"Количество файлов в истории:", &MainFileHistory.key, 1, 25},
    {"spnHistoryOpenFiles", General, Spin, u"Открывать при запуске программы:",
     &MainHistoryOpenFiles.key, 0, 25},
    {"chkShowHistoryPathFile", General, Check, u"Показывать пути файлов",
     &MainShowHistoryPathFile.key},
    {"txtFileTreeCurDir", General, Edit, u"Корневой каталог:", &MainFileTreeCurDir.key},
    {"chkFileTreeHiddenFile", General, Check, u"Не показывать скрытые файлы",
     &MainFileTreeHiddenFile.key, 0, 0, kRestartHint},
    {"cboHighlighterNoTypeFile", General, Combo, u"Подсветка для неопределенного файла:",
     &MainHighlighterNoTypeFile.key},
    {"cboHighlighterNewFile", General, Combo, u"Подсветка нового файла:",
     &MainHighlighterNewFile.key},
    {"cboLineBreakNewFile", General, Combo, u"Разрыв строки нового файла:",
     &MainLineBreakNewFile.key},
    {"chkAlreadyDoc", General, Check, u"Запрет на открытие копии документа", &MainAlreadyDoc.key},
    {"chkExitEsc", General, Check, u"Выход программы клавишей Esc", &MainExitEsc.key},
    {"chkFileChange", General, Check, u"Следить за изменением файла", &MainFileChange.key},
    {"chkUpdate", General, Check, u"Оповещать о новых версиях програмы", &MainCheckUpdate.key},
    {"chkFileNameFromTextLine", General, Check, u"Имя нового файла из первой строки документа",
     &MainFileNameFromTextLine.key},

    {"cboFontName", Editor, Combo, u"Шрифт:", &EditorFont.key},
    {"spnFontSize", Editor, Spin, u"Размер шрифта:", &EditorFontSize.key, 8, 36},
    {"ceRightEdge", Editor, Colour, u"Цвет полосы границы:", &EditorRightEdgeColor.key},
    {"cboStyles", Editor, Combo, u"Стиль редактора:", nullptr},
    {"spnTabWidth", Editor, Spin, u"Ширина:", &EditorTabWidth.key, 1, 30},
    {"chkSmartTabs", Editor, Check, u"Умный отступ", &EditorSmartTabs.key},
    {"chkSmartTabsDelete", Editor, Check, u"Умный отступ удаления", &EditorSmartTabsDelete.key},
    {"chkTabIndent", Editor, Check, u"Автоотступ", &EditorTabIndent.key},
    {"chkTabsToSpaces", Editor, Check, u"Табуляция в виде пробелов", &EditorTabsToSpaces.key},
    {"chkShowSpecialChars", Editor, Check, u"Показывать специальные символы",
     &EditorShowSpecialChars.key},
    {"chkShowBracket", Editor, Check, u"Подсвечивать парные скобки", &EditorShowBracket.key},
    {"chkSaveCaretXY", Editor, Check, u"Запоминать положение курсора", &EditorSaveCaretXY.key},
    {"chkWordWrap", Editor, Check, u"Перенос длинных строк", &EditorWordWrap.key, 0, 0,
     kWordWrapHint},
    {"chkScrollPastEol", Editor, Check, u"Запрет на перемещение курсора после текста",
     &EditorScrollPastEol.key},

    {"spnGutterWidth", Gutter, Spin, u"Ширина:", &EditorGutterWidth.key, 1, 40},
    {"ceGutterBG", Gutter, Colour, u"Фон:", &EditorGutterBG.key},
    {"ceGutterFG", Gutter, Colour, u"Текст:", &EditorGutterFG.key},
    {"ceGutterBorder", Gutter, Colour, u"Граница:", &EditorGutterBorder.key},
    {"ceGutterNormalColor", Gutter, Colour, u"Нормальная строка:", &EditorGutterNormalColor.key},
    {"ceGutterModifiedColor", Gutter, Colour, u"Измененная строка:",
     &EditorGutterModifiedColor.key},
    {"chkGutterShowLineNumbers", Gutter, Check, u"Показывать цифры",
     &EditorGutterShowLineNumbers.key},
    {"chkGutterAllLine", Gutter, Check, u"Нумерация всех строк", &EditorGutterAllLine.key},
    {"chkGutterModifiedLines", Gutter, Check, u"Показывать изменение строки",
     &EditorGutterModifiedLines.key},
    {"ceGradientBegin", Gutter, Colour, u"Начало градиента:", &EditorGutterGradientBegin.key},
    {"ceGradientEnd", Gutter, Colour, u"Конец градиента:", &EditorGutterGradientEnd.key},
    {"chkGutterGradient", Gutter, Check, u"Включить градиент", &EditorGutterGradient.key},

    {"ceEditorBG", Misc, Colour, u"Фон:", &EditorBG.key},
    {"ceEditorFG", Misc, Colour, u"Текст:", &EditorFG.key},
    {"seSelectedBG", Misc, Colour, u"Фон при выделении:", &EditorSelectedBG.key},
    {"seSelectedFG", Misc, Colour, u"Текст при выделении:", &EditorSelectedFG.key},
    {"ceActiveLineBG", Misc, Colour, u"Фон активной строки:", &EditorActiveLineBG.key},
    {"ceBracketBG", Misc, Colour, u"Фон парных скобок:", &EditorBracketBG.key},
    {"ceFindBG", Misc, Colour, u"Фон найденных слов:", &EditorFindBG.key},
    {"ceBookmarkBG", Misc, Colour, u"Фон закладки:", &EditorHighLineBG.key},
    {"chkAutoDetectKoi", Misc, Check, u"Автоопределение кодировки KOI8-R",
     &EditorAutoDetectKoi.key},
    {"chkAutoDetectDos", Misc, Check, u"Автоопределение кодировки DOS 866",
     &EditorAutoDetectDos.key},
    {"chkFindItem", Misc, Check, u"Поиск по выделенному слову", &EditorSelectedFindItem.key},
    {"chkRuler", Misc, Check, u"Линейка", &EditorRuler.key},

    {"cboSkins", Appearance, Combo, u"Тема оформления:", &MainSkins.key},
};

// Clamps to the range of the named spin control: a stored FileHistory of 40 becomes 25, and a
// FontSize of 4 becomes 8.
int32_t Held(int32_t value, std::string_view control) {
    const TSettingControl* c = FindSettingControl(control);
    return std::clamp(value, c->min, c->max);
}

// An index into a list of count entries; anything else takes the default.
int32_t IndexIn(int32_t value, int32_t count, int32_t def) {
    // With count 3, the values 0..2 pass, while 3 or -1 take def.
    return value >= 0 && value < count ? value : def;
}

} // namespace

std::span<const TSettingPageDef> SettingPages() {
    // A span over the static table, valid for the whole run.
    return kPages;
}

std::span<const TSettingControl> SettingControls() {
    return kControls;
}

// A linear search by object name; an unknown name gives nullptr.
const TSettingControl* FindSettingControl(std::string_view name) {
    for (const TSettingControl& control : kControls)
        if (control.name == name)
            return &control;
    return nullptr;
}

TDialogSettings ReadDialogSettings(const TIniFile& ini, int32_t highlighterCount,
                                   const std::string& homeFolder) {
    TSettingContext context;
    context.highlighterCount = highlighterCount;
    context.homeFolder = homeFolder;
    // The Dialog reader makes keys flagged dialogDiffers take their dialog default, which is how
    // the dialog's own defaults arise.
    context.reader = TSettingReader::Dialog;
    TDialogSettings s{ReadMainSettings(ini, context),
                      ReadEditorSettings(ini, TSettingReader::Dialog)};
    // With highlighterCount 0 the fallback is 0, not -1, and IndexIn with count 0 always takes it.
    const int32_t lastHighlighter = std::max(highlighterCount - 1, 0);
    // With 5 highlighters, a stored index of 7 becomes 4, the last entry.
    s.Main.HighlighterNoTypeFile =
        IndexIn(s.Main.HighlighterNoTypeFile, highlighterCount, lastHighlighter);
    s.Main.HighlighterNewFile =
        IndexIn(s.Main.HighlighterNewFile, highlighterCount, lastHighlighter);
    // There are three line-break items, so a stored 3 falls back to the key's default number.
    s.Main.LineBreakNewFile = IndexIn(s.Main.LineBreakNewFile, std::size(kLineBreakItems),
                                      MainLineBreakNewFile.key.number);
    // Only the five values backed by spin boxes are clamped here; check boxes, strings and colours
    // pass through as read.
    s.Main.FileHistory = Held(s.Main.FileHistory, "spnFileHistory");
    s.Main.HistoryOpenFiles = Held(s.Main.HistoryOpenFiles, "spnHistoryOpenFiles");
    s.Editor.FontSize = Held(s.Editor.FontSize, "spnFontSize");
    s.Editor.TabWidth = Held(s.Editor.TabWidth, "spnTabWidth");
    s.Editor.GutterWidth = Held(s.Editor.GutterWidth, "spnGutterWidth");
    return s;
}

void WriteDialogSettings(TIniFile& ini, const TDialogSettings& settings) {
    // All three writes run inside one Update, so the file is rewritten once, with general
    // settings, editor settings and skin in that order.
    ini.Update([&](TIniText& text) {
        WriteGeneralSettings(text, settings.Main);
        WriteEditorSettings(text, settings.Editor);
        WriteSkin(text, settings.Main);
    });
}

// The key's default font goes first; a family is skipped when FindName already finds it in names,
// so repeats and a family matching the default appear once.
std::vector<std::string> FontBoxNames(std::span<const std::string> fixedPitchFamilies) {
    std::vector<std::string> names{std::string(EditorFont.key.text)};
    for (const std::string& family : fixedPitchFamilies)
        if (!FindName(names, family))
            names.push_back(family);
    return names;
}

// Returns the index of the first entry that the matcher built from name accepts; an empty list
// gives nullopt.
std::optional<size_t> FindName(std::span<const std::string> names, std::string_view name) {
    const TNameMatcher matcher(name);
    for (size_t i = 0; i < names.size(); ++i)
        if (matcher.Matches(names[i]))
            return i;
    return std::nullopt;
}

std::optional<size_t> SkinBoxIndex(std::span<const std::string> skins, std::string_view stored,
                                   std::string_view current) {
    // When stored is not in skins, the skin in use is looked up; nullopt when neither is there.
    if (const auto found = FindName(skins, stored))
        return found;
    return FindName(skins, current);
}

std::optional<size_t> AddExtension(std::vector<std::string>& extensions, std::string_view text) {
    if (text.empty())
        return std::nullopt;
    // A text already in the list returns its index and leaves the list as it was.
    if (const auto found = FindName(extensions, text))
        return found;
    extensions.emplace_back(text);
    // Sorting can move the new entry, so its index is found again instead of being taken as the
    // last position.
    SortExtensions(extensions);
    return FindName(extensions, text);
}

} // namespace nolk
