// The main window: layout, settings at creation and destruction, tabs, idle update.
#include "shell/fMain.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <Qsci/qsciscintilla.h>

#include "common/fMessage.h"
#include "common/uBusyGuard.h"
#include "common/uDocumentTabs.h"
#include "common/uErrorReport.h"
#include "common/uImages.h"
#include "common/uQtText.h"
#include "common/uShortcuts.h"
#include "common/uStatusBar.h"
#include "common/uWorkProgress.h"
#include "common/uToolBar.h"
#include "core/settings/uEditorSettings.h"
#include "core/settings/uIniFile.h"
#include "core/settings/uMainSettings.h"
#include "core/settings/uSettingsKeys.h"
#include "core/settings/uToolBarStore.h"
#include "core/shell/uUtils.h"
#include "core/shell/uWindowPlace.h"
#include "documents/fEditor.h"
#include "documents/uDocumentCommands.h"
#include "documents/uOpenFile.h"
#include "documents/uRuler.h"
#include "documents/uSaveFile.h"
#include "output/uExportCommands.h"
#include "output/uPrintCommands.h"
#include "platform/uShell.h"
#include "search/uFindFilesCommands.h"
#include "search/uSearchCommands.h"
#include "highlighters/uHighlighters.h"
#include "settings/uSettingsCommands.h"
#include "panels/uPanels.h"
#include "settings/uSkins.h"
#include "settings/uUpdateTimer.h"
#include "shell/uEditCommands.h"
#include "shell/uFileCommands.h"
#include "shell/uMenuButton.h"
#include "shell/uRecentMenu.h"
#include "shell/uViewCommands.h"
#include "textfuncs/uTextCommands.h"

namespace nolk {

// The order of steps matters: ACommands must exist before BuildLayout fetches actions from it by
// name. The docks and tmrUpdate must exist before LoadMainSettings restores them or starts the
// timer. The highlighters must be filled before that as well, because their count goes into the
// settings context.
TMainFrm::TMainFrm(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("MainFrm"));
    setWindowTitle(QStringLiteral("NOLK"));
    setWindowIcon(ApplicationIcon());
    setMinimumSize(250, 150);
    setAcceptDrops(true);
    // The destructor clears the message owner only while it is still this window.
    SetMessageOwner(this);
    ACommands = new TCommandList(this);
    BuildLayout();
    BuildDocks();
    tmrUpdate = new QTimer(this);
    tmrUpdate->setObjectName(QStringLiteral("tmrUpdate"));
    // InstallUpdateCheck sets the interval again from its own delay, so the value used is the one
    // it sets.
    tmrUpdate->setInterval(25000);
    tmrUpdate->setSingleShot(true);
    // The timeout handler keeps a reference to this window. The timer is a child of the window, so
    // it cannot fire after the window is gone.
    InstallUpdateCheck(*this, tmrUpdate);

    RegisterDocumentCommands(*this);
    RegisterFileCommands(*this);
    RegisterEditCommands(*this);
    RegisterViewCommands(*this);
    RegisterSettingsCommands(*this);
    RegisterSaveCommands(*this);
    RegisterTextFuncCommands(*this);
    RegisterFindFilesCommands(*this);
    RegisterSearchCommands(*this);
    RegisterExportCommands(*this);
    RegisterPrintCommands(*this);
    InstallPanels(*this);
    // A catalogue command left without a handler would do nothing when chosen; the tests fail
    // on this warning, a user's program goes on.
    if (const QStringList missing = ACommands->Unhandled(); !missing.isEmpty())
        qWarning("Commands without a handler: %s", qPrintable(missing.join(u", ")));

    CreateHighlighters(this);
    FillHighlighters(AHighlighters, HighlighterItems(HighlighterComponents(this)));
    // LoadMainSettings runs after the highlighters exist, because it needs their count and may
    // start tmrUpdate.
    LoadMainSettings();
    QStringList names;
    for (const THighlighterItem& item : AHighlighters)
        names.append(item.Name);
    sbMain->SetHighlighterNames(names);
    LoadMessageIcons(GetSettingPath());

