// The menu button: draws ico_Menu.cdi from the settings folder, or the program icon, centred.
#pragma once

#include <QToolButton>

namespace nolk {

class TMenuButton : public QToolButton {
    Q_OBJECT
public:
    explicit TMenuButton(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace nolk
