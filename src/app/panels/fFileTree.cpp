// The file tree panel's view.
#include "panels/fFileTree.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QMimeDatabase>
#include <QStandardPaths>
#include <QStyle>
#include <QTimer>

#include "core/settings/uIniFile.h"
#include "core/settings/uSettingsKeys.h"
#include "common/uAppUtils.h"
#include "common/uErrorReport.h"
#include "panels/uPanelIcons.h"
#include "common/uQtText.h"

namespace nolk {

namespace {
// Per-item load state, stored beside the path and folder roles (UserRole and UserRole + 1).
constexpr int kLoadStateRole = Qt::UserRole + 2;
// lsNone until the first expansion; lsLoading while a job is pending or rows are still being
// inserted; lsLoaded after the last chunk. Only lsNone starts a listing, so a folder is listed
// once however often it is expanded.
enum TLoadState { lsNone = 0, lsLoading = 1, lsLoaded = 2 };

// Names and paths cross to the core as file-system bytes in Qt's local file-name encoding, and
// come back through the same codec.
QString DecodeName(const std::string& name) {
    return QFile::decodeName(QByteArray::fromStdString(name));
}

std::string EncodePath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// Uses the icon theme's icon when it has one, otherwise the style's standard pixmap.
QIcon ThemeIcon(const char* name, QStyle::StandardPixmap fallback) {
    return QIcon::fromTheme(QString::fromLatin1(name), QApplication::style()->standardIcon(fallback));
}
} // namespace

TFileTreeView::TFileTreeView(QWidget* parent) : QTreeWidget(parent) {
    setObjectName(QStringLiteral("tvFileTree"));
    setHeaderHidden(true);
    setColumnCount(1);
    setIndentation(19);
    setUniformRowHeights(true);
    setEditTriggers(NoEditTriggers);
    setContextMenuPolicy(Qt::CustomContextMenu);

    menuFileTree = new QMenu(this);
    menuFileTree->setObjectName(QStringLiteral("menuFileTree"));
    mFileTreeOpenPathActiveDocument =
        menuFileTree->addAction(QStringLiteral("Местоположение документа"));
    mFileTreeOpenPathActiveDocument->setObjectName(QStringLiteral("mFileTreeOpenPathActiveDocument"));
    mFileTreeReload = menuFileTree->addAction(QStringLiteral("Обновить"));
    mFileTreeReload->setObjectName(QStringLiteral("mFileTreeReload"));
    connect(menuFileTree, &QMenu::aboutToShow, this, &TFileTreeView::PopupShowing);
    connect(mFileTreeOpenPathActiveDocument, &QAction::triggered, this, [this] {
        if (DocumentFile)
            ShowDocumentPlace(DocumentFile());
    });
    connect(mFileTreeReload, &QAction::triggered, this, &TFileTreeView::Reload);
    // The requested point is in viewport coordinates, so it is mapped to global before the popup.
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { menuFileTree->popup(viewport()->mapToGlobal(at)); });

    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
        // The root's level-1 nodes are added synchronously on its first expansion. Every other
        // folder goes through the worker.
        if (item == ARoot && ARoot->childCount() == 0)
            AddRoots();
        else if (item != ARoot)
            LoadNode(item);
    });
    // Double click and Enter: a folder only expands (the view's own behaviour), a file opens.
    connect(this, &QTreeWidget::itemActivated, this, &TFileTreeView::Activated);

    // The indicator is forced on so the still-childless root can be expanded, which creates its
    // children.
    ARoot = new QTreeWidgetItem(this, {QStr(kComputerNodeText)});
    ARoot->setIcon(0, ThemeIcon("computer", QStyle::SP_ComputerIcon));
    ARoot->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    ARoot->setData(0, kFolderRole, true);

    // Started last, once every member it touches exists. It runs until the destructor sets AStop.
    AWorker = std::thread([this] { WorkerLoop(); });
}

TFileTreeView::~TFileTreeView() {
    {
        std::lock_guard lock(AMutex);
        // Set under the mutex so the worker's wait predicate sees it. The join must come before
        // members are destroyed, because the worker uses AMutex, AJobs and AWorkerGeneration.
        AStop = true;
    }
    AWake.notify_all();
    AWorker.join();
    // Emptying APending lets UpdateCursor restore an override cursor this view pushed, keeping the
    // application's cursor stack balanced.
    APending.clear();
    UpdateCursor();
}

