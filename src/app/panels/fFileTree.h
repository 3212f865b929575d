// The file tree panel's view: roots, lazy folders listed off the user-interface thread and put in
// the tree a chunk per event-loop turn, showing a folder, the document's place, reload.
#pragma once

#include <QHash>
#include <QIcon>
#include <QTreeWidget>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "core/panels/uFileTree.h"
#include "core/panels/uFolderList.h"

class QMenu;

namespace nolk {

class TFileTreeView : public QTreeWidget {
    Q_OBJECT
public:
    // Item data: the node's full path, whether it stands for a folder.
    static constexpr int kPathRole = Qt::UserRole;
    static constexpr int kFolderRole = Qt::UserRole + 1;

    explicit TFileTreeView(QWidget* parent = nullptr);
    ~TFileTreeView() override;

    // The active document's file when saved ("" otherwise) and the open routine, from the host.
    std::function<QString()> DocumentFile;
    std::function<void(const QString&)> OpenFile;

    // "Обновить": the root, its level-1 nodes, the root expanded.
    void Reload();
    // Selects and expands the way to an existing folder; nothing for any other path.
    void ShowFolder(const QString& path);
    // "Местоположение документа": the file's folder, then the file's node selected.
    void ShowDocumentPlace(const QString& file);
    // FileTreeCurDir of the settings (the home folder by default).
    void ShowStartFolder();

    QString NodePath(const QTreeWidgetItem* item) const;
    // A folder listing or a walk is still under way.
    bool Busy() const;
    QMenu* PopupMenu() const { return menuFileTree; }

signals:
    // A folder's node has all its children.
    void FolderLoaded(QTreeWidgetItem* item);

private:
    struct TRow {
        QString Name;
        QString MimeIcon; // icon name of the entry's MIME type; "" for folders
        bool IsFolder, IsHidden, HasChildren;
    };
    struct TJob {
        quint64 Id;
        unsigned Generation;
        std::string Folder;
        TListOptions Options;
    };
    struct TInsert {
        QTreeWidgetItem* Item;
        std::vector<TRow> Rows;
        size_t Next = 0;
    };

    void AddRoots();
    void LoadNode(QTreeWidgetItem* item);
    void Listed(quint64 id, unsigned generation, std::vector<TRow> rows);
    void InsertChunk();
    void Loaded(QTreeWidgetItem* item);
    void StartWalk(const std::optional<TTreeWalk>& walk);
    void StepWalk();
    void WorkerLoop();
    void Activated(QTreeWidgetItem* item);
    void PopupShowing();
    void UpdateCursor();

    QTreeWidgetItem* ARoot = nullptr;
    std::vector<TTreeRoot> ARoots;
    QMenu* menuFileTree = nullptr;
    QAction* mFileTreeOpenPathActiveDocument = nullptr;
    QAction* mFileTreeReload = nullptr;

    // Listing jobs and the nodes they fill; a reload starts a new generation.
    std::map<quint64, QTreeWidgetItem*> APending;
    std::deque<TInsert> AInserts;
    bool AInsertQueued = false;
    bool ACursorBusy = false;
    quint64 ANextId = 0;
    unsigned AGeneration = 0;

    // The walk of ShowFolder: the node reached, the names still to go, the file to select.
    QTreeWidgetItem* AWalkNode = nullptr;
    std::deque<QString> AWalkNames;
    QString AWalkSelect;

    std::mutex AMutex;
    std::condition_variable AWake;
    std::deque<TJob> AJobs;
    unsigned AWorkerGeneration = 0; // guarded by AMutex
    bool AStop = false;
    std::thread AWorker;
};

} // namespace nolk
