// What the navigation panels need from the main window, and nothing more.
#pragma once

#include <QList>
#include <QString>

class QAction;
class QDockWidget;
class QMainWindow;
class QMdiArea;
class QMdiSubWindow;

namespace nolk {

class TCommandList;

class iPanelHost {
public:
    virtual ~iPanelHost() = default;
    // The window that holds the dock area and owns the menu box.
    virtual QMainWindow* Window() = 0;
    virtual QDockWidget* FileTreeDock() = 0;
    virtual TCommandList& Commands() = 0;
    // Lets every command refresh its enabled and checked state.
    virtual void UpdateCommands() = 0;
    // The active document's file when it is saved on disk; empty otherwise.
    virtual QString ActiveDocumentFile() = 0;
    // The program's normal open path (known document brought to the front, errors reported).
    virtual void OpenFile(const QString& path) = 0;
    // The recent-file entries of the open button's drop-down, most recent first.
    virtual QList<QAction*> RecentFileEntries() = 0;
    // The document windows in their order, with the name each shows.
    virtual QList<QMdiSubWindow*> DocumentWindows() = 0;
    virtual QString DocumentName(QMdiSubWindow* window) = 0;
    virtual void ActivateDocument(QMdiSubWindow* window) = 0;
    virtual QMdiArea* DocumentArea() = 0;
};

} // namespace nolk
