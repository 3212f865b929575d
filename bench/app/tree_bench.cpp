// The file tree on a huge folder given as argument: time until every entry is in the tree, and
// the longest the event loop was held up meanwhile (what the user feels as a frozen window).
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "app/uProgram.h"
#include "panels/fFileTree.h"
#include "platform/uPlatformPaths.h"

int main(int argc, char** argv) {
    nolk::TApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: nolk-tree-bench FOLDER\n");
        return 2;
    }
    QTemporaryDir program;
    nolk::SetProgramFolderOverride(program.path());
    nolk::TFileTreeView tree;
    tree.resize(300, 600);
    tree.show();
    QApplication::processEvents();

    QElapsedTimer clock;
    qint64 last = 0, longest = 0;
    int children = 0;
    bool done = false;
    QTimer heartbeat;
    heartbeat.setInterval(0);
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QObject::connect(&tree, &nolk::TFileTreeView::FolderLoaded, [&](QTreeWidgetItem* item) {
        if (tree.NodePath(item) == folder) {
            children = item->childCount();
            done = true;
        }
    });
    clock.start();
    heartbeat.start();
    tree.ShowFolder(folder);
    while (!done)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double total = double(clock.nsecsElapsed()) / 1e6;
    std::printf("file tree: %d entries in %.0f ms, event loop held up at most %.1f ms\n", children,
                total, double(longest) / 1e6);
    return 0;
}
