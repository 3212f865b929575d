// What the windows and commands of every subsystem reach of the main window.
#pragma once

#include <QList>
#include <QMainWindow>
#include <QString>
#include <functional>

#include "common/uAppUtils.h"

class QDockWidget;
class QMenu;
class QMdiArea;
class QToolBar;
class QsciScintilla;

namespace nolk {

class TCommandList;
class TDocumentTabBar;
class TEditorFrm;
class TMainToolBar;
class TRecentFiles;
class TStatusBar;

// The text, replacement and options of the last search, shared by every document and the find
// dialogs.
struct TSearchState {
    QString FindText;
    QString ReplaceText;
    unsigned char Options = 0;
};

class IMainWindow {
public:
    virtual ~IMainWindow() = default;

    // The window itself: the parent of dialogs and the owner of message boxes.
    virtual QMainWindow* Window() = 0;

    virtual TEditorFrm* ActiveDocument() const = 0;
    // The open documents in the order they were made.
    virtual QList<TEditorFrm*> Documents() const = 0;
    // Opens a file, or with an empty name makes a new document.
    virtual TEditorFrm* OpenFile(const QString& fileName) = 0;

    virtual TCommandList& Commands() = 0;
    // Command states, status bar and caption brought up to date now.
    virtual void actListUpdate() = 0;
    // A step of the idle tick, run after the command update, now and then and soon after
    // anything happens.
    virtual void AddIdleStep(std::function<void()> step) = 0;

    virtual TSearchState& Search() = 0;
    virtual const THighlighterList& Highlighters() const = 0;
    // The "watch for outside changes" setting.
    virtual bool WatchesFileChanges() const = 0;
    virtual void SetWatchesFileChanges(bool on) = 0;

    virtual TRecentFiles& RecentFiles() = 0;
    virtual void RebuildRecentMenu() = 0;
    // Whether the recent-files menu shows paths; takes effect at the next rebuild.
    virtual void SetShowHistoryPath(bool on) = 0;
    // The recent-files menu; its entries carry their file in data().
    virtual QMenu* RecentMenu() const = 0;
    virtual void ActivateDocument(TEditorFrm* window) = 0;

    virtual QMdiArea* DocumentArea() const = 0;
    virtual TDocumentTabBar* Tabs() const = 0;
    virtual TStatusBar* StatusBar() const = 0;
    virtual QToolBar* MainToolBar() const = 0;
    virtual TMainToolBar* ToolBarItems() const = 0;
    virtual QDockWidget* FileTreePanel() const = 0;
    virtual QDockWidget* FindOutputPanel() const = 0;
};

// The editor of the active document; nullptr without one.
QsciScintilla* ActiveEditor(const IMainWindow& main);

} // namespace nolk
