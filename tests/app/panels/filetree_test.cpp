// The file tree panel: F9 and the start folder, the document's place, reload, opening, hidden
// entries, a huge folder put in over several turns of the event loop.
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QMenu>
#include <QApplication>
#include <QTest>

#include "documents/fEditor.h"
#include "panels/fFileTree.h"
#include "panels/uPanels.h"
#include "uTestMain.h"
#include "uTestProgram.h"

using namespace nolk;

namespace {
// The file tree is the content widget of the main window's file tree dock. Returns null if that
// widget is of another type.
TFileTreeView* Tree(TMainFrm& main) {
    return qobject_cast<TFileTreeView*>(main.FileTreePanel()->widget());
}

// Resolves symbolic links, and returns an empty string for a path that does not exist.
QString Canonical(const QString& path) {
    return QFileInfo(path).canonicalFilePath();
}

QString CurrentPath(TFileTreeView* tree) {
    return tree->NodePath(tree->currentItem());
}

// Returns the first direct child whose first-column text equals name. Returns null when item is
// null or nothing matches.
QTreeWidgetItem* Child(QTreeWidgetItem* item, const QString& name) {
    for (int i = 0; item && i < item->childCount(); ++i)
        if (item->child(i)->text(0) == name)
            return item->child(i);
    return nullptr;
}

QStringList Names(QTreeWidgetItem* item) {
    QStringList names;
    for (int i = 0; item && i < item->childCount(); ++i)
        names.append(item->child(i)->text(0));
    return names;
}

// As a user does it: a press, then the second press of the double click.
void DoubleClick(TFileTreeView* tree, QTreeWidgetItem* item) {
    // The item is scrolled into view first, so that visualItemRect gives a point inside the
    // viewport.
    tree->scrollToItem(item);
    const QPoint at = tree->visualItemRect(item).center();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
}

void Touch(const QString& path) {
    QFile file(path);
    // A QVERIFY here returns from Touch only, not from the calling test.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x\n");
}

// A folder under the program folder: sub/ with b.txt, A.txt, a folder z/, a hidden .h and .only/
// that holds only hidden entries.
QString MakeTree(test::TTestProgram& program) {
    // The root is built from the canonical program folder so that it compares equal to the paths
    // the tree reports. hiddenonly holds a single hidden file; .only is hidden itself and left
    // empty.
    const QString root = Canonical(program.Folder()) + "/tree";
    QDir().mkpath(root + "/sub/z");
    QDir().mkpath(root + "/sub/.only");
    QDir().mkpath(root + "/sub/hiddenonly");
    Touch(root + "/sub/b.txt");
    Touch(root + "/sub/A.txt");
    Touch(root + "/sub/.h");
    Touch(root + "/sub/hiddenonly/.secret");
    return root;
}

void ShowAt(test::TTestProgram& program, const QString& folder, bool hideHidden = true) {
    // FileTreeCurDir sets the start folder, and FileTreeHiddenFile=1 leaves hidden entries out.
    // Both are written before Start so that the program reads them.
    program.WriteSetting("Main.ini", QStringLiteral("[Main]\nFileTreeCurDir=%1\nFileTreeHiddenFile=%2\n")
                                         .arg(folder, hideHidden ? "1" : "0")
                                         .toUtf8());
}
} // namespace

