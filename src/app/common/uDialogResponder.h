// One way for the program's modal dialogs to run, and one seam where tests answer them.
#pragma once

#include <QDialog>
#include <QDialogButtonBox>
#include <QString>
#include <functional>

namespace nolk {

// Answers a dialog in place of the user (fills it, then accepts, rejects or clicks), called
// once the dialog runs.
using TDialogResponder = std::function<void(QDialog&)>;

// The responder for dialogs of one class and those derived from it; the nearest class wins.
// An empty responder removes the one of that class.
void SetDialogResponder(const QMetaObject& kind, TDialogResponder responder);

template <class TForm>
void SetDialogResponder(std::function<void(TForm&)> responder) {
    SetDialogResponder(TForm::staticMetaObject,
                       responder ? TDialogResponder([responder](QDialog& dialog) {
                           responder(static_cast<TForm&>(dialog));
                       })
                                 : TDialogResponder());
}

// Runs dialog modally, handing it to its responder when there is one; the dialog's result. A
// responder that leaves the dialog open has it rejected, so no test waits on a modal loop.
int ExecDialog(QDialog& dialog);

// The "OK" (btnOK, accept) and "Отмена" (btnCancel, reject) buttons of the small dialogs.
QDialogButtonBox* OkCancelButtons(QDialog& dialog);

// Dialogs that give a choice (a file, a folder, a colour) are answered with the choice itself,
// in place of exec: the responder gets the prepared dialog and returns the choice, or an empty
// one to cancel.
using TChoiceResponder = std::function<QString(QDialog&)>;
void SetChoiceResponder(TChoiceResponder responder);

template <class TForm>
void SetChoiceResponder(std::function<QString(TForm&)> responder) {
    SetChoiceResponder(responder ? TChoiceResponder([responder](QDialog& dialog) {
        return responder(static_cast<TForm&>(dialog));
    })
                                 : TChoiceResponder());
}

// The responder's choice, or chosen() once dialog ran and was accepted; "" when cancelled.
QString ExecChoice(QDialog& dialog, const std::function<QString()>& chosen);

} // namespace nolk
