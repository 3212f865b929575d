// Every settings folder, file, section and key with its type and default: the one place that
// spells them; the rest of the program reads and writes settings through these constants.
#pragma once

#include <array>
#include <climits>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace nolk {

// Folders: the settings folder and the shipped folders sit in the program folder, the
// highlighter files in the settings folder.
inline constexpr std::string_view kSettingFolder = "setting";
inline constexpr std::string_view kHighlighterFolder = "highlighter";
inline constexpr std::string_view kSkinsFolder = "skins";
inline constexpr std::string_view kStylesFolder = "styles";
inline constexpr std::string_view kSnippetsFolder = "snippets";

// Files in the settings folder.
inline constexpr std::string_view kMainIni = "Main.ini";
inline constexpr std::string_view kToolBarIni = "ToolBar.ini";
inline constexpr std::string_view kMruIni = "MRU.ini";
inline constexpr std::string_view kTBButtonIni = "TBButton.ini";
inline constexpr std::string_view kShortcutsIni = "Shortcuts.ini";
inline constexpr std::string_view kFindLst = "Find.lst";
inline constexpr std::string_view kReplaceLst = "Replace.lst";
inline constexpr std::string_view kFavouriteLst = "Favourite.lst";
inline constexpr std::string_view kToolsLst = "Tools.lst";
inline constexpr std::string_view kExtensionLst = "Extension.lst";
// The defaults of MIME types that an association replaced, to put back when it goes.
inline constexpr std::string_view kAssociationsIni = "Associations.ini";
// Message-box icons by kind (0 information, 1 exclamation, 2 question, 3 error), then the menu
// icon.
inline constexpr std::array<std::string_view, 4> kMessageIconFiles = {
    "ico_Information.cdi", "ico_Exclamation.cdi", "ico_Question.cdi", "ico_Error.cdi"};
inline constexpr std::string_view kMenuIconFile = "ico_Menu.cdi";

// Files in the program folder, and the extensions of the files in the shipped folders.
inline constexpr std::string_view kUpdateIni = "update.ini";
inline constexpr std::string_view kErrorLog = "error.log";
inline constexpr std::string_view kSkinExt = ".skn";
inline constexpr std::string_view kIniExt = ".ini";

// Sections.
inline constexpr std::string_view kSectionMain = "Main";
inline constexpr std::string_view kSectionEditor = "Editor";
inline constexpr std::string_view kSectionSearchReplace = "SearchReplace";
inline constexpr std::string_view kSectionSearchReplaceInFiles = "SearchReplaceInFiles";
inline constexpr std::string_view kSectionPrint = "Print";
inline constexpr std::string_view kSectionDetectCharSet = "DetectCharSet";
inline constexpr std::string_view kSectionReloadFile = "ReloadFile";
inline constexpr std::string_view kSectionChangeCodePage = "ChangeCodePage";
inline constexpr std::string_view kSectionCharsTable = "CharsTable";
inline constexpr std::string_view kSectionPasteSpecial = "PasteSpecial";
inline constexpr std::string_view kSectionMenu = "Menu";
inline constexpr std::string_view kSectionClosedFiles = "ClosedFiles";
inline constexpr std::string_view kSectionMRUFiles = "MRUFiles";
inline constexpr std::string_view kSectionToolBar = "ToolBar";
inline constexpr std::string_view kSectionShortcuts = "Shortcuts";
inline constexpr std::string_view kSectionTools = "Tools";
inline constexpr std::string_view kSectionStyleGeneral = "General";
inline constexpr std::string_view kSectionUpdate = "Update";
inline constexpr std::string_view kSectionDefaultsOld = "DefaultApplicationsOld";