void TFileTreeView::AddRoots() {
    // Kept because a walk's Root is an index into ARoots, which matches the order of ARoot's
    // children.
    ARoots = FileTreeRoots(
        EncodePath(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)),
        EncodePath(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)),
        MountedVolumes());
    for (const TTreeRoot& root : ARoots) {
        auto* item = new QTreeWidgetItem(ARoot, {DecodeName(root.Text)});
        item->setData(0, kPathRole, DecodeName(root.Path));
        item->setData(0, kFolderRole, true);
        item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        switch (root.Kind) {
        case TTreeRootKind::Desktop:
            item->setIcon(0, ThemeIcon("user-desktop", QStyle::SP_DesktopIcon));
            break;
        case TTreeRootKind::Documents:
            item->setIcon(0, ThemeIcon("folder-documents", QStyle::SP_DirHomeIcon));
            break;
        case TTreeRootKind::Volume:
            item->setIcon(0, ThemeIcon("drive-harddisk", QStyle::SP_DriveHDIcon));
            break;
        }
    }
}

void TFileTreeView::Reload() {
    // The worker's copy of the generation is updated under the lock. A listing in progress then
    // sees itself as stale and stops, queued jobs are dropped, and results already posted carry
    // the old generation, so Listed ignores them.
    ++AGeneration;
    {
        std::lock_guard lock(AMutex);
        AWorkerGeneration = AGeneration;
        AJobs.clear();
    }
    APending.clear();
    UpdateCursor();
    // Pending inserts and the walk point at items that clear() deletes, so they are dropped first.
    AInserts.clear();
    AWalkNode = nullptr;
    AWalkNames.clear();
    AWalkSelect.clear();
    // clear() deletes ARoot as well.
    clear();
    ARoot = new QTreeWidgetItem(this, {QStr(kComputerNodeText)});
    ARoot->setIcon(0, ThemeIcon("computer", QStyle::SP_ComputerIcon));
    ARoot->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    ARoot->setData(0, kFolderRole, true);
    AddRoots();
    ARoot->setExpanded(true);
}

QString TFileTreeView::NodePath(const QTreeWidgetItem* item) const {
    return item ? item->data(0, kPathRole).toString() : QString();
}

bool TFileTreeView::Busy() const {
    return !APending.empty() || !AInserts.empty() || AWalkNode != nullptr;
}

void TFileTreeView::LoadNode(QTreeWidgetItem* item) {
    if (item->data(0, kLoadStateRole).toInt() != lsNone)
        return;
    item->setData(0, kLoadStateRole, lsLoading);
    // Ids start at 1 and are never reused, so a result whose entry was cleared by a reload finds
    // nothing in APending.
    const quint64 id = ++ANextId;
    APending[id] = item;
    TListOptions options;
    // The hidden-files setting is read for each listing, so a change applies to folders listed
    // after it.
    options.HideHidden = ReadSetting(MainIniFile(), keys::MainFileTreeHiddenFile);
    {
        std::lock_guard lock(AMutex);
        // The job carries the path bytes, not the item: the worker never touches tree items.
        AJobs.push_back({id, AGeneration, EncodePath(NodePath(item)), options});
    }
    AWake.notify_one();
    UpdateCursor();
}

// The busy cursor while any folder is being listed; input goes on meanwhile.
void TFileTreeView::UpdateCursor() {
    const bool busy = !APending.empty();
    // ACursorBusy records whether this view pushed an override cursor. Pushing and restoring only
    // on a change pairs each push with exactly one restore.
    if (busy == ACursorBusy)
        return;
    ACursorBusy = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::BusyCursor);
    else
        QApplication::restoreOverrideCursor();
}

