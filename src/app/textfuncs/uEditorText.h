// The text functions' side of the editor: the selection as CR LF text and its replacement.
#pragma once

#include <QStringList>
#include <string>
#include <string_view>

class QsciScintilla;

namespace nolk {

// The selected text with its lines joined by CR LF.
std::u16string SelectedText(QsciScintilla* editor);
// The whole text, lines joined by CR LF, no break after the last line.
std::u16string WholeText(QsciScintilla* editor);

// Replaces the selection (or inserts at the caret) as one undo step; CR LF and lone CR become
// the editor's line end. Afterwards nothing is selected and the caret stands after the text.
void ReplaceSelection(QsciScintilla* editor, std::u16string_view text);

// The same, with the caret put back where the selection started.
void ReplaceSelectionKeepStart(QsciScintilla* editor, std::u16string_view text);

// Appends lines after the last line of the document as one undo step.
void AppendLines(QsciScintilla* editor, const QStringList& lines);

} // namespace nolk