// Keys named per item rather than fixed: MRU.ini has "1".."FileHistory"; TBButton.ini one boolean
// per toolbar item (default true); Shortcuts.ini one shortcut word per command (default: the
// built-in shortcut); Tools.lst these prefixes followed by the tool's number; the caret store one
// section per file path; a style file's highlighter sections the attribute name plus a suffix.
inline constexpr std::string_view kToolNamePrefix = "Name";
inline constexpr std::string_view kToolPathPrefix = "Path";
inline constexpr std::string_view kToolParamsPrefix = "Params";
inline constexpr std::string_view kStyleBGSuffix = ".BG";
inline constexpr std::string_view kStyleFGSuffix = ".FG";
inline constexpr std::string_view kStyleStyleSuffix = ".Style";
inline constexpr int32_t kClosedFilesMax = 9;
inline constexpr int32_t kHistoryListMax = 15; // Find.lst, Replace.lst

// Values with a meaning of their own.
inline constexpr int32_t kNoColour = 536870911; // highlighter files: no colour at all
inline constexpr std::string_view kBuiltInSkin = "Office 2007 Black";
inline constexpr std::array<std::string_view, 6> kBuiltInExtensions = {".css", ".inc", ".inf",
                                                                       ".ini", ".php", ".txt"};

enum class TSettingType { Integer, Boolean, String, Colour };

// Where a default is not a fixed value it is computed from the caller's situation.
enum class TDefaultRule {
    Fixed,
    ScreenWidthMinus,  // screen width − number
    ScreenHeightMinus, // screen height − number
    LastHighlighter,   // number of highlighters − 1
    HomeFolder,        // the user's home folder
    StayOnTopState,    // the current check state of the stay-on-top command
    CallerValue,       // the reader's current value: a missing key changes nothing
};

// Readers that pass different defaults for the same key.
enum class TSettingReader { Document, Dialog };

std::string HomeFolder();

struct TSettingContext {
    int32_t screenWidth = 0;
    int32_t screenHeight = 0;
    int32_t highlighterCount = 0;
    std::string homeFolder = HomeFolder();
    bool stayOnTop = false;
    TSettingReader reader = TSettingReader::Document;
};

struct TSettingKey {
    std::string_view file = {};
    std::string_view section = {};
    std::string_view name = {};
    TSettingType type = TSettingType::Integer;
    int32_t number = 0; // the default of a number, or what a rule subtracts
    std::string_view text = {};
    TDefaultRule rule = TDefaultRule::Fixed;
    bool dialogDiffers = false;
    int32_t dialogNumber = 0; // the settings dialog's default where it differs
    int32_t min = INT32_MIN;  // a value read is held within [min, max]
    int32_t max = INT32_MAX;
};

// A key together with the C++ type its value is read as.
template <typename T> struct TSetting {
    TSettingKey key;

    constexpr TSetting Computed(TDefaultRule rule) const {
        TSetting copy = *this;
        copy.key.rule = rule;
        return copy;
    }
    constexpr TSetting InDialog(T def) const {
        TSetting copy = *this;
        copy.key.dialogDiffers = true;
        copy.key.dialogNumber = static_cast<int32_t>(def);
        return copy;
    }
    constexpr TSetting Range(int32_t low, int32_t high) const {
        TSetting copy = *this;
        copy.key.min = low;
        copy.key.max = high;
        return copy;
    }
};

constexpr TSetting<int32_t> IntKey(std::string_view section, std::string_view name, int32_t def,
                                   std::string_view file = kMainIni) {
    return {{.file = file, .section = section, .name = name, .number = def}};
}
constexpr TSetting<int32_t> ColourKey(std::string_view section, std::string_view name, int32_t def,
                                      std::string_view file = kMainIni) {
    return {{.file = file,
             .section = section,
             .name = name,
             .type = TSettingType::Colour,
             .number = def}};
}
constexpr TSetting<bool> BoolKey(std::string_view section, std::string_view name, bool def,
                                 std::string_view file = kMainIni) {
    return {{.file = file,
             .section = section,
             .name = name,
             .type = TSettingType::Boolean,
             .number = def ? 1 : 0}};
}
constexpr TSetting<std::string> StringKey(std::string_view section, std::string_view name,
                                          std::string_view def, std::string_view file = kMainIni) {
    return {{.file = file,
             .section = section,
             .name = name,
             .type = TSettingType::String,
             .text = def}};
}

