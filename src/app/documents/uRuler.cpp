// Painting the ruler: a tick per column, a number every ten, aligned with the text.
#include "documents/uRuler.h"

#include <QPainter>
#include <Qsci/qsciscintilla.h>

#include "settings/uSkins.h"

namespace nolk {

TRulerPanel::TRulerPanel(QsciScintilla* editor, QWidget* parent)
    : QWidget(parent), AEditor(editor) {
    setObjectName(QStringLiteral("pnlRuler"));
    setFixedHeight(24);
}

void TRulerPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), SkinButtonColor().lighter(170));
    // Measured over many characters: one character's width is fractional.
    const double charWidth = double(AEditor->SendScintilla(QsciScintillaBase::SCI_TEXTWIDTH, 0UL,
                                                           QByteArray(100, '0').constData())) /
                             100.0;
    if (charWidth <= 0)
        return;
    const long firstLine = AEditor->SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
    const long lineStart =
        AEditor->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, firstLine);
    const int textLeft =
        AEditor->viewport()->x() +
        int(AEditor->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, lineStart));
    int margins = AEditor->viewport()->x();
    for (int i = 0; i < 5; ++i)
        margins += AEditor->marginWidth(i);
    painter.setPen(palette().color(QPalette::WindowText));
    QFont font = painter.font();
    font.setPointSize(7);
    painter.setFont(font);
    for (int column = 0;; ++column) {
        const int x = textLeft + int(column * charWidth);
        if (x >= width())
            break;
        if (x < margins)
            continue;
        const int tick = column % 10 == 0 ? 8 : column % 5 == 0 ? 5 : 3;
        painter.drawLine(x, height() - tick, x, height() - 1);
        if (column % 10 == 0 && column > 0)
            painter.drawText(x + 2, height() - 10, QString::number(column));
    }
}

} // namespace nolk
