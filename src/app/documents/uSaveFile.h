// Saving the active document: SaveFile, the save and save-as commands, the documents' dialogs.
#pragma once

#include <QString>
#include <functional>

class QDialog;
class QDialogButtonBox;
class QFileDialog;

namespace nolk {

class TMainFrm;
class TEditorFrm;

// The save, save-as, reload and re-encode commands.
void RegisterSaveCommands(TMainFrm& main);

// Writes the active document to fileName in its code page and line-break style, asking for a
// Unicode code page when the text does not fit its own. On failure the old file stays as it
// was, the write-error message shows and the document stays modified; returns success.
bool SaveFile(TMainFrm& main, const QString& fileName);

// The name Save As proposes: from the first line for a new document, else the short name.
QString ProposedFileName(const TEditorFrm& document, bool fromTextLine);

// The write-error message of a failed save.
QString WriteErrorText();

// Runs a dialog of the documents modally and returns its result (QDialog::Accepted or
// Rejected). Tests answer through a responder that gets the dialog in place of exec and closes
// it with accept() or reject(), as a user would.
int ExecDocumentDialog(QDialog& dialog);
// The "OK" (btnOK, accept) and "Отмена" (btnCancel, reject) buttons of these dialogs.
QDialogButtonBox* OkCancelButtons(QDialog& dialog);
using TDocumentDialogResponder = std::function<void(QDialog&)>;
void SetDocumentDialogResponder(TDocumentDialogResponder responder);

// Tests choose the save dialog's file through a responder: it gets the prepared dialog and
// returns the chosen path, or an empty one to cancel.
using TSaveDialogResponder = std::function<QString(QFileDialog&)>;
void SetSaveDialogResponder(TSaveDialogResponder responder);

} // namespace nolk
