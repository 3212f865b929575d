// The document commands: new document, bookmarks, the last place of editing.
#include "documents/uDocumentCommands.h"

#include "common/iMainWindow.h"
#include "common/uCommandList.h"
#include "documents/fEditor.h"
#include "documents/uChangeWatch.h"

namespace nolk {

// Each command looks up the active document when it runs, not when it is registered. main is
// captured by reference, so it must outlive the commands.
void RegisterDocumentCommands(IMainWindow& main) {
    TCommandList& commands = main.Commands();
    commands.OnExecute("actFileNew", [&main](QAction*) { main.OpenFile(QString()); });
    auto onDocument = [&main](void (TEditorFrm::*act)()) {
        return [&main, act](QAction*) {
            if (TEditorFrm* document = main.ActiveDocument())
                (document->*act)();
            // The command list is refreshed even when no document is open.
            main.actListUpdate();
        };
    };
    commands.OnExecute("actEditMarks", onDocument(&TEditorFrm::AddMark));
    commands.OnExecute("actFindMarks", onDocument(&TEditorFrm::GotoNextMark));
    commands.OnExecute("actFindLastModified", onDocument(&TEditorFrm::GotoLastModified));
    // Runs the change watch on each idle step of the main window.
    main.AddIdleStep([&main] { CheckOutsideChange(main); });
}

} // namespace nolk