    // The idle update: soon after anything happens, and now and then for outside changes.
    AIdleTimer = new QTimer(this);
    // Every 500 ms the tick catches changes that send no signal, on top of the immediate ticks
    // queued by RequestUpdate.
    AIdleTimer->setInterval(500);
    connect(AIdleTimer, &QTimer::timeout, this, &TMainFrm::IdleTick);
    AIdleTimer->start();
    // A clipboard change alters the ClipboardText rule, so the command states are refreshed.
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &TMainFrm::RequestUpdate);
    // The filter is application-wide, so eventFilter sees shortcut overrides, activations and
    // hides of every window, dialogs included.
    qApp->installEventFilter(this);
}

TMainFrm::~TMainFrm() {
    if (MessageOwner() == this)
        SetMessageOwner(nullptr);
    // The children outlive this part of the window: the document area activates its remaining
    // windows as it deletes them, and nothing of that may reach this window any more.
    qApp->removeEventFilter(this);
    AIdleTimer->stop();
    // This stops subWindowActivated from calling OnSubWindowActivated while the area tears down
    // its windows.
    AMdiArea->disconnect(this);
    for (TEditorFrm* document : Documents()) {
        document->disconnect(this);
        document->Editor()->disconnect(this);
    }
}

// This needs ACommands, because the menu button and tab arrows take their actions from it by name.
void TMainFrm::BuildLayout() {
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    pnlMain = new QWidget(central);
    pnlMain->setObjectName(QStringLiteral("pnlMain"));
    pnlMain->setFixedHeight(65);
    pnlMain->setAttribute(Qt::WA_StyledBackground);
    auto* top = new QHBoxLayout(pnlMain);
    top->setContentsMargins(5, 5, 5, 5);
    top->setSpacing(5);
    btnMenu = new TMenuButton(pnlMain);
    btnMenu->setDefaultAction(ACommands->Action("actMenuBox"));
    top->addWidget(btnMenu);

    pnlTabsAndButton = new QWidget(pnlMain);
    pnlTabsAndButton->setObjectName(QStringLiteral("pnlTabsAndButton"));
    pnlTabsAndButton->setAttribute(Qt::WA_StyledBackground);
    auto* right = new QVBoxLayout(pnlTabsAndButton);
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(0);
    tbMain = new QToolBar(QStringLiteral("Главная панель"), pnlTabsAndButton);
    tbMain->setObjectName(QStringLiteral("tbMain"));
    tbMain->setIconSize(QSize(16, 16));
    tbMain->setMovable(false);
    tbMain->setContextMenuPolicy(Qt::CustomContextMenu);
    right->addWidget(tbMain);

    auto* tabRow = new QHBoxLayout();
    tabRow->setSpacing(0);
    tabDocuments = new TDocumentTabBar(pnlTabsAndButton);
    tabRow->addWidget(tabDocuments, 1);
    tbDocuments = new QToolBar(QStringLiteral("Панель на вкладках"), pnlTabsAndButton);
    tbDocuments->setObjectName(QStringLiteral("tbDocuments"));
    tbDocuments->setIconSize(QSize(12, 12));
    tbDocuments->addAction(ACommands->Action("actWindowTabLeft"));
    tbDocuments->addAction(ACommands->Action("actWindowTabRight"));
    // widgetForAction only finds a button after addAction has made one, so the naming must follow
    // the two addAction calls.
    tbDocuments->widgetForAction(ACommands->Action("actWindowTabLeft"))
        ->setObjectName(QStringLiteral("tbWindowBarLeft"));
    tbDocuments->widgetForAction(ACommands->Action("actWindowTabRight"))
        ->setObjectName(QStringLiteral("tbWindowBarRight"));
    tabRow->addWidget(tbDocuments);
    right->addLayout(tabRow);
    top->addWidget(pnlTabsAndButton, 1);
    layout->addWidget(pnlMain);

    AMdiArea = new QMdiArea(central);
    AMdiArea->setObjectName(QStringLiteral("mdiArea"));
    AMdiArea->setViewMode(QMdiArea::SubWindowView);
    // With activation history order, closing a document activates the one used before it, not the
    // next one in creation order.
    AMdiArea->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    layout->addWidget(AMdiArea, 1);
    setCentralWidget(central);

    menuTBPopup = new QMenu(this);
    menuTBPopup->setObjectName(QStringLiteral("menuTBPopup"));
    AMRUMenu = new QMenu(this);
    AMRUMenu->setObjectName(QStringLiteral("mruFiles"));
    // The toolbar fills the popup menu, so the separator and About are added after it and end up
    // at the bottom.
    AToolBar = new TMainToolBar(*ACommands, tbMain, menuTBPopup, AMRUMenu);
    // No per-program system menu here: About stays reachable from the toolbar's menu.
    menuTBPopup->addSeparator();
    menuTBPopup->addAction(ACommands->Action("actAboutBox"));
    connect(tbMain, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { menuTBPopup->popup(tbMain->mapToGlobal(pos)); });
    // The chevron of a toolbar too narrow for its items.
    if (auto* chevron = tbMain->findChild<QWidget*>(QStringLiteral("qt_toolbar_ext_button")))
        chevron->setToolTip(QStringLiteral("Другие кнопки"));

    sbMain = new TStatusBar(this, this);
    setStatusBar(sbMain);

    // The tab bar's new-document request runs through the same action as the menu, with its state
    // and shortcut.
    connect(tabDocuments, &TDocumentTabBar::NewRequested, ACommands->Action("actFileNew"),
            &QAction::trigger);
    // Tabs report document tags, not indices, and each tag is looked up among the open documents.
    // An unknown tag is ignored.
    connect(tabDocuments, &TDocumentTabBar::ActiveTagChanged, this, [this](int tag) {
        if (TEditorFrm* document = DocumentByTag(tag))
            ActivateDocument(document);
    });
    connect(tabDocuments, &TDocumentTabBar::CloseRequested, this, [this](int tag) {
        if (TEditorFrm* document = DocumentByTag(tag))
            document->close();
    });
    connect(AMdiArea, &QMdiArea::subWindowActivated, this, &TMainFrm::OnSubWindowActivated);
    // The highlighter is looked up before the document check. If there is no active document,
    // nothing changes. Otherwise a failure in setting or loading the highlighter is reported by
    // RunGuarded, and the command states are refreshed either way.
    connect(sbMain, &TStatusBar::HighlighterChosen, this, [this](const QString& name) {
        TEditorFrm* document = ActiveDocument();
        THighlighter* highlighter = HighlighterByName(AHighlighters, name);
        if (!document)
            return;
        RunGuarded(this, [&] {
            document->SetHighlighter(highlighter);
            LoadHighlighter(highlighter, GetSettingPath());
        });
        actListUpdate();
    });
}

