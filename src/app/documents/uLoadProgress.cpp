// Loading a big file with the window alive: how far it got in the status bar, Esc stops it.
#include "documents/uLoadProgress.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QShortcutEvent>
#include <QStatusBar>

namespace nolk {

TLoadProgress::TLoadProgress(QStatusBar* bar, int64_t fileBytes)
    : ABar(bar), AFileBytes(fileBytes) {}

TLoadProgress::~TLoadProgress() {
    if (!ALabel)
        return;
    qApp->removeEventFilter(this);
    delete ALabel;
    delete AProgress;
}

bool TLoadProgress::Step(int reading, uint64_t bytes) {
    if (AFileBytes < kShownFrom || !ABar)
        return true;
    if (!ALabel) {
        ALabel = new QLabel(QStringLiteral("Загрузка файла (Esc — остановить)"), ABar);
        AProgress = new QProgressBar(ABar);
        AProgress->setRange(0, 1000);
        AProgress->setFixedWidth(200);
        AProgress->setTextVisible(false);
        ABar->addWidget(ALabel);
        ABar->addWidget(AProgress);
        ALabel->show();
        AProgress->show();
        qApp->installEventFilter(this);
    }
    // Choosing the code page only reads; filling the editor takes most of the time.
    const double done = double(bytes) / double(AFileBytes);
    AProgress->setValue(int(1000 * (reading == 0 ? done * 0.2 : 0.2 + done * 0.8)));
    // Socket events stay queued: a file handed over by a second start waits for this one.
    QApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
    return !AStopped;
}

bool TLoadProgress::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Taken, so a command bound to the key (Esc may close the program) is not run.
        event->accept();
        [[fallthrough]];
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            AStopped = true;
        return true;
    case QEvent::Shortcut:
        if (static_cast<QShortcutEvent*>(event)->key() == QKeySequence(Qt::Key_Escape))
            AStopped = true;
        return true;
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::Drop:
    case QEvent::Close:
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}

} // namespace nolk
