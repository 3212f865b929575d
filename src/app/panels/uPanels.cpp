// The navigation panels in the main window.
#include "panels/uPanels.h"

#include <QDockWidget>
#include <QFileInfo>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTimer>

#include "documents/fEditor.h"
#include "panels/fFileTree.h"
#include "panels/fMenu.h"
#include "panels/uPanelHost.h"
#include "common/iMainWindow.h"
#include "common/uCommandList.h"

namespace nolk {

namespace {
// The main window as the panels see it.
class TMainPanelHost : public QObject, public iPanelHost {
public:
    // Parented to the main window, so the adapter lives as long as the window, which is as long as
    // the lambdas in InstallPanels need the host reference they capture.
    explicit TMainPanelHost(IMainWindow& main) : QObject(main.Window()), AMain(main) {
        setObjectName(QStringLiteral("PanelHost"));
    }
    QMainWindow* Window() override { return AMain.Window(); }
    QDockWidget* FileTreeDock() override { return AMain.FileTreePanel(); }
    TCommandList& Commands() override { return AMain.Commands(); }
    void UpdateCommands() override { AMain.actListUpdate(); }
    QString ActiveDocumentFile() override {
        TEditorFrm* document = AMain.ActiveDocument();
        return document && document->FileExists() ? document->FileName() : QString();
    }
    void OpenFile(const QString& path) override { AMain.OpenFile(path); }
    // Only actions whose data holds a non-empty string (a file path) count, so separators and
    // other entries in the recent menu are skipped.
    QList<QAction*> RecentFileEntries() override {
        QList<QAction*> entries;
        for (QAction* entry : AMain.RecentMenu()->actions())
            if (!entry->data().toString().isEmpty())
                entries.append(entry);
        return entries;
    }
    QList<QMdiSubWindow*> DocumentWindows() override {
        QList<QMdiSubWindow*> windows;
        for (TEditorFrm* document : AMain.Documents())
            windows.append(document);
        return windows;
    }
    // Editors give their file name; any other subwindow falls back to its window title.
    QString DocumentName(QMdiSubWindow* window) override {
        auto* document = qobject_cast<TEditorFrm*>(window);
        return document ? document->FileName() : window->windowTitle();
    }
    // Windows that are not editors are ignored.
    void ActivateDocument(QMdiSubWindow* window) override {
        if (auto* document = qobject_cast<TEditorFrm*>(window))
            AMain.ActivateDocument(document);
    }
    QMdiArea* DocumentArea() override { return AMain.DocumentArea(); }

private:
    IMainWindow& AMain;
};
} // namespace

void InstallPanels(IMainWindow& main) {
    // The adapter is created on the heap and owned by the main window through its QObject parent.
    InstallPanels(*new TMainPanelHost(main));
}

void InstallPanels(iPanelHost& host) {
    QDockWidget* dock = host.FileTreeDock();
    auto* tree = new TFileTreeView(dock);
    dock->setWidget(tree);
    dock->resize(220, 490);
    // Both callbacks capture the host by reference, so the host must outlive the tree.
    tree->DocumentFile = [&host] { return host.ActiveDocumentFile(); };
    tree->OpenFile = [&host](const QString& path) { host.OpenFile(path); };

    TCommandList& commands = host.Commands();
    commands.Action("actViewFileTree")->setCheckable(true);
    // The command shows or hides the dock to match the action's check state, and showing it also
    // reloads the start folder.
    commands.OnExecute("actViewFileTree", [dock, tree](QAction* action) {
        dock->setVisible(action->isChecked());
        if (action->isChecked())
            tree->ShowStartFolder();
    });
    // A panel left visible last time shows the start folder too.
    QTimer::singleShot(0, tree, [dock, tree] {
        if (!dock->isHidden())
            tree->ShowStartFolder();
    });

    // MenuBox finds this box later only as a direct child of the host's window.
    auto* box = new TMenuFrm(host);
    commands.OnExecute("actMenuBox", [box](QAction*) { box->Popup(); });
}

TFileTreeView* FileTreeView(const iPanelHost& host) {
    // The host's methods are not const, hence the cast; the result is null when the dock holds
    // some other widget.
    return qobject_cast<TFileTreeView*>(const_cast<iPanelHost&>(host).FileTreeDock()->widget());
}

TMenuFrm* MenuBox(const iPanelHost& host) {
    // Returns the first direct TMenuFrm child of the window, or null when there is none.
    return const_cast<iPanelHost&>(host).Window()->findChild<TMenuFrm*>(
        QString(), Qt::FindDirectChildrenOnly);
}

} // namespace nolk
