// The wait cursor and a paused document area for the length of a long operation, on every path.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace nolk {

class TBusyGuard {
public:
    explicit TBusyGuard(QWidget* area) : AArea(area) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        if (AArea)
            AArea->setUpdatesEnabled(false);
    }
    ~TBusyGuard() {
        if (AArea) {
            AArea->setUpdatesEnabled(true);
            AArea->update();
        }
        QApplication::restoreOverrideCursor();
    }
    TBusyGuard(const TBusyGuard&) = delete;
    TBusyGuard& operator=(const TBusyGuard&) = delete;

private:
    QPointer<QWidget> AArea;
};

} // namespace nolk
