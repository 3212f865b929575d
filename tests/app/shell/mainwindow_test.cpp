// The main window: tabs and tags, status bar, zoom, recent files, settings at start and end.
#include <QDialogButtonBox>
#include <QDir>
#include <QDockWidget>
#include <QEnterEvent>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <Qsci/qsciscintilla.h>

#include "app/uProgram.h"
#include "common/uDocumentTabs.h"
#include "common/uErrorReport.h"
#include "common/uStatusBar.h"
#include "documents/fEditor.h"
#include "documents/uSaveFile.h"
#include "uTestMain.h"
#include "uTestProgram.h"

using namespace nolk;

namespace {
// Finds a window command by its catalogue object name, through the window's command list.
QAction* Command(TMainFrm& main, const char* name) {
    return main.Commands().Action(name);
}

// Depth-first search through the menu and its submenus. The caption must match the entry text
// exactly, including any '&'. Returns the first match, or nullptr when nothing matches.
QAction* MenuEntry(QMenu* menu, const QString& caption) {
    for (QAction* entry : menu->actions()) {
        if (entry->text() == caption)
            return entry;
        if (entry->menu())
            if (QAction* found = MenuEntry(entry->menu(), caption))
                return found;
    }
    return nullptr;
}

// Tags are turned into the current tab index first, because tabs can move and indexes change.
// qobject_cast gives null if the right-side button is not a QToolButton.
QToolButton* CloseButton(TMainFrm& main, int tag) {
    const int index = main.Tabs()->IndexOfTag(tag);
    return qobject_cast<QToolButton*>(main.Tabs()->tabButton(index, QTabBar::RightSide));
}
} // namespace

// Each slot builds its own TTestProgram, so settings and files written in one test never reach
// another.
class TMainWindowTest : public QObject {
    Q_OBJECT
private slots:
    // A new document is titled "Новый 1", and Esc is bound to exit by default. After Stop, all
    // four settings files must exist, and toolbar button states have been written.
    void startsWithDefaultsAndWritesSettingsOnClose() {
        test::TTestProgram program;
        TMainFrm& main = program.Start();
        Command(main, "actFileNew")->trigger();
        QCOMPARE(main.windowTitle(), QStringLiteral("NOLK - [Новый 1]"));
        QCOMPARE(Command(main, "actExit")->shortcut(), QKeySequence(Qt::Key_Escape));
        // Stop ends the window, and that is when the settings are written, so the files are only
        // checked after it.
        program.Stop();
        for (const char* file : {"Main.ini", "ToolBar.ini", "MRU.ini", "TBButton.ini"})
            QVERIFY2(QFile::exists(program.SettingFile(file)), file);
        const QString ini = program.ReadSetting("Main.ini");
        QVERIFY(ini.contains("Width="));
        QVERIFY(ini.contains("Maximized=0"));
        QVERIFY(program.ReadSetting("TBButton.ini").contains("btnStayOnTop=1"));
    }

    // Destroyed with documents still open (a program ended without closing its window): the
    // document area activates what remains as it goes, which must not reach the window.
    void destroyedWithOpenDocumentsEndsCleanly() {
        // The window is built directly rather than through Start, so its own destructor runs while
        // two documents are still open. The test passes if reset does not crash.
        test::TTestProgram program;
        const QString path = program.MakeFile("a.txt", "text");
        auto main = std::make_unique<TMainFrm>();
        main->show();
        main->OpenFile(path);
        main->OpenFile(QString());
        main.reset();
    }

    void storedBoundsAreApplied() {
        test::TTestProgram program;
        // Settings use CRLF line ends and a [Main] section, the same layout the window writes when
        // it stops.
        program.WriteSetting("Main.ini",
                             "[Main]\r\nLeft=40\r\nTop=30\r\nWidth=700\r\nHeight=500\r\n");
        TMainFrm& main = program.Start();
        // The stored Left, Top, Width and Height come back unchanged as geometry().
        QCOMPARE(main.geometry(), QRect(40, 30, 700, 500));
    }

