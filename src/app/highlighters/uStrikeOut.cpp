// Styles are read from the lines in view only, once the editor has coloured them.
#include "highlighters/uStrikeOut.h"

#include <QTimer>
#include <Qsci/qscilexer.h>
#include <Qsci/qsciscintilla.h>

#include "common/uAppUtils.h"

namespace nolk {
namespace {
using Sci = QsciScintillaBase;
} // namespace

// The object is the editor's child, so it is deleted with the editor. A content change drops the
// remembered spans, so the next Paint marks the view again even when the same lines stay in view.
// Scrolling alone repaints only when the visible spans differ. Nothing is marked until a Remark
// has found a struck style.
TStrikeOut::TStrikeOut(QsciScintilla* editor) : QObject(editor), AEditor(editor) {
    AEditor->SendScintilla(Sci::SCI_INDICSETSTYLE, kIndicator, Sci::INDIC_STRIKE);
    connect(editor, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int updated) {
        if (updated & Sci::SC_UPDATE_CONTENT)
            ASpans.clear();
        Paint();
    });
}

// Any number of calls before the event loop runs again schedule a single Remark, because
// ARefreshing stays set until that Remark starts.
void TStrikeOut::Refresh() {
    if (ARefreshing)
        return;
    ARefreshing = true;
    QTimer::singleShot(0, this, [this] {
        ARefreshing = false;
        Remark();
    });
}

// Rebuilds the table of struck styles from the current lexer (all false without one). It then
// clears the indicator over the whole text, since a style that is no longer struck would otherwise
// keep its old marks.
void TStrikeOut::Remark() {
    QsciLexer* lexer = AEditor->lexer();
    AAny = false;
    for (int style = 0; style < 256; ++style)
        AAny |= AStruck[style] = lexer && lexer->font(style).strikeOut();
    // UniqueConnection keeps repeated Remarks from connecting the same lexer's fontChanged twice.
    if (lexer)
        connect(lexer, &QsciLexer::fontChanged, this, &TStrikeOut::Refresh, Qt::UniqueConnection);
    AEditor->SendScintilla(Sci::SCI_SETINDICATORCURRENT, kIndicator);
    AEditor->SendScintilla(Sci::SCI_INDICATORCLEARRANGE, 0L,
                           AEditor->SendScintilla(Sci::SCI_GETLENGTH));
    ASpans.clear();
    Paint();
}

void TStrikeOut::Paint() {
    if (!AAny)
        return;
    const std::vector<TPositionSpan> spans = VisibleText(*AEditor);
    if (spans == ASpans)
        return;
    ASpans = spans;
    const long styled = AEditor->SendScintilla(Sci::SCI_GETENDSTYLED);
    AEditor->SendScintilla(Sci::SCI_SETINDICATORCURRENT, kIndicator);
    for (const TPositionSpan& span : spans) {
        const long to = std::min(span.To, styled);
        AEditor->SendScintilla(Sci::SCI_INDICATORCLEARRANGE, span.From, span.To - span.From);
        long runStart = -1;
        // The loop runs one step past the last styled position, where mark is false, so a run that
        // reaches it is still filled. Text past the end of styling is cleared and left unmarked.
        for (long position = span.From; position <= to; ++position) {
            const bool mark = position < to &&
                              AStruck[AEditor->SendScintilla(Sci::SCI_GETSTYLEAT, position) & 0xFF];
            if (mark && runStart < 0)
                runStart = position;
            if (!mark && runStart >= 0) {
                AEditor->SendScintilla(Sci::SCI_INDICATORFILLRANGE, runStart, position - runStart);
                runStart = -1;
            }
        }
    }
}

} // namespace nolk
