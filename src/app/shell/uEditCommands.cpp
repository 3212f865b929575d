// Undo, redo, clipboard, select all, delete and zoom on the active editor.
#include "shell/uEditCommands.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QTimer>
#include <Qsci/qsciscintilla.h>

#include "core/settings/uIniFile.h"
#include "core/settings/uSettingsKeys.h"
#include "documents/fEditor.h"
#include "shell/fMain.h"
#include "shell/uQtText.h"

namespace nolk {

namespace {
void OnEditor(TMainFrm& main, const char* command, void (*act)(QsciScintilla*)) {
    main.Commands().OnExecute(command, [&main, act](QAction*) {
        if (QsciScintilla* editor = ActiveEditor())
            act(editor);
        main.actListUpdate();
    });
}

void Zoom(TMainFrm& main, int tag) {
    TEditorFrm* document = main.ActiveDocument();
    if (!document)
        return;
    int size = document->FontSize();
    if (tag == 1 && size < kMaxZoomFontSize)
        ++size;
    else if (tag == 2 && size > kMinZoomFontSize)
        --size;
    document->SetFontSize(size);
    TIniFile ini = MainIniFile();
    WriteSetting(ini, keys::EditorFontSize, size);
    QApplication::processEvents();
    // The notice goes away by itself; nothing waits for it.
    QWidget* hint = ShowCenteredHint(&main, QStringLiteral("Размер шрифта: %1").arg(size));
    QTimer::singleShot(400, hint, [hint] { HideCenteredHint(hint); });
}
} // namespace

void RegisterEditCommands(TMainFrm& main) {
    OnEditor(main, "actEditUndo", [](QsciScintilla* e) { e->undo(); });
    OnEditor(main, "actEditRedo", [](QsciScintilla* e) { e->redo(); });
    OnEditor(main, "actEditCut", [](QsciScintilla* e) { e->cut(); });
    OnEditor(main, "actEditCopy", [](QsciScintilla* e) { e->copy(); });
    OnEditor(main, "actEditPaste", [](QsciScintilla* e) { e->paste(); });
    OnEditor(main, "actEditSelectAll", [](QsciScintilla* e) { e->selectAll(true); });
    OnEditor(main, "actEditDelete", [](QsciScintilla* e) { e->removeSelectedText(); });
    for (const char* command : {"actEditZoomIn", "actEditZoomOut"})
        main.Commands().OnExecute(command,
                                  [&main](QAction* action) { Zoom(main, action->data().toInt()); });
}

void AttachEditBoxMenu(QWidget* box) {
    TMainFrm* main = MainForm();
    if (!main)
        return;
    box->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(box, &QWidget::customContextMenuRequested, box,
                     [box, main](const QPoint& pos) {
                         QMenu* menu = main->EditBoxMenu();
                         menu->setProperty("target", QVariant::fromValue(box));
                         menu->exec(box->mapToGlobal(pos));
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
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(target))
        target = spin->findChild<QLineEdit*>();
    if (auto* combo = qobject_cast<QComboBox*>(target)) {
        QLineEdit* edit = combo->lineEdit();
        if (tag == 0 || tag == 1)
            clipboard->setText(combo->currentText());
        if (tag == 0 && edit && edit->hasSelectedText())
            edit->del();
        if (tag == 2 && edit)
            edit->insert(clipboard->text());
        return;
    }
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
