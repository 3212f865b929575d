// The export dialog: file name, format, the save dialog and the write.
#include "output/fExport.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/iMainWindow.h"
#include "common/uAppUtils.h"
#include "common/uBusyGuard.h"
#include "common/uDialogResponder.h"
#include "common/uEditBox.h"
#include "common/uErrorReport.h"
#include "common/uQtText.h"
#include "documents/fEditor.h"
#include "output/uExportDocument.h"
#include "textfuncs/uTextDialogs.h"

namespace nolk {

namespace {

// The object name is the given Latin-1 name; the caption is read as UTF-8.
QRadioButton* FormatButton(QWidget* parent, const char* name, const char* caption) {
    auto* button = new QRadioButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}
} // namespace

// The document is taken once, when the dialog is made, so switching the active document later does
// not change what is exported. RTF is the starting format.
TExportFrm::TExportFrm(IMainWindow& main)
    : QDialog(main.Window()), ADocument(main.ActiveDocument()) {
    setObjectName(QStringLiteral("ExportFrm"));
    setWindowTitle(QStringLiteral("Экспорт"));
    auto* layout = new QVBoxLayout(this);

    auto* label = new QLabel(QStringLiteral("Имя файла:"), this);
    txtFileName = new QLineEdit(this);
    txtFileName->setObjectName(QStringLiteral("txtFileName"));
    txtFileName->setMinimumWidth(320);
    AttachEditBoxMenu(txtFileName);
    label->setBuddy(txtFileName);
    layout->addWidget(label);
    layout->addWidget(txtFileName);

    auto* group = new QGroupBox(QStringLiteral("Формат файла"), this);
    auto* formats = new QHBoxLayout(group);
    rbRTF = FormatButton(group, "rbRTF", "RTF");
    rbHTML = FormatButton(group, "rbHTML", "HTML");
    rbRTF->setChecked(true);
    formats->addWidget(rbRTF);
    formats->addWidget(rbHTML);
    formats->addStretch();
    layout->addWidget(group);

    auto* buttons = new QDialogButtonBox(this);
    btnExport = buttons->addButton(QStringLiteral("Экспорт"), QDialogButtonBox::ActionRole);
    btnExport->setObjectName(QStringLiteral("btnExport"));
    btnExport->setDefault(true);
    btnCancel = buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnExport, &QPushButton::clicked, this, &TExportFrm::btnExportClick);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    MakeFixedDialog(*this);

    if (ADocument) {
        // The box starts with the export name derived from the document's file name. With no
        // document it stays empty and the export button stays disabled.
        txtFileName->setText(QStr(ExportFileName(U16(ADocument->FileName()))));
        // The starting folder is set only for a document whose file is on disk; otherwise the save
        // dialog opens in the home folder.
        if (ADocument->FileExists())
            AFolder = QFileInfo(ADocument->FileName()).absolutePath();
    }
    // Nothing to write: an empty document, or one without a highlighter.
    btnExport->setEnabled(ADocument && IsDocumentExportable(*ADocument));
}

// Only a checked HTML button gives HTML; any other state counts as RTF.
TExportFormat TExportFrm::Format() const {
    return rbHTML->isChecked() ? TExportFormat::HTML : TExportFormat::RTF;
}

QString TExportFrm::ProposedFileName() const {
    // With its extension, so the name proposed as it is ("report.final") makes a file of the
    // chosen type and not one without.
    return txtFileName->text() + '.' + QStr(ExportDefaultExt(Format()));
}

// The format's filter string is turned into dialog filters and split at ";;" into separate
// entries. The default suffix is added when the chosen name has none. No selected file gives an
// empty path.
QString TExportFrm::AskExportPath() {
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(DialogFilter(QStr(ExportFilter(Format()))).split(QStringLiteral(";;")));
    dialog.setDefaultSuffix(QStr(ExportDefaultExt(Format())));
    dialog.setDirectory(AFolder.isEmpty() ? QDir::homePath() : AFolder);
    dialog.selectFile(ProposedFileName());
    // Tests choose through SetChoiceResponder<QFileDialog>.
    return ExecChoice(dialog, [&dialog] { return dialog.selectedFiles().value(0); });
}

// The exportable check is repeated because the public slot can run whatever the button's state. An
// empty path means nothing was chosen and nothing is written. The chosen folder is remembered, so
// the next export from this dialog opens there.
void TExportFrm::btnExportClick() {
    if (!ADocument || !IsDocumentExportable(*ADocument))
        return;
    const QString path = AskExportPath();
    if (path.isEmpty())
        return;
    AFolder = QFileInfo(path).absolutePath();
    RunGuarded(this, [&] {
        // The wait cursor is gone before a failure's message shows.
        TBusyGuard busy(nullptr);
        ExportDocument(*ADocument, path, Format(), txtFileName->text());
    });
}


} // namespace nolk
