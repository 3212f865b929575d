// Section Editor of Main.ini as a plain value struct: what every document window applies.
#pragma once

#include "core/settings/uSettingsKeys.h"

#include <cstdint>
#include <string>

namespace nolk {

class TIniFile;
class TIniText;

// Members carry the document window's defaults. Colours are 0x00BBGGRR.
struct TEditorSettings {
    std::string Font = std::string(keys::EditorFont.key.text);
    int32_t FontSize = keys::EditorFontSize.key.number;
    int32_t RightEdge = keys::EditorRightEdge.key.number;
    int32_t RightEdgeColor = keys::EditorRightEdgeColor.key.number;
    int32_t TabWidth = keys::EditorTabWidth.key.number;
    bool SmartTabs = keys::EditorSmartTabs.key.number != 0;
    bool SmartTabsDelete = keys::EditorSmartTabsDelete.key.number != 0;
    bool TabIndent = keys::EditorTabIndent.key.number != 0;
    bool TabsToSpaces = keys::EditorTabsToSpaces.key.number != 0;
    bool ShowSpecialChars = keys::EditorShowSpecialChars.key.number != 0;
    bool ShowBracket = keys::EditorShowBracket.key.number != 0;
    bool SaveCaretXY = keys::EditorSaveCaretXY.key.number != 0;
    bool WordWrap = keys::EditorWordWrap.key.number != 0;
    bool ScrollPastEol = keys::EditorScrollPastEol.key.number != 0;
    int32_t GutterWidth = keys::EditorGutterWidth.key.number;
    int32_t GutterBG = keys::EditorGutterBG.key.number;
    int32_t GutterFG = keys::EditorGutterFG.key.number;
    int32_t GutterBorder = keys::EditorGutterBorder.key.number;
    int32_t GutterNormalColor = keys::EditorGutterNormalColor.key.number;
    int32_t GutterModifiedColor = keys::EditorGutterModifiedColor.key.number;
    bool GutterShowLineNumbers = keys::EditorGutterShowLineNumbers.key.number != 0;
    bool GutterAllLine = keys::EditorGutterAllLine.key.number != 0;
    bool GutterModifiedLines = keys::EditorGutterModifiedLines.key.number != 0;
    int32_t GutterGradientBegin = keys::EditorGutterGradientBegin.key.number;
    int32_t GutterGradientEnd = keys::EditorGutterGradientEnd.key.number;
    bool GutterGradient = keys::EditorGutterGradient.key.number != 0;
    int32_t BG = keys::EditorBG.key.number;
    int32_t FG = keys::EditorFG.key.number;
    int32_t SelectedBG = keys::EditorSelectedBG.key.number;
    int32_t SelectedFG = keys::EditorSelectedFG.key.number;
    int32_t ActiveLineBG = keys::EditorActiveLineBG.key.number;
    int32_t BracketBG = keys::EditorBracketBG.key.number;
    int32_t FindBG = keys::EditorFindBG.key.number;
    int32_t HighLineBG = keys::EditorHighLineBG.key.number;
    bool AutoDetectDos = keys::EditorAutoDetectDos.key.number != 0;
    bool AutoDetectKoi = keys::EditorAutoDetectKoi.key.number != 0;
    bool SelectedFindItem = keys::EditorSelectedFindItem.key.number != 0;
    bool Ruler = keys::EditorRuler.key.number != 0;
    bool operator==(const TEditorSettings&) const = default;
};

// The reader decides the default of ScrollPastEol: true for the settings dialog, false for a
// document window.
TEditorSettings ReadEditorSettings(const TIniFile& ini, TSettingReader reader);
// The keys of the settings dialog's pages in their order, in one rewrite; RightEdge is not among
// them (the ruler writes it).
void WriteEditorSettings(TIniFile& ini, const TEditorSettings& settings);
void WriteEditorSettings(TIniText& text, const TEditorSettings& settings);

} // namespace nolk
