// The screen colour picker.
#include "textfuncs/fPasteScreenColor.h"

#include <QApplication>
#include <QCursor>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "common/uEditBox.h"
#include "common/uQtText.h"
#include "core/textfuncs/uPasteFuncs.h"
#include "textfuncs/uTextDialogs.h"

namespace nolk {

namespace {
// The grabber shared by every picker and set through SetScreenGrabber; while it is empty,
// GrabScreen reads the real screen.
TPasteScreenColorFrm::TScreenGrabber gGrabber;

// grabWindow takes coordinates relative to the screen it is called on, so the screen's origin is
// subtracted. For example, with a screen at x 1920 and an area at x 2000, the grab starts at 80.
// If no screen is found at all, the result is an empty image.
QImage GrabScreen(const QRect& area) {
    if (gGrabber)
        return gGrabber(area);
    QScreen* screen = QGuiApplication::screenAt(area.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QImage();
    const QRect geometry = screen->geometry();
    return screen
        ->grabWindow(0, area.x() - geometry.x(), area.y() - geometry.y(), area.width(),
                     area.height())
        .toImage();
}

} // namespace

// The window stays on top so it remains visible while the pointer moves over other windows. The
// timer starts as the last step, so sampling runs from the first show until it is paused.
TPasteScreenColorFrm::TPasteScreenColorFrm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("PasteScreenColorFrm"));
    setWindowTitle(QStringLiteral("Цвет с экрана"));
    auto* layout = new QGridLayout(this);
    imgColorPicker = new QLabel(this);
    imgColorPicker->setObjectName(QStringLiteral("imgColorPicker"));
    imgColorPicker->setFixedSize(kImageWidth, kImageHeight);
    shpColor = new QFrame(this);
    shpColor->setObjectName(QStringLiteral("shpColor"));
    shpColor->setFrameShape(QFrame::Box);
    shpColor->setFixedSize(kImageWidth, 30);
    // Without this, the Window colour that ShowColor puts in the palette would not be painted.
    shpColor->setAutoFillBackground(true);
    btnColorPickerPause = new QPushButton(QStringLiteral("Пауза (F2)"), this);
    btnColorPickerPause->setObjectName(QStringLiteral("btnColorPickerPause"));
    // The checked state is what btnColorPickerPauseClick reads. With NoFocus the button never
    // takes focus, so pausing by key goes through keyPressEvent's F2.
    btnColorPickerPause->setCheckable(true);
    btnColorPickerPause->setFocusPolicy(Qt::NoFocus);
    auto* left = new QVBoxLayout();
    left->addWidget(imgColorPicker);
    left->addWidget(shpColor);
    left->addWidget(btnColorPickerPause);
    left->addStretch(1);
    layout->addLayout(left, 0, 0);

    auto* boxes = new QFormLayout();
    // Each call adds one read-only, labelled row, so the form lists the codes in the order of the
    // calls below.
    const auto row = [&](const char* name, const char* label) {
        QLineEdit* box = ReadOnlyBox(this, name);
        box->setFixedWidth(110);
        boxes->addRow(QString::fromUtf8(label), box);
        return box;
    };
    txtRed = row("txtRed", "Красный:");
    txtGreen = row("txtGreen", "Зеленый:");
    txtBlue = row("txtBlue", "Синий:");
    txtVisualBasic = row("txtVisualBasic", "Visual Basic:");
    txtDelphi = row("txtDelphi", "Delphi:");
    txtCpp = row("txtCpp", "C++:");
    txtHTML = row("txtHTML", "HTML:");
    txtVisualFox = row("txtVisualFox", "Visual Fox:");
    layout->addLayout(boxes, 0, 1);
    MakeFixedDialog(*this);

