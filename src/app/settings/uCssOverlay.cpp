// Only the lines in view are marked, so the cost does not grow with the document.
#include "settings/uCssOverlay.h"

#include <Qsci/qscilexer.h>
#include <Qsci/qscilexercss.h>
#include <Qsci/qsciscintilla.h>
#include <algorithm>
#include <string_view>

#include "core/settings/uCssScan.h"
#include "shell/uAppUtils.h"

namespace nolk {
namespace {

using Sci = QsciScintillaBase;

// How far above the view a style block that reaches into it is looked for.
constexpr long kLookBehind = 64 * 1024;

// Scanner kinds are mapped to QsciLexerCSS style numbers so that each mark takes the CSS lexer's
// colour for that style. Anything else falls back to Default.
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

// The lexer is reparented to the overlay, and the overlay is a child of the editor, so both are
// deleted with the editor. INDIC_TEXTFORE makes the indicator recolour the text itself.
TCssOverlay::TCssOverlay(QsciScintilla* editor, QsciLexer* cssLexer)
    : QObject(editor), AEditor(editor), ALexer(cssLexer) {
    ALexer->setParent(this);
    AEditor->SendScintilla(Sci::SCI_INDICSETSTYLE, kIndicator, Sci::INDIC_TEXTFORE);
    // Each mark carries its own colour.
    AEditor->SendScintilla(Sci::SCI_INDICSETFLAGS, kIndicator, Sci::SC_INDICFLAG_VALUEBEFORE);
    // SCN_UPDATEUI arrives on scrolling as well as on edits. A content change clears ASpans so
    // that Paint redoes the marks even when the visible ranges are unchanged.
    connect(editor, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int updated) {
        if (updated & Sci::SC_UPDATE_CONTENT)
            ASpans.clear();
        Paint();
    });
    // When the lexer's colours change, the cached ranges are dropped, so the marks are redone in
    // the new colours.
    connect(ALexer, &QsciLexer::colorChanged, this, [this] {
        ASpans.clear();
        Paint();
    });
    Paint();
}

// This indicator's marks are removed over the whole document length.
void TCssOverlay::Clear() {
    AEditor->SendScintilla(Sci::SCI_SETINDICATORCURRENT, kIndicator);
    AEditor->SendScintilla(Sci::SCI_INDICATORCLEARRANGE, 0L,
                           AEditor->SendScintilla(Sci::SCI_GETLENGTH));
}

// When the visible ranges equal the last ones painted, nothing is redone; otherwise every visible
// range is remarked.
void TCssOverlay::Paint() {
    const std::vector<TPositionSpan> spans = VisibleText(*AEditor);
    if (spans == ASpans)
        return;
    ASpans = spans;
    AEditor->SendScintilla(Sci::SCI_SETINDICATORCURRENT, kIndicator);
    for (const TPositionSpan& span : spans)
        PaintSpan(span.From, span.To);
}

// The range is cleared first. The scan starts up to 64 KiB earlier so that a style block opening
// above the view is still found; for from = 100000 the scan starts at 34464.
void TCssOverlay::PaintSpan(long from, long to) {
    AEditor->SendScintilla(Sci::SCI_INDICATORCLEARRANGE, from, to - from);
    const long start = std::max(0L, from - kLookBehind);
    const auto* data = reinterpret_cast<const char*>(
        AEditor->SendScintilla(Sci::SCI_GETRANGEPOINTER, start, to - start));
    // With no pointer, the range stays cleared and unmarked.
    if (data == nullptr)
        return;
    const std::string_view text(data, size_t(to - start));
    for (const TTextSpan& block : FindStyleBlocks(text)) {
        // Blocks that end at or before the view are skipped.
        if (long(block.End) + start <= from)
            continue;
        for (const TCssRun& run : ScanCss(text.substr(block.Begin, block.End - block.Begin))) {
            // Run offsets are relative to the block, so adding start and block.Begin gives
            // document positions, which are clipped to [from, to).
            const long runFrom = std::max(start + long(block.Begin + run.Start), from);
            const long runTo = std::min(start + long(block.Begin + run.Start + run.Length), to);
            if (runFrom >= runTo)
                continue;
            const QColor colour = ALexer->color(CssStyle(run.Kind));
            // The colour is packed blue-green-red with SC_INDICVALUEBIT set; pure red (255, 0, 0)
            // gives 0x0000FF plus the bit.
            const long value =
                Sci::SC_INDICVALUEBIT | (colour.blue() << 16 | colour.green() << 8 | colour.red());
            AEditor->SendScintilla(Sci::SCI_SETINDICATORVALUE, value);
            AEditor->SendScintilla(Sci::SCI_INDICATORFILLRANGE, runFrom, runTo - runFrom);
        }
    }
}

} // namespace nolk
