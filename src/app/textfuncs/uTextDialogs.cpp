// Shared pieces of the text-function windows.
#include "textfuncs/uTextDialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <algorithm>

#include "common/uDialogResponder.h"
#include "common/uEditBox.h"

namespace nolk {

namespace {
QString RunFileDialog(QFileDialog& dialog) {
    // ExecChoice runs the dialog and reads the choice through the lambda; value(0) gives an empty
    // QString when no file is selected.
    return ExecChoice(dialog, [&dialog] { return dialog.selectedFiles().value(0); });
}
} // namespace

void MakeFixedDialog(QDialog& dialog) {
    // This removes the title-bar help button.
    dialog.setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // SetFixedSize pins the dialog to its layout's size hint; a dialog without a layout keeps its
    // own sizing.
    if (dialog.layout())
        dialog.layout()->setSizeConstraint(QLayout::SetFixedSize);
}

QSpinBox* NamedSpin(QWidget* parent, const char* name, int maximum, int value) {
    auto* spin = new QSpinBox(parent);
    // The object name lets the box be found with findChild.
    spin->setObjectName(QString::fromLatin1(name));
    // std::max keeps the range valid: a maximum of 0 or below gives 1..1, and QSpinBox clamps a
    // value outside the range into it.
    spin->setRange(1, std::max(maximum, 1));
    spin->setValue(value);
    AttachEditBoxMenu(spin);
    return spin;
}

QString ChooseOpenFile(QWidget* parent) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // "*" rather than "*.*": here a file name needs no dot.
    dialog.setNameFilter(QStringLiteral("Все файлы (*)"));
    return RunFileDialog(dialog);
}

QString ChooseFolder(QWidget* parent) {
    QFileDialog dialog(parent, QStringLiteral("Выберите каталог:"));
    dialog.setFileMode(QFileDialog::Directory);
    // Folders only, and no button for making one.
    dialog.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::ReadOnly);
    return RunFileDialog(dialog);
}

QString ChooseColour(QWidget* parent) {
    QColorDialog dialog(parent);
    // QColor::name() gives the "#rrggbb" form the header promises.
    return ExecChoice(dialog, [&dialog] { return dialog.selectedColor().name(); });
}

} // namespace nolk
