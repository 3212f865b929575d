// Loading and saving section Editor through the key table.
#include "core/settings/uEditorSettings.h"

#include "core/settings/uSettingFields.h"

namespace nolk {
namespace {

using S = TEditorSettings;
using namespace keys;

// In the order of the settings dialog's pages, which write them.
constexpr TSettingField<S> kDialogFields[] = {
    Field(EditorFont, &S::Font),
    Field(EditorFontSize, &S::FontSize),
    Field(EditorRightEdgeColor, &S::RightEdgeColor),
    Field(EditorTabWidth, &S::TabWidth),
    Field(EditorSmartTabs, &S::SmartTabs),
    Field(EditorSmartTabsDelete, &S::SmartTabsDelete),
    Field(EditorTabIndent, &S::TabIndent),
    Field(EditorTabsToSpaces, &S::TabsToSpaces),
    Field(EditorShowSpecialChars, &S::ShowSpecialChars),
    Field(EditorShowBracket, &S::ShowBracket),
    Field(EditorSaveCaretXY, &S::SaveCaretXY),
    Field(EditorWordWrap, &S::WordWrap),
    Field(EditorScrollPastEol, &S::ScrollPastEol),
    Field(EditorGutterWidth, &S::GutterWidth),
    Field(EditorGutterBG, &S::GutterBG),
    Field(EditorGutterFG, &S::GutterFG),
    Field(EditorGutterBorder, &S::GutterBorder),
    Field(EditorGutterNormalColor, &S::GutterNormalColor),
    Field(EditorGutterModifiedColor, &S::GutterModifiedColor),
    Field(EditorGutterShowLineNumbers, &S::GutterShowLineNumbers),
    Field(EditorGutterAllLine, &S::GutterAllLine),
    Field(EditorGutterModifiedLines, &S::GutterModifiedLines),
    Field(EditorGutterGradientBegin, &S::GutterGradientBegin),
    Field(EditorGutterGradientEnd, &S::GutterGradientEnd),
    Field(EditorGutterGradient, &S::GutterGradient),
    Field(EditorBG, &S::BG),
    Field(EditorFG, &S::FG),
    Field(EditorSelectedBG, &S::SelectedBG),
    Field(EditorSelectedFG, &S::SelectedFG),
    Field(EditorActiveLineBG, &S::ActiveLineBG),
    Field(EditorBracketBG, &S::BracketBG),
    Field(EditorFindBG, &S::FindBG),
    Field(EditorHighLineBG, &S::HighLineBG),
    Field(EditorAutoDetectKoi, &S::AutoDetectKoi),
    Field(EditorAutoDetectDos, &S::AutoDetectDos),
    Field(EditorSelectedFindItem, &S::SelectedFindItem),
    Field(EditorRuler, &S::Ruler),
};

// RightEdge gets a table of its own: it is read with the rest but never written by
// WriteEditorSettings, which writes kDialogFields only.
constexpr TSettingField<S> kRuler[] = {Field(EditorRightEdge, &S::RightEdge)};

} // namespace

// The reader goes into the context that ReadFields is given, which is how it chooses defaults such
// as ScrollPastEol's. Members in neither table keep the struct's defaults.
TEditorSettings ReadEditorSettings(const TIniFile& ini, TSettingReader reader) {
    TSettingContext context;
    context.reader = reader;
    TEditorSettings settings;
    ReadFields<S>(ini, kDialogFields, context, settings);
    // Read after the dialog fields, into the same settings value.
    ReadFields<S>(ini, kRuler, context, settings);
    return settings;
}

void WriteEditorSettings(TIniFile& ini, const TEditorSettings& settings) {
    // Writes the keys in kDialogFields order into section Editor of the file.
    WriteFields<S>(ini, kSectionEditor, kDialogFields, settings);
}

void WriteEditorSettings(TIniText& text, const TEditorSettings& settings) {
    // Writes into a text the caller already holds, as inside a TIniFile::Update, so these keys can
    // share one rewrite with other changes.
    WriteFields<S>(text, kSectionEditor, kDialogFields, settings);
}

} // namespace nolk
