// OpenFile: a new numbered document, or a file (activated when it is already open).
#include "documents/uDocumentCommands.h"

#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <Qsci/qsciscintilla.h>

#include "core/shell/uUtils.h"
#include "documents/fEditor.h"
#include "platform/uShell.h"
#include "shell/fMain.h"
#include "shell/fMessage.h"
#include "shell/uImages.h"
#include "shell/uQtText.h"

namespace nolk {

void RegisterDocumentCommands(TMainFrm& main) {
    TCommandList& commands = main.Commands();
    commands.OnExecute("actFileNew", [&main](QAction*) { main.OpenFile(QString()); });
    auto onDocument = [&main](void (TEditorFrm::*act)()) {
        return [&main, act](QAction*) {
            if (TEditorFrm* document = main.ActiveDocument())
                (document->*act)();
            main.actListUpdate();
        };
    };
    commands.OnExecute("actEditMarks", onDocument(&TEditorFrm::AddMark));
    commands.OnExecute("actFindMarks", onDocument(&TEditorFrm::GotoNextMark));
    commands.OnExecute("actFindLastModified", onDocument(&TEditorFrm::GotoLastModified));
}

} // namespace nolk
