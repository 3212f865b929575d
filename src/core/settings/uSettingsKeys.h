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
using R = TDefaultRule;
constexpr std::string_view M = kSectionMain;
constexpr std::string_view E = kSectionEditor;

// Main.ini, section Main.
inline constexpr auto MainLeft = IntKey(M, "Left", 150);
inline constexpr auto MainTop = IntKey(M, "Top", 75);
inline constexpr auto MainWidth = IntKey(M, "Width", 300).Computed(R::ScreenWidthMinus);
inline constexpr auto MainHeight = IntKey(M, "Height", 150).Computed(R::ScreenHeightMinus);
inline constexpr auto MainMaximized = BoolKey(M, "Maximized", false);
inline constexpr auto MainFileHistory = IntKey(M, "FileHistory", 5).Range(1, 25);
inline constexpr auto MainHistoryOpenFiles = IntKey(M, "HistoryOpenFiles", 0).Range(0, 25);
inline constexpr auto MainShowHistoryPathFile = BoolKey(M, "ShowHistoryPathFile", false);
inline constexpr auto MainFileTreeCurDir =
    StringKey(M, "FileTreeCurDir", "").Computed(R::HomeFolder);
inline constexpr auto MainFileTreeHiddenFile = BoolKey(M, "FileTreeHiddenFile", true);
inline constexpr auto MainHighlighterNoTypeFile =
    IntKey(M, "HighlighterNoTypeFile", 0).Computed(R::LastHighlighter);
inline constexpr auto MainHighlighterNewFile =
    IntKey(M, "HighlighterNewFile", 0).Computed(R::LastHighlighter);
inline constexpr auto MainLineBreakNewFile = IntKey(M, "LineBreakNewFile", 0);
inline constexpr auto MainAlreadyDoc = BoolKey(M, "AlreadyDoc", true);
inline constexpr auto MainExitEsc = BoolKey(M, "ExitEsc", true);
inline constexpr auto MainFileChange = BoolKey(M, "FileChange", true);
inline constexpr auto MainCheckUpdate = BoolKey(M, "CheckUpdate", true);
inline constexpr auto MainFileNameFromTextLine = BoolKey(M, "FileNameFromTextLine", true);
inline constexpr auto MainSkins = StringKey(M, "Skins", "Xito");
inline constexpr auto MainStayOnTop = BoolKey(M, "StayOnTop", false).Computed(R::StayOnTopState);

// Main.ini, section Editor.
inline constexpr auto EditorFont = StringKey(E, "Font", "Courier New");
inline constexpr auto EditorFontSize = IntKey(E, "FontSize", 10);
inline constexpr auto EditorRightEdge = IntKey(E, "RightEdge", 109);
inline constexpr auto EditorRightEdgeColor = ColourKey(E, "RightEdgeColor", 0xAAAAAA);
inline constexpr auto EditorTabWidth = IntKey(E, "TabWidth", 2).Range(1, 30);
inline constexpr auto EditorSmartTabs = BoolKey(E, "SmartTabs", false);
inline constexpr auto EditorSmartTabsDelete = BoolKey(E, "SmartTabsDelete", false);
inline constexpr auto EditorTabIndent = BoolKey(E, "TabIndent", false);
inline constexpr auto EditorTabsToSpaces = BoolKey(E, "TabsToSpaces", false);
inline constexpr auto EditorShowSpecialChars = BoolKey(E, "ShowSpecialChars", false);
inline constexpr auto EditorShowBracket = BoolKey(E, "ShowBracket", true);
inline constexpr auto EditorSaveCaretXY = BoolKey(E, "SaveCaretXY", true);
inline constexpr auto EditorWordWrap = BoolKey(E, "WordWrap", false);
inline constexpr auto EditorScrollPastEol = BoolKey(E, "ScrollPastEol", false).InDialog(true);
inline constexpr auto EditorGutterWidth = IntKey(E, "GutterWidth", 30).Range(1, 40);
inline constexpr auto EditorGutterBG = ColourKey(E, "GutterBG", 0xFFFFFF);
inline constexpr auto EditorGutterFG = ColourKey(E, "GutterFG", 0x666666);
inline constexpr auto EditorGutterBorder = ColourKey(E, "GutterBorder", 0xE6E6E6);
inline constexpr auto EditorGutterNormalColor = ColourKey(E, "GutterNormalColor", 0x00C161);
inline constexpr auto EditorGutterModifiedColor = ColourKey(E, "GutterModifiedColor", 0x00FFFF);
inline constexpr auto EditorGutterShowLineNumbers = BoolKey(E, "GutterShowLineNumbers", true);
inline constexpr auto EditorGutterAllLine = BoolKey(E, "GutterAllLine", false);
inline constexpr auto EditorGutterModifiedLines = BoolKey(E, "GutterModifiedLines", true);
inline constexpr auto EditorGutterGradientBegin = ColourKey(E, "GutterGradientBegin", 0xF5F5F5);
inline constexpr auto EditorGutterGradientEnd = ColourKey(E, "GutterGradientEnd", 0xFFFFFF);
inline constexpr auto EditorGutterGradient = BoolKey(E, "GutterGradient", true);
inline constexpr auto EditorBG = ColourKey(E, "BG", 0xFFFFFF);
inline constexpr auto EditorFG = ColourKey(E, "FG", 0x000000);
inline constexpr auto EditorSelectedBG = ColourKey(E, "SelectedBG", 0xC0C0C0);
inline constexpr auto EditorSelectedFG = ColourKey(E, "SelectedFG", 0x000000);
inline constexpr auto EditorActiveLineBG = ColourKey(E, "ActiveLineBG", 0xF5F5F5);
inline constexpr auto EditorBracketBG = ColourKey(E, "BracketBG", 0x80FF80);
inline constexpr auto EditorFindBG = ColourKey(E, "FindBG", 0x99FFFF);
inline constexpr auto EditorHighLineBG = ColourKey(E, "HighLineBG", 0x00FFFF);
inline constexpr auto EditorAutoDetectDos = BoolKey(E, "AutoDetectDos", false);
inline constexpr auto EditorAutoDetectKoi = BoolKey(E, "AutoDetectKoi", false);
inline constexpr auto EditorSelectedFindItem = BoolKey(E, "SelectedFindItem", true);
inline constexpr auto EditorRuler = BoolKey(E, "Ruler", true);

