// The marks are painted within the editor's own paint, so they never lag behind its text.
#include "documents/uLineEnds.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QPainter>
#include <Qsci/qsciscintilla.h>

#include "common/uAppUtils.h"
#include "common/uQtText.h"
#include "core/documents/uLineBreak.h"

namespace nolk {
namespace {

using Sci = QsciScintillaBase;

// The editor's room for a control character's mark: its text and this much more.
constexpr int kMarkPadding = 3;

// Editor colours arrive as 0xBBGGRR. For example, 0x3366CC gives red 0xCC, green 0x66, blue 0x33.
QColor FromEditorColour(long value) {
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

} // namespace

TLineEndMarks::TLineEndMarks(QsciScintilla* editor)
    : QObject(editor), AEditor(editor), AViewport(editor->viewport()) {
    // The viewport's paint events pass through eventFilter, which draws the marks over them.
    AViewport->installEventFilter(this);
}

void TLineEndMarks::SetShown(bool on) {
    AShown = on;
    // AShown also gates painting in eventFilter, so the marks switch together with the editor's
    // own line ends.
    AEditor->setEolVisibility(on);
}

void TLineEndMarks::SetLineBreak(const QString& name) {
    const QString mark = QStr(LineBreakMark(U8(name)));
    if (mark == AMark)
        return;
    AMark = mark;
    Reapply();
}

void TLineEndMarks::Reapply() {
    // The editor is given the mark as the text for "\n", so its room for the mark has the mark's
    // width.
    AEditor->SendScintilla(Sci::SCI_SETREPRESENTATION, "\n", AMark.toLatin1().constData());
    // A new representation leaves the lines laid out before as they were; touching a style
    // makes the editor lay them out again.
    AEditor->SendScintilla(Sci::SCI_STYLESETFORE, Sci::STYLE_CONTROLCHAR,
                           AEditor->SendScintilla(Sci::SCI_STYLEGETFORE, Sci::STYLE_CONTROLCHAR));
}

// While the foreground is left invalid, selected line ends keep their style's colours.
void TLineEndMarks::SetSelectionColours(const QColor& foreground, const QColor& background) {
    ASelectionForeground = foreground;
    ASelectionBackground = background;
}

bool TLineEndMarks::eventFilter(QObject* watched, QEvent* event) {
    // APainting lets the event resent below pass through unchanged when it reaches this filter a
    // second time.
    if (!AShown || APainting || watched != AViewport || event->type() != QEvent::Paint)
        return QObject::eventFilter(watched, event);
    // The editor paints first; the marks go over the ones it wrote.
    APainting = true;
    // The editor paints this event now. Returning true afterwards keeps it from painting the same
    // event again.
    QCoreApplication::sendEvent(watched, event);
    APainting = false;
    Paint(static_cast<QPaintEvent*>(event)->rect());
    return true;
}

void TLineEndMarks::Paint(const QRect& area) {
    QWidget* viewport = AEditor->viewport();
    const int textLeft = MarginsWidth(*AEditor);
    QPainter painter(viewport);
    // The clip leaves out the margins, so a mark on a line scrolled left never covers the gutter.
    painter.setClipRect(area &
                        QRect(textLeft, 0, viewport->width() - textLeft, viewport->height()));
    const QByteArray mark = AMark.toLatin1();
    // This is the same width the editor reserves: the mark's text width plus kMarkPadding.
    const int width =
        int(AEditor->SendScintilla(Sci::SCI_TEXTWIDTH, Sci::STYLE_CONTROLCHAR, mark.constData())) +
        kMarkPadding;
    // The font family is copied into the buffer; 127 characters plus the terminator fit.
    char family[128] = {};
    AEditor->SendScintilla(Sci::SCI_STYLEGETFONT, Sci::STYLE_CONTROLCHAR, family);
    QFont font(QString::fromUtf8(family));
    // The size is scaled by SC_FONT_SIZE_MULTIPLIER (100), so 1050 becomes 10.5 points.
    font.setPointSizeF(
        double(AEditor->SendScintilla(Sci::SCI_STYLEGETSIZEFRACTIONAL, Sci::STYLE_CONTROLCHAR)) /
        double(Sci::SC_FONT_SIZE_MULTIPLIER));
    painter.setFont(font);
    const long selectionStart = AEditor->SendScintilla(Sci::SCI_GETSELECTIONSTART);
    const long selectionEnd = AEditor->SendScintilla(Sci::SCI_GETSELECTIONEND);
    const auto [first, last] = VisibleLines(*AEditor);
    // The last line has no line end.
    for (int line = first; line <= last && line < AEditor->lines() - 1; ++line) {
        const long end = AEditor->SendScintilla(Sci::SCI_GETLINEENDPOSITION, line);
        // The mark's box starts at the pixel position of the line end.
        const int x = int(AEditor->SendScintilla(Sci::SCI_POINTXFROMPOSITION, 0UL, end));
        const int y = int(AEditor->SendScintilla(Sci::SCI_POINTYFROMPOSITION, 0UL, end));
        const int height = int(AEditor->SendScintilla(Sci::SCI_TEXTHEIGHT, line));
        // Inset by one pixel: from a 12-pixel-high line and a width of 20, the box is 19 by 10
        // pixels at (x+1, y+1).
        const QRect blob(x + 1, y + 1, width - 1, height - 2);
        if (!blob.intersects(area))
            continue;
        // The mark uses its style's colours swapped: the foreground fills the box and the
        // background writes the text.
        const int style = int(AEditor->SendScintilla(Sci::SCI_GETSTYLEAT, end));
        QColor fill = FromEditorColour(AEditor->SendScintilla(Sci::SCI_STYLEGETFORE, style));
        QColor text = FromEditorColour(AEditor->SendScintilla(Sci::SCI_STYLEGETBACK, style));
        // The selection is half-open, so a line end at selectionEnd itself is not shown as
        // selected.
        if (end >= selectionStart && end < selectionEnd && ASelectionForeground.isValid()) {
            fill = ASelectionForeground;
            text = ASelectionBackground;
        }
        painter.fillRect(blob, fill);
        painter.setPen(text);
        painter.drawText(blob, Qt::AlignCenter, AMark);
    }
}

} // namespace nolk