void TFileTreeView::WorkerLoop() {
    // Created on the worker thread and reused for every job.
    const std::string locale = QLocale().name().toStdString();
    QMimeDatabase mimes;
    for (;;) {
        TJob job;
        {
            std::unique_lock lock(AMutex);
            // A stop request wins over jobs still queued.
            AWake.wait(lock, [this] { return AStop || !AJobs.empty(); });
            if (AStop)
                return;
            job = std::move(AJobs.front());
            AJobs.pop_front();
        }
        // Checked between chunks of kFileTreeChunk entries, so a reload or shutdown cuts a long
        // listing short. A stale job posts nothing.
        auto stale = [&] {
            std::lock_guard lock(AMutex);
            return AStop || job.Generation != AWorkerGeneration;
        };
        std::vector<TFileEntry> entries;
        TFolderReader reader(job.Folder, job.Options);
        while (reader.Read(entries, kFileTreeChunk) > 0)
            if (stale())
                break;
        if (stale())
            continue;
        SortFileEntries(entries, locale);
        std::vector<TRow> rows;
        rows.reserve(entries.size());
        for (const TFileEntry& entry : entries) {
            TRow row{DecodeName(entry.Name), {}, entry.IsFolder, entry.IsHidden, entry.HasChildren};
            if (!entry.IsFolder) {
                // The MIME type comes from the extension only, so file contents are not read. The
                // icon name and the generic name travel as text joined by '|'; MimeIcon turns them
                // into an icon on the user-interface thread.
                const QMimeType type = mimes.mimeTypeForFile(row.Name, QMimeDatabase::MatchExtension);
                row.MimeIcon = type.iconName() + '|' + type.genericIconName();
            }
            rows.push_back(std::move(row));
        }
        QMetaObject::invokeMethod(
            this,
            [this, id = job.Id, generation = job.Generation, rows = std::move(rows)]() mutable {
                Listed(id, generation, std::move(rows));
            },
            Qt::QueuedConnection);
    }
}

void TFileTreeView::Listed(quint64 id, unsigned generation, std::vector<TRow> rows) {
    const auto pending = APending.find(id);
    // Drops results from an older generation or for an id that is no longer pending.
    if (generation != AGeneration || pending == APending.end())
        return;
    QTreeWidgetItem* item = pending->second;
    APending.erase(pending);
    UpdateCursor();
    // Rows wait behind other folders' inserts, so folders are filled in the order their listings
    // arrived.
    AInserts.push_back({item, std::move(rows)});
    InsertChunk();
}

// One chunk now, the rest on later turns of the event loop, so input and painting go on.
void TFileTreeView::InsertChunk() {
    // Cleared first, so this call may queue the next one.
    AInsertQueued = false;
    if (AInserts.empty())
        return;

    TInsert& insert = AInserts.front();
    const QBrush dimmed = palette().brush(QPalette::Disabled, QPalette::Text);
    const QIcon folder = ThemeIcon("folder", QStyle::SP_DirIcon);
    const QString base = NodePath(insert.Item);
    // Avoids a double slash under a root such as "/": "/" + "usr" gives "/usr", while "/home/a"
    // gives "/home/a/usr".
    const QString prefix = base.endsWith('/') ? base : base + '/';
    QList<QTreeWidgetItem*> children;
    // With chunk size N, a folder of 2.5N rows takes three calls: N, N, then 0.5N rows.
    const size_t end = std::min(insert.Rows.size(), insert.Next + kFileTreeChunk);
    children.reserve(qsizetype(end - insert.Next));
    for (; insert.Next < end; ++insert.Next) {
        const TRow& row = insert.Rows[insert.Next];
        auto* child = new QTreeWidgetItem(QStringList{row.Name});
        child->setData(0, kPathRole, prefix + row.Name);
        child->setData(0, kFolderRole, row.IsFolder);
        child->setIcon(0, row.IsFolder ? folder : MimeIcon(row.MimeIcon));
        if (row.IsFolder && row.HasChildren)
            child->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        if (row.IsHidden)
            child->setForeground(0, dimmed);
        children.append(child);
    }
    // One addChildren call per chunk rather than one per item.
    insert.Item->addChildren(children);
    if (insert.Next >= insert.Rows.size()) {
        QTreeWidgetItem* done = insert.Item;
        AInserts.pop_front();
        Loaded(done);
    }
    // At most one timer is queued at a time. The next call handles whichever insert is at the
    // front, which may belong to another folder.
    if (!AInserts.empty() && !AInsertQueued) {
        AInsertQueued = true;
        QTimer::singleShot(0, this, &TFileTreeView::InsertChunk);
    }
}

void TFileTreeView::Loaded(QTreeWidgetItem* item) {
    item->setData(0, kLoadStateRole, lsLoaded);
    // A folder of hidden entries only keeps no mark once it turned out empty.
    item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    emit FolderLoaded(item);
    // A walk waiting on this folder continues from here.
    if (item == AWalkNode)
        StepWalk();
}

