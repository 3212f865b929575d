// The line range dialog.
#include "textfuncs/fLineSelected.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>
#include <QVBoxLayout>

#include "common/uDialogResponder.h"
#include "textfuncs/uTextDialogs.h"

namespace nolk {

TLineSelectedFrm::TLineSelectedFrm(QWidget* parent, int lineCount, int current) : QDialog(parent) {
    setObjectName(QStringLiteral("LineSelectedFrm"));
    setWindowTitle(QStringLiteral("Выделить строки"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout();
    // Both boxes get the same line count and the same starting line.
    spnLineBegin = NamedSpin(this, "spnLineBegin", lineCount, current);
    spnLineEnd = NamedSpin(this, "spnLineEnd", lineCount, current);
    form->addRow(QStringLiteral("Начало строки:"), spnLineBegin);
    form->addRow(QStringLiteral("Конец строки:"), spnLineEnd);
    layout->addLayout(form);
    layout->addWidget(OkCancelButtons(*this));
    MakeFixedDialog(*this);
    // A change in either box runs the same slot, which raises the end box's minimum to the begin
    // value, and QSpinBox then lifts the end to fit. For example, with begin 10 and end 5, the end
    // becomes 10.
    connect(spnLineBegin, &QSpinBox::valueChanged, this, &TLineSelectedFrm::spnLineBeginChange);
    connect(spnLineEnd, &QSpinBox::valueChanged, this, &TLineSelectedFrm::spnLineBeginChange);
    // The slot runs once here so the rule already holds before any edit.
    spnLineBeginChange();
}

void TLineSelectedFrm::spnLineBeginChange() {
    spnLineEnd->setMinimum(spnLineBegin->value());
}

} // namespace nolk
