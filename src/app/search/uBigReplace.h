// "Replace all" over a big range. The editor's own undo of one huge replacement keeps the removed
// and the inserted text and takes as long as the change, with no progress and no stop. Here the
// text changes in pieces outside the editor's undo history, which gets one container step for the
// whole change; its compact record (core/search/uReplaceRecord) is played back or forth in pieces
// with progress when that step is undone or redone.
#pragma once

#include <functional>
#include <memory>

class QsciScintilla;

namespace nolk {

class TReplaceRecord;

// The bytes of the text one piece covers: progress is told and the window painted after each.
// Ranges of more than two pieces are replaced this way. Tests make it small.
long ReplacePiece();
void SetReplacePiece(long bytes);

// Told how far the change got (0..1); false stops it after the piece in hand.
using TPieceProgress = std::function<bool(double done)>;
// Told the range [from, to) that changed.
using TChangedRange = std::function<void(long from, long to)>;

// Makes the record's replacements in the editor as one undo step and returns how many were made:
// after a stop, the pieces done stay, as one undo step. The caret ends after the last one.
// changed is told of each piece of this change and, later, of its undo and redo.
size_t ApplyBigReplace(QsciScintilla& editor, std::unique_ptr<TReplaceRecord> record,
                       const TPieceProgress& progress, const TChangedRange& changed);

// The editor asks for the undo or redo of such a step while it cannot change its text, so that
// waits for the next event; a caller that reads the text right after undo() or redo() makes it
// now.
void FinishBigReplaceUndo(QsciScintilla& editor);

} // namespace nolk