namespace keys {

// Main.ini, section Main.
inline constexpr auto MainLeft = IntKey(kSectionMain, "Left", 150);
inline constexpr auto MainTop = IntKey(kSectionMain, "Top", 75);
inline constexpr auto MainWidth =
    IntKey(kSectionMain, "Width", 300).Computed(TDefaultRule::ScreenWidthMinus);
inline constexpr auto MainHeight =
    IntKey(kSectionMain, "Height", 150).Computed(TDefaultRule::ScreenHeightMinus);
inline constexpr auto MainMaximized = BoolKey(kSectionMain, "Maximized", false);
inline constexpr auto MainFileHistory = IntKey(kSectionMain, "FileHistory", 5).Range(1, 25);
inline constexpr auto MainHistoryOpenFiles =
    IntKey(kSectionMain, "HistoryOpenFiles", 0).Range(0, 25);
inline constexpr auto MainShowHistoryPathFile = BoolKey(kSectionMain, "ShowHistoryPathFile", false);
inline constexpr auto MainFileTreeCurDir =
    StringKey(kSectionMain, "FileTreeCurDir", "").Computed(TDefaultRule::HomeFolder);
inline constexpr auto MainFileTreeHiddenFile = BoolKey(kSectionMain, "FileTreeHiddenFile", true);
inline constexpr auto MainHighlighterNoTypeFile =
    IntKey(kSectionMain, "HighlighterNoTypeFile", 0).Computed(TDefaultRule::LastHighlighter);
inline constexpr auto MainHighlighterNewFile =
    IntKey(kSectionMain, "HighlighterNewFile", 0).Computed(TDefaultRule::LastHighlighter);
inline constexpr auto MainLineBreakNewFile = IntKey(kSectionMain, "LineBreakNewFile", 0);
inline constexpr auto MainAlreadyDoc = BoolKey(kSectionMain, "AlreadyDoc", true);
inline constexpr auto MainExitEsc = BoolKey(kSectionMain, "ExitEsc", true);
inline constexpr auto MainFileChange = BoolKey(kSectionMain, "FileChange", true);
inline constexpr auto MainCheckUpdate = BoolKey(kSectionMain, "CheckUpdate", true);
inline constexpr auto MainFileNameFromTextLine =
    BoolKey(kSectionMain, "FileNameFromTextLine", true);
inline constexpr auto MainSkins = StringKey(kSectionMain, "Skins", "Xito");
// Where the update check fetches update.ini; the home page is this without "/update.ini".
inline constexpr auto MainUpdateUrl =
    StringKey(kSectionMain, "UpdateUrl", "https://nolk.example.org/update.ini");
inline constexpr auto MainStayOnTop =
    BoolKey(kSectionMain, "StayOnTop", false).Computed(TDefaultRule::StayOnTopState);

// Main.ini, section Editor.
inline constexpr auto EditorFont = StringKey(kSectionEditor, "Font", "Courier New");
inline constexpr auto EditorFontSize = IntKey(kSectionEditor, "FontSize", 10);
// Wider than any line worth aligning or wrapping to, narrow enough that padding to it stays cheap.
inline constexpr auto EditorRightEdge = IntKey(kSectionEditor, "RightEdge", 109).Range(1, 1000);
inline constexpr auto EditorRightEdgeColor = ColourKey(kSectionEditor, "RightEdgeColor", 0xAAAAAA);
inline constexpr auto EditorTabWidth = IntKey(kSectionEditor, "TabWidth", 2).Range(1, 30);
inline constexpr auto EditorSmartTabs = BoolKey(kSectionEditor, "SmartTabs", false);
inline constexpr auto EditorSmartTabsDelete = BoolKey(kSectionEditor, "SmartTabsDelete", false);
inline constexpr auto EditorTabIndent = BoolKey(kSectionEditor, "TabIndent", false);
inline constexpr auto EditorTabsToSpaces = BoolKey(kSectionEditor, "TabsToSpaces", false);
inline constexpr auto EditorShowSpecialChars = BoolKey(kSectionEditor, "ShowSpecialChars", false);
inline constexpr auto EditorShowBracket = BoolKey(kSectionEditor, "ShowBracket", true);
inline constexpr auto EditorSaveCaretXY = BoolKey(kSectionEditor, "SaveCaretXY", true);
inline constexpr auto EditorWordWrap = BoolKey(kSectionEditor, "WordWrap", false);
inline constexpr auto EditorScrollPastEol =
    BoolKey(kSectionEditor, "ScrollPastEol", false).InDialog(true);
inline constexpr auto EditorGutterWidth = IntKey(kSectionEditor, "GutterWidth", 30).Range(1, 40);
inline constexpr auto EditorGutterBG = ColourKey(kSectionEditor, "GutterBG", 0xFFFFFF);
inline constexpr auto EditorGutterFG = ColourKey(kSectionEditor, "GutterFG", 0x666666);
inline constexpr auto EditorGutterBorder = ColourKey(kSectionEditor, "GutterBorder", 0xE6E6E6);
inline constexpr auto EditorGutterNormalColor =
    ColourKey(kSectionEditor, "GutterNormalColor", 0x00C161);
inline constexpr auto EditorGutterModifiedColor =
    ColourKey(kSectionEditor, "GutterModifiedColor", 0x00FFFF);
inline constexpr auto EditorGutterShowLineNumbers =
    BoolKey(kSectionEditor, "GutterShowLineNumbers", true);
inline constexpr auto EditorGutterAllLine = BoolKey(kSectionEditor, "GutterAllLine", false);
inline constexpr auto EditorGutterModifiedLines =
    BoolKey(kSectionEditor, "GutterModifiedLines", true);
inline constexpr auto EditorGutterGradientBegin =
    ColourKey(kSectionEditor, "GutterGradientBegin", 0xF5F5F5);
inline constexpr auto EditorGutterGradientEnd =
    ColourKey(kSectionEditor, "GutterGradientEnd", 0xFFFFFF);
inline constexpr auto EditorGutterGradient = BoolKey(kSectionEditor, "GutterGradient", true);
inline constexpr auto EditorBG = ColourKey(kSectionEditor, "BG", 0xFFFFFF);
inline constexpr auto EditorFG = ColourKey(kSectionEditor, "FG", 0x000000);
inline constexpr auto EditorSelectedBG = ColourKey(kSectionEditor, "SelectedBG", 0xC0C0C0);
inline constexpr auto EditorSelectedFG = ColourKey(kSectionEditor, "SelectedFG", 0x000000);
inline constexpr auto EditorActiveLineBG = ColourKey(kSectionEditor, "ActiveLineBG", 0xF5F5F5);
inline constexpr auto EditorBracketBG = ColourKey(kSectionEditor, "BracketBG", 0x80FF80);
inline constexpr auto EditorFindBG = ColourKey(kSectionEditor, "FindBG", 0x99FFFF);
inline constexpr auto EditorHighLineBG = ColourKey(kSectionEditor, "HighLineBG", 0x00FFFF);
inline constexpr auto EditorAutoDetectDos = BoolKey(kSectionEditor, "AutoDetectDos", false);
inline constexpr auto EditorAutoDetectKoi = BoolKey(kSectionEditor, "AutoDetectKoi", false);
inline constexpr auto EditorSelectedFindItem = BoolKey(kSectionEditor, "SelectedFindItem", true);
inline constexpr auto EditorRuler = BoolKey(kSectionEditor, "Ruler", true);

// Main.ini, the dialogs' sections.
inline constexpr auto SearchCaseSensitive = BoolKey(kSectionSearchReplace, "CaseSensitive", false);
inline constexpr auto SearchWholeWordsOnly =
    BoolKey(kSectionSearchReplace, "WholeWordsOnly", false);
inline constexpr auto SearchFromCursor = BoolKey(kSectionSearchReplace, "FromCursor", false);
inline constexpr auto FindInFilesCaseSensitive =
    BoolKey(kSectionSearchReplaceInFiles, "CaseSensitive", false);
inline constexpr auto FindInFilesWholeWordsOnly =
    BoolKey(kSectionSearchReplaceInFiles, "WholeWordsOnly", false);
// Milliseconds of rest before each file, so a long run leaves the disk to others; 0 = none.
inline constexpr auto FindInFilesPause =
    IntKey(kSectionSearchReplaceInFiles, "FilePause", 10).Range(0, 60000);
inline constexpr auto PrintLeft = IntKey(kSectionPrint, "Left", 0);
inline constexpr auto PrintTop = IntKey(kSectionPrint, "Top", 0);
inline constexpr auto PrintWidth = IntKey(kSectionPrint, "Width", 0);
inline constexpr auto PrintHeight = IntKey(kSectionPrint, "Height", 0);
inline constexpr auto PrintMaximized = BoolKey(kSectionPrint, "Maximized", false);
inline constexpr auto PrintHeader = StringKey(kSectionPrint, "Header", "$TITLE$");
inline constexpr auto PrintFooter = StringKey(kSectionPrint, "Footer", "$PAGENUM$ из $PAGECOUNT$");
inline constexpr auto PrintMarginLeft = IntKey(kSectionPrint, "MarginLeft", 20).Range(1, 50);
inline constexpr auto PrintMarginRight = IntKey(kSectionPrint, "MarginRight", 20).Range(1, 50);
inline constexpr auto PrintMarginTop = IntKey(kSectionPrint, "MarginTop", 20).Range(1, 50);
inline constexpr auto PrintMarginBottom = IntKey(kSectionPrint, "MarginBottom", 20).Range(1, 50);
inline constexpr auto PrintUseHigh = BoolKey(kSectionPrint, "UseHigh", true);
inline constexpr auto PrintLineWrap = BoolKey(kSectionPrint, "LineWrap", true);
inline constexpr auto PrintColorPrint = BoolKey(kSectionPrint, "ColorPrint", false);
inline constexpr auto PrintLineNumbers = BoolKey(kSectionPrint, "LineNumbers", false);
inline constexpr auto DetectCharSet = IntKey(kSectionDetectCharSet, "DetectCharSet", 3);
inline constexpr auto ReloadFileCategory = IntKey(kSectionReloadFile, "Category", 0);
inline constexpr auto ChangeCodePageTo = IntKey(kSectionChangeCodePage, "ChangeCodePageTo", 0);
inline constexpr auto CharsTableSymbolType = IntKey(kSectionCharsTable, "SymbolType", 0);
inline constexpr auto PasteQuoteChar = StringKey(kSectionPasteSpecial, "QuoteChar", ">");
inline constexpr auto PasteQuote = BoolKey(kSectionPasteSpecial, "PasteQuote", false);
// The menu box's section shown last: one of its nine pages.
inline constexpr auto MenuItemIndex = IntKey(kSectionMenu, "ItemIndex", 0).Range(0, 8);

// Main.ini, the caret store: the section is the file's path, the defaults the editor's values.
inline constexpr auto CaretX = IntKey("", "Cursor.X", 0).Computed(TDefaultRule::CallerValue);
inline constexpr auto CaretY = IntKey("", "Cursor.Y", 0).Computed(TDefaultRule::CallerValue);
inline constexpr auto CaretTopLine = IntKey("", "TopLine", 0).Computed(TDefaultRule::CallerValue);
inline constexpr auto CaretLeftChar = IntKey("", "LeftChar", 0).Computed(TDefaultRule::CallerValue);
inline constexpr auto ClosedFilesCount = IntKey(kSectionClosedFiles, "Count", 0);

// Tools.lst and update.ini.
inline constexpr auto ToolsCount = IntKey(kSectionTools, "Count", 0, kToolsLst);
inline constexpr auto UpdateDate = StringKey(kSectionUpdate, "Date", "", kUpdateIni);
inline constexpr auto UpdateVersion = StringKey(kSectionUpdate, "Version", "", kUpdateIni);

// Highlighter files: one section per attribute; a missing key keeps the attribute's value.
inline constexpr auto HighlighterBackground =
    ColourKey("", "Background", 0, "").Computed(TDefaultRule::CallerValue);
inline constexpr auto HighlighterForeground =
    ColourKey("", "Foreground", 0, "").Computed(TDefaultRule::CallerValue);
inline constexpr auto HighlighterStyle =
    IntKey("", "Style", 0, "").Computed(TDefaultRule::CallerValue);
} // namespace keys

