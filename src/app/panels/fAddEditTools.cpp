// "Инструменты": the tool dialog.
#include "panels/fAddEditTools.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/panels/uMenuBox.h"
#include "common/fMessage.h"
#include "common/uQtText.h"

namespace nolk {

TAddEditToolsFrm::TAddEditToolsFrm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AddEditToolsFrm"));
    setWindowTitle(QStringLiteral("Инструменты"));
    // Removes the context-help button from the title bar.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* grid = new QGridLayout(this);
    txtName = new QLineEdit(this);
    txtName->setObjectName(QStringLiteral("txtName"));
    txtPath = new QLineEdit(this);
    txtPath->setObjectName(QStringLiteral("txtPath"));
    txtParams = new QLineEdit(this);
    txtParams->setObjectName(QStringLiteral("txtParams"));
    btnPath = new QPushButton(QStringLiteral("..."), this);
    btnPath->setObjectName(QStringLiteral("btnPath"));
    btnPath->setFixedWidth(30);
    grid->addWidget(new QLabel(QStringLiteral("Имя:"), this), 0, 0);
    // Name and parameter fields span columns 1–2. The path field takes column 1 only, so the
    // browse button fits in column 2.
    grid->addWidget(txtName, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Путь:"), this), 1, 0);
    grid->addWidget(txtPath, 1, 1);
    grid->addWidget(btnPath, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Параметр:"), this), 2, 0);
    grid->addWidget(txtParams, 2, 1, 1, 2);
    auto* header = new QLabel(QStringLiteral("Список параметров"), this);
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);
    grid->addWidget(header, 3, 0, 1, 3);
    int row = 4;
    // Help labels start on row 4, under the bold header. After the loop, row is one past the last
    // label (7), which is where the button row goes.
    for (const char* help : {"%FileName% - имя текущего документа",
                             "%ShortPathName% - короткий путь текущего документа",
                             "%PathFileName% - полный путь текущего документа"})
        grid->addWidget(new QLabel(QString::fromUtf8(help), this), row++, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Отмена"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    grid->addLayout(buttons, row, 0, 1, 3);
    grid->setColumnMinimumWidth(1, 300);
    // The size is fixed from the layout's hint once all widgets are in place. A widget added after
    // this line would not enlarge the dialog.
    setFixedSize(sizeHint());
    connect(btnOK, &QPushButton::clicked, this, &TAddEditToolsFrm::btnOKClick);
    // Cancel closes at once, without the field check that OK goes through.
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnPath, &QPushButton::clicked, this, &TAddEditToolsFrm::btnPathClick);
}

void TAddEditToolsFrm::SetTool(const TTool& tool) {
    txtName->setText(QStr(tool.name));
    txtPath->setText(QStr(tool.path));
    txtParams->setText(QStr(tool.params));
}

TTool TAddEditToolsFrm::Tool() const {
    // Built fresh from the edits on each call, so it reflects any typing done since SetTool.
    return {U8(txtName->text()), U8(txtPath->text()), U8(txtParams->text())};
}

void TAddEditToolsFrm::btnOKClick() {
    // The check runs on the dialog's current fields. On failure a message is shown and accept is
    // never reached, so the dialog stays open with the input intact.
    if (!ToolFieldsFilled(Tool())) {
        ShowMessageFrm(QStr(kToolFieldsRequired), miExclamation, mbOK);
        return;
    }
    accept();
}

// Programs of this platform: files the user may run.
void TAddEditToolsFrm::btnPathClick() {
    // The starting folder is the folder of the path typed so far.
    QFileDialog dialog(this, QString(), QFileInfo(txtPath->text()).absolutePath());
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Qt's own dialog, which honours the QDir filter set below.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilter(QStringLiteral("Приложения (*)"));
    // Shows folders, to move between them, and only executable files, without the . and ..
    // entries. The name filter "*" lets any name through, so executability alone decides which
    // files appear.
    dialog.setFilter(QDir::AllDirs | QDir::Files | QDir::Executable | QDir::NoDotAndDotDot);
    if (!txtPath->text().isEmpty())
        dialog.selectFile(txtPath->text());
    // ExistingFile mode allows one file, so the first selected file is the whole choice.
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        txtPath->setText(dialog.selectedFiles().first());
}

} // namespace nolk
