// A test responder stands in for exec, so no test waits on a modal loop.
#include "documents/uDocumentDialogs.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

namespace nolk {
namespace {
// Empty until a test sets one, so ExecDocumentDialog falls back to exec.
TDocumentDialogResponder gDialogResponder;
} // namespace

// With a responder, the result is whatever accept() or reject() set. If the responder calls
// neither, the dialog's earlier result is returned.
int ExecDocumentDialog(QDialog& dialog) {
    if (gDialogResponder) {
        gDialogResponder(dialog);
        return dialog.result();
    }
    return dialog.exec();
}

QDialogButtonBox* OkCancelButtons(QDialog& dialog) {
    // The box is a child of the dialog, so the dialog deletes it.
    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setObjectName("btnOK");
    buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole)
        ->setObjectName("btnCancel");
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return buttons;
}

// Passing an empty function restores the modal exec path.
void SetDocumentDialogResponder(TDocumentDialogResponder responder) {
    gDialogResponder = std::move(responder);
}

} // namespace nolk
