// Wiring shared by the text-function command units.
#include "textfuncs/uTextCommands.h"

#include <QMenu>
#include <Qsci/qsciscintilla.h>

#include "shell/fMain.h"
#include "shell/uQtText.h"
#include "textfuncs/uEditorText.h"

namespace nolk {

void RegisterTextFuncCommands(TMainFrm& main) {
    RegisterFormatCommands(main);
    RegisterLineCommands(main);
    RegisterPasteCommands(main);
    BuildSnippetMenu(main);
}

void OnSelection(TMainFrm& main, const char* command, TTextFunction f) {
    main.Commands().OnExecute(command, [&main, f = std::move(f)](QAction*) {
        QsciScintilla* editor = ActiveEditor();
        if (!editor || !editor->hasSelectedText())
            return;
        ReplaceSelection(editor, f(SelectedText(editor)));
        main.actListUpdate();
    });
}

void OnInsert(TMainFrm& main, const char* command, std::function<QString()> text) {
    main.Commands().OnExecute(command, [&main, text = std::move(text)](QAction*) {
        if (!ActiveEditor())
            return;
        const QString inserted = text();
        // The dialog may have closed the document meanwhile.
        QsciScintilla* editor = ActiveEditor();
        if (inserted.isEmpty() || !editor)
            return;
        ReplaceSelection(editor, U16(inserted));
        main.actListUpdate();
    });
}

void OnCommand(TMainFrm& main, const char* command, void (*handler)(TMainFrm&)) {
    main.Commands().OnExecute(command, [&main, handler](QAction*) {
        handler(main);
        main.actListUpdate();
    });
}

void AddCommands(TMainFrm& main, QMenu* menu, std::initializer_list<const char*> commands) {
    if (!menu)
        return;
    for (const char* command : commands) {
        if (command)
            menu->addAction(main.Commands().Action(command));
        else
            menu->addSeparator();
    }
}

} // namespace nolk
