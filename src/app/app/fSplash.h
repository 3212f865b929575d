// The splash window shown while the main window is built.
#pragma once

#include <QWidget>

class QTimer;

namespace nolk {

class TSplashFrm : public QWidget {
    Q_OBJECT
public:
    explicit TSplashFrm(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer* imgLoading;
    int AFrame = 0;
};

// The splash of the current start-up, or nullptr; dialogs shown during start-up hide and show it.
TSplashFrm* Splash();
void SetSplash(TSplashFrm* splash);

} // namespace nolk
