// The main window: document area with tabs, toolbar, status bar, docks; layout and wiring only.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>

#include "core/documents/uEncoding.h"
#include "core/shell/uFileRange.h"
#include "core/shell/uRecentFiles.h"
#include "shell/uAppUtils.h"
#include "shell/uCommandList.h"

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

class TMainFrm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainFrm(QWidget* parent = nullptr);
    ~TMainFrm() override;

    // Opens a file, or with an empty name makes a new document.
    TEditorFrm* OpenFile(const QString& fileName);
    // The open document of a file, brought to the front; nullptr when it is not open.
    TEditorFrm* ActivateIfOpen(const QString& fileName);
    void AddDocumentTab(TEditorFrm* window);
    void OpenDroppedFiles(const QList<QUrl>& urls);
    void LoadMainSettings();
    void SaveMainSettings();

    TCommandList& Commands() { return *ACommands; }
    TEditorFrm* ActiveDocument() const;
    QList<TEditorFrm*> Documents() const;
    TEditorFrm* DocumentByTag(int tag) const;
    int DocumentTabIndex(int tag) const;
    void ActivateDocument(TEditorFrm* window);

    // Status bar and command states, as the idle update sets them.
    void actListUpdate();
    void RequestUpdate();

    TRecentFiles& RecentFiles() { return mruFiles; }
    void RebuildRecentMenu();
    bool ShowHistoryPath() const { return AShowHistoryPathFile; }
    QMenu* RecentMenu() const { return AMRUMenu; }

    // Prepared for the subsystems that fill them.
    QToolBar* MainToolBar() const { return tbMain; }
    TDocumentTabBar* Tabs() const { return tabDocuments; }
    QMdiArea* DocumentArea() const { return AMdiArea; }
    TStatusBar* StatusBar() const { return sbMain; }
    QDockWidget* FileTreePanel() const { return pnlFileTree; }
    QDockWidget* FindOutputPanel() const { return pnlFindOutput; }
    QMenu* EditBoxMenu() const { return menuPopup; }
    QMenu* ToolBarMenu() const { return menuTBPopup; }
    QTimer* UpdateTimer() const { return tmrUpdate; }
    TMainToolBar* ToolBarItems() const { return AToolBar; }

    int AMDICount = 0;
    bool AFileChanged = true;
    QString AFindText;
    QString AReplaceText;
    THighlighterList AHighlighters;
    unsigned char AFindReplaceOptions = 0;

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
    void LoadFileInto(TEditorFrm* window, const QString& path, TFilePart part,
                      const TDetectOptions& options);
    void BuildLayout();
    void BuildDocks();
    void BuildEditBoxMenu();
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
    QMenu* menuPopup = nullptr;
    QMenu* menuTBPopup = nullptr;
    QMenu* AMRUMenu = nullptr;
    QTimer* tmrUpdate = nullptr;
    QTimer* AIdleTimer = nullptr;
    TCommandList* ACommands = nullptr;
    TRecentFiles mruFiles;
    bool AShowHistoryPathFile = false;
    bool AClosing = false;
    bool AUpdatePending = false; // the commands' states wait for the idle update
    QPointer<QWidget> AKeyboardWindow; // the window activated last
    bool ASettingsSaved = false;
    bool APlacedWithFrame = false;
    int ALastTabIndex = -1;
    int AHighlighterNoTypeFile = -1;
};

} // namespace nolk