    // Bounds stored at another scale or on a larger screen are cut to the screen's free area.
    void storedBoundsFitTheScreen_data() {
        // Row 1 is wider and taller than the screen. Row 2 fits in size but starts left of the
        // screen, so only its position has to move.
        QTest::addColumn<QRect>("stored");
        QTest::newRow("larger than the screen") << QRect(150, 75, 1949, 1275);
        QTest::newRow("partly off the screen") << QRect(-300, 400, 500, 400);
    }
    void storedBoundsFitTheScreen() {
        QFETCH(QRect, stored);
        test::TTestProgram program;
        program.WriteSetting("Main.ini",
                             QStringLiteral("[Main]\r\nLeft=%1\r\nTop=%2\r\nWidth=%3\r\n"
                                            "Height=%4\r\n")
                                 .arg(stored.x())
                                 .arg(stored.y())
                                 .arg(stored.width())
                                 .arg(stored.height())
                                 .toUtf8());
        TMainFrm& main = program.Start();
        const QRect screen = main.screen()->availableGeometry();
        // Both rows rely on the screen being smaller than 1949x1275. Otherwise the first row would
        // not need cutting.
        QVERIFY(screen.width() < 1949 && screen.height() < 1275);
        QVERIFY2(screen.contains(main.frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                       .arg(main.x())
                                                                       .arg(main.y())
                                                                       .arg(main.width())
                                                                       .arg(main.height())));
        // What fits is kept; what does not takes the whole free area.
        if (stored.width() < screen.width())
            QCOMPARE(main.size(), stored.size());
        else
            QCOMPARE(main.frameGeometry().size(), screen.size());
    }

    // The stored values are the restored bounds, not the maximised size. A second start must use
    // both the restored bounds and the maximised state.
    void maximisedWindowStoresItsRestoredBounds() {
        test::TTestProgram program;
        program.WriteSetting("Main.ini",
                             "[Main]\r\nLeft=40\r\nTop=30\r\nWidth=700\r\nHeight=500\r\n");
        TMainFrm& main = program.Start();
        // QTRY waits because the window manager may apply the maximised state after the event loop
        // runs.
        main.showMaximized();
        QTRY_VERIFY(main.isMaximized());
        program.Stop();
        const QString ini = program.ReadSetting("Main.ini");
        for (const char* line : {"Left=40", "Top=30", "Width=700", "Height=500", "Maximized=1"})
            QVERIFY2(ini.contains(line), line);
        // Start can be called again after Stop and reads back what the first run wrote.
        TMainFrm& again = program.Start();
        QVERIFY(again.isMaximized());
        QCOMPARE(again.normalGeometry(), QRect(40, 30, 700, 500));
    }

    // The file list is kept in order, including a path long enough to be cut short if it went
    // through a fixed 256-unit buffer.
    void droppedFilesOpenInOrder() {
        test::TTestProgram program;
        const QString first = program.MakeFile("b.txt", "b");
        // A path longer than 256 units must arrive whole.
        const QString folder = QString(120, QChar(u'д'));
        QVERIFY(QDir(program.Folder()).mkpath(folder));
        const QString second =
            program.MakeFile(folder + '/' + QString(120, QChar(u'я')) + ".txt", "long");
        QVERIFY(second.size() > 256);
        TMainFrm& main = program.Start();
        main.OpenDroppedFiles({QUrl::fromLocalFile(first), QUrl::fromLocalFile(second)});
        QStringList opened;
        for (TEditorFrm* document : main.Documents())
            opened << document->FileName();
        QCOMPARE(opened, (QStringList{first, second}));
    }

