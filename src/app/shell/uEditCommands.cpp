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

#include "common/uQtText.h"
#include "core/settings/uIniFile.h"
#include "core/settings/uSettingsKeys.h"
#include "documents/fEditor.h"
#include "search/uBigReplace.h"
#include "shell/fMain.h"

namespace nolk {

namespace {
// Every command registered here acts on the active editor only when one exists. The command states
// are refreshed afterwards in either case, so enabled states such as undo or paste follow the
// editor's new contents.
void OnEditor(TMainFrm& main, const char* command, void (*act)(QsciScintilla*)) {
    main.Commands().OnExecute(command, [&main, act](QAction*) {
        if (QsciScintilla* editor = ActiveEditor(main))
            act(editor);
        main.actListUpdate();
    });
}

// Tag 1 grows the font by one point and tag 2 shrinks it, always within
// kMinZoomFontSize..kMaxZoomFontSize (8..19). At 19, zoom in leaves the size at 19, but it is
// still written and the hint still shows. Any other tag keeps the size unchanged.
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
    // Pending events, such as the editor's repaint at the new size, are handled before the hint
    // appears.
    QApplication::processEvents();
    // The notice goes away by itself; nothing waits for it.
    QWidget* hint = ShowCenteredHint(&main, QStringLiteral("Размер шрифта: %1").arg(size));
    // The hint is the timer's context object, so the callback does not run if the hint is
    // destroyed first.
    QTimer::singleShot(400, hint, [hint] { HideCenteredHint(hint); });
}
} // namespace

void RegisterEditCommands(TMainFrm& main) {
    OnEditor(main, "actEditUndo", [](QsciScintilla* e) {
        e->undo();
        FinishBigReplaceUndo(*e);
    });
    OnEditor(main, "actEditRedo", [](QsciScintilla* e) {
        e->redo();
        FinishBigReplaceUndo(*e);
    });
    OnEditor(main, "actEditCut", [](QsciScintilla* e) { e->cut(); });
    OnEditor(main, "actEditCopy", [](QsciScintilla* e) { e->copy(); });
    OnEditor(main, "actEditPaste", [](QsciScintilla* e) { e->paste(); });
    OnEditor(main, "actEditSelectAll", [](QsciScintilla* e) { e->selectAll(true); });
    OnEditor(main, "actEditDelete", [](QsciScintilla* e) { e->removeSelectedText(); });
    // Both zoom commands share one handler, and the direction comes from each action's data, read
    // as tag 1 or 2.
    for (const char* command : {"actEditZoomIn", "actEditZoomOut"})
        main.Commands().OnExecute(command,
                                  [&main](QAction* action) { Zoom(main, action->data().toInt()); });
}

} // namespace nolk
