// TBButton.ini: which items of the main toolbar are shown.
#pragma once

#include <array>
#include <string_view>

namespace nolk {

class TIniFile;

// The main toolbar's items in their order; each is a boolean key of section ToolBar.
inline constexpr std::array<std::string_view, 31> kToolBarItems = {
    "btnNew",         "btnOpen",     "btnSave",         "btnSaveAs",   "btnPrint",
    "Separator1",     "btnUndo",     "btnRedo",         "Separator2",  "btnCut",
    "btnCopy",        "btnPaste",    "btnDelete",       "Separator3",  "btnFind",
    "btnFindInFiles", "Separator4",  "btnFormat",       "btnLine",     "btnPasteLine",
    "btnSnippets",    "Separator5",  "btnSpecialChars", "btnGutter",   "btnWordWrap",
    "btnRuler",       "btnReadOnly", "Separator6",      "btnFileTree", "btnSyncWindow",
    "btnStayOnTop"};

using TToolBarVisibility = std::array<bool, kToolBarItems.size()>;

// Visibility by the index of kToolBarItems; a missing key means shown.
TToolBarVisibility ReadToolBarButtons(const TIniFile& ini);
// Every item, in one rewrite of the file.
void WriteToolBarButtons(TIniFile& ini, const TToolBarVisibility& visible);

} // namespace nolk