    // Three new documents get tags 1, 2 and 3. Tags 2 and 3 are then closed, yet the next new
    // document gets tag 4, and its name "Новый 4" follows the tag.
    void tagsAreNeverReused() {
        test::TTestProgram program;
        TMainFrm& main = program.Start();
        for (int i = 0; i < 3; ++i)
            main.OpenFile(QString());
        main.DocumentByTag(2)->close();
        main.DocumentByTag(3)->close();
        TEditorFrm* fourth = main.OpenFile(QString());
        QCOMPARE(fourth->Tag, 4);
        QCOMPARE(fourth->FileName(), QStringLiteral("Новый 4"));
        QCOMPARE(main.Tabs()->TagAt(main.Tabs()->currentIndex()), 4);
        // The new-document button is a tab with tag 0, and DocumentCount leaves it out: here that
        // is documents 1 and 4.
        QCOMPARE(main.Tabs()->TagAt(main.Tabs()->NewButtonIndex()), 0);
        QCOMPARE(main.Tabs()->DocumentCount(), 2);
    }

    void newButtonStaysLast() {
        test::TTestProgram program;
        TMainFrm& main = program.Start();
        main.OpenFile(QString());
        main.OpenFile(QString());
        // The first document tab is dragged onto the new button's place. Afterwards the tab at
        // NewButtonIndex must still be the button, and no document is lost.
        main.Tabs()->moveTab(0, main.Tabs()->NewButtonIndex());
        QCOMPARE(main.Tabs()->TagAt(main.Tabs()->NewButtonIndex()), 0);
        QCOMPARE(main.Tabs()->DocumentCount(), 2);
    }

    void blockedTabDoesNotClose() {
        test::TTestProgram program;
        TMainFrm& main = program.Start();
        main.OpenFile(QString());
        main.OpenFile(QString());
        // Once blocked, clicking the close button of tag 1 leaves its document open. Tag 2 is not
        // blocked and closes normally.
        main.Tabs()->SetBlocked(1, true);
        CloseButton(main, 1)->click();
        QVERIFY(main.DocumentByTag(1));
        CloseButton(main, 2)->click();
        // The close of tag 2 is only checked after pending events are handled, so a close finished
        // through the event loop still counts.
        QCoreApplication::processEvents();
        QVERIFY(!main.DocumentByTag(2));
        QCOMPARE(main.Tabs()->DocumentCount(), 1);
    }

    // While the script answers Cancel, close returns false and the prompt names the unsaved
    // document. Answering No closes it without saving.
    void closingModifiedDocumentAsks() {
        test::TTestProgram program;
        TMainFrm& main = program.Start();
        TEditorFrm* document = main.OpenFile(QString());
        main.OpenFile(QString());
        document->Editor()->setText("текст");
        {
            // The script answers each message with the given result and records its text in Texts.
            // The inner braces end it before the No script starts.
            test::TMessageScript cancel(mrCancel);
            QVERIFY(!document->close());
            QCOMPARE(cancel.Texts,
                     QStringList{"Файл \"Новый 1\" был изменен. Сохранить изменения?"});
        }
        test::TMessageScript no(mrNo);
        QVERIFY(document->close());
    }

    // The status panels only change when actListUpdate runs, so it is called before every check.
    void statusBarShowsTheDocument() {
        test::TTestProgram program;
        TMainFrm& main = program.Start();
        TEditorFrm* document = main.OpenFile(QString());
        // A fresh document shows the caret as row 1, column 1 with a trailing space, no modified
        // mark, DOS line breaks and WIN 1251.
        main.actListUpdate();
        TStatusBar* bar = main.StatusBar();
        QCOMPARE(bar->sbCaretXY->text(), QStringLiteral("С: 1, К: 1 "));
        QCOMPARE(bar->sbModified->text(), QString());
        QCOMPARE(bar->sbLineBreak->text(), QStringLiteral("DOS"));
        QCOMPARE(bar->sbCodePage->text(), QStringLiteral("WIN 1251"));
        QCOMPARE(bar->sbFileName->text(), QStringLiteral("Новый 1"));

        // Cursor position (1, 2) counts from zero, so it shows as row 2, column 3: the third
        // character of "Жук".
        document->Editor()->setText("ab\nЖук");
        document->Editor()->setCursorPosition(1, 2);
        main.actListUpdate();
        QCOMPARE(bar->sbCaretXY->text(), QStringLiteral("С: 2, К: 3 "));
        QCOMPARE(bar->sbModified->text(), QStringLiteral("Изменен"));

        document->SetCodePage(650012);
        main.actListUpdate();
        QCOMPARE(bar->sbCodePage->text(), QStringLiteral("UTF-8 BOM"));
        // A code page with no menu entry leaves the panel with its previous caption instead of
        // clearing it.
        document->SetCodePage(12345); // not in the menu: the caption stays
        main.actListUpdate();
        QCOMPARE(bar->sbCodePage->text(), QStringLiteral("UTF-8 BOM"));
    }

