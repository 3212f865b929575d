// The clipboard menu of edit boxes, spin edits and combo boxes in the dialogs.
#pragma once

class QLineEdit;
class QMenu;
class QWidget;

namespace nolk {

// Gives an edit box, spin edit or combo box the program's clipboard menu.
void AttachEditBoxMenu(QWidget* box);
// A read-only box whose text can be copied through that menu.
QLineEdit* ReadOnlyBox(QWidget* parent, const char* name);
// Cut (0), copy (1) or paste (2) for the edit box or combo box the menu was opened for.
void EditBoxClipboard(QMenu* menu, int tag);

} // namespace nolk
