// The editor lexers behind the highlighters: Scintilla's own where Qt has no class for them, PHP
// alone, and the plain-text lexer that marks links.
#pragma once

#include <QString>
#include <Qsci/qscilexercustom.h>
#include <Qsci/qscilexerhtml.h>
#include <string_view>
#include <vector>

#include "core/highlighters/uHighlighterTable.h"

namespace nolk {

// A lexer of Scintilla's that Qt has no class for, named by Scintilla's name for it.
class TScintillaLexer : public QsciLexer {
    Q_OBJECT
public:
    struct TDefinition {
        const char* name;     // Scintilla's lexer name: "vb", "vbscript", "asm"
        const char* language; // what language() reports
        bool caseSensitive;
        std::vector<const char*> keywords; // Scintilla's keyword sets in order
        std::vector<const char*> styles;   // style descriptions by style number
    };

    TScintillaLexer(const TDefinition& definition, QObject* parent = nullptr);

    const char* language() const override { return ADefinition.language; }
    const char* lexer() const override { return ADefinition.name; }
    bool caseSensitive() const override { return ADefinition.caseSensitive; }
    const char* keywords(int set) const override;
    QString description(int style) const override;

private:
    const TDefinition& ADefinition;
};

// PHP alone: Scintilla's hypertext lexer that starts in PHP.
class TPhpLexer : public QsciLexerHTML {
    Q_OBJECT
public:
    using QsciLexerHTML::QsciLexerHTML;
    const char* language() const override { return "PHP"; }
    const char* lexer() const override { return "phpscript"; }
};

// Plain text with its links marked: runs of link characters that begin with a link prefix.
class TUriLexer : public QsciLexerCustom {
    Q_OBJECT
public:
    enum { Text = 0, Link = 1, VisitedLink = 2 };

    using QsciLexerCustom::QsciLexerCustom;
    const char* language() const override { return "URI"; }
    QString description(int style) const override;
    void styleText(int start, int end) override;
};

// The links in UTF-8 text: where each starts and how many bytes it takes, with its style.
struct TLinkRun {
    int start;
    int length;
    int style;
};
std::vector<TLinkRun> FindLinkRuns(std::string_view text);

// Links opened from now on are shown in the visited colour by every plain-text lexer.
void MarkLinkVisited(const QString& link);

// A new lexer of the component's kind, without colours.
QsciLexer* MakeLexer(THighlighterId id, QObject* parent);

} // namespace nolk
