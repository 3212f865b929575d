// Wiring shared by the text-function command units.
#include "textfuncs/uTextCommands.h"

#include <QMenu>
#include <Qsci/qsciscintilla.h>

#include "common/iMainWindow.h"
#include "common/uCommandList.h"
#include "common/uQtText.h"
#include "textfuncs/uEditorText.h"

namespace nolk {

// The snippet menu is built after the three command groups are registered; its items read their
// snippet files at each click, so it is not rebuilt later.
void RegisterTextFuncCommands(IMainWindow& main) {
    RegisterFormatCommands(main);
    RegisterLineCommands(main);
    RegisterPasteCommands(main);
    BuildSnippetMenu(main);
}

void OnSelection(IMainWindow& main, const char* command, TTextFunction f) {
    // main is captured by reference, so the window must outlive the command; f is moved in, so the
    // command holds its own function object.
    main.Commands().OnExecute(command, [&main, f = std::move(f)](QAction*) {
        QsciScintilla* editor = ActiveEditor(main);
        // With no selection, f is not called and the command states are not refreshed.
        if (!editor || !editor->hasSelectedText())
            return;
        // f receives the selection as UTF-16, and its result takes the selection's place.
        ReplaceSelection(editor, f(SelectedText(editor)));
        main.actListUpdate();
    });
}

void OnInsert(IMainWindow& main, const char* command, std::function<QString()> text) {
    main.Commands().OnExecute(command, [&main, text = std::move(text)](QAction*) {
        // The editor is checked before text() runs, so no dialog opens when there is no document.
        if (!ActiveEditor(main))
            return;
        const QString inserted = text();
        // The dialog may have closed the document meanwhile.
        QsciScintilla* editor = ActiveEditor(main);
        // An empty result from text() inserts nothing and skips the state update.
        if (inserted.isEmpty() || !editor)
            return;
        ReplaceSelection(editor, U16(inserted));
        main.actListUpdate();
    });
}

void OnCommand(IMainWindow& main, const char* command, void (*handler)(IMainWindow&)) {
    main.Commands().OnExecute(command, [&main, handler](QAction*) {
        // The handler runs even with no active editor, so it must check for one itself; the states
        // are refreshed after it returns.
        handler(main);
        main.actListUpdate();
    });
}

void AddCommands(IMainWindow& main, QMenu* menu, std::initializer_list<const char*> commands) {
    if (!menu)
        return;
    for (const char* command : commands) {
        // A nullptr entry becomes a separator, e.g. {"a", nullptr, "b"} gives a, a line, then b.
        if (command)
            menu->addAction(main.Commands().Action(command));
        else
            menu->addSeparator();
    }
}

} // namespace nolk
