// A document window's text and highlighting as the exporters take them, and its export to a file.
#pragma once

#include <QString>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/output/uExport.h"

class QsciScintilla;

namespace nolk {

class TEditorFrm;

// The whole text coloured by the editor's own lexer: the text read in place, one style byte per
// byte of text, and one entry per highlighter attribute that colours the text (entry 0: text no
// attribute colours). Valid while the editor's text stays as it is.
class TExportDocument {
public:
    explicit TExportDocument(QsciScintilla& editor);
    TExportSource Source() const { return {AText, AStyleBytes, AStyles}; }
    const std::vector<TExportStyle>& Styles() const { return AStyles; }

private:
    std::string_view AText;
    std::vector<uint8_t> AStyleBytes;
    std::vector<TExportStyle> AStyles;
};

// The exporters' set-up with the title: Courier New 10 pt, black on white (the same on every
// desktop, so the command line writes what the dialog writes).
TExportOptions ExportOptions(const QString& title);

// Writes the document with its highlighting to path through the safe write. Returns false,
// writing nothing, for an empty document or one without a highlighter; throws when the file
// cannot be written.
bool ExportDocument(TEditorFrm& document, const QString& path, TExportFormat format,
                    const QString& title);
// Whether ExportDocument would write anything.
bool IsDocumentExportable(const TEditorFrm& document);

} // namespace nolk