// Both docks start hidden. Their object names are what restoreState matches and what name their
// ini sections, so those names must stay fixed.
void TMainFrm::BuildDocks() {
    pnlFileTree = new QDockWidget(QStringLiteral("Проводник файлов"), this);
    pnlFileTree->setObjectName(QStringLiteral("pnlFileTree"));
    pnlFileTree->setWidget(new QWidget(pnlFileTree));
    pnlFileTree->widget()->setMinimumWidth(220);
    addDockWidget(Qt::RightDockWidgetArea, pnlFileTree);
    pnlFileTree->hide();
    pnlFindOutput = new QDockWidget(QStringLiteral("Отчет поиска"), this);
    pnlFindOutput->setObjectName(QStringLiteral("pnlFindOutput"));
    pnlFindOutput->setWidget(new QWidget(pnlFindOutput));
    addDockWidget(Qt::BottomDockWidgetArea, pnlFindOutput);
    pnlFindOutput->hide();
}

void TMainFrm::LoadMainSettings() {
    const QString settings = GetSettingPath();
    QDir().mkpath(settings);
    // Toolbar and dock layout.
    const TIniFile toolBarIni(U8(settings + QStr(kToolBarIni)));
    // An empty or missing stored layout skips restoreState, which leaves the docks where
    // BuildDocks put them.
    const QByteArray state = QByteArray::fromBase64(
        QByteArray::fromStdString(ReadSetting(toolBarIni, keys::ToolBarLayout)));
    if (!state.isEmpty())
        restoreState(state);
    // Visibility is read after restoreState, so the ini key decides in the end. A missing key
    // keeps a dock hidden.
    for (QDockWidget* dock : {pnlFileTree, pnlFindOutput})
        dock->setVisible(
            toolBarIni.ReadBool(U8(dock->objectName()), keys::kPanelVisibleKey, false));

    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    TSettingContext context;
    context.screenWidth = screen.width();
    context.screenHeight = screen.height();
    context.highlighterCount = int(AHighlighters.size());
    context.stayOnTop = ACommands->Action("actViewStayOnTop")->isChecked();
    const TMainSettings main = ReadMainSettings(TIniFile(U8(settings + QStr(kMainIni))), context);
    // A stored width or height of 0 means no stored bounds, and the window keeps its default
    // geometry.
    if (main.Width > 0 && main.Height > 0)
        PlaceWindow(QRect(main.Left, main.Top, main.Width, main.Height));
    if (main.Maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
    mruFiles.SetMaxCount(main.FileHistory);
    AShowHistoryPathFile = main.ShowHistoryPathFile;
    LoadSkin(QStr(main.Skins));
    if (auto* chevron = tbMain->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
        chevron->setIcon(
            SkinGlyph(style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton)));
    if (main.ExitEsc)
        ACommands->SetShortCut("actExit", TShortCut(vkEscape));
    AFileChanged = main.FileChange;
    // Without CheckUpdate the single-shot timer is never started, so no check happens in this run.
    if (main.CheckUpdate)
        tmrUpdate->start();
    if (main.StayOnTop)
        ACommands->Action("actViewStayOnTop")->trigger();

    // The recent files menu is rebuilt from the list just loaded.
    mruFiles.Load(TIniFile(U8(settings + QStr(kMruIni))));
    RebuildRecentMenu();
    AToolBar->LoadVisibility(settings + QStr(kTBButtonIni));
    ApplyStoredShortcuts(*ACommands, settings + QStr(kShortcutsIni));
}

// The frame margins are the differences between frameGeometry and geometry. For example, a frame
// left edge at 100 and an inner left edge at 108 give a left margin of 8. Before the first show,
// these margins can be zero, so showEvent calls this again.
void TMainFrm::PlaceWindow(const QRect& stored) {
    // The screen the bounds lie on; bounds on no screen come to the main one.
    QScreen* screen = QGuiApplication::screenAt(stored.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect area = screen->availableGeometry();
    const QRect frame = frameGeometry();
    const QRect inner = geometry();
    const TWindowBounds fitted =
        FitToScreen({stored.x(), stored.y(), stored.width(), stored.height()},
                    {area.x(), area.y(), area.width(), area.height()},
                    {inner.left() - frame.left(), inner.top() - frame.top(),
                     frame.right() - inner.right(), frame.bottom() - inner.bottom()});
    setGeometry(fitted.Left, fitted.Top, fitted.Width, fitted.Height);
}

void TMainFrm::SaveMainSettings() {
    // The flag makes saving run once, even if closeEvent is reached again.
    if (ASettingsSaved)
        return;
    ASettingsSaved = true;
    const QString settings = GetSettingPath();
    QDir().mkpath(settings);
    // The search output is hidden before its state is stored, so every run starts with it closed.
    pnlFindOutput->hide();
    TIniFile toolBarIni(U8(settings + QStr(kToolBarIni)));
    WriteSetting(toolBarIni, keys::ToolBarLayout, saveState().toBase64().toStdString());
    for (QDockWidget* dock : {pnlFileTree, pnlFindOutput})
        toolBarIni.WriteBool(U8(dock->objectName()), keys::kPanelVisibleKey, dock->isVisible());

    // A maximised window stores the bounds it returns to.
    TIniFile ini(U8(settings + QStr(kMainIni)));
    // normalGeometry is used only while maximised and only when it is valid; otherwise the current
    // geometry is stored.
    const QRect normal =
        isMaximized() && normalGeometry().isValid() ? normalGeometry() : geometry();
    TMainSettings placement;
    placement.Left = normal.x();
    placement.Top = normal.y();
    placement.Width = normal.width();
    placement.Height = normal.height();
    placement.Maximized = isMaximized();
    WriteWindowPlacement(ini, placement);
    TIniFile mruIni(U8(settings + QStr(kMruIni)));
    mruFiles.Save(mruIni);
    AToolBar->SaveVisibility(settings + QStr(kTBButtonIni));
}

// Only existing regular files are matched, and the comparison is made against the name's
// FileIdentity form. The search runs from the newest document back, so if the file is open twice,
// the later window is activated.
TEditorFrm* TMainFrm::ActivateIfOpen(const QString& fileName) {
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile())
        return nullptr;
    const QString identity = FileIdentity(fileName);
    const QList<TEditorFrm*> documents = Documents();
    for (auto it = documents.crbegin(); it != documents.crend(); ++it)
        if ((*it)->FileName() == identity) {
            ActivateDocument(*it);
            return *it;
        }
    return nullptr;
}

// An empty file name makes a new untitled document, which gets the new-file highlighter and line
// break from the settings.
TEditorFrm* TMainFrm::OpenFile(const QString& fileName) {
    // The settings are read on every call.
    const TIniFile ini = MainIniFile();
    TSettingContext context;
    context.highlighterCount = int(AHighlighters.size());
    const TMainSettings settings = ReadMainSettings(ini, context);
    const TEditorSettings editorSettings = ReadEditorSettings(ini, TSettingReader::Document);
    if (settings.AlreadyDoc)
        if (TEditorFrm* open = ActivateIfOpen(fileName))
            return open;
    AHighlighterNoTypeFile = settings.HighlighterNoTypeFile;
    const QString path = fileName.isEmpty() ? QString() : FileIdentity(fileName);
    // Asked before the window exists: until the new document does, the caption and the status
    // bar go on showing the current one.
    const TFilePart part = path.isEmpty() ? TFilePart() : AskFilePart(this, path);

    // The busy guard lasts until this function returns, loading included.
    TBusyGuard busy(AMdiArea);
    auto* window = new TEditorFrm(this, AMdiArea);
    // Tags start at 1 and only grow, so a tag is never reused within a run, even after its
    // document closes.
    window->Tag = ++AMDICount;
    window->ReleaseKeys(ACommands->KeySequences());
    connect(window, &TEditorFrm::Closed, this, &TMainFrm::OnDocumentClosed);
    connect(window->Editor(), &QsciScintilla::cursorPositionChanged, this,
            &TMainFrm::RequestUpdate);
    connect(window->Editor(), &QsciScintilla::modificationChanged, this, &TMainFrm::RequestUpdate);
    connect(window->Editor(), &QsciScintilla::selectionChanged, this, &TMainFrm::RequestUpdate);
    NameDocument(*window, path, AMDICount);
    // The window is added and shown before ReadSetting and loading, so the editor exists on screen
    // while the text fills in.
    AMdiArea->addSubWindow(window);
    window->showMaximized();
    window->ReadSetting();

    if (!path.isEmpty()) {
        // The load is reported in two phases: reading pass 0 takes the first 20 % and the other
        // pass takes the rest. For example, pass 1 at half the bytes gives 0.2 + 0.5 × 0.8 = 0.6.
        // The max with 1 keeps an empty file from dividing by zero.
        const int64_t size = GetFileSizeByName(U8(path));
        TWorkProgress progress(sbMain, size,
                               QStringLiteral("Загрузка файла (Esc — остановить)"));
        // Choosing the code page only reads; filling the editor takes most of the time.
        ALoadingFile = true;
        const bool stopped = LoadDocument(
            *window, path, part, AHighlighters, AHighlighterNoTypeFile, editorSettings,
            [&progress, size](int reading, uint64_t bytes) {
                const double done = double(bytes) / double(std::max<int64_t>(size, 1));
                return progress.Step(reading == 0 ? done * 0.2 : 0.2 + done * 0.8);
            });
        // The flag is cleared before any later step can run IdleTick on a finished document.
        ALoadingFile = false;
        if (stopped)
            sbMain->ShowHint(QStringLiteral("Загрузка остановлена: открыта только часть файла"));
        // The file enters the recent list even when loading was stopped partway.
        mruFiles.Add(U8(path));
        RebuildRecentMenu();
    } else {
        window->SetHighlighter(HighlighterAt(AHighlighters, settings.HighlighterNewFile));
        window->SetLineBreak(LineBreakName(settings.LineBreakNewFile));
    }
    AddDocumentTab(window);
    ActivateDocument(window);
    UpdateCaption();
    RequestUpdate();
    // Backups are only looked for under the identity name of a file that was named, not for a new
    // document.
    if (!fileName.isEmpty())
        TellLeftBackups(window->FileName());
    return window;
}

void TMainFrm::RebuildRecentMenu() {
    BuildRecentMenu(*this);
}

// activeSubWindow is null while the main window itself is not active, for example behind a dialog.
// currentSubWindow still names the document then.
TEditorFrm* TMainFrm::ActiveDocument() const {
    if (auto* document = qobject_cast<TEditorFrm*>(AMdiArea->activeSubWindow()))
        return document;
    if (auto* document = qobject_cast<TEditorFrm*>(AMdiArea->currentSubWindow()))
        return document;
    return nullptr;
}

// Sub-windows are listed in creation order, and any that are not editor documents are skipped.
QList<TEditorFrm*> TMainFrm::Documents() const {
    QList<TEditorFrm*> documents;
    for (QMdiSubWindow* window : AMdiArea->subWindowList(QMdiArea::CreationOrder))
        if (auto* document = qobject_cast<TEditorFrm*>(window))
            documents.append(document);
    return documents;
}

TEditorFrm* TMainFrm::DocumentByTag(int tag) const {
    for (TEditorFrm* document : Documents())
        if (document->Tag == tag)
            return document;
    return nullptr;
}

int TMainFrm::DocumentTabIndex(int tag) const {
    return tabDocuments->IndexOfTag(tag);
}

// Repainting is held off while the window is activated and maximised, so the intermediate states
// are not drawn. Keyboard focus then goes to the editor.
void TMainFrm::ActivateDocument(TEditorFrm* window) {
    if (!window)
        return;
    AMdiArea->setUpdatesEnabled(false);
    AMdiArea->setActiveSubWindow(window);
    window->showMaximized();
    AMdiArea->setUpdatesEnabled(true);
    window->Editor()->setFocus();
}

// A saved file shows its shell icon, and an unsaved one shows a built-in icon chosen by the same
// index.
void TMainFrm::AddDocumentTab(TEditorFrm* window) {
    const QIcon icon =
        window->FileExists() ? FileIconByIndex(window->AIconIndex) : MainIcon(window->AIconIndex);
    tabDocuments->AddDocument(window->Tag, window->windowTitle(), icon);
    emit DocumentsChanged();
}

// This also runs when no document is active, which resets the caption to the bare program name.
// Each activation rereads the document's settings.
void TMainFrm::OnSubWindowActivated() {
    TEditorFrm* document = ActiveDocument();
    if (document) {
        tabDocuments->SetCurrentTag(document->Tag);
        RunGuarded(document, [document] { document->ReadSetting(); });
    }
    UpdateCaption();
    RequestUpdate();
}

// The close is queued rather than called, so it runs after the document's own close has finished.
// While closeEvent is already shutting down, AClosing stops a second close.
void TMainFrm::OnDocumentClosed(int tag) {
    tabDocuments->RemoveDocument(tag);
    emit DocumentsChanged();
    // Closing the last document ends the program.
    if (tabDocuments->DocumentCount() == 0 && !AClosing)
        QTimer::singleShot(0, this, &QWidget::close);
    RequestUpdate();
}

void TMainFrm::UpdateCaption() {
    TEditorFrm* document = ActiveDocument();
    setWindowTitle(document ? QStringLiteral("NOLK - [%1]").arg(document->windowTitle())
                            : QStringLiteral("NOLK"));
}

// Each call queues its own zero-delay tick, so a burst of calls runs IdleTick several times once
// the loop is free.
void TMainFrm::RequestUpdate() {
    AUpdatePending = true;
    QTimer::singleShot(0, this, &TMainFrm::IdleTick);
}

void TMainFrm::AddIdleStep(std::function<void()> step) {
    AIdleSteps.push_back(std::move(step));
}

bool TMainFrm::eventFilter(QObject* watched, QEvent* event) {
    // Keys typed in a burst are all handled before the update asked for by the first: a
    // shortcut among them (Ctrl+S after typing) is matched against the commands' states now.
    if (event->type() == QEvent::ShortcutOverride && AUpdatePending)
        RunGuarded(this, [this] { UpdateCommands(); });
    // The last window activated is remembered, so its hiding can be recognised below.
    if (event->type() == QEvent::WindowActivate && watched->isWidgetType())
        AKeyboardWindow = static_cast<QWidget*>(watched)->window();
    if (event->type() == QEvent::Hide && watched == AKeyboardWindow)
        HandKeyboardOn(AKeyboardWindow);
    return QMainWindow::eventFilter(watched, event);
}

void TMainFrm::HandKeyboardOn(QWidget* closed) {
    // The window that had the keyboard last hands it, as it closes, to the window it came from,
    // as a window manager does; without one the keyboard would reach nothing, shortcuts included.
    if (closed == this)
        return;
    // At once: what the closing dialog started (loading a file) may run long before events are
    // handled again, and keys typed when it ends must find their window.
    QWidget* parent = closed->parentWidget() ? closed->parentWidget()->window() : nullptr;
    // If there is no visible parent window, the keyboard goes to the main window. A minimised or
    // hidden heir is not activated.
    QWidget* heir = parent && parent->isVisible() ? parent : this;
    if (heir->isVisible() && !heir->isMinimized())
        heir->activateWindow();
}

// The first switch answers rules that need no editor. Every other rule is false while no document
// is active.
bool TMainFrm::EvaluateRule(TStateRule rule) const {
    TEditorFrm* document = ActiveDocument();
    QsciScintilla* editor = document ? document->Editor() : nullptr;
    switch (rule) {
    case TStateRule::None:
        return true;
    case TStateRule::MultipleDocuments:
        return Documents().size() > 1;
    case TStateRule::ClipboardText:
        return QApplication::clipboard()->mimeData() &&
               QApplication::clipboard()->mimeData()->hasText();
    case TStateRule::SearchTextStored:
        return !ASearch.FindText.isEmpty();
    case TStateRule::FileTreeVisible:
        return pnlFileTree->isVisible();
    default:
        break;
    }
    if (!editor)
        return false;
    switch (rule) {
    case TStateRule::Modified:
        return document->IsModified();
    case TStateRule::FileExists:
        return document->FileExists();
    case TStateRule::CanUndo:
        return editor->isUndoAvailable();
    case TStateRule::CanRedo:
        return editor->isRedoAvailable();
    case TStateRule::Selection:
        return editor->hasSelectedText();
    case TStateRule::OneCharSelected: {
        // Measured in place: copying the selection twice a second would stall on a big one.
        const long start = editor->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART);
        const long end = editor->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND);
        // Scintilla positions count bytes, so one character takes 1 to 3 bytes and one UTF-16 code
        // unit. For example, a 2-byte letter gives 2 bytes and 1 unit, so the rule is true; "ab"
        // gives 2 bytes but 2 units, so it is false.
        return end > start && end - start <= 3 &&
               editor->SendScintilla(QsciScintillaBase::SCI_COUNTCODEUNITS, start, end) == 1;
    }
    case TStateRule::ShowsSpecialChars:
        return editor->whitespaceVisibility() != QsciScintilla::WsInvisible;
    case TStateRule::ShowsGutter:
        return editor->marginLineNumbers(0);
    case TStateRule::WrapsLines:
        return editor->wrapMode() != QsciScintilla::WrapNone;
    case TStateRule::ShowsRuler:
        return !document->Ruler()->isHidden();
    case TStateRule::ReadOnly:
        return editor->isReadOnly();
    case TStateRule::HasBookmark:
        return !document->Marks().empty();
    case TStateRule::HasLastEdit:
        // The last edit counts only when both its character and its line are nonzero.
        return document->LastModified().Char != 0 && document->LastModified().Line != 0;
    default:
        return false;
    }
}

