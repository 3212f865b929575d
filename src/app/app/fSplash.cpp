// A drawn picture of our own and a small moving "loading" strip.
#include "app/fSplash.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include "common/uImages.h"
#include "core/shell/uVersion.h"

namespace nolk {

namespace {
// The current splash, or null. Nothing in this file deletes it, and the owner clears it with
// SetSplash(nullptr) before freeing it.
TSplashFrm* gSplash = nullptr;
}

TSplashFrm* Splash() {
    return gSplash;
}
void SetSplash(TSplashFrm* splash) {
    gSplash = splash;
}

TSplashFrm::TSplashFrm(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("SplashFrm"));
    setFixedSize(354, 215);
    // Moving by the screen centre minus the window's own centre places the window in the middle of
    // the primary screen. For 354×215, rect().center() is (176, 107).
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    move(screen.center() - rect().center());
    imgLoading = new QTimer(this);
    imgLoading->setObjectName(QStringLiteral("imgLoading"));
    // At 60 ms per tick the strip advances about 16 times a second.
    imgLoading->setInterval(60);
    connect(imgLoading, &QTimer::timeout, this, [this] {
        ++AFrame;
        // Only the track rectangle is repainted, the same one paintEvent uses, so the picture is
        // not redrawn on every tick.
        update(120, 160, 128, 15);
    });
    imgLoading->start();
}

void TSplashFrm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor(0xC0, 0xC0, 0xC0)); // the 1-pixel silver frame
    // The picture is 1 pixel smaller on every side (354−2 by 215−2), so the fill painted first
    // stays visible as a frame.
    const QRect picture(1, 1, 352, 213);
    QLinearGradient gradient(picture.topLeft(), picture.bottomRight());
    gradient.setColorAt(0, QColor(0x2d, 0x2f, 0x33));
    gradient.setColorAt(1, QColor(0x4a, 0x5a, 0x70));
    painter.fillRect(picture, gradient);
    painter.drawPixmap(24, 28, ApplicationIcon().pixmap(64, 64));
    painter.setPen(Qt::white);
    QFont title = font();
    title.setPointSize(30);
    title.setBold(true);
    painter.setFont(title);
    painter.drawText(QRect(100, 24, 240, 56), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("NOLK"));
    QFont small = font();
    small.setPointSize(9);
    painter.setFont(small);
    painter.setPen(QColor(0xdd, 0xdd, 0xdd));
    painter.drawText(
        QRect(100, 80, 240, 20), Qt::AlignLeft,
        QStringLiteral("Текстовый редактор, версия %1")
            .arg(QString::fromLatin1(kProgramVersion.data(), int(kProgramVersion.size()))));
    painter.drawText(QRect(24, 136, 300, 20), Qt::AlignLeft, QStringLiteral("Загрузка..."));
    // The loading strip: a bright block running along a dark track.
    const QRect track(120, 160, 128, 15);
    painter.fillRect(track, QColor(0x22, 0x22, 0x22));
    const int block = 32;
    // The block moves 6 px per frame over a cycle of width + block = 160 px and starts 32 px left
    // of the track. For example, frame 0 gives x = 88, fully left, and frame 10 gives 60 % 160 =
    // 60, so x = 148.
    const int x = track.left() + (AFrame * 6) % (track.width() + block) - block;
    // Clipping to the track, inset 2 px top and bottom, cuts off the block's parts that are
    // outside the track as it enters and leaves.
    painter.fillRect(QRect(x, track.top() + 2, block, track.height() - 4)
                         .intersected(track.adjusted(0, 2, 0, -2)),
                     QColor(0xf2, 0xb5, 0x3c));
}

} // namespace nolk
