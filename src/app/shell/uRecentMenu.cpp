// Recent files: open an entry, report a missing one, drop missing ones, clear.
#include "shell/uRecentMenu.h"

#include <QFileInfo>
#include <QMenu>

#include "common/fMessage.h"
#include "common/uErrorReport.h"
#include "common/uQtText.h"
#include "core/shell/uUtils.h"
#include "shell/fMain.h"

namespace nolk {

namespace {
// Only a path naming a regular file is opened. A missing path or a folder gets an error naming the
// file, shortened to 25 characters, and the entry stays in the list.
void OpenRecent(TMainFrm& main, const QString& path) {
    if (QFileInfo(path).isFile()) {
        main.OpenFile(path);
        return;
    }
    ShowMessageFrm(QStringLiteral("Файл \"%1\" не найден").arg(QStr(ShortFileName(U16(path), 25))),
                   miError, mbOK);
}
} // namespace

void BuildRecentMenu(TMainFrm& main) {
    QMenu* menu = main.RecentMenu();
    // An entry may be rebuilding the menu from its own handler: delete later, not now.
    for (QAction* old : menu->actions()) {
        menu->removeAction(old);
        old->deleteLater();
    }
    TRecentFiles& files = main.RecentFiles();
    // Each caption depends on ShowHistoryPath. The full path is kept both in the action's data and
    // in the handler's capture.
    for (int i = 0; i < int(files.Items().size()); ++i) {
        const QString path = QStr(files.Items()[size_t(i)]);
        QAction* entry = menu->addAction(QStr(files.Caption(i, main.ShowHistoryPath())));
        entry->setData(path);
        QObject::connect(entry, &QAction::triggered, &main, [&main, path, entry] {
            RunGuarded(entry, [&] { OpenRecent(main, path); });
        });
    }
    menu->addSeparator();
    QAction* remove = menu->addAction(QStringLiteral("Удалить не существующие"));
    remove->setObjectName(QStringLiteral("mFileMRUDelete"));
    // The predicate keeps only paths that are still regular files. The menu is then rebuilt from
    // the changed list, and that rebuild removes this very action while its handler is still
    // running.
    QObject::connect(remove, &QAction::triggered, &main, [&main] {
        main.RecentFiles().RemoveMissing(
            [](const std::string& path) { return QFileInfo(QStr(path)).isFile(); });
        main.RebuildRecentMenu();
    });
    QAction* clear = menu->addAction(QStringLiteral("Очистить"));
    clear->setObjectName(QStringLiteral("mFileMRUClear"));
    QObject::connect(clear, &QAction::triggered, &main, [&main] {
        // Clearing empties the list; the rebuild leaves only the separator and the two fixed
        // entries.
        main.RecentFiles().Clear();
        main.RebuildRecentMenu();
    });
}

} // namespace nolk
