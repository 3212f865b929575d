// Name, place, size, times and a download estimate of the active document's file.
#include "shell/fFileInfo.h"

#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>
#include <Qsci/qsciscintilla.h>

#include "common/uAppUtils.h"
#include "common/uEditBox.h"
#include "common/uImages.h"
#include "documents/fEditor.h"
#include "platform/uShell.h"

namespace nolk {

// The speed is divided by 8 to get bytes per second, and both divisions are integer ones, so the
// result is cut down. For example, 12000 characters at 14400 gives 1800 bytes per second and 12000
// / 1800 = 6 seconds, not 6.67. A speed below 8 gives 0 bytes per second, and the result is then 0
// rather than a division by zero.
qint64 DownloadSeconds(qint64 textLength, qint64 speed) {
    const qint64 bytesPerSecond = speed / 8;
    return bytesPerSecond > 0 ? textLength / bytesPerSecond : 0;
}

namespace {

// The day and month names follow the default QLocale, so they come in the system's language. The
// clock time is converted to UTC before formatting, so it is not local time.
QString FileTime(const QDateTime& time) {
    // Shown as stored, in UTC.
    return QLocale().toString(time.toUTC(), QStringLiteral("dddd, dd. MMMM, yyyy hh:mm:ss"));
}
} // namespace

// The widgets are built first and then filled from the document, so the document must not be null
// and must have an editor.
TFileInfoFrm::TFileInfoFrm(TEditorFrm* document, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FileInfoFrm"));
    setWindowTitle(QStringLiteral("Информация о файле"));
    auto* layout = new QVBoxLayout(this);
    auto* head = new QHBoxLayout();
    imgIcon = new QLabel(this);
    imgIcon->setObjectName(QStringLiteral("imgIcon"));
    txtFileTitle = ReadOnlyBox(this, "txtFileTitle");
    head->addWidget(imgIcon);
    head->addWidget(txtFileTitle, 1);
    layout->addLayout(head);

    auto* form = new QFormLayout();
    txtLocation = ReadOnlyBox(this, "txtLocation");
    txtSize = ReadOnlyBox(this, "txtSize");
    txtCreated = ReadOnlyBox(this, "txtCreated");
    txtLastModified = ReadOnlyBox(this, "txtLastModified");
    form->addRow(QStringLiteral("Размещение:"), txtLocation);
    form->addRow(QStringLiteral("Размер:"), txtSize);
    form->addRow(QStringLiteral("Создан:"), txtCreated);
    form->addRow(QStringLiteral("Изменен:"), txtLastModified);
    cboConnection = new QComboBox(this);
    cboConnection->setObjectName(QStringLiteral("cboConnection"));
    // cboConnectionChange reads the current item's text as an integer, so each item must stay a
    // plain number.
    cboConnection->addItems(
        {"14400", "28800", "56600", "64000", "128000", "1500000", "1544000", "4000000"});
    auto* speed = new QHBoxLayout();
    speed->addWidget(cboConnection, 1);
    speed->addWidget(new QLabel(QStringLiteral("Кб./с."), this));
    form->addRow(QStringLiteral("Скорость:"), speed);
    txtDownTime = ReadOnlyBox(this, "txtDownTime");
    form->addRow(QStringLiteral("Время загрузки:"), txtDownTime);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOK"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    resize(420, height());

    const QFileInfo info(document->FileName());
    txtFileTitle->setText(info.fileName());
    // A document that was never saved has a title but no file on disk, so the four file fields get
    // the same notice and the program's own icon.
    if (document->FileExists()) {
        imgIcon->setPixmap(
            FileIconByIndex(GetShellIconIndex(document->FileName(), 0)).pixmap(32, 32));
        txtLocation->setText(info.absolutePath());
        txtSize->setText(
            QStringLiteral("%1 (%2 байт)").arg(FormatFileSizeQ(info.size())).arg(info.size()));
        // birthTime is invalid where the file system keeps no creation time, so the Создан field
        // may then show the last metadata change instead.
        const QDateTime created =
            info.birthTime().isValid() ? info.birthTime() : info.metadataChangeTime();
        txtCreated->setText(FileTime(created));
        txtLastModified->setText(FileTime(info.lastModified()));
    } else {
        imgIcon->setPixmap(ApplicationIcon().pixmap(32, 32));
        for (QLineEdit* box : {txtLocation, txtSize, txtCreated, txtLastModified})
            box->setText(QStringLiteral("Файл не сохранен"));
    }
    // The text counts its line breaks as CR LF.
    ATextLength = document->Editor()->text().size() + qMax(0, document->Editor()->lines() - 1);
    connect(cboConnection, &QComboBox::currentIndexChanged, this,
            &TFileInfoFrm::cboConnectionChange);
    // addItems has already made index 0 current, so this call emits no change signal, and the
    // direct call below fills the estimate the first time.
    cboConnection->setCurrentIndex(0);
    cboConnectionChange();
}

// A text that is not a number gives 0 from toLongLong, and DownloadSeconds then shows 0 seconds.
void TFileInfoFrm::cboConnectionChange() {
    txtDownTime->setText(
        QStringLiteral("%1 секунд(ы)")
            .arg(DownloadSeconds(ATextLength, cboConnection->currentText().toLongLong())));
}

} // namespace nolk