// The sixteen editor colours that a colour style sets, in the order the style files list them.
inline constexpr std::array<const TSetting<int32_t>*, 16> kStyleColourKeys = {
    &keys::EditorBG,
    &keys::EditorFG,
    &keys::EditorSelectedBG,
    &keys::EditorSelectedFG,
    &keys::EditorActiveLineBG,
    &keys::EditorRightEdgeColor,
    &keys::EditorBracketBG,
    &keys::EditorFindBG,
    &keys::EditorHighLineBG,
    &keys::EditorGutterBG,
    &keys::EditorGutterFG,
    &keys::EditorGutterBorder,
    &keys::EditorGutterNormalColor,
    &keys::EditorGutterModifiedColor,
    &keys::EditorGutterGradientBegin,
    &keys::EditorGutterGradientEnd};

// A style file's colour in its section General: the editor key's name, missing reads as 0.
constexpr TSetting<int32_t> StyleColourKey(const TSetting<int32_t>& editorKey) {
    return ColourKey(kSectionStyleGeneral, editorKey.key.name, 0, "");
}

// Every key with a fixed file, section and name, for listing and checking.
std::span<const TSettingKey* const> SettingTable();

// The default a reader passes, given the caller's situation.
int32_t DefaultOf(const TSetting<int32_t>& setting, const TSettingContext& context);
bool DefaultOf(const TSetting<bool>& setting, const TSettingContext& context);
std::string DefaultOf(const TSetting<std::string>& setting, const TSettingContext& context);

