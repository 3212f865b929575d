// The settings table, its computed defaults and the typed reads and writes of single keys.
#include "core/settings/uSettingsKeys.h"

#include "core/settings/uIniFile.h"

#include <algorithm>
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace nolk {
namespace {

using namespace keys;

// The keys listed here, grouped by section; SettingTable hands them out in this order.
constexpr const TSettingKey* kTable[] = {
    &MainLeft.key,
    &MainTop.key,
    &MainWidth.key,
    &MainHeight.key,
    &MainMaximized.key,
    &MainFileHistory.key,
    &MainHistoryOpenFiles.key,
    &MainShowHistoryPathFile.key,
    &MainFileTreeCurDir.key,
    &MainFileTreeHiddenFile.key,
    &MainHighlighterNoTypeFile.key,
    &MainHighlighterNewFile.key,
    &MainLineBreakNewFile.key,
    &MainAlreadyDoc.key,
    &MainExitEsc.key,
    &MainFileChange.key,
    &MainCheckUpdate.key,
    &MainFileNameFromTextLine.key,
    &MainSkins.key,
    &MainStayOnTop.key,
    &MainUpdateUrl.key,
    &EditorFont.key,
    &EditorFontSize.key,
    &EditorRightEdge.key,
    &EditorRightEdgeColor.key,
    &EditorTabWidth.key,
    &EditorSmartTabs.key,
    &EditorSmartTabsDelete.key,
    &EditorTabIndent.key,
    &EditorTabsToSpaces.key,
    &EditorShowSpecialChars.key,
    &EditorShowBracket.key,
    &EditorSaveCaretXY.key,
    &EditorWordWrap.key,
    &EditorScrollPastEol.key,
    &EditorGutterWidth.key,
    &EditorGutterBG.key,
    &EditorGutterFG.key,
    &EditorGutterBorder.key,
    &EditorGutterNormalColor.key,
    &EditorGutterModifiedColor.key,
    &EditorGutterShowLineNumbers.key,
    &EditorGutterAllLine.key,
    &EditorGutterModifiedLines.key,
    &EditorGutterGradientBegin.key,
    &EditorGutterGradientEnd.key,
    &EditorGutterGradient.key,
    &EditorBG.key,
    &EditorFG.key,
    &EditorSelectedBG.key,
    &EditorSelectedFG.key,
    &EditorActiveLineBG.key,
    &EditorBracketBG.key,
    &EditorFindBG.key,
    &EditorHighLineBG.key,
    &EditorAutoDetectDos.key,
    &EditorAutoDetectKoi.key,
    &EditorSelectedFindItem.key,
    &EditorRuler.key,
    &SearchCaseSensitive.key,
    &SearchWholeWordsOnly.key,
    &SearchFromCursor.key,
    &FindInFilesCaseSensitive.key,
    &FindInFilesWholeWordsOnly.key,
    &FindInFilesPause.key,
    &PrintLeft.key,
    &PrintTop.key,
    &PrintWidth.key,
    &PrintHeight.key,
    &PrintMaximized.key,
    &PrintHeader.key,
    &PrintFooter.key,
    &PrintMarginLeft.key,
    &PrintMarginRight.key,
    &PrintMarginTop.key,
    &PrintMarginBottom.key,
    &PrintUseHigh.key,
    &PrintLineWrap.key,
    &PrintColorPrint.key,
    &PrintLineNumbers.key,
    &DetectCharSet.key,
    &ReloadFileCategory.key,
    &ChangeCodePageTo.key,
    &CharsTableSymbolType.key,
    &PasteQuoteChar.key,
    &PasteQuote.key,
    &MenuItemIndex.key,
    &CaretX.key,
    &CaretY.key,
    &CaretTopLine.key,
    &CaretLeftChar.key,
    &ClosedFilesCount.key,
    &ToolsCount.key,
    &UpdateDate.key,
    &UpdateVersion.key,
    &HighlighterBackground.key,
    &HighlighterForeground.key,
    &HighlighterStyle.key,
};

int32_t FixedNumber(const TSettingKey& key, const TSettingContext& context) {
    // Only a key flagged dialogDiffers switches to dialogNumber, and only for the Dialog reader;
    // every other read uses number.
    const bool dialog = key.dialogDiffers && context.reader == TSettingReader::Dialog;
    return dialog ? key.dialogNumber : key.number;
}

} // namespace

std::string HomeFolder() {
    // HOME when it is set and not empty, else the home from the password entry, else "/".
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir)
        return user->pw_dir;
    return "/";
}

