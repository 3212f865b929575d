// Saving the active document: SaveFile and the save, save-as, reload and re-encode commands.
#pragma once

#include <QString>
#include <exception>
#include <functional>

class QFileDialog;

namespace nolk {

class IMainWindow;
class TEditorFrm;

// The save, save-as, reload and re-encode commands.
void RegisterSaveCommands(IMainWindow& main);

// Writes the active document to fileName in its code page and line-break style, asking for a
// Unicode code page when the text does not fit its own. On failure the old file stays as it
// was, the write-error message shows and the document stays modified; returns success.
bool SaveFile(IMainWindow& main, const QString& fileName);

// The name Save As proposes: from the first line for a new document, else the short name.
QString ProposedFileName(const TEditorFrm& document, bool fromTextLine);

// The write-error message of a failed save.
QString WriteErrorText();
// The same with the system's reason of error on a second line, when it has one.
QString WriteErrorText(const std::exception& error);


} // namespace nolk
