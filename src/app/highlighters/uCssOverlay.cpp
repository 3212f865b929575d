// Only the lines in view are marked, so the cost does not grow with the document.
#include "highlighters/uCssOverlay.h"

#include <Qsci/qscilexer.h>
#include <Qsci/qscilexercss.h>
#include <Qsci/qsciscintilla.h>
#include <algorithm>
#include <span>
#include <string_view>

#include "common/uAppUtils.h"
#include "core/highlighters/uCssScan.h"

namespace nolk {
namespace {

using Sci = QsciScintillaBase;

// How far above the view a style block that reaches into it is looked for.
constexpr long kLookBehind = 64 * 1024;

// Maps each scanner kind to the CSS lexer style whose colour it borrows; any other value falls
// through to Default.
int CssStyle(TCssKind kind) {
    switch (kind) {
    case TCssKind::Tag:
        return QsciLexerCSS::Tag;
    case TCssKind::Class:
        return QsciLexerCSS::ClassSelector;
    case TCssKind::Id:
        return QsciLexerCSS::IDSelector;
    case TCssKind::PseudoClass:
        return QsciLexerCSS::PseudoClass;
    case TCssKind::PseudoElement:
        return QsciLexerCSS::PseudoElement;
    case TCssKind::Attribute:
        return QsciLexerCSS::Attribute;
    case TCssKind::AtRule:
        return QsciLexerCSS::AtRule;
    case TCssKind::Property:
        return QsciLexerCSS::CSS1Property;
    case TCssKind::Value:
        return QsciLexerCSS::Value;
    case TCssKind::Important:
        return QsciLexerCSS::Important;
    case TCssKind::Operator:
        return QsciLexerCSS::Operator;
    case TCssKind::Comment:
        return QsciLexerCSS::Comment;
    case TCssKind::DoubleString:
        return QsciLexerCSS::DoubleQuotedString;
    case TCssKind::SingleString:
        return QsciLexerCSS::SingleQuotedString;
    }
    return QsciLexerCSS::Default;
}

} // namespace

TCssOverlay::TCssOverlay(QsciScintilla* editor, QsciLexer* cssLexer)
    : QObject(editor), AEditor(editor), ALexer(cssLexer) {
    // The overlay becomes the lexer's parent, so the lexer is deleted with the overlay, which is
    // itself a child of the editor.
    ALexer->setParent(this);
    // INDIC_TEXTFORE draws a marked range by changing its text colour; with VALUEBEFORE the colour
    // comes from each range's value instead of the indicator's single colour.
    AEditor->SendScintilla(Sci::SCI_INDICSETSTYLE, kIndicator, Sci::INDIC_TEXTFORE);
    // Each mark carries its own colour.
    AEditor->SendScintilla(Sci::SCI_INDICSETFLAGS, kIndicator, Sci::SC_INDICFLAG_VALUEBEFORE);
    connect(editor, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int updated) {
        // A content change drops the cached spans, so Paint marks the rows again even when the
        // same rows are in view. Scrolling alone repaints only when the visible spans differ.
        if (updated & Sci::SC_UPDATE_CONTENT)
            ASpans.clear();
        Paint();
    });
    // New lexer colours also clear the cache, so the marks in view take the new colours.
    connect(ALexer, &QsciLexer::colorChanged, this, [this] {
        ASpans.clear();
        Paint();
    });
    Paint();
}

void TCssOverlay::Clear() {
    AEditor->SendScintilla(Sci::SCI_SETINDICATORCURRENT, kIndicator);
    AEditor->SendScintilla(Sci::SCI_INDICATORCLEARRANGE, 0L,
                           AEditor->SendScintilla(Sci::SCI_GETLENGTH));
}

void TCssOverlay::Paint() {
    const std::vector<TPositionSpan> spans = VisibleText(*AEditor);
    if (spans == ASpans)
        return;
    ASpans = spans;
    AEditor->SendScintilla(Sci::SCI_SETINDICATORCURRENT, kIndicator);
    // Rows whose look-behind windows overlap are read and scanned once, together.
    for (size_t first = 0; first < spans.size();) {
        size_t last = first;
        // The next row joins the group when its start minus the look-behind falls before the
        // previous row's end. E.g. rows [100,180) and [200,260): 200 − 65536 < 180, so they are
        // joined. A row starting more than 64 KiB after the previous row's end starts a new group.
        while (last + 1 < spans.size() && spans[last + 1].From - kLookBehind < spans[last].To)
            ++last;
        PaintRows(std::span(spans).subspan(first, last - first + 1));
        first = last + 1;
    }
}

// Marks are cleared only inside the rows. The text read starts up to kLookBehind before the first
// row, so a style block opened above the view is still found.
void TCssOverlay::PaintRows(std::span<const TPositionSpan> rows) {
    for (const TPositionSpan& row : rows)
        AEditor->SendScintilla(Sci::SCI_INDICATORCLEARRANGE, row.From, row.To - row.From);
    // Clamped at 0 for rows near the start of the document.
    const long start = std::max(0L, rows.front().From - kLookBehind);
    const long end = rows.back().To;
    const auto* data = reinterpret_cast<const char*>(
        AEditor->SendScintilla(Sci::SCI_GETRANGEPOINTER, start, end - start));
    // If Scintilla gives no pointer, the rows stay cleared and nothing is marked.
    if (data == nullptr)
        return;
    const std::string_view text(data, size_t(end - start));
    size_t row = 0;
    for (const TTextSpan& block : FindStyleBlocks(text)) {
        for (const TCssRun& run : ScanCss(text.substr(block.Begin, block.End - block.Begin))) {
            // Block offsets are relative to the text read and run offsets are relative to their
            // block; adding start turns them into document positions.
            const long runFrom = start + long(block.Begin + run.Start);
            const long runTo = runFrom + long(run.Length);
            // Runs and rows both go forward: skip the rows the run has passed.
            while (row < rows.size() && rows[row].To <= runFrom)
                ++row;
            const QColor colour = ALexer->color(CssStyle(run.Kind));
            // The value is SC_INDICVALUEBIT plus the colour in blue-green-red byte order; e.g.
            // pure red (255,0,0) gives 0x0000FF under the bit.
            const long value =
                Sci::SC_INDICVALUEBIT | (colour.blue() << 16 | colour.green() << 8 | colour.red());
            // A run is clipped to each row it overlaps. Parts of runs that fall in the look-behind
            // area or in gaps between rows are not marked.
            for (size_t on = row; on < rows.size() && rows[on].From < runTo; ++on) {
                const long from = std::max(runFrom, rows[on].From);
                const long to = std::min(runTo, rows[on].To);
                if (from >= to)
                    continue;
                AEditor->SendScintilla(Sci::SCI_SETINDICATORVALUE, value);
                AEditor->SendScintilla(Sci::SCI_INDICATORFILLRANGE, from, to - from);
            }
        }
    }
}

} // namespace nolk