// The pending flag is cleared first, so eventFilter stops forcing updates until the next
// RequestUpdate.
void TMainFrm::UpdateCommands() {
    AUpdatePending = false;
    ACommands->Update([this](TStateRule rule) { return EvaluateRule(rule); });
    if (TEditorFrm* document = ActiveDocument())
        document->ShowLineBreak();
}

// The status bar and caption follow the command states, so all three stay in step on each tick.
void TMainFrm::actListUpdate() {
    UpdateCommands();
    sbMain->Refresh(ActiveDocument());
    UpdateCaption();
    // Once the window is up: damaged settings files met while starting or since.
    if (isVisible())
        TellSettingsNotices();
}

// The idle steps added by AddIdleStep run after the standard update, in the order they were added.
void TMainFrm::IdleTick() {
    // A load lets timers run (its progress, its error message); a half-made document is no
    // state to show and no file to ask about.
    if (ALoadingFile || TWorkProgress::Busy())
        return;
    actListUpdate();
    for (const std::function<void()>& step : AIdleSteps)
        step();
}

// Documents are closed in creation order. If one refuses, the ones before it are already closed,
// and the flag is reset so later closes can end the program again.
void TMainFrm::closeEvent(QCloseEvent* event) {
    AClosing = true;
    // Every document must agree; "Отмена" in any of them stops the shut-down.
    for (TEditorFrm* document : Documents()) {
        if (!document->close()) {
            AClosing = false;
            event->ignore();
            return;
        }
    }
    // A failure while saving is reported, and the window closes anyway.
    RunGuarded(this, [this] { SaveMainSettings(); });
    event->accept();
}

