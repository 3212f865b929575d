// Each toggle flips its mark, applies it to the active editor and stores it.
#include "shell/uViewCommands.h"

#include <QDockWidget>
#include <QWindow>
#include <Qsci/qsciscintilla.h>

#include "common/uDocumentTabs.h"
#include "common/uQtText.h"
#include "core/settings/uIniFile.h"
#include "core/settings/uSettingsKeys.h"
#include "documents/fEditor.h"
#include "documents/uRuler.h"
#include "shell/fMain.h"

namespace nolk {

namespace {
// A toggle of the active editor that is also stored under section Editor.
void EditorToggle(TMainFrm& main, const char* command, const TSetting<bool>* key,
                  void (*apply)(TEditorFrm&, bool)) {
    // The action is made checkable here so that it carries the mark the handler reads.
    QAction* action = main.Commands().Action(command);
    action->setCheckable(true);
    main.Commands().OnExecute(command, [&main, key, apply](QAction* action) {
        const bool on = action->isChecked();
        // With no active document, only the stored setting changes.
        if (TEditorFrm* document = main.ActiveDocument())
            apply(*document, on);
        // A null key, as for read-only, affects the active editor alone and stores nothing.
        if (key) {
            TIniFile ini = MainIniFile();
            WriteSetting(ini, *key, on);
        }
        // The command states are refreshed so that the marks match the editor.
        main.actListUpdate();
    });
}
} // namespace

// The window is topmost only while the option is checked and the window is inactive. Checked and
// active clears the flag; checked and inactive sets it.
void ApplyStayOnTop(TMainFrm& main) {
    QWindow* window = main.windowHandle();
    // Before the first show there is no native window, and nothing is done.
    if (!window)
        return;
    const bool checked = main.Commands().Action("actViewStayOnTop")->isChecked();
    const bool topmost = checked && !main.isActiveWindow();
    // The flag is changed only when it differs from the wanted state.
    if (window->flags().testFlag(Qt::WindowStaysOnTopHint) != topmost)
        window->setFlag(Qt::WindowStaysOnTopHint, topmost);
}

void RegisterViewCommands(TMainFrm& main) {
    EditorToggle(main, "actViewGutter", &keys::EditorGutterShowLineNumbers,
                 [](TEditorFrm& d, bool on) {
                     d.ShowLineNumbers(on);
                     // The ruler is repainted after the line-number gutter changes.
                     d.Ruler()->update();
                 });
    EditorToggle(main, "actViewRuler", &keys::EditorRuler,
                 [](TEditorFrm& d, bool on) { d.Ruler()->setVisible(on); });
    EditorToggle(main, "actViewWordWrap", &keys::EditorWordWrap, [](TEditorFrm& d, bool on) {
        d.Editor()->setWrapMode(on ? QsciScintilla::WrapWord : QsciScintilla::WrapNone);
    });
    EditorToggle(main, "actViewSpecialChar", &keys::EditorShowSpecialChars,
                 [](TEditorFrm& d, bool on) { d.ShowSpecialChars(on); });
    EditorToggle(main, "actViewReadOnly", nullptr,
                 [](TEditorFrm& d, bool on) { d.Editor()->setReadOnly(on); });

    main.Commands().ActsByCheckedState("actViewSyncWindow");

    QAction* stayOnTop = main.Commands().Action("actViewStayOnTop");
    stayOnTop->setCheckable(true);
    // The choice is stored first, then applied to the window at once.
    main.Commands().OnExecute("actViewStayOnTop", [&main](QAction* action) {
        TIniFile ini = MainIniFile();
        WriteSetting(ini, keys::MainStayOnTop, action->isChecked());
        ApplyStayOnTop(main);
    });

    // A step to the left is false and a step to the right is true.
    main.Commands().OnExecute("actWindowTabLeft",
                              [&main](QAction*) { main.Tabs()->ScrollStep(false); });
    main.Commands().OnExecute("actWindowTabRight",
                              [&main](QAction*) { main.Tabs()->ScrollStep(true); });
}

} // namespace nolk