// Main.ini, the dialogs' sections.
constexpr std::string_view SR = kSectionSearchReplace;
constexpr std::string_view SRF = kSectionSearchReplaceInFiles;
constexpr std::string_view P = kSectionPrint;
inline constexpr auto SearchCaseSensitive = BoolKey(SR, "CaseSensitive", false);
inline constexpr auto SearchWholeWordsOnly = BoolKey(SR, "WholeWordsOnly", false);
inline constexpr auto SearchFromCursor = BoolKey(SR, "FromCursor", false);
inline constexpr auto FindInFilesCaseSensitive = BoolKey(SRF, "CaseSensitive", false);
inline constexpr auto FindInFilesWholeWordsOnly = BoolKey(SRF, "WholeWordsOnly", false);
inline constexpr auto PrintLeft = IntKey(P, "Left", 0);
inline constexpr auto PrintTop = IntKey(P, "Top", 0);
inline constexpr auto PrintWidth = IntKey(P, "Width", 0);
inline constexpr auto PrintHeight = IntKey(P, "Height", 0);
inline constexpr auto PrintMaximized = BoolKey(P, "Maximized", false);
inline constexpr auto PrintHeader = StringKey(P, "Header", "$TITLE$");
inline constexpr auto PrintFooter = StringKey(P, "Footer", "$PAGENUM$ из $PAGECOUNT$");
inline constexpr auto PrintMarginLeft = IntKey(P, "MarginLeft", 20);
inline constexpr auto PrintMarginRight = IntKey(P, "MarginRight", 20);
inline constexpr auto PrintMarginTop = IntKey(P, "MarginTop", 20);
inline constexpr auto PrintMarginBottom = IntKey(P, "MarginBottom", 20);
inline constexpr auto PrintUseHigh = BoolKey(P, "UseHigh", true);
inline constexpr auto PrintLineWrap = BoolKey(P, "LineWrap", true);
inline constexpr auto PrintColorPrint = BoolKey(P, "ColorPrint", false);
inline constexpr auto PrintLineNumbers = BoolKey(P, "LineNumbers", false);
inline constexpr auto DetectCharSet = IntKey(kSectionDetectCharSet, "DetectCharSet", 3);
inline constexpr auto ReloadFileCategory = IntKey(kSectionReloadFile, "Category", 0);
inline constexpr auto ChangeCodePageTo = IntKey(kSectionChangeCodePage, "ChangeCodePageTo", 0);
inline constexpr auto CharsTableSymbolType = IntKey(kSectionCharsTable, "SymbolType", 0);
inline constexpr auto PasteQuoteChar = StringKey(kSectionPasteSpecial, "QuoteChar", ">");
inline constexpr auto PasteQuote = BoolKey(kSectionPasteSpecial, "PasteQuote", false);
inline constexpr auto MenuItemIndex = IntKey(kSectionMenu, "ItemIndex", 0);

// Main.ini, the caret store: the section is the file's path, the defaults the editor's values.
inline constexpr auto CaretX = IntKey("", "Cursor.X", 0).Computed(R::CallerValue);
inline constexpr auto CaretY = IntKey("", "Cursor.Y", 0).Computed(R::CallerValue);
inline constexpr auto CaretTopLine = IntKey("", "TopLine", 0).Computed(R::CallerValue);
inline constexpr auto CaretLeftChar = IntKey("", "LeftChar", 0).Computed(R::CallerValue);
inline constexpr auto ClosedFilesCount = IntKey(kSectionClosedFiles, "Count", 0);

// Tools.lst and update.ini.
inline constexpr auto ToolsCount = IntKey(kSectionTools, "Count", 0, kToolsLst);
inline constexpr auto UpdateDate = StringKey(kSectionUpdate, "Date", "", kUpdateIni);
inline constexpr auto UpdateVersion = StringKey(kSectionUpdate, "Version", "", kUpdateIni);

// Highlighter files: one section per attribute; a missing key keeps the attribute's value.
inline constexpr auto HighlighterBackground =
    ColourKey("", "Background", 0, "").Computed(R::CallerValue);
inline constexpr auto HighlighterForeground =
    ColourKey("", "Foreground", 0, "").Computed(R::CallerValue);
inline constexpr auto HighlighterStyle = IntKey("", "Style", 0, "").Computed(R::CallerValue);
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
