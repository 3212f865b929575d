// The responders by dialog class, and the modal run that hands a dialog to its responder.
#include "common/uDialogResponder.h"

#include <QPushButton>
#include <QTimer>
#include <map>

namespace nolk {

namespace {
std::map<const QMetaObject*, TDialogResponder>& Responders() {
    // A function-local static is built on first use, so registration from any other static
    // initializer finds it ready.
    static std::map<const QMetaObject*, TDialogResponder> responders;
    return responders;
}

TChoiceResponder gChoiceResponder;

TDialogResponder ResponderFor(const QMetaObject* kind) {
    // Walks up the superclass chain and returns the first registered class. A responder for
    // QDialog therefore answers every dialog that has no nearer one.
    for (; kind; kind = kind->superClass())
        if (const auto found = Responders().find(kind); found != Responders().end())
            return found->second;
    // An empty function means no responder, and the dialog runs for the user.
    return {};
}
} // namespace

void SetDialogResponder(const QMetaObject& kind, TDialogResponder responder) {
    if (responder)
        Responders()[&kind] = std::move(responder);
    else
        Responders().erase(&kind);
}

int ExecDialog(QDialog& dialog) {
    if (TDialogResponder responder = ResponderFor(dialog.metaObject()))
        QTimer::singleShot(0, &dialog, [&dialog, responder] {
            responder(dialog);
            // Rejecting ends exec, so a responder that only fills fields still lets the run
            // return.
            if (dialog.isVisible())
                dialog.reject();
        });
    return dialog.exec();
}

QDialogButtonBox* OkCancelButtons(QDialog& dialog) {
    auto* buttons = new QDialogButtonBox(&dialog);
    // The object names let responders find the buttons.
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setObjectName("btnOK");
    buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole)
        ->setObjectName("btnCancel");
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return buttons;
}

void SetChoiceResponder(TChoiceResponder responder) {
    gChoiceResponder = std::move(responder);
}

QString ExecChoice(QDialog& dialog, const std::function<QString()>& chosen) {
    // A choice responder replaces exec completely: the dialog is never shown and chosen is never
    // called.
    if (gChoiceResponder)
        return gChoiceResponder(dialog);
    // chosen runs only after an accepted dialog.
    return dialog.exec() == QDialog::Accepted ? chosen() : QString();
}

} // namespace nolk
