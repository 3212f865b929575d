// The menu button's own painting; the icon file is read on every paint so a new one shows at once.
#include "shell/uMenuButton.h"

#include <QImageReader>
#include <QPainter>

#include "common/uAppUtils.h"
#include "common/uImages.h"

namespace nolk {

TMenuButton::TMenuButton(QWidget* parent) : QToolButton(parent) {
    setObjectName(QStringLiteral("btnMenu"));
    setFixedSize(60, 55);
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
}

void TMenuButton::paintEvent(QPaintEvent* event) {
    QToolButton::paintEvent(event);
    QImageReader reader(GetSettingPath() + QStringLiteral("ico_Menu.cdi"), "ico");
    QPixmap picture = QPixmap::fromImage(reader.read());
    if (picture.isNull())
        picture = ApplicationIcon().pixmap(32, 32);
    QPainter painter(this);
    painter.drawPixmap(width() / 2 - 16, height() / 2 - 16, 32, 32, picture);
}

} // namespace nolk