    // The view has exactly the label's size and stays black until the first tick paints it.
    AView = QImage(kImageWidth, kImageHeight, QImage::Format_RGB32);
    AView.fill(Qt::black);
    tmrScreen = new QTimer(this);
    tmrScreen->setObjectName(QStringLiteral("tmrScreen"));
    // 25 ms gives about 40 refreshes a second.
    tmrScreen->setInterval(25);
    connect(tmrScreen, &QTimer::timeout, this, &TPasteScreenColorFrm::tmrScreenTimer);
    connect(btnColorPickerPause, &QPushButton::clicked, this,
            &TPasteScreenColorFrm::btnColorPickerPauseClick);
    tmrScreen->start();
}

void TPasteScreenColorFrm::SetScreenGrabber(TScreenGrabber grabber) {
    gGrabber = std::move(grabber);
}

void TPasteScreenColorFrm::tmrScreenTimer() {
    // Nothing can be seen while the application is hidden or the picker minimised, so the tick
    // does no work.
    if (QGuiApplication::applicationState() == Qt::ApplicationHidden || isMinimized())
        return;
    // Two pixels less leaves a one-pixel black frame: 149 by 79 is drawn at (1, 1).
    const int width = kImageWidth - 2;
    const int height = kImageHeight - 2;
    // A fifth of the view's size, centred on the pointer: a magnification of 5.
    const int areaWidth = int(std::lround(width * 0.2));
    // Worked through: lround(149 × 0.2) = 30 and lround(79 × 0.2) = 16, so the area runs from 15
    // pixels left and 8 above the pointer.
    const int areaHeight = int(std::lround(height * 0.2));
    const QPoint pointer = QCursor::pos();
    const QRect area(pointer.x() - areaWidth / 2, pointer.y() - areaHeight / 2, areaWidth,
                     areaHeight);
    // Refilling clears the last frame, so the frame and any part the grab leaves uncovered show
    // black.
    AView.fill(Qt::black);
    QPainter painter(&AView);
    // With smoothing off, each screen pixel becomes a sharp block about five view pixels wide.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRect(1, 1, width, height), GrabScreen(area));
    // The colour is read before the cross is drawn, at view pixel (74, 39); read afterwards, it
    // would come back inverted.
    const QColor picked = AView.pixelColor(width / 2, height / 2);
    const int x = width / 2;
    const int y = height / 2;
    // Inverted pixels stay visible over any colour; the centre is inverted once.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(Qt::white);
    // With x 74 and y 39, the horizontal arm runs 50–98. The vertical arms run 20–38 and 40–58,
    // skipping row 39.
    painter.drawLine(x - x / 3, y, x + x / 3, y);
    painter.drawLine(x, y - y / 2, x, y - 1);
    painter.drawLine(x, y + 1, x, y + y / 2);
    // The painter has to finish before the image becomes the label's pixmap.
    painter.end();
    imgColorPicker->setPixmap(QPixmap::fromImage(AView));
    ShowColor(picked);
}

// Only red, green and blue are used; alpha plays no part in the swatch or the eight codes.
void TPasteScreenColorFrm::ShowColor(const QColor& color) {
    QPalette palette = shpColor->palette();
    palette.setColor(QPalette::Window, color);
    shpColor->setPalette(palette);
    const TColourCodes codes = ColourCodes(color.red(), color.green(), color.blue());
    txtRed->setText(QStr(codes.Red));
    txtGreen->setText(QStr(codes.Green));
    txtBlue->setText(QStr(codes.Blue));
    txtVisualBasic->setText(QStr(codes.VisualBasic));
    txtDelphi->setText(QStr(codes.Delphi));
    txtCpp->setText(QStr(codes.Cpp));
    txtHTML->setText(QStr(codes.Html));
    txtVisualFox->setText(QStr(codes.VisualFox));
}

// Stopping keeps the last picture and codes on screen; starting again resumes with the next tick.
void TPasteScreenColorFrm::btnColorPickerPauseClick() {
    if (btnColorPickerPause->isChecked())
        tmrScreen->stop();
    else
        tmrScreen->start();
}

// click() toggles the checked state and emits clicked, so F2 runs the same handler as the mouse.
// Every other key, Esc included, goes to QDialog.
void TPasteScreenColorFrm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F2) {
        btnColorPickerPause->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace nolk
