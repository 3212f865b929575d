// Styles are read from the lines in view only, once the editor has coloured them.
#include "settings/uStrikeOut.h"

#include <QTimer>
#include <Qsci/qscilexer.h>
#include <Qsci/qsciscintilla.h>

#include "shell/uAppUtils.h"

namespace nolk {
namespace {
using Sci = QsciScintillaBase;
} // namespace

TStrikeOut::TStrikeOut(QsciScintilla* editor) : QObject(editor), AEditor(editor) {
    // Sets up one indicator drawn as a strike-through; it is parented to the editor, so it is
    // destroyed with it.
    AEditor->SendScintilla(Sci::SCI_INDICSETSTYLE, kIndicator, Sci::INDIC_STRIKE);
    connect(editor, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int updated) {
        // A content change or vertical scroll forgets the last painted range, so Paint redoes it
        // even when the positions match; other updates, such as selection moves, usually find the
        // range unchanged and return at once.
        if (updated & (Sci::SC_UPDATE_CONTENT | Sci::SC_UPDATE_V_SCROLL))
            AFrom = ATo = -1;
        Paint();
    });
}

void TStrikeOut::Refresh() {
    if (ARefreshing)
        return;
    ARefreshing = true;
    // Many calls in a row, such as one fontChanged per style, come down to a single Remark on the
    // next pass of the event loop.
    QTimer::singleShot(0, this, [this] {
        ARefreshing = false;
        Remark();
    });
}

void TStrikeOut::Remark() {
    QsciLexer* lexer = AEditor->lexer();
    AAny = false;
    for (int style = 0; style < 256; ++style)
        AAny |= AStruck[style] = lexer && lexer->font(style).strikeOut();
    if (lexer)
        connect(lexer, &QsciLexer::fontChanged, this, &TStrikeOut::Refresh, Qt::UniqueConnection);
    AEditor->SendScintilla(Sci::SCI_SETINDICATORCURRENT, kIndicator);
    // The whole document is cleared, so strikes left by styles that lost strike-out disappear even
    // when nothing is painted afterwards.
    AEditor->SendScintilla(Sci::SCI_INDICATORCLEARRANGE, 0L,
                           AEditor->SendScintilla(Sci::SCI_GETLENGTH));
    AFrom = ATo = -1;
    Paint();
}

void TStrikeOut::Paint() {
    if (!AAny)
        return;
    const TLineSpan lines = VisibleLines(*AEditor);
    const long from = AEditor->SendScintilla(Sci::SCI_POSITIONFROMLINE, lines.First);
    const long to = std::min(AEditor->SendScintilla(Sci::SCI_GETLINEENDPOSITION, lines.Last),
                             AEditor->SendScintilla(Sci::SCI_GETENDSTYLED));
    if ((from == AFrom && to == ATo) || to <= from)
        return;
    AFrom = from;
    ATo = to;
    AEditor->SendScintilla(Sci::SCI_SETINDICATORCURRENT, kIndicator);
    AEditor->SendScintilla(Sci::SCI_INDICATORCLEARRANGE, from, to - from);
    long runStart = -1;
    // The loop runs one past the end with mark false there, which closes a run reaching the last
    // position: struck positions 10 to 14 give a fill from 10, length 5.
    for (long position = from; position <= to; ++position) {
        const bool mark =
            position < to && AStruck[AEditor->SendScintilla(Sci::SCI_GETSTYLEAT, position) & 0xFF];
        if (mark && runStart < 0)
            runStart = position;
        if (!mark && runStart >= 0) {
            AEditor->SendScintilla(Sci::SCI_INDICATORFILLRANGE, runStart, position - runStart);
            runStart = -1;
        }
    }
}

} // namespace nolk
