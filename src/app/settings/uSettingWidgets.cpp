// The settings pages' widgets.
#include "settings/uSettingWidgets.h"

#include <QColorDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QToolButton>
#include <QToolTip>
#include <algorithm>

#include "core/settings/uSettingsKeys.h"
#include "settings/uSkins.h"

namespace nolk {

QColor FromColorRef(int32_t value) {
    // The no-colour value maps to an invalid QColor and ToColorRef maps an invalid colour back to
    // it, so "none" survives a round trip.
    if (value == kNoColour)
        return {};
    // The lowest byte is red: 0x00336699 gives red 0x99, green 0x66 and blue 0x33, shown as
    // #996633.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

int32_t ToColorRef(const QColor& colour) {
    if (!colour.isValid())
        return kNoColour;
    // Alpha is dropped; only the three colour bytes are packed.
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

TColourEdit::TColourEdit(QWidget* parent)
    : QWidget(parent), AText(new QLineEdit(this)), AButton(new QToolButton(this)) {
    AText->setReadOnly(true);
    AText->setFixedWidth(90);
    AText->setFocusPolicy(Qt::NoFocus);
    AButton->setFixedSize(24, 22);
    AButton->setObjectName(QStringLiteral("btnPick"));
    AButton->setToolTip(QStringLiteral("Выбрать цвет"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(AText);
    layout->addWidget(AButton);
    layout->addStretch(1);
    connect(AButton, &QToolButton::clicked, this, &TColourEdit::Pick);
    // Starts at 0, which reads as black, until a caller sets the stored colour.
    SetColorRef(0);
}

void TColourEdit::SetColorRef(int32_t value) {
    AValue = value;
    const QColor colour = FromColorRef(value);
    // name(HexRgb) gives lowercase "#rrggbb", raised here to "#RRGGBB"; no colour shows an empty
    // field.
    AText->setText(colour.isValid() ? colour.name(QColor::HexRgb).toUpper() : QString());
    QPixmap swatch(14, 14);
    swatch.fill(colour.isValid() ? colour : QColor(Qt::transparent));
    // The default black pen outlines the 14 x 14 swatch, so a transparent "no colour" swatch still
    // shows as an empty box.
    QPainter(&swatch).drawRect(0, 0, 13, 13);
    AButton->setIcon(QIcon(swatch));
}

QString TColourEdit::Text() const {
    return AText->text();
}

void TColourEdit::Pick() {
    const QColor chosen = QColorDialog::getColor(FromColorRef(AValue), this);
    // Cancelling the picker returns an invalid colour; the value then stays as it was and Changed
    // is not emitted.
    if (!chosen.isValid())
        return;
    SetColorRef(ToColorRef(chosen));
    // Changed is emitted only from here, so SetColorRef from code never reports a change.
    emit Changed();
}

TSectionHeading::TSectionHeading(const QString& text, QWidget* parent)
    : QWidget(parent), AText(text) {
    setObjectName(QStringLiteral("lblHeading"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize TSectionHeading::sizeHint() const {
    return {100, fontMetrics().height() + 6};
}

void TSectionHeading::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QFont font = this->font();
    font.setUnderline(true);
    painter.setFont(font);
    painter.setPen(palette().color(QPalette::WindowText));
    // The text keeps clear of the bottom 3 pixels, where the dotted line is drawn on the last
    // pixel row.
    painter.drawText(rect().adjusted(0, 0, 0, -3), Qt::AlignLeft | Qt::AlignVCenter, AText);
    QPen dots(palette().color(QPalette::Mid), 1, Qt::DotLine);
    painter.setPen(dots);
    painter.drawLine(0, height() - 1, width(), height() - 1);
}

THintMark::THintMark(const QString& hint, bool boxed, QWidget* parent)
    : QLabel(parent), AHint(hint), ABoxed(boxed) {
    setObjectName(QStringLiteral("imgHint"));
    setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(16, 16));
    setFixedSize(16, 16);
    setCursor(Qt::WhatsThisCursor);
    if (!boxed)
        setToolTip(hint);
}

bool THintMark::event(QEvent* event) {
    // An unboxed mark leaves ToolTip events to QLabel, which shows the plain tooltip set in the
    // constructor.
    if (ABoxed && event->type() == QEvent::ToolTip) {
        if (!ABox) {
            // Built on the first hover and then reused; as a child of the mark it is deleted with
            // it, while the ToolTip flag makes it a separate top-level window.
            auto* box = new QLabel(AHint, this, Qt::ToolTip | Qt::FramelessWindowHint);
            box->setObjectName(QStringLiteral("pnlHint"));
            box->setWordWrap(true);
            box->setMargin(5);
            // 210 x 40, taller only where the font needs more lines than fit.
            box->setFixedWidth(210);
            // heightForWidth is asked only after word wrap and the margin are set, so the wrapped
            // height includes both.
            box->setFixedHeight(std::max(40, box->heightForWidth(210)));
            box->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            box->setAutoFillBackground(true);
            QPalette palette = box->palette();
            palette.setColor(QPalette::Window, SkinButtonColor());
            palette.setColor(QPalette::WindowText, SkinTextColor());
            box->setPalette(palette);
            ABox = box;
        }
        ABox->move(static_cast<QHelpEvent*>(event)->globalPos() + QPoint(0, 18));
        ABox->show();
        // Returning true stops QLabel from showing a standard tooltip as well.
        return true;
    }
    if (ABox && event->type() == QEvent::Leave)
        ABox->hide();
    return QLabel::event(event);
}

TIconImage::TIconImage(int tag, QWidget* parent) : QLabel(parent), ATag(tag) {
    setFixedSize(36, 36);
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::StyledPanel);
    setCursor(Qt::PointingHandCursor);
}

void TIconImage::SetIcon(const QIcon& icon) {
    setPixmap(icon.pixmap(32, 32));
}

void TIconImage::mouseReleaseEvent(QMouseEvent* event) {
    // Clicked fires only when the button is released over the image, so pressing and dragging off
    // cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Clicked(ATag);
    QLabel::mouseReleaseEvent(event);
}

} // namespace nolk
