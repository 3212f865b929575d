// The menu box: sections remembered, hiding, commands, favourites, tools and their runs, windows;
// every command of the catalogue reachable with the mouse.
#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolBar>
#include <QTimer>
#include <QToolButton>
#include <Qsci/qsciscintilla.h>

#include "core/shell/uCommands.h"
#include "documents/fEditor.h"
#include "panels/fAddEditTools.h"
#include "panels/fMenu.h"
#include "uTestMain.h"
#include "uTestProgram.h"

using namespace nolk;

namespace {
TMenuFrm* Box(TMainFrm& main) {
    // The menu box is a direct child of the main window. Returns null when none has been made yet.
    return main.findChild<TMenuFrm*>(QString(), Qt::FindDirectChildrenOnly);
}

TMenuFrm* OpenBox(TMainFrm& main) {
    // Triggering the action shows the box.
    main.Commands().Action("actMenuBox")->trigger();
    TMenuFrm* box = Box(main);
    // QVERIFY returns from the function it is in. Inside the lambda a failure returns only from
    // the lambda, so OpenBox can still return the box.
    [&] { QVERIFY(box && box->isVisible()); }();
    return box;
}

QStringList Texts(QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->item(i)->text());
    return texts;
}

void ClickSection(TMenuFrm* box, const QString& caption) {
    // Exactly one section must carry the caption. It is scrolled into view and clicked at its
    // centre.
    const QList<QListWidgetItem*> found = box->lstMenu->findItems(caption, Qt::MatchExactly);
    QVERIFY(found.size() == 1);
    box->lstMenu->scrollToItem(found[0]);
    QTest::mouseClick(box->lstMenu->viewport(), Qt::LeftButton, {},
                      box->lstMenu->visualItemRect(found[0]).center());
}

// With twice set, a click is followed by a double click, as a user gives it.
void ClickItem(QListWidget* list, int row, bool twice = false) {
    QListWidgetItem* item = list->item(row);
    list->scrollToItem(item);
    const QPoint at = list->visualItemRect(item).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    if (twice)
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

// Fills the tool dialog with the given texts and presses OK.
test::TDialogScript ToolDialog(const QString& name, const QString& path, const QString& params,
                               QStringList* messages = nullptr) {
    // Runs while the tool dialog is modal. The cast takes every dialog shown here to be the tool
    // dialog.
    return test::TDialogScript([=](QDialog& dialog) {
        auto& tools = static_cast<TAddEditToolsFrm&>(dialog);
        tools.txtName->setText(name);
        tools.txtPath->setText(path);
        tools.txtParams->setText(params);
        // Message boxes raised by OK are answered with Cancel, and their texts are collected.
        test::TMessageScript script(mrCancel);
        tools.btnOK->click();
        if (messages)
            *messages += script.Texts;
        // When OK's checks keep the dialog open, it is rejected so that the modal run ends.
        if (dialog.result() != QDialog::Accepted)
            dialog.reject();
    });
}
} // namespace

