// The main window: document area with tabs, toolbar, status bar, docks; layout and wiring only.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>

#include "common/iMainWindow.h"
#include "common/uAppUtils.h"
#include "common/uCommandList.h"
#include "core/documents/uEncoding.h"
#include "core/shell/uFileRange.h"
#include "core/shell/uRecentFiles.h"

class QDockWidget;
class QLabel;
class QMdiArea;
class QMenu;
class QTabBar;
class QUrl;
class QTimer;
class QToolBar;
class QToolButton;
class QWidget;

namespace nolk {

class TEditorFrm;
class TMenuButton;
class TStatusBar;
class TMainToolBar;
class TDocumentTabBar;

class TMainFrm : public QMainWindow, public IMainWindow {
    Q_OBJECT
public:
    explicit TMainFrm(QWidget* parent = nullptr);
    ~TMainFrm() override;

    QMainWindow* Window() override { return this; }
    TEditorFrm* OpenFile(const QString& fileName) override;
    // The open document of a file, brought to the front; nullptr when it is not open.
    TEditorFrm* ActivateIfOpen(const QString& fileName);
    void AddDocumentTab(TEditorFrm* window);
    void OpenDroppedFiles(const QList<QUrl>& urls);
    void LoadMainSettings();
    void SaveMainSettings();

    TCommandList& Commands() override { return *ACommands; }
    TEditorFrm* ActiveDocument() const override;
    QList<TEditorFrm*> Documents() const override;
    TEditorFrm* DocumentByTag(int tag) const;
    int DocumentTabIndex(int tag) const;
    void ActivateDocument(TEditorFrm* window) override;

    // Status bar and command states, as the idle update sets them.
    void actListUpdate() override;
    void RequestUpdate();
    // The idle tick: the command update, then the steps the subsystems added.
    void IdleTick();
    void AddIdleStep(std::function<void()> step) override;

    TSearchState& Search() override { return ASearch; }
    const THighlighterList& Highlighters() const override { return AHighlighters; }
    bool WatchesFileChanges() const override { return AFileChanged; }
    void SetWatchesFileChanges(bool on) override { AFileChanged = on; }

    TRecentFiles& RecentFiles() override { return mruFiles; }
    void RebuildRecentMenu() override;
    bool ShowHistoryPath() const { return AShowHistoryPathFile; }
    void SetShowHistoryPath(bool on) override { AShowHistoryPathFile = on; }
    QMenu* RecentMenu() const override { return AMRUMenu; }

    // Prepared for the subsystems that fill them.
    QToolBar* MainToolBar() const override { return tbMain; }
    TDocumentTabBar* Tabs() const override { return tabDocuments; }
    QMdiArea* DocumentArea() const override { return AMdiArea; }
    TStatusBar* StatusBar() const override { return sbMain; }
    QDockWidget* FileTreePanel() const override { return pnlFileTree; }
    QDockWidget* FindOutputPanel() const override { return pnlFindOutput; }
    QMenu* ToolBarMenu() const { return menuTBPopup; }
    QTimer* UpdateTimer() const { return tmrUpdate; }
    TMainToolBar* ToolBarItems() const override { return AToolBar; }

signals:
    void DocumentsChanged();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void UpdateCommands();
    void HandKeyboardOn(QWidget* closed);
    void BuildLayout();
    void BuildDocks();
    void OnTabChanged(int index);
    void OnTabCloseRequested(int index);
    void OnTabMoved(int from, int to);
    void OnSubWindowActivated();
    void OnDocumentClosed(int tag);
    void UpdateCaption();
    bool EvaluateRule(TStateRule rule) const;
    // Stored bounds, as far as they fit the screen they lie on with the window's frame.
    void PlaceWindow(const QRect& stored);

    QWidget* pnlMain = nullptr;
    TMenuButton* btnMenu = nullptr;
    QWidget* pnlTabsAndButton = nullptr;
    QToolBar* tbMain = nullptr;
    TMainToolBar* AToolBar = nullptr;
    TDocumentTabBar* tabDocuments = nullptr;
    QToolBar* tbDocuments = nullptr;
    TStatusBar* sbMain = nullptr;
    QDockWidget* pnlFileTree = nullptr;
    QDockWidget* pnlFindOutput = nullptr;
    QMdiArea* AMdiArea = nullptr;
    QMenu* menuTBPopup = nullptr;
    QMenu* AMRUMenu = nullptr;
    QTimer* tmrUpdate = nullptr;
    QTimer* AIdleTimer = nullptr;
    TCommandList* ACommands = nullptr;
    TRecentFiles mruFiles;
    int AMDICount = 0;
    bool AFileChanged = true;
    TSearchState ASearch;
    THighlighterList AHighlighters;
    std::vector<std::function<void()>> AIdleSteps;
    bool AShowHistoryPathFile = false;
    bool AClosing = false;
    bool ALoadingFile = false; // a file is being read into a document
    bool AUpdatePending = false;       // the commands' states wait for the idle update
    QPointer<QWidget> AKeyboardWindow; // the window activated last
    bool ASettingsSaved = false;
    bool APlacedWithFrame = false;
    int ALastTabIndex = -1;
    int AHighlighterNoTypeFile = -1;
};

} // namespace nolk