void TFileTreeView::ShowFolder(const QString& path) {
    // Creates the roots if the root was never expanded, so the walk's root index has a node to
    // refer to.
    if (ARoot->childCount() == 0)
        AddRoots();
    const bool hideHidden = ReadSetting(MainIniFile(), keys::MainFileTreeHiddenFile);
    StartWalk(FolderWalk(EncodePath(path), ARoots, hideHidden));
}

void TFileTreeView::ShowDocumentPlace(const QString& file) {
    if (ARoot->childCount() == 0)
        AddRoots();
    const bool hideHidden = ReadSetting(MainIniFile(), keys::MainFileTreeHiddenFile);
    StartWalk(DocumentPlaceWalk(EncodePath(file), ARoots, hideHidden));
}

void TFileTreeView::ShowStartFolder() {
    ShowFolder(QStr(ReadSetting(MainIniFile(), keys::MainFileTreeCurDir)));
}

void TFileTreeView::StartWalk(const std::optional<TTreeWalk>& walk) {
    // An empty walk or a root index beyond the tree's level-1 nodes leaves the tree as it is.
    if (!walk || walk->Root >= size_t(ARoot->childCount()))
        return;
    // The walk starts from a folded tree, as a fresh look at the folder.
    collapseAll();
    ARoot->setExpanded(true);
    AWalkNames.clear();
    for (const std::string& name : walk->Names)
        AWalkNames.push_back(DecodeName(name));
    AWalkSelect = DecodeName(walk->Select);
    AWalkNode = ARoot->child(int(walk->Root));
    setCurrentItem(AWalkNode);
    scrollToItem(AWalkNode);
    AWalkNode->setExpanded(true);
    // If that root is already listed, the walk goes on now. Otherwise the expansion above started
    // its listing, and Loaded resumes the walk.
    if (AWalkNode->data(0, kLoadStateRole).toInt() == lsLoaded)
        StepWalk();
}

// Descends while the current node is fully listed. It finds the child named next, selects it and
// expands it; expanding an unlisted folder starts its listing, so the loop stops and Loaded calls
// back later. A missing name ends the walk.
void TFileTreeView::StepWalk() {
    QTreeWidgetItem* const before = currentItem();
    while (AWalkNode && AWalkNode->data(0, kLoadStateRole).toInt() == lsLoaded) {
        // Once all names are used, the name searched for is the file to select.
        const QString name = AWalkNames.empty() ? AWalkSelect : AWalkNames.front();
        QTreeWidgetItem* found = nullptr;
        // Linear search by displayed text; the first match wins, and an empty name matches
        // nothing.
        for (int i = 0; !name.isEmpty() && i < AWalkNode->childCount() && !found; ++i)
            if (AWalkNode->child(i)->text(0) == name)
                found = AWalkNode->child(i);
        if (AWalkNames.empty()) {
            // The document's file: selected, never expanded.
            if (found)
                setCurrentItem(found);
            AWalkNode = nullptr;
            break;
        }
        AWalkNames.pop_front();
        if (!found) {
            AWalkNode = nullptr;
            break;
        }
        AWalkNode = found;
        setCurrentItem(found);
        // Expanding starts this child's listing if it has none yet. If it was listed earlier, the
        // loop continues at once.
        found->setExpanded(true);
    }
    // Scrolling lays out the whole tree: only when the selection moved.
    if (currentItem() && currentItem() != before)
        scrollToItem(currentItem(), PositionAtCenter);
}

void TFileTreeView::Activated(QTreeWidgetItem* item) {
    // Folders and null items are ignored. A file opens only if it is still a regular file when
    // activated.
    if (!item || item->data(0, kFolderRole).toBool())
        return;
    const QString path = NodePath(item);
    if (OpenFile && QFileInfo(path).isFile())
        RunGuarded(this, [&] { OpenFile(path); });
}

void TFileTreeView::PopupShowing() {
    const QString file = DocumentFile ? DocumentFile() : QString();
    // Hidden when the host gives no document file or that file no longer exists.
    mFileTreeOpenPathActiveDocument->setVisible(!file.isEmpty() && QFileInfo(file).isFile());
}

} // namespace nolk
