// Pieces the text-function windows share: fixed dialogs, named boxes, chosen files and colours.
#pragma once

#include <QString>
#include <functional>

class QDialog;
class QLineEdit;
class QSpinBox;
class QWidget;

namespace nolk {

// A dialog of fixed size (its layout's), centred on its parent, closed by Esc.
void MakeFixedDialog(QDialog& dialog);
// A spin edit 1..maximum showing value.
QSpinBox* NamedSpin(QWidget* parent, const char* name, int maximum, int value);

// The system dialogs of the paste functions. Each returns the choice (a path, or a colour as
// "#rrggbb") or an empty string when cancelled.
QString ChooseOpenFile(QWidget* parent);
QString ChooseFolder(QWidget* parent);
QString ChooseColour(QWidget* parent);
// Tests choose through SetChoiceResponder: it gets the prepared QFileDialog or QColorDialog.

} // namespace nolk
