// The edit commands, zoom, and the clipboard menu of edit boxes.
#pragma once

class QMenu;
class QWidget;

namespace nolk {

class TMainFrm;

void RegisterEditCommands(TMainFrm& main);
// Gives an edit box, spin edit or combo box the program's clipboard menu.
void AttachEditBoxMenu(QWidget* box);
// Cut (0), copy (1) or paste (2) for the edit box or combo box the menu was opened for.
void EditBoxClipboard(QMenu* menu, int tag);

inline constexpr int kMinZoomFontSize = 8;
inline constexpr int kMaxZoomFontSize = 19;

} // namespace nolk
