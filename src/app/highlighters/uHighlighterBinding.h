// Lexers made for single editors, coloured by the shared highlighter components and following
// their changes, with the editor's font and colours beneath.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <cstdint>

class QObject;
class QsciLexer;

namespace nolk {

class THighlighter;

// A colour of the files (0x00BBGGRR) as Qt's; kNoColour gives none.
QColor ColourOf(int32_t value, const QColor& none);
int32_t ColourValue(const QColor& colour);

// A new lexer of the highlighter's kind, coloured by the component (the multi-highlighter: by
// hHTML, its schemes' components and its own markers) and following every later change of them.
QsciLexer* CreateHighlighterLexer(THighlighter& highlighter, QObject* parent);

// The editor's font for every style (with each attribute's bold, italic, underline and
// strike-out) and the editor's colours for attributes without a colour and for the styles no
// attribute colours. Until it is set: Courier New 10, black on white.
void SetLexerBase(QsciLexer* lexer, const QFont& font, const QColor& foreground,
                  const QColor& background);

// The component a lexer was made for, or none for a lexer made elsewhere.
THighlighter* HighlighterOfLexer(const QsciLexer* lexer);
// The storage name of the attribute that colours a style of the lexer ("Symbol", "URI"), or empty.
QString AttributeNameOfStyle(const QsciLexer* lexer, int style);
// The component whose attribute colours that style (for the multi-highlighter one of its
// schemes' components), or none.
THighlighter* ComponentOfStyle(const QsciLexer* lexer, int style);

} // namespace nolk