void TMainFrm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Only now is the window manager's frame known: it must fit on the screen as well.
    if (!APlacedWithFrame && !isMaximized() && frameGeometry() != geometry()) {
        APlacedWithFrame = true;
        PlaceWindow(geometry());
    }
}

bool TMainFrm::event(QEvent* event) {
    // A hint goes beside the panels: the toolkit would hide them all behind it.
    if (event->type() == QEvent::StatusTip) {
        // The hint goes to the status bar's own hint area, and the event is not passed on.
        sbMain->ShowHint(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

void TMainFrm::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Stay-on-top is applied again whenever the window gains or loses activation.
    if (event->type() == QEvent::ActivationChange)
        ApplyStayOnTop(*this);
}

// Only drags that carry URLs are accepted, so plain text cannot be dropped on the window.
void TMainFrm::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TMainFrm::dropEvent(QDropEvent* event) {
    OpenDroppedFiles(event->mimeData()->urls());
    event->acceptProposedAction();
}

// Files that are not local are skipped. Each open runs in its own RunGuarded, so a failure with
// one file does not stop the rest.
void TMainFrm::OpenDroppedFiles(const QList<QUrl>& urls) {
    // Every dropped file, in the order given, with its whole name.
    for (const QUrl& url : urls)
        if (url.isLocalFile())
            RunGuarded(this, [&] { OpenFile(url.toLocalFile()); });
}

} // namespace nolk
