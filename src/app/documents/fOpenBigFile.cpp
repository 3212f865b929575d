// The big-file dialog.
#include "documents/fOpenBigFile.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>
#include <climits>

#include "app/fSplash.h"
#include "common/uAppUtils.h"
#include "common/uDialogResponder.h"
#include "common/uQtText.h"
#include "core/shell/uUtils.h"

namespace nolk {

namespace {

// A horizontal bar with no ticks. ClickFocus keeps Tab from stopping on it, so it takes the
// keyboard only after a mouse click.
QSlider* MakeBar(QWidget* parent, const char* name) {
    auto* bar = new QSlider(Qt::Horizontal, parent);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setTickPosition(QSlider::NoTicks);
    bar->setFocusPolicy(Qt::ClickFocus);
    return bar;
}

// The value labels show the exact byte count followed by the size formatted by FormatFileSizeQ.
QString BytesText(int64_t bytes) {
    return QStringLiteral("%1 Байт (%2)").arg(bytes).arg(FormatFileSizeQ(bytes));
}
} // namespace


// Builds the header labels, a radio button with its bar and value label for each side, and OK and
// Cancel. It starts with "from the beginning" chosen and the end bar disabled.
TOpenBigFileFrm::TOpenBigFileFrm(const QString& fileName, int64_t size, QWidget* parent)
    : QDialog(parent), ASize(size) {
    setObjectName(QStringLiteral("OpenBigFileFrm"));
    setWindowTitle(QStringLiteral("Управление файлами"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setFixedSize(426, 247);
    // A visible splash would sit over the dialog, so it is hidden. ASplash records this so that
    // btnOKClick shows it again.
    if (TSplashFrm* splash = Splash(); splash && splash->isVisible()) {
        splash->hide();
        ASplash = true;
    }
    auto* layout = new QVBoxLayout(this);
    auto* head = new QGridLayout();
    lblFileName = new QLabel(QStr(ShortFileName(U16(fileName), 25)), this);
    lblFileName->setObjectName(QStringLiteral("lblFileName"));
    lblFileSize = new QLabel(FormatFileSizeQ(size), this);
    lblFileSize->setObjectName(QStringLiteral("lblFileSize"));
    head->addWidget(new QLabel(QStringLiteral("Имя файла:"), this), 0, 0);
    head->addWidget(lblFileName, 0, 1);
    head->addWidget(new QLabel(QStringLiteral("Размер:"), this), 1, 0);
    head->addWidget(lblFileSize, 1, 1);
    head->setColumnStretch(1, 1);
    layout->addLayout(head);

    // The widget pointers are passed by reference, so each call stores the new radio button, bar
    // and label in this dialog's members.
    auto addPart = [this, layout](QRadioButton*& radio, const char* radioName,
                                  const QString& caption, QSlider*& bar, const char* barName,
                                  QLabel*& value, const char* valueName) {
        radio = new QRadioButton(caption, this);
        radio->setObjectName(QString::fromLatin1(radioName));
        layout->addWidget(radio);
        auto* row = new QHBoxLayout();
        row->addWidget(new QLabel(QStringLiteral("0"), this));
        bar = MakeBar(this, barName);
        row->addWidget(bar, 1);
        layout->addLayout(row);
        value = new QLabel(this);
        value->setObjectName(QString::fromLatin1(valueName));
        value->setAlignment(Qt::AlignRight);
        layout->addWidget(value);
    };
    addPart(rbFromBegin, "rbFromBegin", QStringLiteral("От начала"), tbFileSizeBegin,
            "tbFileSizeBegin", lblFileSizeBegin, "lblFileSizeBegin");
    addPart(rbFromEnd, "rbFromEnd", QStringLiteral("С конца"), tbFileSizeEnd, "tbFileSizeEnd",
            lblFileSizeEnd, "lblFileSizeEnd");

    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Отмена"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);

    // Both bars share one range, from 0 to ToStep(size), and start at half the file. setValue runs
    // before connect, so no label is updated from these calls.
    for (QSlider* bar : {tbFileSizeBegin, tbFileSizeEnd}) {
        bar->setRange(0, ToStep(size));
        bar->setValue(ToStep(size / 2));
        connect(bar, &QSlider::valueChanged, this, &TOpenBigFileFrm::UpdateLabels);
    }
    rbFromBegin->setChecked(true);
    tbFileSizeEnd->setEnabled(false);
    connect(rbFromBegin, &QRadioButton::clicked, this, &TOpenBigFileFrm::rbFromBeginClick);
    connect(rbFromEnd, &QRadioButton::clicked, this, &TOpenBigFileFrm::rbFromEndClick);
    connect(btnOK, &QPushButton::clicked, this, &TOpenBigFileFrm::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &TOpenBigFileFrm::btnCancelClick);
    // This fills the labels once, because the initial setValue calls above ran before any slot was
    // connected.
    UpdateLabels();
    // Centres the dialog on the frame of the parent's top-level window.
    if (parent)
        move(parent->window()->frameGeometry().center() - rect().center());
}

// A bar counts bytes while the file fits its range, else equal steps of the whole size.
int TOpenBigFileFrm::ToStep(int64_t bytes) const {
    // Example: ASize = 3,000,000,000 is above INT_MAX. INT_MAX/2 = 1,073,741,823 is then the top
    // step, and 1,500,000,000 bytes becomes step 536,870,911, rounded down.
    if (ASize <= INT_MAX)
        return int(bytes);
    return int(bytes * int64_t(INT_MAX / 2) / ASize);
}

// This is the inverse of ToStep and rounds down again. Step 536,870,911 of a 3,000,000,000-byte
// file gives 1,499,999,998, so a round trip can move the position by a few bytes.
int64_t TOpenBigFileFrm::ToBytes(int step) const {
    if (ASize <= INT_MAX)
        return step;
    return int64_t(step) * ASize / int64_t(INT_MAX / 2);
}

int64_t TOpenBigFileFrm::BeginPosition() const {
    return ToBytes(tbFileSizeBegin->value());
}
int64_t TOpenBigFileFrm::EndPosition() const {
    return ToBytes(tbFileSizeEnd->value());
}
void TOpenBigFileFrm::SetBeginPosition(int64_t bytes) {
    tbFileSizeBegin->setValue(ToStep(bytes));
}
void TOpenBigFileFrm::SetEndPosition(int64_t bytes) {
    tbFileSizeEnd->setValue(ToStep(bytes));
}

// The end label shows what lies after the end bar's position. For a 1,000-byte file with the bar
// at 300, it reads 700.
void TOpenBigFileFrm::UpdateLabels() {
    lblFileSizeBegin->setText(BytesText(BeginPosition()));
    lblFileSizeEnd->setText(BytesText(ASize - EndPosition()));
}

void TOpenBigFileFrm::rbFromBeginClick() {
    rbFromBegin->setChecked(true);
    tbFileSizeBegin->setEnabled(true);
    tbFileSizeEnd->setEnabled(false);
}

void TOpenBigFileFrm::rbFromEndClick() {
    rbFromEnd->setChecked(true);
    tbFileSizeBegin->setEnabled(false);
    tbFileSizeEnd->setEnabled(true);
    UpdateLabels();
}

void TOpenBigFileFrm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // It may come up while no window of the program holds the keyboard (at start-up, right
    // after the one for another file closed): it takes it, so Enter and Escape answer it.
    QTimer::singleShot(0, this, [this] {
        raise();
        activateWindow();
    });
}

// Only the chosen side gets a position and the other is 0. done(1) is the code that RunOpenBigFile
// takes as acceptance.
void TOpenBigFileFrm::btnOKClick() {
    if (ASplash && Splash()) {
        Splash()->show();
        Splash()->repaint();
    }
    ABegin = rbFromBegin->isChecked() ? BeginPosition() : 0;
    AEnd = rbFromEnd->isChecked() ? EndPosition() : 0;
    done(1);
}

void TOpenBigFileFrm::btnCancelClick() {
    reject();
}

// The dialog runs modally. On acceptance, begin and end take the dialog's answer; otherwise both
// become -1. The return value tells whether the dialog was accepted.
bool RunOpenBigFile(QWidget* parent, const QString& fileName, int64_t size, int64_t& begin,
                    int64_t& end) {
    TOpenBigFileFrm dialog(fileName, size, parent);
    // Escape and the close box cancel: nothing is read.
    const bool accepted = ExecDialog(dialog) == 1;
    begin = accepted ? dialog.Begin() : -1;
    end = accepted ? dialog.End() : -1;
    return accepted;
}

} // namespace nolk
