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

namespace {
QString Canonical(const QString& path) {
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QFileInfo(path).absoluteFilePath() : canonical;
}
} // namespace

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

TEditorFrm* TMainFrm::OpenFile(const QString& fileName) {
    QString path;
    QByteArray bytes;
    if (!fileName.isEmpty()) {
        path = Canonical(fileName);
        // A file already open is activated, not opened twice.
        for (TEditorFrm* document : Documents())
            if (document->AFileName == path) {
                ActivateDocument(document);
                return document;
            }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            ShowMessageFrm(QStringLiteral("Невозможно открыть файл \"%1\"")
                               .arg(QStr(ShortFileName(U16(path), 25))),
                           miError, mbOK);
            return nullptr;
        }
        bytes = file.readAll();
    }

    auto* window = new TEditorFrm(AMdiArea);
    window->Tag = ++AMDICount;
    if (path.isEmpty()) {
        window->AFileName = QStringLiteral("Новый %1").arg(AMDICount);
        window->AIconIndex = 0;
        window->setWindowIcon(MainIcon(0));
        window->setWindowTitle(window->AFileName);
    } else {
        window->AFileName = path;
        window->ACodePage = cpUTF8;
        window->ALineBreak = bytes.contains("\r\n") ? QStringLiteral("DOS")
                             : bytes.contains('\n') ? QStringLiteral("UNIX")
                             : bytes.contains('\r') ? QStringLiteral("MAC")
                                                    : QStringLiteral("DOS");
        window->AIconIndex = GetShellIconIndex(path, 1);
        window->setWindowIcon(FileIconByIndex(window->AIconIndex));
        window->setWindowTitle(QStr(ShortFileName(U16(path), 25)));
        window->ADateTime = GetFileLastWrite(U8(path));
        bytes.replace("\r\n", "\n");
        bytes.replace('\r', '\n');
        if (bytes.endsWith('\n'))
            bytes.chop(1); // the editor keeps no final line break
        window->LoadText(bytes);
        mruFiles.Add(U8(path));
        RebuildRecentMenu();
    }
    QList<QKeySequence> keys;
    for (QAction* action : ACommands->Actions())
        keys.append(action->shortcut());
    window->ReleaseKeys(keys);
    connect(window, &TEditorFrm::Closed, this, &TMainFrm::OnDocumentClosed);
    connect(window->Editor(), &QsciScintilla::cursorPositionChanged, this,
            &TMainFrm::RequestUpdate);
    connect(window->Editor(), &QsciScintilla::modificationChanged, this, &TMainFrm::RequestUpdate);
    connect(window->Editor(), &QsciScintilla::selectionChanged, this, &TMainFrm::RequestUpdate);
    AMdiArea->addSubWindow(window);
    window->showMaximized();
    AddDocumentTab(window);
    ActivateDocument(window);
    if (!path.isEmpty() && window->ASaveCaretXY)
        window->ReadCaretXY();
    RequestUpdate();
    return window;
}

} // namespace nolk
