// Painting the ruler: a tick per column, a number every ten, aligned with the text.
#include "documents/uRuler.h"

#include <QMouseEvent>
#include <QPainter>
#include <Qsci/qsciscintilla.h>

#include "common/uAppUtils.h"
#include "core/documents/uEditorRules.h"
#include "settings/uSkins.h"

namespace nolk {

using Sci = QsciScintillaBase;

// The ruler keeps no copy of the editor's font width, scroll offset or margins. Each paint and
// each click reads them again through CharWidth, TextLeft and FirstColumn.
TRulerPanel::TRulerPanel(QsciScintilla* editor, QWidget* parent)
    : QWidget(parent), AEditor(editor) {
    setObjectName(QStringLiteral("pnlRuler"));
    // Ticks rise from the bottom edge and the numbers are drawn from y 3 in a 7-point font, so
    // both sit inside this fixed band.
    setFixedHeight(24);
}

double TRulerPanel::CharWidth() const {
    // Measured over many characters: one character's width is fractional.
    return double(
               AEditor->SendScintilla(Sci::SCI_TEXTWIDTH, 0UL, QByteArray(100, '0').constData())) /
           100.0;
}

int TRulerPanel::FirstColumn() const {
    const double width = CharWidth();
    // The horizontal scroll in pixels divided by the column width, rounded to the nearest column;
    // e.g. offset 73 at width 7.3 gives column 10. A zero width yields column 0 instead of
    // dividing by zero.
    return width > 0 ? int(AEditor->SendScintilla(Sci::SCI_GETXOFFSET) / width + 0.5) : 0;
}

int TRulerPanel::TextLeft() const {
    // The viewport's x within the editor, plus the width of the margins, plus Scintilla's left
    // text padding.
    return AEditor->viewport()->x() + MarginsWidth(*AEditor) +
           int(AEditor->SendScintilla(Sci::SCI_GETMARGINLEFT));
}

void TRulerPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The background is filled before the width check, so the band is painted even when no column
    // can be measured.
    painter.fillRect(rect(), SkinTabBackgroundColor().lighter(150));
    const double width = CharWidth();
    if (width <= 0)
        return;
    const int left = TextLeft();
    const int first = FirstColumn();
    painter.setPen(SkinTextColor());
    QFont font = painter.font();
    font.setPointSize(7);
    painter.setFont(font);
    for (int column = first;; ++column) {
        // Each x is computed from the column's distance to `first` rather than by adding widths,
        // so rounding does not accumulate; e.g. left 40, width 7.3, first 10: column 12 lands at
        // 40 + int(14.6) = 54.
        const int x = left + int((column - first) * width);
        if (x >= this->width())
            break;
        painter.drawLine(x, height() - 1, x, height() - RulerTickHeight(column));
        if (RulerHasNumber(column)) {
            const QString number = QString::number(column);
            const int half = painter.fontMetrics().horizontalAdvance(number) / 2;
            // The number is shifted left by half its advance so it centres on its tick. Its
            // rectangle runs the ruler's full width, so the right side is not clipped.
            painter.drawText(QRect(x - half, 3, this->width(), height()),
                             Qt::AlignLeft | Qt::AlignTop, number);
        }
    }
}

void TRulerPanel::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    // The click is turned into a column with the same left edge, width and first column that the
    // paint used. Only a column above 0 is emitted.
    const int column =
        RulerClickColumn(int(event->position().x()), TextLeft(), CharWidth(), FirstColumn());
    if (column > 0)
        emit RightEdgeClicked(column);
}

} // namespace nolk