    // Hovering a toolbar button shows its hint beside the panels, which stay in view.
    void hintLeavesThePanelsInView() {
        test::TTestProgram program;
        TMainFrm& main = program.Start();
        main.OpenFile(QString());
        main.actListUpdate();
        TStatusBar* bar = main.StatusBar();
        auto* button = main.findChild<QToolButton*>("btnNew");
        // The same point is used for local, scene and global positions. Only the enter event
        // itself matters to the button.
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QCoreApplication::sendEvent(button, &enter);
        QCOMPARE(bar->sbHint->text(), Command(main, "actFileNew")->statusTip());
        QVERIFY(!bar->sbHint->text().isEmpty());
        QVERIFY(bar->currentMessage().isEmpty());
        for (QWidget* panel :
             {static_cast<QWidget*>(bar->sbCaretXY), static_cast<QWidget*>(bar->sbLineBreak),
              static_cast<QWidget*>(bar->sbCodePage), static_cast<QWidget*>(bar->sbFileName),
              static_cast<QWidget*>(bar->sbHint)})
            QVERIFY2(panel->isVisible(), qPrintable(panel->objectName()));
        QCOMPARE(bar->sbCaretXY->text(), QStringLiteral("С: 1, К: 1 "));
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(button, &leave);
        QCOMPARE(bar->sbHint->text(), QString());
    }

    // Choosing UNIX marks the document modified but leaves its text unchanged, so only how lines
    // are saved changes.
    void statusMenusChangeTheDocumentOnly() {
        test::TTestProgram program;
        TMainFrm& main = program.Start();
        TEditorFrm* document = main.OpenFile(QString());
        document->Editor()->setText("строка");
        // The modified mark is cleared first, so the check after choosing UNIX shows the
        // line-break change alone set it.
        document->SetModified(false);
        TStatusBar* bar = main.StatusBar();
        MenuEntry(bar->sbLineBreak->menu(), "UNIX")->trigger();
        QCOMPARE(document->LineBreak(), QStringLiteral("UNIX"));
        QVERIFY(document->IsModified());
        QCOMPARE(document->Editor()->text(), QStringLiteral("строка"));

        // Each caption from the code page menu is paired with the code page it should set,
        // including entries inside submenus.
        const std::pair<const char*, int> pages[] = {
            {"WIN 949", 949}, {"EUC-KR", 51949}, {"MAC", 10007}, {"UTF-16 BE", 1201}};
        for (const auto& [caption, codePage] : pages) {
            MenuEntry(bar->sbCodePage->menu(), caption)->trigger();
            QCOMPARE(document->CodePage(), codePage);
        }
        // Opening the menu checks the entry and marks its category.
        document->SetCodePage(866);
        // The menu is never shown here, so aboutToShow is emitted by hand. The entries are only
        // checked and marked when it fires.
        emit bar->sbCodePage->menu()->aboutToShow();
        QVERIFY(MenuEntry(bar->sbCodePage->menu(), "OEM 866")->isChecked());
        QVERIFY(!MenuEntry(bar->sbCodePage->menu(), "Кириллица")->icon().isNull());
        QVERIFY(MenuEntry(bar->sbCodePage->menu(), "Греческий")->icon().isNull());
    }

