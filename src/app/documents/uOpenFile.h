// Reading a file into a new document window: identity, name, part, highlighter, text, caret.
#pragma once

#include <QString>

#include "common/uAppUtils.h"
#include "core/documents/uEncoding.h"
#include "core/shell/uFileRange.h"

class QWidget;

namespace nolk {

class TEditorFrm;
class THighlighter;
struct TEditorSettings;

// A file's identity on this file system: its canonical path, compared case-sensitively.
QString FileIdentity(const QString& path);
// The highlighter at index of a list; an index outside it falls back to the last, the default.
THighlighter* HighlighterAt(const THighlighterList& list, int index);
// "DOS", "UNIX" or "MAC" for the index of the new-file setting.
QString LineBreakName(int index);
// The part of a file to read: a big file's part is asked for, a smaller one is read whole.
TFilePart AskFilePart(QWidget* parent, const QString& path);
// The name, icon and caption of a new window: its file's, or "Новый <number>" without one.
void NameDocument(TEditorFrm& window, const QString& path, int number);
// Reads the part of a file into a shown window with the highlighter of its type; a file that
// cannot be read leaves the window empty and marked as holding less than its file. progress
// may stop the load: the window then holds the beginning as a part of its file, and true is
// returned.
bool LoadDocument(TEditorFrm& window, const QString& path, const TFilePart& part,
                  const THighlighterList& highlighters, int noTypeIndex,
                  const TEditorSettings& settings, const TOpenProgress& progress = {});
// A save of the file cut off by a crash left its old content aside: the user is told where.
void TellLeftBackups(const QString& path);

} // namespace nolk