class TFileTreeTest : public QObject {
    Q_OBJECT
private slots:
    void f9ShowsTheStartFolderSortedAndHiddenLeftOut() {
        test::TTestProgram program;
        const QString root = MakeTree(program);
        ShowAt(program, root + "/sub");
        TMainFrm& main = program.Start();
        TFileTreeView* tree = Tree(main);
        QVERIFY(tree);
        // The panel starts hidden, and F9 is the shortcut of its action.
        QVERIFY(main.FileTreePanel()->isHidden());
        QCOMPARE(main.Commands().Action("actViewFileTree")->shortcut(), QKeySequence(Qt::Key_F9));
        main.Commands().Action("actViewFileTree")->trigger();
        QVERIFY(main.FileTreePanel()->isVisible());
        // Loading runs over later turns of the event loop, hence the waiting compares.
        QTRY_COMPARE(CurrentPath(tree), root + "/sub");
        QTRY_VERIFY(!tree->Busy());
        QTreeWidgetItem* sub = tree->currentItem();
        QVERIFY(sub->isExpanded());
        // Folders come before files, and the hidden .only and .h are left out.
        QCOMPARE(Names(sub), (QStringList{"hiddenonly", "z", "A.txt", "b.txt"}));
        // A folder of hidden entries only keeps its mark until it turns out empty.
        QTreeWidgetItem* hiddenOnly = Child(sub, "hiddenonly");
        // Before its contents are read, a folder keeps its expand mark. Expanding hiddenonly loads
        // it, finds nothing to show, and the mark goes away.
        QCOMPARE(hiddenOnly->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
        hiddenOnly->setExpanded(true);
        QTRY_VERIFY(!tree->Busy());
        QCOMPARE(hiddenOnly->childCount(), 0);
        QCOMPARE(hiddenOnly->childIndicatorPolicy(),
                 QTreeWidgetItem::DontShowIndicatorWhenChildless);
        QVERIFY(main.Commands().Action("actViewFileTree")->isChecked());
        main.Commands().Action("actViewFileTree")->trigger();
        QVERIFY(main.FileTreePanel()->isHidden());
    }

    void hiddenEntriesShownDimmedWhenAsked() {
        test::TTestProgram program;
        const QString root = MakeTree(program);
        ShowAt(program, root + "/sub", false);
        TMainFrm& main = program.Start();
        main.Commands().Action("actViewFileTree")->trigger();
        TFileTreeView* tree = Tree(main);
        QTRY_COMPARE(CurrentPath(tree), root + "/sub");
        QTRY_VERIFY(!tree->Busy());
        QTreeWidgetItem* sub = tree->currentItem();
        // With hidden entries shown, they take their place among the folders and files by name.
        // Hidden entries are painted with the palette's disabled text brush.
        QCOMPARE(Names(sub), (QStringList{".only", "hiddenonly", "z", ".h", "A.txt", "b.txt"}));
        const QBrush dimmed = tree->palette().brush(QPalette::Disabled, QPalette::Text);
        QCOMPARE(Child(sub, ".h")->foreground(0), dimmed);
        QVERIFY(Child(sub, "A.txt")->foreground(0) != dimmed);
    }

    void aPanelLeftVisibleShowsTheStartFolderAtStart() {
        test::TTestProgram program;
        const QString root = MakeTree(program);
        ShowAt(program, root + "/sub");
        // A panel stored as visible shows and loads at start without F9.
        program.WriteSetting("ToolBar.ini", "[pnlFileTree]\nVisible=1\n");
        TMainFrm& main = program.Start();
        QVERIFY(main.FileTreePanel()->isVisible());
        QTRY_COMPARE(CurrentPath(Tree(main)), root + "/sub");
        QTRY_VERIFY(!Tree(main)->Busy());
    }

    void missingStartFolderSelectsNothing() {
        test::TTestProgram program;
        ShowAt(program, program.Folder() + "nowhere");
        TMainFrm& main = program.Start();
        main.Commands().Action("actViewFileTree")->trigger();
        // A short wait lets any queued load run before checking that nothing was selected.
        QTest::qWait(50);
        QCOMPARE(Tree(main)->currentItem(), nullptr);
    }

    void documentPlaceHiddenForNewDocumentAndSelectsTheFile() {
        test::TTestProgram program;
        const QString root = MakeTree(program);
        ShowAt(program, QDir::homePath());
        TMainFrm& main = program.Start();
        TFileTreeView* tree = Tree(main);
        QAction* place = tree->PopupMenu()->findChild<QAction*>("mFileTreeOpenPathActiveDocument");
        QVERIFY(place);
        main.Commands().Action("actFileNew")->trigger();
        // The signal is emitted by hand to run the menu's update without showing the menu. A new
        // document has no file, so the place command is hidden; it shows once a file is open.
        emit tree->PopupMenu()->aboutToShow();
        QVERIFY(!place->isVisible());
        main.OpenFile(root + "/sub/b.txt");
        emit tree->PopupMenu()->aboutToShow();
        QVERIFY(place->isVisible());
        place->trigger();
        QTRY_COMPARE(CurrentPath(tree), root + "/sub/b.txt");
        QVERIFY(!tree->Busy());
    }

    void reloadShowsFilesCreatedMeanwhile() {
        test::TTestProgram program;
        const QString root = MakeTree(program);
        ShowAt(program, root + "/sub");
        TMainFrm& main = program.Start();
        TFileTreeView* tree = Tree(main);
        main.Commands().Action("actViewFileTree")->trigger();
        QTRY_COMPARE(CurrentPath(tree), root + "/sub");
        QTRY_VERIFY(!tree->Busy());
        // A file created after the load is not in the tree until a reload.
        Touch(root + "/sub/new.txt");
        QVERIFY(!Child(tree->currentItem(), "new.txt"));
        // Reload leaves one expanded top-level item with children. The new file appears once the
        // folder is shown again and has loaded.
        tree->PopupMenu()->findChild<QAction*>("mFileTreeReload")->trigger();
        QCOMPARE(tree->topLevelItemCount(), 1);
        QVERIFY(tree->topLevelItem(0)->isExpanded());
        QVERIFY(tree->topLevelItem(0)->childCount() > 0);
        tree->ShowFolder(root + "/sub");
        QTRY_VERIFY(Child(tree->currentItem(), "new.txt") && !tree->Busy());
    }

    void doubleClickOpensFilesNotFolders() {
        test::TTestProgram program;
        const QString root = MakeTree(program);
        ShowAt(program, root + "/sub");
        TMainFrm& main = program.Start();
        TFileTreeView* tree = Tree(main);
        main.Commands().Action("actViewFileTree")->trigger();
        QTRY_COMPARE(CurrentPath(tree), root + "/sub");
        QTRY_VERIFY(!tree->Busy());
        QTreeWidgetItem* sub = tree->currentItem();
        // A double click on a folder opens no document, while one on a file opens it.
        DoubleClick(tree, Child(sub, "z"));
        QCOMPARE(main.Documents().size(), 0);
        DoubleClick(tree, Child(sub, "A.txt"));
        QCOMPARE(main.Documents().size(), 1);
        QCOMPARE(main.ActiveDocument()->FileName(), root + "/sub/A.txt");
        // Enter on a file opens it as well.
        tree->setCurrentItem(Child(sub, "b.txt"));
        tree->setFocus();
        QTest::keyClick(tree, Qt::Key_Return);
        QCOMPARE(main.ActiveDocument()->FileName(), root + "/sub/b.txt");
    }

    void hugeFolderGoesInOverSeveralTurns() {
        test::TTestProgram program;
        const QString root = Canonical(program.Folder()) + "/big";
        QDir().mkpath(root);
        // Three full chunks plus 7 more entries make the folder go in as four insertions.
        // Zero-padding to five digits keeps name order equal to number order, so the last child is
        // f followed by count - 1, padded.
        const int count = int(kFileTreeChunk) * 3 + 7;
        for (int i = 0; i < count; ++i)
            Touch(root + QStringLiteral("/f%1.txt").arg(i, 5, 10, QLatin1Char('0')));
        ShowAt(program, root);
        TMainFrm& main = program.Start();
        TFileTreeView* tree = Tree(main);
        main.Commands().Action("actViewFileTree")->trigger();
        // Each chunk is its own insertion, so the window paints and takes input between them.
        int batches = 0;
        // Counts only insertions made directly under the big folder. These connections are made
        // after the trigger, which works because loading happens in later turns of the event loop.
        connect(tree->model(), &QAbstractItemModel::rowsInserted, this,
                [&](const QModelIndex& parent) {
                    if (tree->NodePath(tree->itemFromIndex(parent)) == root)
                        ++batches;
                });
        QTreeWidgetItem* big = nullptr;
        // FolderLoaded for the big folder ends the wait.
        connect(tree, &TFileTreeView::FolderLoaded, this, [&](QTreeWidgetItem* item) {
            if (tree->NodePath(item) == root)
                big = item;
        });
        QTRY_VERIFY_WITH_TIMEOUT(big != nullptr, 20000);
        QCOMPARE(big->childCount(), count);
        QCOMPARE(batches, 4);
        QCOMPARE(big->child(count - 1)->text(0), QStringLiteral("f%1.txt").arg(count - 1, 5, 10, QLatin1Char('0')));
    }
};

NOLK_TEST_CLASS(TFileTreeTest)
#include "filetree_test.moc"