// The value as it is written: decimal, "1"/"0", or the text itself.
std::string SettingText(int32_t value);
std::string SettingText(bool value);
std::string SettingText(const std::string& value);
std::string SettingText(const char* value) = delete; // would silently pick the bool overload

class TIniFile;

// Reads a key from its section with the default of the context's reader, held within the key's
// range; writes it to its section.
int32_t ReadSetting(const TIniFile& ini, const TSetting<int32_t>& setting,
                    const TSettingContext& context = {});
bool ReadSetting(const TIniFile& ini, const TSetting<bool>& setting,
                 const TSettingContext& context = {});
std::string ReadSetting(const TIniFile& ini, const TSetting<std::string>& setting,
                        const TSettingContext& context = {});
void WriteSetting(TIniFile& ini, const TSetting<int32_t>& setting, int32_t value);
void WriteSetting(TIniFile& ini, const TSetting<bool>& setting, bool value);
void WriteSetting(TIniFile& ini, const TSetting<std::string>& setting, std::string_view value);

// The keys whose section is named per item (a file path, an attribute) and whose default is the
// caller's current value.
int32_t ReadSetting(const TIniFile& ini, std::string_view section, const TSetting<int32_t>& setting,
                    int32_t current);
void WriteSetting(TIniFile& ini, std::string_view section, const TSetting<int32_t>& setting,
                  int32_t value);

} // namespace nolk
