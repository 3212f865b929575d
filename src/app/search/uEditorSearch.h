// The editor's search and replace: a plain and a PCRE2 engine working on the editor's UTF-8 text.
#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "documents/fEditor.h"
#include "search/uEditorMatch.h"

class QsciScintilla;

namespace nolk {

// Asked before each replacement when the options include ssoPrompt.
using TReplacePrompt =
    std::function<TReplaceAnswer(const QString& found, const QString& replacement)>;

// Told where "replace all" changed the text, [from, to) after the change: the editor's change
// notifications were held back, its textChanged signal alone is sent.
using TReplacedRange = std::function<void(long from, long to)>;

// Told how far "replace all" in a big range got (0..1); false stops it. A stop while it searches
// leaves the text as it was; once the text changes, the part replaced stays as one undo step.
using TReplaceProgress = std::function<bool(double done)>;

// Finds or replaces find in the editor's text as the options say and returns the number of
// occurrences found or replaced (a prompted occurrence that was skipped or cancelled counts as
// found). Without replace flags the next occurrence is selected. "Replace all" is one undo step;
// over a big range its undo and redo finish after the editor's undo() and redo() return
// (uBigReplace).
// The regular-expression engine takes $1, ${name} and $$ in the replacement.
// Throws ESearchError for an invalid expression; the text is then unchanged.
int SearchReplace(QsciScintilla& editor, const QString& find, const QString& replace,
                  unsigned char options, TSearchEngine engine,
                  const TReplacePrompt& prompt = nullptr, const TReplacedRange& replaced = nullptr,
                  const TReplaceProgress& progress = nullptr);

// The same in a document window: its engine, its replace prompt, its changed-line marks. Its
// occurrence highlighting then uses these options. A replace all stopped with Esc says so in the
// status bar and sets stopped.
int SearchReplace(TEditorFrm& document, const QString& find, const QString& replace,
                  unsigned char options, bool* stopped = nullptr);

// Every non-empty match inside each of the ranges of the editor's bytes, in order, without
// overlaps; only ssoMatchCase and ssoWholeWord count. Throws ESearchError for an invalid
// expression.
std::vector<TByteRange> FindAllInRanges(QsciScintilla& editor,
                                        const std::vector<TByteRange>& ranges, const QString& find,
                                        unsigned char options, TSearchEngine engine);

} // namespace nolk
