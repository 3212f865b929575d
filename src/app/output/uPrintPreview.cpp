// Painting the engine's page scaled to the screen.
#include "output/uPrintPreview.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "output/uPrintEngine.h"

namespace nolk {
namespace {
// Margin in widget pixels on every side of the page. sizeHint adds it twice per axis, and PageRect
// never places the page closer than this to the left or top edge.
constexpr int kBorder = 10; // white around the page
} // namespace

TPrintPreview::TPrintPreview(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SynPreview"));
    // The auto-filled background takes the palette's Window colour, set to white below, so the
    // area around the page is white.
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
}

void TPrintPreview::SetEngine(TPrintEngine* engine) {
    AEngine = engine;
    Refresh();
}

void TPrintPreview::SetScale(int percent) {
    AScale = percent;
    // Resizing to the new hint lets an enclosing scroll area see the new page size before the
    // repaint.
    resize(sizeHint());
    updateGeometry();
    update();
    emit ScaleChange(AScale);
}

void TPrintPreview::SetPage(int page) {
    // Out-of-range pages are pulled to the nearest existing one, so Next on the last page stays
    // there. The signal is emitted even when the page did not change.
    APage = std::clamp(page, 1, APageCount);
    update();
    emit PreviewPage(APage);
}

void TPrintPreview::Refresh() {
    if (AEngine) {
        APageCount = AEngine->PageCount();
        APaper = AEngine->PaperSize();
        AResolution = AEngine->Resolution();
    }
    resize(sizeHint());
    updateGeometry();
    // Re-clamps the current page against the new count: page 7 of a document that now has 5 pages
    // becomes page 5.
    SetPage(APage);
}

QSize TPrintPreview::PageSize() const {
    // Engine units to screen pixels: scale percent × screen dpi ÷ engine units per inch. An A4
    // width of about 9921 units at 1200 per inch, shown at 100% on 96 dpi, gives factor 0.08, so
    // 793 pixels.
    const double factor = AScale / 100.0 * logicalDpiX() / std::max(1, AResolution);
    return QSize(std::max(1, int(APaper.width() * factor)),
                 std::max(1, int(APaper.height() * factor)));
}

QSize TPrintPreview::sizeHint() const {
    return PageSize() + QSize(2 * kBorder, 2 * kBorder);
}

QRect TPrintPreview::PageRect() const {
    const QSize size = PageSize();
    // Centred when the widget is larger than the page; otherwise pinned kBorder from the left or
    // top.
    return QRect(QPoint(std::max(kBorder, (width() - size.width()) / 2),
                        std::max(kBorder, (height() - size.height()) / 2)),
                 size);
}

void TPrintPreview::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setClipRegion(event->region());
    const QRect page = PageRect();
    painter.setPen(QColor(160, 160, 160));
    painter.setBrush(Qt::white);
    painter.drawRect(page.adjusted(-1, -1, 0, 0));
    if (!AEngine)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Scaling from the actual page rectangle, not the factor, keeps the paper exactly filling the
    // integer-rounded page size.
    painter.translate(page.topLeft());
    painter.scale(double(page.width()) / std::max(1, APaper.width()),
                  double(page.height()) / std::max(1, APaper.height()));
    // Clips in engine units, intersected with the event region, so nothing the engine paints
    // spills past the paper.
    painter.setClipRect(QRect(QPoint(0, 0), APaper), Qt::IntersectClip);
    AEngine->PaintPage(painter, APage);
}

void TPrintPreview::mousePressEvent(QMouseEvent* event) {
    emit MouseDown(event->button());
}

} // namespace nolk
