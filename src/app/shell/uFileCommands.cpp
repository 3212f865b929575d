// New, open, close others, delete, information, exit and About.
#include "shell/uFileCommands.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

#include "app/fAbout.h"
#include "common/fMessage.h"
#include "common/uQtText.h"
#include "core/shell/uUtils.h"
#include "documents/fEditor.h"
#include "shell/fFileInfo.h"
#include "shell/fMain.h"

namespace nolk {

namespace {
// The dialog lists all files first, then the highlighters' filters. It starts in the active
// document's folder only when that file exists on disk; otherwise it gets an empty folder. A
// cancelled dialog returns an empty name, and nothing opens.
void FileOpen(TMainFrm& main) {
    const QString filter = DialogFilter(QStringLiteral("Все файлы | *.*|") +
                                        GetHighlighterFilter(main.Highlighters()));
    TEditorFrm* document = main.ActiveDocument();
    const QString folder =
        document && document->FileExists() ? QFileInfo(document->FileName()).path() : QString();
    const QString file = QFileDialog::getOpenFileName(&main, QString(), folder, filter);
    if (!file.isEmpty())
        main.OpenFile(file);
}

// This closes every document except the active one, walking the list from its end. The list is a
// copy taken before any close, so closing documents does not disturb the loop.
void FileCloseAll(TMainFrm& main) {
    TEditorFrm* active = main.ActiveDocument();
    QList<TEditorFrm*> documents = main.Documents();
    for (auto it = documents.rbegin(); it != documents.rend(); ++it)
        if (*it != active)
            (*it)->close();
}

// Only a document backed by an existing file can be deleted, and only after a yes in the dialog.
// The dialog shows the name shortened to 25 characters.
void FileDelete(TMainFrm& main) {
    TEditorFrm* document = main.ActiveDocument();
    if (!document || !document->FileExists())
        return;
    const QString question = QStringLiteral("Действительно хотите удалить файл: \"%1\"?")
                                 .arg(QStr(ShortFileName(U16(document->FileName()), 25)));
    if (ShowMessageFrm(question, miQuestion, mbYesNo) != mrYes)
        return;
    document->SetFileTime(0);
    QFile::remove(document->FileName()); // failures are ignored
    // The document keeps its text, but its name is cut to the bare file name, so it no longer
    // points at the removed path. For example, /home/a/notes.txt becomes notes.txt.
    document->SetFileName(QFileInfo(document->FileName()).fileName());
    // Whether the file exists has changed, so the command states are refreshed.
    main.actListUpdate();
}
} // namespace

void RegisterFileCommands(TMainFrm& main) {
    TCommandList& commands = main.Commands();
    commands.OnExecute("actFileOpen", [&main](QAction*) { FileOpen(main); });
    commands.OnExecute("actFileCloseAll", [&main](QAction*) { FileCloseAll(main); });
    commands.OnExecute("actFileDelete", [&main](QAction*) { FileDelete(main); });
    commands.OnExecute("actFileInfo", [&main](QAction*) {
        if (TEditorFrm* document = main.ActiveDocument()) {
            // The dialog lives on the stack, and exec blocks until it is closed.
            TFileInfoFrm dialog(document, &main);
            dialog.exec();
        }
    });
    // Exit goes through close(), so the main window's closeEvent runs just as it does for the
    // window's own close button.
    commands.OnExecute("actExit", [&main](QAction*) { main.close(); });
    commands.OnExecute("actAboutBox", [&main](QAction*) {
        TAboutFrm about(&main);
        about.exec();
    });
}

} // namespace nolk