class TMenuBoxTest : public QObject {
    Q_OBJECT
private slots:
    void remembersTheSectionButNeverAboutOrExit() {
        test::TTestProgram program;
        TMainFrm& main = program.Start();
        TMenuFrm* box = OpenBox(main);
        // Eleven sections in this order. The command lists below use the same rows as indices: 2
        // for Поиск and 7 for Вид.
        QCOMPARE(Texts(box->lstMenu),
                 (QStringList{"Файл", "Правка", "Поиск", "Избранное", "Инструменты",
                              "Форматирование", "Функции", "Вид", "Окна", "О программе", "Выход"}));
        QCOMPARE(box->ActivePage(), 0);
        ClickSection(box, "Вид");
        QCOMPARE(box->Notebook->currentWidget()->objectName(), QStringLiteral("Вид"));
        // The about box is a dialog of its own: answered at once.
        test::TDialogScript about([](QDialog& dialog) { dialog.reject(); });
        QTimer::singleShot(0, [] {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        ClickSection(box, "О программе");
        QTRY_VERIFY(!box->isVisible());
        QTRY_VERIFY(!QApplication::activeModalWidget());
        // The stored index is 7, the Вид page chosen before. Choosing About (row 9) is not stored,
        // and reopening returns to page 7.
        QVERIFY(program.ReadSetting("Main.ini").contains("ItemIndex=7"));
        box = OpenBox(main);
        QCOMPARE(box->ActivePage(), 7);
        QCOMPARE(box->lstMenu->currentRow(), 7);
        box->hide();
    }

    void escapeAndAClickOutsideHideItAndGiveTheWindowBack() {
        test::TTestProgram program;
        TMainFrm& main = program.Start();
        TMenuFrm* box = OpenBox(main);
        // While the box is open, the main window's central widget is disabled. Each way of hiding
        // the box enables it again.
        QVERIFY(!main.centralWidget()->isEnabled());
        QTest::keyClick(box, Qt::Key_Escape);
        QVERIFY(!box->isVisible());
        QVERIFY(main.centralWidget()->isEnabled());
        box = OpenBox(main);
        // A click on the main window at (100, 100) hides the box.
        QTest::mouseClick(main.windowHandle(), Qt::LeftButton, {}, QPoint(100, 100));
        QVERIFY(!box->isVisible());
        QVERIFY(main.centralWidget()->isEnabled());
        // A click inside keeps it.
        box = OpenBox(main);
        QTest::mouseClick(box->lstMenu->viewport(), Qt::LeftButton, {}, QPoint(5, 200));
        QVERIFY(box->isVisible());
        box->hide();
    }

    void commandsShowStateAndADisabledOneDoesNothing() {
        test::TTestProgram program;
        TMainFrm& main = program.Start();
        // A document is opened first.
        main.Commands().Action("actFileNew")->trigger();
        TMenuFrm* box = OpenBox(main);
        ClickSection(box, "Поиск");
        QListWidget* find = box->ACommandLists[2];
        int repeat = -1;
        for (int i = 0; i < find->count(); ++i)
            if (find->item(i)->data(TMenuFrm::kItemRole) == "actFindUp" ||
                find->item(i)->data(TMenuFrm::kItemRole) == "actFindUp")
                repeat = i;
        QVERIFY(repeat >= 0);
        // The find command is shown disabled, and clicking it leaves the box open.
        QVERIFY(!(find->item(repeat)->flags() & Qt::ItemIsEnabled));
        ClickItem(find, repeat);
        QVERIFY(box->isVisible());

        ClickSection(box, "Вид");
        QListWidget* view = box->ACommandLists[7];
        int tree = -1;
        for (int i = 0; i < view->count(); ++i)
            if (view->item(i)->data(TMenuFrm::kItemRole) == "actViewFileTree")
                tree = i;
        QVERIFY(tree >= 0);
        // The item shows the action's shortcut and its checked state; the checked state is read
        // again when the box reopens.
        QCOMPARE(view->item(tree)->data(TMenuFrm::kShortcutRole).toString(), QStringLiteral("F9"));
        QVERIFY(!view->item(tree)->data(TMenuFrm::kCheckedRole).toBool());
        // An enabled command runs and hides the box.
        ClickItem(view, tree);
        QVERIFY(!box->isVisible());
        QVERIFY(main.FileTreePanel()->isVisible());
        box = OpenBox(main);
        QVERIFY(box->ACommandLists[7]->item(tree)->data(TMenuFrm::kCheckedRole).toBool());
        box->hide();
    }

    void recentFilesOpenFromTheFilePage() {
        test::TTestProgram program;
        const QString file = program.MakeFile("recent.txt", "r\n");
        TMainFrm& main = program.Start();
        main.OpenFile(file);
        // Closing the document puts it on the recent list. The close finishes later, hence the
        // waiting compare.
        main.ActiveDocument()->close();
        QTRY_COMPARE(main.Documents().size(), 0);
        TMenuFrm* box = OpenBox(main);
        ClickSection(box, "Файл");
        QCOMPARE(Texts(box->lstMenuFileMRU), QStringList{"recent.txt"});
        ClickItem(box->lstMenuFileMRU, 0);
        QVERIFY(!box->isVisible());
        QCOMPARE(main.Documents().size(), 1);
    }

    void favouritesAddOnceMoveDeleteOpenAndSaveOnHide() {
        test::TTestProgram program;
        const QString a = program.MakeFile("a.txt", "a\n");
        const QString b = program.MakeFile("b.txt", "b\n");
        TMainFrm& main = program.Start();
        main.Commands().Action("actFileNew")->trigger();
        TMenuFrm* box = OpenBox(main);
        ClickSection(box, "Избранное");
        QVERIFY(!box->btnFavouriteAdd->isEnabled()); // a never saved document
        box->hide();
        main.OpenFile(a);
        box = OpenBox(main);
        QVERIFY(box->btnFavouriteAdd->isEnabled());
        // The first add succeeds. A second add of the same file brings a message, answered with
        // Cancel, and the box stays open.
        box->btnFavouriteAdd->click();
        {
            test::TMessageScript script(mrCancel);
            box->btnFavouriteAdd->click();
            QCOMPARE(script.Texts.size(), 1);
            QVERIFY(script.Texts[0].contains("уже содержится в списке"));
        }
        QVERIFY(box->isVisible());
        box->hide();
        main.OpenFile(b);
        box = OpenBox(main);
        // The box reopens on the favourites page, the last one shown.
        QCOMPARE(box->ActivePage(), 3);
        box->btnFavouriteAdd->click();
        QCOMPARE(Texts(box->lstFavourite), (QStringList{"a.txt", "b.txt"}));
        // Switching pages keeps what was done so far.
        ClickSection(box, "Правка");
        ClickSection(box, "Избранное");
        QCOMPARE(Texts(box->lstFavourite), (QStringList{"a.txt", "b.txt"}));
        ClickItem(box->lstFavourite, 1);
        // Up moves the current entry and the selection with it. At row 0 it does nothing.
        box->btnFavouriteUp->click();
        QCOMPARE(Texts(box->lstFavourite), (QStringList{"b.txt", "a.txt"}));
        QCOMPARE(box->lstFavourite->currentRow(), 0);
        box->btnFavouriteUp->click();
        QCOMPARE(box->lstFavourite->currentRow(), 0);
        {
            test::TMessageScript no(mrNo);
            // Answered with No, the delete keeps both entries.
            box->btnFavouriteDelete->click();
            QCOMPARE(no.Texts, QStringList{"Действительно удалить \"b.txt\"?"});
        }
        QCOMPARE(box->lstFavourite->count(), 2);
        box->hide();
        // Hiding writes the list in its shown order as canonical paths, one per line. Carriage
        // returns are dropped before splitting.
        QCOMPARE(program.ReadSetting("Favourite.lst").remove('\r').split('\n', Qt::SkipEmptyParts),
                 (QStringList{QFileInfo(b).canonicalFilePath(), QFileInfo(a).canonicalFilePath()}));
        box = OpenBox(main);
        {
            test::TMessageScript yes(mrYes);
            ClickItem(box->lstFavourite, 0);
            box->btnFavouriteDelete->click();
        }
        QCOMPARE(Texts(box->lstFavourite), QStringList{"a.txt"});
        for (TEditorFrm* document : main.Documents())
            document->close();
        QTRY_COMPARE(main.Documents().size(), 0);
        // With no document open, a double click on a favourite opens it and hides the box.
        ClickItem(box->lstFavourite, 0, true);
        QVERIFY(!box->isVisible());
        QCOMPARE(main.Documents().size(), 1);
        QCOMPARE(program.ReadSetting("Favourite.lst").trimmed(), QFileInfo(a).canonicalFilePath());
    }

    void toolsAddNeedsEveryFieldAndSortedListKeepsOrder() {
        test::TTestProgram program;
        // Count says 3, but only entries 1 and 3 exist. The list shows the two that are present,
        // in file order, even though entry 3 has no path.
        program.WriteSetting("Tools.lst", "[Tools]\nCount=3\nName1=zed\nPath1=/bin/true\n"
                                          "Params1=x\nName3=Alpha\n");
        TMainFrm& main = program.Start();
        TMenuFrm* box = OpenBox(main);
        ClickSection(box, "Инструменты");
        QCOMPARE(Texts(box->lstTools), (QStringList{"zed", "Alpha"}));
        QStringList messages;
        {
            // An empty path fails the check with one message and adds nothing.
            test::TDialogScript empty = ToolDialog("new", "", "%FileName%", &messages);
            box->btnToolsAdd->click();
        }
        QCOMPARE(messages, QStringList{"Все поля обязательны для заполнения"});
        QCOMPARE(box->lstTools->count(), 2);
        {
            test::TDialogScript preset([](QDialog& dialog) {
                auto& tools = static_cast<TAddEditToolsFrm&>(dialog);
                // A new tool starts with these parameters preset.
                QCOMPARE(tools.txtParams->text(), QStringLiteral("%PathFileName%%FileName%"));
                QCOMPARE(tools.windowTitle(), QStringLiteral("Инструменты"));
                dialog.reject();
            });
            box->btnToolsAdd->click();
        }
        box->btnToolsSort->click();
        QCOMPARE(Texts(box->lstTools), (QStringList{"Alpha", "zed"}));
        {
            // After sorting, a new tool lands in its sorted place. beta goes between Alpha and
            // zed, at row 1, which becomes current.
            test::TDialogScript add = ToolDialog("beta", "/bin/echo", "%FileName%");
            box->btnToolsAdd->click();
        }
        QCOMPARE(Texts(box->lstTools), (QStringList{"Alpha", "beta", "zed"}));
        QCOMPARE(box->lstTools->currentRow(), 1);
        // Written at once, before the box hides.
        QVERIFY(program.ReadSetting("Tools.lst").contains("Name2=beta"));
        {
            // Edit works on the current row, 1, and the rename keeps the tool at that row.
            test::TDialogScript edit = ToolDialog("omega", "/bin/echo", "%FileName%");
            box->btnToolsEdit->click();
        }
        QCOMPARE(Texts(box->lstTools), (QStringList{"Alpha", "omega", "zed"}));
        QCOMPARE(box->lstTools->currentRow(), 1);
        {
            test::TMessageScript yes(mrYes);
            box->btnToolsDelete->click();
            QCOMPARE(yes.Texts, QStringList{"Действительно удалить \"omega\"?"});
        }
        // After omega is deleted, row 1 is zed. Up gives zed, Alpha, and hiding writes that order
        // with Count=2.
        ClickItem(box->lstTools, 1);
        box->btnToolsUp->click();
        QCOMPARE(Texts(box->lstTools), (QStringList{"zed", "Alpha"}));
        box->hide();
        QVERIFY(program.ReadSetting("Tools.lst").contains("Name1=zed"));
        QVERIFY(program.ReadSetting("Tools.lst").contains("Count=2"));
    }

    void aToolRunStartsTheProgramWithItsArgumentsInTheProgramFolder() {
        test::TTestProgram program;
        const QString out = program.Folder() + "out.txt";
        // The script writes its working folder and each argument in brackets to a .part file, then
        // renames it at the end. The test therefore sees the output file only once it is complete.
        const QString script = program.MakeFile(
            "tool.sh", QStringLiteral("#!/bin/sh\npwd > '%1.part'\nfor a in \"$@\"; do echo \"[$a]\"; "
                                      "done >> '%1.part'\nmv '%1.part' '%1'\n")
                           .arg(out)
                           .toUtf8());
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Quotes, a space and a dollar sign in the name check that arguments reach the program as
        // given, with no shell expansion.
        const QString document = program.MakeFile("my \"odd\" $name.txt", "d\n");
        // Parameter names in upper and mixed case both expand. The single quotes around the file
        // name make it one argument.
        program.WriteSetting("Tools.lst", QStringLiteral("[Tools]\nCount=1\nName1=dump\nPath1=%1\n"
                                                         "Params1=%PATHFILENAME%%FileName% -x '%FileName%'\n")
                                              .arg(script)
                                              .toUtf8());
        TMainFrm& main = program.Start();
        main.Commands().Action("actFileNew")->trigger();
        TMenuFrm* box = OpenBox(main);
        ClickSection(box, "Инструменты");
        ClickItem(box->lstTools, 0, true); // no saved document: nothing
        QVERIFY(box->isVisible());
        box->hide();
        main.OpenFile(document);
        box = OpenBox(main);
        ClickItem(box->lstTools, 0, true);
        QVERIFY(!box->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(out), 10000);
        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString canonical = QFileInfo(document).canonicalFilePath();
        // Expected output: the program folder as working folder, then the full path, "-x" and the
        // bare file name, each as one argument.
        QCOMPARE(QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts),
                 (QStringList{QDir(program.Folder()).canonicalPath(), "[" + canonical + "]", "[-x]",
                              "[" + QFileInfo(document).fileName() + "]"}));
        // Running a tool leaves the document unmodified.
        QVERIFY(!main.ActiveDocument()->IsModified());
    }

    void windowsPageActivatesArrangesAndSorts() {
        test::TTestProgram program;
        const QString b = program.MakeFile("b.txt", "b\n");
        const QString a = program.MakeFile("a.txt", "a\n");
        TMainFrm& main = program.Start();
        main.OpenFile(b);
        main.OpenFile(a);
        TMenuFrm* box = OpenBox(main);
        ClickSection(box, "Окна");
        // Windows are listed in opening order until sorted.
        QCOMPARE(Texts(box->lstWindow), (QStringList{"b.txt", "a.txt"}));
        box->findChild<QPushButton*>("btnWindowSort")->click();
        QCOMPARE(Texts(box->lstWindow), (QStringList{"a.txt", "b.txt"}));
        ClickItem(box->lstWindow, 1, true);
        QVERIFY(!box->isVisible());
        // A double click activates the window and hides the box.
        QCOMPARE(main.ActiveDocument()->FileName(), QFileInfo(b).canonicalFilePath());
        box = OpenBox(main);
        box->findChild<QPushButton*>("btnWindowVertical")->click();
        QVERIFY(!box->isVisible());
        const QList<TEditorFrm*> documents = main.Documents();
        // The vertical arrangement puts the windows side by side, with the same top and different
        // lefts. The horizontal one stacks them.
        QCOMPARE(documents[0]->geometry().top(), documents[1]->geometry().top());
        QVERIFY(documents[0]->geometry().left() != documents[1]->geometry().left());
        box = OpenBox(main);
        box->findChild<QPushButton*>("btnWindowHorizontal")->click();
        QCOMPARE(documents[0]->geometry().left(), documents[1]->geometry().left());
        QVERIFY(documents[0]->geometry().top() != documents[1]->geometry().top());
    }

    // Every command of the catalogue has a place the mouse reaches.
    void everyCommandIsReachableWithTheMouse() {
        test::TTestProgram program;
        TMainFrm& main = program.Start();
        TMenuFrm* box = OpenBox(main);
        QSet<QString> inBox;
        for (int page = 0; page < kMenuPageCount; ++page) {
            box->SelectSection(page);
            // A page without a command list has a null entry and is skipped.
            if (QListWidget* list = box->ACommandLists[size_t(page)])
                for (int i = 0; i < list->count(); ++i)
                    inBox.insert(list->item(i)->data(TMenuFrm::kItemRole).toString());
        }
        box->hide();
        // The section list runs these two.
        inBox << "actAboutBox" << "actExit";
        QStringList unreachable;
        // An action counts as reached when the box lists it or when a tool button or menu carries
        // it. The failure message names every unreached action.
        for (QAction* action : main.Commands().Actions()) {
            bool reached = inBox.contains(action->objectName());
            for (QObject* object : action->associatedObjects())
                if (qobject_cast<QToolButton*>(object) || qobject_cast<QMenu*>(object))
                    reached = true;
            if (!reached)
                unreachable.append(action->objectName());
        }
        QCOMPARE(unreachable.join(' '), QString());
    }
};

NOLK_TEST_CLASS(TMenuBoxTest)
#include "menubox_test.moc"