    // The limits are 19 going in and 8 going out. Each limit has a row one step inside it and a
    // row already at it.
    void zoomStopsAtItsLimits_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("expected");
        QTest::newRow("18 in") << 18 << "actEditZoomIn" << 19;
        QTest::newRow("19 in") << 19 << "actEditZoomIn" << 19;
        QTest::newRow("9 out") << 9 << "actEditZoomOut" << 8;
        QTest::newRow("8 out") << 8 << "actEditZoomOut" << 8;
    }
    void zoomStopsAtItsLimits() {
        QFETCH(int, start);
        QFETCH(QString, command);
        QFETCH(int, expected);
        test::TTestProgram program;
        TMainFrm& main = program.Start();
        TEditorFrm* document = main.OpenFile(QString());
        document->SetFontSize(start);
        Command(main, command.toLatin1().constData())->trigger();
        QCOMPARE(document->FontSize(), expected);
        // The font size is read back from Main.ini without Stop, so the zoom command writes the
        // setting at once.
        QVERIFY(
            program.ReadSetting("Main.ini").contains(QStringLiteral("FontSize=%1").arg(expected)));
        QLabel* hint = main.findChild<QLabel*>("CenteredHint");
        QVERIFY(hint);
        QCOMPARE(hint->text(), QStringLiteral("Размер шрифта: %1").arg(expected));
        // The centred hint removes itself after a while, and QTRY waits for that.
        QTRY_VERIFY(!main.findChild<QLabel*>("CenteredHint"));
    }

    // With ShowHistoryPathFile=1 the menu shows full paths, most recent first. kept was opened
    // last, so it is entry 1.
    void recentFiles() {
        test::TTestProgram program;
        const QString kept = program.MakeFile("kept.txt", "a");
        const QString gone = program.MakeFile("gone.txt", "b");
        program.WriteSetting("Main.ini", "[Main]\r\nShowHistoryPathFile=1\r\n");
        TMainFrm& main = program.Start();
        main.OpenFile(gone);
        main.OpenFile(kept);
        QMenu* menu = main.RecentMenu();
        QCOMPARE(menu->actions()[0]->text(), "&1 " + kept);
        QCOMPARE(menu->actions()[1]->text(), "&2 " + gone);
        // The file is removed after it was listed, so the menu entry now points to a missing file.
        QFile::remove(gone);
        {
            test::TMessageScript ok(mrYes);
            // Opening a missing recent file shows "not found" with the file name only. The entry
            // stays in the list, as the size check after shows.
            menu->actions()[1]->trigger();
            QCOMPARE(ok.Texts, QStringList{"Файл \"gone.txt\" не найден"});
        }
        QCOMPARE(int(main.RecentFiles().Items().size()), 2);
        MenuEntry(menu, "Удалить не существующие")->trigger();
        QCOMPARE(int(main.RecentFiles().Items().size()), 1);
        QCOMPARE(menu->actions()[0]->text(), "&1 " + kept);
        MenuEntry(menu, "Очистить")->trigger();
        QVERIFY(main.RecentFiles().Items().empty());
    }

    // FileHistory=3 loads only keys 1 to 3 of the five. Without ShowHistoryPathFile, "/a" is shown
    // as "a".
    void recentListKeepsToFileHistory() {
        test::TTestProgram program;
        program.WriteSetting("Main.ini", "[Main]\r\nFileHistory=3\r\n");
        program.WriteSetting("MRU.ini", "[MRUFiles]\r\n1=/a\r\n2=/b\r\n3=/c\r\n4=/d\r\n5=/e\r\n");
        TMainFrm& main = program.Start();
        QCOMPARE(main.RecentFiles().Items(), (std::vector<std::string>{"/a", "/b", "/c"}));
        QCOMPARE(main.RecentMenu()->actions()[0]->text(), QStringLiteral("&1 a"));
        program.Stop();
        // Keys beyond FileHistory are left as they were.
        QCOMPARE(program.ReadSetting("MRU.ini"),
                 QStringLiteral("[MRUFiles]\r\n1=/a\r\n2=/b\r\n3=/c\r\n4=/d\r\n5=/e\r\n"));
    }

    // MRU.ini lists 1.txt, 2.txt, 3.txt and 4.txt, but 2.txt is never made.
    void startUpReopensRecentFilesByPosition() {
        test::TTestProgram program;
        const QString first = program.MakeFile("1.txt", "1");
        const QString third = program.MakeFile("3.txt", "3");
        const QString fourth = program.MakeFile("4.txt", "4");
        program.WriteSetting("MRU.ini", ("[MRUFiles]\r\n1=" + first + "\r\n2=" + program.Folder() +
                                         "2.txt\r\n3=" + third + "\r\n4=" + fourth + "\r\n")
                                            .toUtf8());
        TMainFrm& main = program.Start();
        // With no arguments, the first 3 recent positions are tried. Position 2 is missing and
        // skipped, and position 4 is past the count, so only 1.txt and 3.txt open.
        OpenAtStart(main, {}, 3);
        QStringList opened;
        for (TEditorFrm* document : main.Documents())
            opened << document->FileName();
        QCOMPARE(opened, (QStringList{first, third}));
    }

    void startUpOpensEveryFileArgumentInOrder() {
        test::TTestProgram program;
        const QString first = program.MakeFile("a.txt", "a");
        const QString second = program.MakeFile("b.txt", "b");
        program.WriteSetting("MRU.ini", ("[MRUFiles]\r\n1=" + first + "\r\n").toUtf8());
        TMainFrm& main = program.Start();
        // A folder and a missing name are passed over; recent files stay closed.
        OpenAtStart(main, {second, program.Folder(), program.Folder() + "missing.txt", first}, 3);
        QStringList opened;
        for (TEditorFrm* document : main.Documents())
            opened << document->FileName();
        QCOMPARE(opened, (QStringList{second, first}));
        QCOMPARE(main.ActiveDocument()->FileName(), first);
    }

    // Neither the recent file nor the argument exists, so a single new document "Новый 1" opens
    // instead of an empty window.
    void startUpOpensNewDocumentWhenNothingExists() {
        test::TTestProgram program;
        program.WriteSetting("MRU.ini", "[MRUFiles]\r\n1=/nonexistent/a.txt\r\n");
        TMainFrm& main = program.Start();
        OpenAtStart(main, {program.Folder() + "missing.txt"}, 3);
        QCOMPARE(main.Documents().size(), 1);
        QCOMPARE(main.Documents()[0]->FileName(), QStringLiteral("Новый 1"));
    }

    // After confirming, the file is gone from disk, but the document keeps its name and text.
    // Delete and Reload turn off because there is no file to act on.
    void deleteFileKeepsTheDocument() {
        test::TTestProgram program;
        const QString path = program.MakeFile("doomed.txt", "текст");
        TMainFrm& main = program.Start();
        TEditorFrm* document = main.OpenFile(path);
        main.actListUpdate();
        QVERIFY(Command(main, "actFileDelete")->isEnabled());
        test::TMessageScript yes(mrYes);
        Command(main, "actFileDelete")->trigger();
        QCOMPARE(yes.Texts, QStringList{"Действительно хотите удалить файл: \"doomed.txt\"?"});
        QVERIFY(!QFile::exists(path));
        QCOMPARE(document->FileName(), QStringLiteral("doomed.txt"));
        QCOMPARE(document->Editor()->text(), QStringLiteral("текст"));
        main.actListUpdate();
        QVERIFY(!Command(main, "actFileDelete")->isEnabled());
        QVERIFY(!Command(main, "actFileReload")->isEnabled());
    }

    // An empty, unchanged single document disables all seven commands. Sync and Close all need a
    // second document.
    void editCommandStates() {
        test::TTestProgram program;
        TMainFrm& main = program.Start();
        TEditorFrm* document = main.OpenFile(QString());
        main.actListUpdate();
        for (const char* name : {"actEditUndo", "actEditCut", "actEditCopy", "actEditDelete",
                                 "actFileSave", "actViewSyncWindow", "actFileCloseAll"})
            QVERIFY2(!Command(main, name)->isEnabled(), name);
        // Typing makes Undo and Save available. Select all gives Cut, Copy and Delete something to
        // act on.
        document->Editor()->insert("abc");
        document->Editor()->selectAll();
        main.OpenFile(QString());
        // The first document is made active again, since commands follow the active document.
        main.ActivateDocument(document);
        main.actListUpdate();
        for (const char* name : {"actEditUndo", "actEditCut", "actEditCopy", "actEditDelete",
                                 "actFileSave", "actViewSyncWindow", "actFileCloseAll"})
            QVERIFY2(Command(main, name)->isEnabled(), name);
        // Close all closes the other, unchanged document and keeps the active one, which has
        // unsaved text.
        Command(main, "actFileCloseAll")->trigger();
        QCOMPARE(main.Documents(), QList<TEditorFrm*>{document});
    }

    // Typing and then pressing Ctrl+S at once must still find Save enabled, even though
    // actListUpdate has not run between the keys.
    void shortcutRightAfterTypingFindsItsCommandEnabled() {
        test::TTestProgram program;
        TMainFrm& main = program.Start();
        // Keys go nowhere until the window is active, so the test waits for that first.
        QVERIFY(QTest::qWaitForWindowActive(&main));
        TEditorFrm* document = main.OpenFile(QString());
        QApplication::processEvents();
        QVERIFY(!main.Commands().Action("actFileSave")->isEnabled());
        int asked = 0;
        // Every file dialog is answered with an empty choice and counted. Reaching the dialog
        // shows the save command ran.
        SetChoiceResponder<QFileDialog>([&asked](QFileDialog&) {
            ++asked;
            return QString();
        });
        // No event is handled between the keys, as when they come in one burst.
        QTest::keyClick(document->Editor(), Qt::Key_A);
        QTest::keyClick(document->Editor(), Qt::Key_S, Qt::ControlModifier);
        // The responder is reset so later tests open file dialogs as usual.
        SetChoiceResponder(nullptr);
        QCOMPARE(asked, 1);
    }

    // RunGuarded catches the exception, shows one message with the text and the window's class,
    // and adds an entry to error.log in the program folder.
    void failureInAHandlerIsLoggedAndShown() {
        test::TTestProgram program;
        TMainFrm& main = program.Start();
        test::TMessageScript ok(mrYes);
        RunGuarded(&main, [] { throw std::runtime_error("Нет места"); });
        QCOMPARE(ok.Texts.size(), 1);
        QCOMPARE(ok.Texts[0], QStringLiteral("Сообщение: Нет места\nКласс: TMainFrm"));
        QFile log(program.Folder() + "error.log");
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(log.readAll());
        QVERIFY(text.startsWith("Error Log File\r\n\r\nCистема: "));
        QVERIFY(text.contains("Версия программы: 5.0.1.2\r\n"));
        QVERIFY(text.contains("] Сообщение: Нет места\n\x1eКласс: TMainFrm\r\n"));
    }

    // Settings that cannot be written at exit: the message in Russian, nothing drawn as a box.
    void settingsThatCannotBeWrittenAtExitAreToldInRussian() {
        test::TTestProgram program;
        // A folder made at the path of ToolBar.ini means the file cannot be written when the
        // window closes.
        QVERIFY(QDir().mkpath(program.SettingFile("ToolBar.ini")));
        TMainFrm& main = program.Start();
        test::TMessageScript ok(mrYes);
        // Closing writes the settings. The failure is shown after pending events run, and exactly
        // once.
        main.close();
        QCoreApplication::processEvents();
        QCOMPARE(ok.Texts.size(), 1);
        QCOMPARE(ok.Texts[0], "Сообщение: Не удалось записать файл настроек \"" +
                                  program.SettingFile("ToolBar.ini") + "\"\nКласс: TMainFrm");
    }

    // A damaged Main.ini does not hold the start: moved aside, told once, defaults used.
    void damagedSettingsAreMovedAsideAndToldOnce() {
        test::TTestProgram program;
        // The length is given explicitly so the embedded zero byte and the byte after it stay in
        // the 27-byte content.
        const QByteArray damaged("[Main]\r\nLeft=1\r\nExitEsc=0\0\x01", 27);
        program.WriteSetting("Main.ini", damaged);
        test::TMessageScript ok(mrYes);
        TMainFrm& main = program.Start();
        // QTRY is used because the message may come after Start returns, through the event loop.
        QTRY_COMPARE(ok.Texts.size(), 1);
        const QStringList moved =
            QDir(program.Folder() + "setting").entryList({"Main.ini.damaged-*"}, QDir::Files);
        QCOMPARE(moved.size(), 1);
        QCOMPARE(ok.Texts[0], "Файл настроек \"Main.ini\" поврежден и перенесен в \"" + moved[0] +
                                  "\". Вместо него действуют настройки по умолчанию.");
        // The moved file keeps the damaged bytes exactly, while defaults apply, including Esc as
        // the exit key.
        QFile kept(program.SettingFile(moved[0]));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), damaged);
        QCOMPARE(Command(main, "actExit")->shortcut(), QKeySequence(Qt::Key_Escape));
        main.actListUpdate();
        // Another update and a wait must not show the message a second time.
        QTest::qWait(600);
        QCOMPARE(ok.Texts.size(), 1);
    }

    // btnPrint=0 from the file starts the Print button hidden. Triggering Create hides that one
    // too. Entries already in the file are kept when it is written at Stop.
    void toolbarItemsCanBeHiddenAndAreStored() {
        test::TTestProgram program;
        program.WriteSetting("TBButton.ini", "[ToolBar]\r\nbtnPrint=0\r\n");
        TMainFrm& main = program.Start();
        QMenu* menu = main.ToolBarMenu();
        // The check marks are only set when the menu is about to show, so the signal is emitted by
        // hand.
        emit menu->aboutToShow();
        QVERIFY(!MenuEntry(menu, "Печать")->isChecked());
        QVERIFY(MenuEntry(menu, "Создать")->isChecked());
        QVERIFY(!MenuEntry(menu, "Разделитель")->isEnabled());
        MenuEntry(menu, "Создать")->trigger();
        program.Stop();
        const QString stored = program.ReadSetting("TBButton.ini");
        QVERIFY(stored.contains("btnNew=0"));
        QVERIFY(stored.contains("btnPrint=0"));
        QVERIFY(stored.contains("Separator6=1"));
    }

    // The toolkit's own texts must be translated: the line edit's standard context menu and the
    // Cancel button of a save dialog.
    void toolkitTextsAreRussian() {
        QLineEdit edit;
        // createStandardContextMenu returns a new menu that the caller owns, so unique_ptr deletes
        // it.
        std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
        QString entries;
        for (QAction* entry : menu->actions())
            entries += '|' + entry->text().remove('&');
        // "Отменить действие" in this toolkit's catalogue.
        for (const char* caption : {"|Отменить", "|Вырезать", "|Вставить"})
            QVERIFY2(entries.contains(QString::fromUtf8(caption)), qPrintable(entries));
        // The toolkit's own dialog is forced so its button box exists as a child to look up.
        QFileDialog save;
        save.setOption(QFileDialog::DontUseNativeDialog);
        save.setAcceptMode(QFileDialog::AcceptSave);
        auto* buttons = save.findChild<QDialogButtonBox*>();
        QVERIFY(buttons);
        QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text().remove('&'),
                 QStringLiteral("Отмена"));
    }
};

NOLK_TEST_CLASS(TMainWindowTest)
#include "mainwindow_test.moc"
