// CSS inside HTML coloured by the CSS highlighter: the HTML lexer leaves style blocks plain, so
// their pieces get the CSS colours as text-colour marks over the lines in view.
#pragma once

#include <QObject>
#include <span>
#include <vector>

#include "common/uAppUtils.h"

class QsciLexer;
class QsciScintilla;

namespace nolk {

class TCssOverlay : public QObject {
    Q_OBJECT
public:
    // cssLexer gives the colours and is owned from now on; it colours no editor itself.
    TCssOverlay(QsciScintilla* editor, QsciLexer* cssLexer);
    // Takes the marks away, before the overlay goes while the editor stays.
    void Clear();

    static constexpr int kIndicator = 9;

private:
    void Paint();
    // Rows of text on screen that lie close together in the document.
    void PaintRows(std::span<const TPositionSpan> rows);

    QsciScintilla* AEditor;
    QsciLexer* ALexer;
    std::vector<TPositionSpan> ASpans; // the text marked last time
};

} // namespace nolk