std::span<const TSettingKey* const> SettingTable() {
    return kTable;
}

int32_t DefaultOf(const TSetting<int32_t>& setting, const TSettingContext& context) {
    const TSettingKey& key = setting.key;
    // A screen width of 1920 with number 200 gives 1720; LastHighlighter with highlighterCount 0
    // gives -1, which ReadSetting's clamp then meets.
    switch (key.rule) {
    case TDefaultRule::ScreenWidthMinus:
        return context.screenWidth - key.number;
    case TDefaultRule::ScreenHeightMinus:
        return context.screenHeight - key.number;
    case TDefaultRule::LastHighlighter:
        return context.highlighterCount - 1;
    default:
        return FixedNumber(key, context);
    }
}

bool DefaultOf(const TSetting<bool>& setting, const TSettingContext& context) {
    // StayOnTopState takes the current state from context; other bools read their fixed number as
    // true when it is nonzero.
    if (setting.key.rule == TDefaultRule::StayOnTopState)
        return context.stayOnTop;
    return FixedNumber(setting.key, context) != 0;
}

std::string DefaultOf(const TSetting<std::string>& setting, const TSettingContext& context) {
    // The HomeFolder rule returns context.homeFolder; every other string default is the key's
    // fixed text.
    if (setting.key.rule == TDefaultRule::HomeFolder)
        return context.homeFolder;
    return std::string(setting.key.text);
}

std::string SettingText(int32_t value) {
    return std::to_string(value);
}

std::string SettingText(bool value) {
    // Bools are stored as "1" and "0".
    return value ? "1" : "0";
}

std::string SettingText(const std::string& value) {
    return value;
}

int32_t ReadSetting(const TIniFile& ini, const TSetting<int32_t>& setting,
                    const TSettingContext& context) {
    const TSettingKey& key = setting.key;
    const int32_t value = ini.ReadInteger(key.section, key.name, DefaultOf(setting, context));
    // Both stored values and defaults are clamped: a ScreenWidthMinus default below key.min comes
    // back as key.min.
    return std::clamp(value, key.min, key.max);
}

bool ReadSetting(const TIniFile& ini, const TSetting<bool>& setting,
                 const TSettingContext& context) {
    // Bool and string reads are not clamped.
    return ini.ReadBool(setting.key.section, setting.key.name, DefaultOf(setting, context));
}

std::string ReadSetting(const TIniFile& ini, const TSetting<std::string>& setting,
                        const TSettingContext& context) {
    return ini.ReadString(setting.key.section, setting.key.name, DefaultOf(setting, context));
}

// Writes go to the key's own section with no range check; the read side does the clamping.
void WriteSetting(TIniFile& ini, const TSetting<int32_t>& setting, int32_t value) {
    ini.WriteInteger(setting.key.section, setting.key.name, value);
}

void WriteSetting(TIniFile& ini, const TSetting<bool>& setting, bool value) {
    ini.WriteBool(setting.key.section, setting.key.name, value);
}

void WriteSetting(TIniFile& ini, const TSetting<std::string>& setting, std::string_view value) {
    ini.WriteString(setting.key.section, setting.key.name, value);
}

// Reads the key's name in the caller's section rather than key.section, with current as the
// fallback; there is no clamp and no computed default.
int32_t ReadSetting(const TIniFile& ini, std::string_view section, const TSetting<int32_t>& setting,
                    int32_t current) {
    return ini.ReadInteger(section, setting.key.name, current);
}

// Writes under the caller's section rather than key.section.
void WriteSetting(TIniFile& ini, std::string_view section, const TSetting<int32_t>& setting,
                  int32_t value) {
    ini.WriteInteger(section, setting.key.name, value);
}

} // namespace nolk
