// Making a window the active one, so that key presses and shortcuts reach it.
#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace nolk::test {

// Activation arrives as an event; a transient parent already counts as active, so wait for the
// application's own view.
inline bool Activate(QWidget* window) {
    window->activateWindow();
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

} // namespace nolk::test
