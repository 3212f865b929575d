// The clipboard menu of edit boxes: cut, copy and paste on the box it was opened for.
#include "common/uEditBox.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>

namespace nolk {

void AttachEditBoxMenu(QWidget* box) {
    // The custom policy replaces the box's own context menu with the one built below.
    box->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(box, &QWidget::customContextMenuRequested, box, [box](const QPoint& pos) {
        // The menu lives on the stack. exec blocks until it closes, so the &menu captured by the
        // actions stays valid while they can fire.
        QMenu menu(box);
        menu.setObjectName(QStringLiteral("menuPopup"));
        // The box is stored as a property so that EditBoxClipboard can find it from the menu
        // alone.
        menu.setProperty("target", QVariant::fromValue(box));
        const char* captions[] = {"Вырезать", "Копировать", "Вставить"};
        // The loop index is the tag EditBoxClipboard expects: 0 cut, 1 copy, 2 paste.
        for (int tag = 0; tag < 3; ++tag) {
            QAction* entry = menu.addAction(QString::fromUtf8(captions[tag]));
            QObject::connect(entry, &QAction::triggered, &menu,
                             [&menu, tag] { EditBoxClipboard(&menu, tag); });
        }
        menu.exec(box->mapToGlobal(pos));
    });
}

QLineEdit* ReadOnlyBox(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    AttachEditBoxMenu(box);
    return box;
}

void EditBoxClipboard(QMenu* menu, int tag) {
    QWidget* target = menu->property("target").value<QWidget*>();
    QClipboard* clipboard = QApplication::clipboard();
    // For a spin box its inner QLineEdit is found and then handled as a plain line edit.
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(target))
        target = spin->findChild<QLineEdit*>();
    if (auto* combo = qobject_cast<QComboBox*>(target)) {
        QLineEdit* edit = combo->lineEdit();
        // A combo box copies and cuts its whole current text, not just the selection.
        if (tag == 0 || tag == 1)
            clipboard->setText(combo->currentText());
        // Cut deletes only the selected part, and only in an editable combo box. Paste also needs
        // one, since lineEdit() is null otherwise.
        if (tag == 0 && edit && edit->hasSelectedText())
            edit->del();
        if (tag == 2 && edit)
            edit->insert(clipboard->text());
        return;
    }
    // Any other kind of target is left untouched.
    if (auto* edit = qobject_cast<QLineEdit*>(target)) {
        if (tag == 0)
            edit->cut();
        else if (tag == 1)
            edit->copy();
        else
            edit->paste();
    }
}

} // namespace nolk
