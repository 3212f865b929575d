// The extended paste dialog.
#include "textfuncs/fPasteSpecial.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <Qsci/qsciscintilla.h>

#include "common/uAppUtils.h"
#include "common/uEditBox.h"
#include "common/uQtText.h"
#include "core/settings/uIniFile.h"
#include "core/settings/uSettingsKeys.h"
#include "core/shell/uText.h"
#include "core/textfuncs/uPasteFuncs.h"
#include "textfuncs/uTextDialogs.h"

namespace nolk {

namespace {
// "\r\n" is replaced before lone "\r"; the other way round, CR LF would become two line breaks.
// For example, "a\r\nb\rc" becomes "a\nb\nc". With UTF-8 and Unix line ends set, lines typed into
// the editor are LF too.
QsciScintilla* PasteEditor(QWidget* parent) {
    auto* editor = new QsciScintilla(parent);
    editor->setObjectName(QStringLiteral("SynEdit"));
    editor->setUtf8(true);
    editor->setEolMode(QsciScintilla::EolUnix);
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::Monospace);
    font.setPointSize(10);
    editor->setFont(font);
    editor->setEdgeMode(QsciScintilla::EdgeLine);
    editor->setEdgeColumn(110);
    // A width of 0 hides margin 1.
    editor->setMarginWidth(1, 0);
    editor->setMinimumSize(560, 260);
    QString text = QApplication::clipboard()->text();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    editor->setText(text);
    return editor;
}
} // namespace

// The filter on the editor lets Esc be taken before the editor keeps it.
TPasteSpecialFrm::TPasteSpecialFrm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("PasteSpecialFrm"));
    setWindowTitle(QStringLiteral("Расширенная вставка"));
    auto* layout = new QVBoxLayout(this);
    SynEdit = PasteEditor(this);
    SynEdit->installEventFilter(this);
    layout->addWidget(SynEdit);

    // Both the quote character and the check box start from the stored settings.
    const TIniFile ini = MainIniFile();
    auto* quoteRow = new QHBoxLayout();
    txtQuoteChar = new QLineEdit(QStr(ReadSetting(ini, keys::PasteQuoteChar)), this);
    txtQuoteChar->setObjectName(QStringLiteral("txtQuoteChar"));
    txtQuoteChar->setMaximumWidth(80);
    AttachEditBoxMenu(txtQuoteChar);
    quoteRow->addWidget(new QLabel(QStringLiteral("Символ цитирования:"), this));
    quoteRow->addWidget(txtQuoteChar);
    chkPasteQuote = new QCheckBox(QStringLiteral("Вставка с цитированием"), this);
    chkPasteQuote->setObjectName(QStringLiteral("chkPasteQuote"));
    chkPasteQuote->setChecked(ReadSetting(ini, keys::PasteQuote));
    quoteRow->addSpacing(12);
    quoteRow->addWidget(chkPasteQuote);
    quoteRow->addStretch(1);

    auto* buttons = new QDialogButtonBox(this);
    // OK has ActionRole, not AcceptRole, so the box never emits accepted. OK closes only through
    // btnOKClick, after the settings are written. Cancel's RejectRole reaches reject through
    // rejected.
    btnOK = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::ActionRole);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnOK, &QPushButton::clicked, this, &TPasteSpecialFrm::btnOKClick);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    quoteRow->addWidget(buttons);
    layout->addLayout(quoteRow);
    MakeFixedDialog(*this);
}

bool TPasteSpecialFrm::eventFilter(QObject* watched, QEvent* event) {
    // The editor keeps every key it gets; Esc still closes the dialog.
    if (watched == SynEdit && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        reject();
        // Returning true consumes the key, so the editor never sees Esc.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TPasteSpecialFrm::btnOKClick() {
    // Settings are written only on OK; Cancel leaves the stored quote settings unchanged.
    TIniFile ini = MainIniFile();
    WriteSetting(ini, keys::PasteQuoteChar, U8(txtQuoteChar->text()));
    WriteSetting(ini, keys::PasteQuote, chkPasteQuote->isChecked());
    accept();
}

// This reads the live widgets, so it is meant to be called after exec returns and while the dialog
// still exists. The quote is passed as a pointer only when quoting is checked; a null pointer
// means no quoting. The local string outlives the call.
std::u16string TPasteSpecialFrm::PastedText() const {
    const std::string quote = U8(txtQuoteChar->text());
    return Utf8ToUtf16(
        PasteSpecialText(U8(SynEdit->text()), chkPasteQuote->isChecked() ? &quote : nullptr));
}

} // namespace nolk
