// The documents' small modal dialogs: how they are run (and answered by tests), their buttons.
#pragma once

#include <functional>

class QDialog;
class QDialogButtonBox;

namespace nolk {

// Runs a dialog of the documents modally and returns its result (QDialog::Accepted or
// Rejected). Tests answer through a responder that gets the dialog in place of exec and closes
// it with accept() or reject(), as a user would.
int ExecDocumentDialog(QDialog& dialog);
// The "OK" (btnOK, accept) and "Отмена" (btnCancel, reject) buttons of these dialogs.
QDialogButtonBox* OkCancelButtons(QDialog& dialog);
using TDocumentDialogResponder = std::function<void(QDialog&)>;
void SetDocumentDialogResponder(TDocumentDialogResponder responder);

} // namespace nolk
