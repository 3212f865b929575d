// Long work on a big document with the window alive: how far it got in the status bar, Esc
// stops it.
#include "common/uWorkProgress.h"

#include <QApplication>
#include <algorithm>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QShortcutEvent>
#include <QStatusBar>

namespace nolk {

namespace {
int gShown = 0; // progress bars on show
} // namespace

TWorkProgress::TWorkProgress(QStatusBar* bar, int64_t size, QString caption)
    : ABar(bar), ASize(size), ACaption(std::move(caption)) {}

bool TWorkProgress::Busy() {
    return gShown > 0;
}

TWorkProgress::~TWorkProgress() {
    if (!ALabel)
        return;
    --gShown;
    qApp->removeEventFilter(this);
    delete ALabel;
    delete AProgress;
}

bool TWorkProgress::Step(double done) {
    if (ASize < kShownFrom || !ABar)
        return true;
    if (!ALabel) {
        ALabel = new QLabel(ACaption, ABar);
        AProgress = new QProgressBar(ABar);
        AProgress->setRange(0, 1000);
        AProgress->setFixedWidth(200);
        AProgress->setTextVisible(false);
        ABar->addWidget(ALabel);
        ABar->addWidget(AProgress);
        ALabel->show();
        AProgress->show();
        qApp->installEventFilter(this);
        ++gShown;
    }
    AProgress->setValue(int(1000 * std::clamp(done, 0.0, 1.0)));
    // Socket events stay queued: a file handed over by a second start waits for this work.
    QApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
    return !AStopped;
}

bool TWorkProgress::eventFilter(QObject* watched, QEvent* event) {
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
