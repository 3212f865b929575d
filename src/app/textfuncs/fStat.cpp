// The statistics dialog.
#include "textfuncs/fStat.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/uEditBox.h"
#include "textfuncs/uTextDialogs.h"

namespace nolk {

// Each figure goes into a read-only box through row, in the order of the calls, and is printed as
// a 64-bit number. The only button is OK with AcceptRole, wired to accept, so there is nothing to
// cancel.
TStatFrm::TStatFrm(QWidget* parent, const TTextStat& stat) : QDialog(parent) {
    setObjectName(QStringLiteral("StatFrm"));
    setWindowTitle(QStringLiteral("Статистика"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout();
    // The lambda captures by reference the form and this, both of which live through the
    // constructor.
    const auto row = [&](const char* name, const char* label, int64_t value) {
        QLineEdit* box = ReadOnlyBox(this, name);
        box->setText(QString::number(value));
        form->addRow(QString::fromUtf8(label), box);
        return box;
    };
    txtLineBreak = row("txtLineBreak", "Знаки разрыва строк:", stat.LineBreaks);
    txtCharsWithSpaces = row("txtCharsWithSpaces", "Знаков (с пробелами):", stat.Chars);
    txtCharsNoneSpaces = row("txtCharsNoneSpaces", "Знаков (без пробелов):", stat.NoSpaces);
    txtWord = row("txtWord", "Слов:", stat.Words);
    txtSpaces = row("txtSpaces", "Пробелов:", stat.Spaces);
    txtTabs = row("txtTabs", "Знаков табуляции:", stat.Tabs);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)
        ->setObjectName(QStringLiteral("btnOK"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    MakeFixedDialog(*this);
}

} // namespace nolk
