// Find in files through the main window: the dialog, runs appending to the tree, opening a result.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>
#include <Qsci/qsciscintilla.h>

#include "documents/fEditor.h"
#include "search/fSearchInFiles.h"
#include "search/uFindOutput.h"
#include "uTestMain.h"
#include "uTestProgram.h"

using namespace nolk;

namespace {

// Creates the missing folders and writes the bytes as given, with no encoding conversion.
void WriteAll(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
}

// Returns the raw bytes so that the tests can check line ends and encodings exactly.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// The rest before each file only slows the tests down.
TMainFrm& StartWithoutPause(test::TTestProgram& program) {
    // The setting is written before Start, since the program reads it when it starts.
    program.WriteSetting("Main.ini", "[SearchReplaceInFiles]\r\nFilePause=0\r\n");
    return program.Start();
}

TFindOutput* Output(TMainFrm& main) {
    return main.findChild<TFindOutput*>("tvFindOutput");
}

// Runs the command with the dialog filled in by setup, then waits for the run to end.
void RunFind(TMainFrm& main, const std::function<void(TSearchInFilesFrm&)>& setup,
             bool replace = false) {
    // The responder is installed before the command fires, so when the dialog opens it is filled
    // and a button is pressed instead of waiting for input; it is removed afterwards so that later
    // dialogs are not answered.
    SetDialogResponder<TSearchInFilesFrm>([&](TSearchInFilesFrm& dialog) {
        setup(dialog);
        replace ? dialog.btnReplaceClick() : dialog.btnFindClick();
    });
    main.Commands().Action("actFindFiles")->trigger();
    SetDialogResponder<TSearchInFilesFrm>(nullptr);
    // The run ends when RunCount falls to 0, waited for up to ten seconds; the events processed
    // after that let the tree and the title catch up.
    QTRY_COMPARE_WITH_TIMEOUT(Output(main)->RunCount(), 0, 10000);
    QCoreApplication::processEvents();
}

// Flattens two levels: each file node, then its children indented by two spaces, the shape the
// tests search for.
QStringList TreeLines(QTreeWidget* tree) {
    QStringList lines;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* node = tree->topLevelItem(i);
        lines << node->text(0);
        for (int j = 0; j < node->childCount(); ++j)
            lines << "  " + node->child(j)->text(0);
    }
    return lines;
}

} // namespace

class TFindFilesTest : public QObject {
    Q_OBJECT
private slots:
    // With case on, a.txt gives "cat" at (1, 1) and at (3, 5), and sub/b.txt at (1, 3): three
    // results under two file nodes make five lines.
    void runsAppendFileNodesAndCountFiles() {
        test::TTestProgram program;
        TMainFrm& main = StartWithoutPause(program);
        const QString dir = program.Folder() + "tree/";
        WriteAll(dir + "a.txt", "cat and dog\r\nno\r\nCat cat\r\n");
        WriteAll(dir + "sub/b.txt", "a cat\n");
        WriteAll(dir + "none.txt", "nothing here\n");
        auto setup = [&](TSearchInFilesFrm& dialog) {
            dialog.cboFindText->setEditText("cat");
            dialog.txtInFolder->setText(dir);
            dialog.chkCaseSensitive->setChecked(true);
        };
        RunFind(main, setup);
        QDockWidget* panel = main.FindOutputPanel();
        QVERIFY(panel->isVisible());
        QCOMPARE(panel->windowTitle(), QString("Отчет поиска (найдено: 3; файлов: 3)"));
        const QStringList first = TreeLines(Output(main));
        QVERIFY2(first.contains(dir + "a.txt"), qPrintable(first.join('\n')));
        QVERIFY(first.contains("  " + dir + "a.txt: (1, 1) cat and dog"));
        QVERIFY(first.contains("  " + dir + "a.txt: (3, 5) Cat cat"));
        QVERIFY(first.contains("  " + dir + "sub/b.txt: (1, 3) a cat"));
        QCOMPARE(first.size(), 5);
        // A run also keeps the find text for the editor's search and adds it to the Find.lst
        // history.
        QCOMPARE(main.Search().FindText, QString("cat"));
        QCOMPARE(program.ReadSetting("Find.lst"), QString("cat\r\n"));

        // Without subfolders, and the second run's nodes come after the first run's.
        RunFind(main, [&](TSearchInFilesFrm& dialog) {
            // The same fields as the first run, but only the top folder: a.txt's two results under
            // one new node.
            setup(dialog);
            dialog.chkRecurse->setChecked(false);
        });
        // Two occurrences, and two files in the top folder now.
        QCOMPARE(panel->windowTitle(), QString("Отчет поиска (найдено: 2; файлов: 2)"));
        const QStringList both = TreeLines(Output(main));
        // The first run's lines stay in front, unchanged.
        QCOMPARE(both.mid(0, first.size()), first);
        QCOMPARE(both.size(), first.size() + 3);
        QCOMPARE(both.at(first.size()), dir + "a.txt");
    }

    void replaceRewritesOnlyFilesWithOccurrences() {
        test::TTestProgram program;
        TMainFrm& main = StartWithoutPause(program);
        const QString dir = program.Folder() + "tree/";
        WriteAll(dir + "a.txt", "x\tb\nrest");
        WriteAll(dir + "b.txt", "untouched");
        RunFind(
            main,
            [&](TSearchInFilesFrm& dialog) {
                dialog.cboFindText->setEditText("x\\tb");
                dialog.chkEscapeSequ->setChecked(true);
                dialog.cboReplaceText->setEditText("y\\n");
                dialog.txtInFolder->setText(dir);
            },
            true);
        // The find text is expanded, the replace text is used as typed.
        QCOMPARE(ReadAll(dir + "a.txt"), QByteArray("y\\n\nrest"));
        // A file without an occurrence keeps its bytes.
        QCOMPARE(ReadAll(dir + "b.txt"), QByteArray("untouched"));
        QCOMPARE(main.FindOutputPanel()->windowTitle(),
                 QString("Отчет поиска (найдено: 1; файлов: 2)"));
    }

    // A file whose 8-bit page lacks a character of the new text keeps its bytes and says why;
    // a long line's results are cut around their occurrence.
    void replaceLeavesAFileItsPageCannotHoldAndCutsLongLines() {
        // win.txt is read with the 8-bit page 1251, which has no 新, while utf.txt holds only ASCII
        // and can take it.
        test::TTestProgram program;
        TMainFrm& main = StartWithoutPause(program);
        const QString dir = program.Folder() + "tree/";
        const QByteArray win = "caf\xE9 old\r\n";
        WriteAll(dir + "win.txt", win);
        WriteAll(dir + "utf.txt", "old " + QByteArray(300, '.') + "\n");
        RunFind(
            main,
            [&](TSearchInFilesFrm& dialog) {
                dialog.cboFindText->setEditText("old");
                dialog.cboReplaceText->setEditText("新");
                dialog.txtInFolder->setText(dir);
            },
            true);
        // The byte E9 and the CR LF survive because the file is not written at all.
        QCOMPARE(ReadAll(dir + "win.txt"), win);
        QCOMPARE(ReadAll(dir + "utf.txt"), "新 " + QByteArray(300, '.') + "\n");
        const QStringList lines = TreeLines(Output(main));
        // The reason why the file was not written follows its file node as its first child line.
        const int node = int(lines.indexOf(dir + "win.txt"));
        QVERIFY2(node >= 0, qPrintable(lines.join('\n')));
        QCOMPARE(lines.value(node + 1),
                 QString("  Файл не записан: в кодировке 1251 нет символа «新» (U+65B0)"));
        // The long line's result keeps "新 " and 198 of the 300 dots, then an ellipsis.
        QVERIFY(lines.contains("  " + dir + "utf.txt: (1, 1) 新 " + QString(198, '.') + "…"));
        QCOMPARE(main.FindOutputPanel()->windowTitle(),
                 QString("Отчет поиска (найдено: 1; файлов: 1)"));
    }

    void dialogKeepsOptionsAndHistory() {
        test::TTestProgram program;
        // This run keeps its file pause, since nothing is searched.
        TMainFrm& main = program.Start();
        SetDialogResponder<TSearchInFilesFrm>([](TSearchInFilesFrm& dialog) {
            // A fresh program opens the dialog with "*.*", big files skipped, subfolders on and
            // the home folder.
            QCOMPARE(dialog.txtFileTypes->text(), QString("*.*"));
            QVERIFY(dialog.chkSkipBigFile->isChecked());
            QVERIFY(dialog.chkRecurse->isChecked());
            QCOMPARE(dialog.txtInFolder->text(), QDir::homePath());
            // The folder picker starts at the folder shown and puts back the one chosen.
            QString start;
            // The picker responder records the folder it starts in and answers "/tmp".
            SetChoiceResponder<QFileDialog>([&start](QFileDialog& picker) {
                start = picker.directory().absolutePath();
                return QStringLiteral("/tmp");
            });
            // The folder field's edit button opens the folder picker.
            dialog.txtInFolderSubEditButton0Click();
            SetChoiceResponder(nullptr);
            QCOMPARE(start, QDir::homePath());
            QCOMPARE(dialog.txtInFolder->text(), QStringLiteral("/tmp"));
            dialog.txtInFolder->setText(QDir::homePath());
            dialog.chkWholeWordsOnly->setChecked(true);
            dialog.cboFindText->setEditText("kept");
            // The escape menu writes into the find text and turns escapes on.
            const QList<QAction*> items = dialog.menuEscapeSequ->actions();
            // The escape menu has five items, the third being the tab.
            QCOMPARE(items.size(), 5);
            QCOMPARE(items.at(2)->text(), QString("Символ табуляции\t\\t"));
            items.at(2)->trigger();
            QCOMPARE(dialog.cboFindText->currentText(), QString("kept\\t"));
            QVERIFY(dialog.chkEscapeSequ->isChecked());
            // The dialog is cancelled, yet the whole-word option is saved to Main.ini; the find
            // text, however, is not taken into the editor's search.
            dialog.reject();
        });
        main.Commands().Action("actFindFiles")->trigger();
        SetDialogResponder<TSearchInFilesFrm>(nullptr);
        QVERIFY(program.ReadSetting("Main.ini").contains("WholeWordsOnly=1"));
        QVERIFY(main.Search().FindText.isEmpty());
        SetDialogResponder<TSearchInFilesFrm>([](TSearchInFilesFrm& dialog) {
            // The second opening shows the saved option.
            QVERIFY(dialog.chkWholeWordsOnly->isChecked());
            dialog.reject();
        });
        main.Commands().Action("actFindFiles")->trigger();
        SetDialogResponder<TSearchInFilesFrm>(nullptr);
    }

    // A double click on a file node opens nothing; on a result it opens only when released over a
    // node.
    void doubleClickOpensTheResultAtItsPlace() {
        test::TTestProgram program;
        TMainFrm& main = StartWithoutPause(program);
        const QString dir = program.Folder() + "tree/";
        WriteAll(dir + "a.txt", "first line\nsecond needle here\n");
        RunFind(main, [&](TSearchInFilesFrm& dialog) {
            dialog.cboFindText->setEditText("needle");
            dialog.txtInFolder->setText(dir);
        });
        TFindOutput* tree = Output(main);
        QTreeWidgetItem* fileNode = tree->topLevelItem(0);
        QVERIFY(fileNode != nullptr);
        const int before = main.Documents().size();
        tree->setCurrentItem(fileNode);
        // Tag stands for where the mouse was released, 1 being over a node.
        tree->Tag = 1;
        tree->tvFindOutputDblClick();
        QCOMPARE(main.Documents().size(), before);

        tree->setCurrentItem(fileNode->child(0));
        tree->Tag = 0; // released outside any node
        tree->tvFindOutputDblClick();
        QCOMPARE(main.Documents().size(), before);

        tree->Tag = 1;
        tree->tvFindOutputDblClick();
        TEditorFrm* document = main.ActiveDocument();
        QVERIFY(document != nullptr);
        QCOMPARE(QFileInfo(document->FileName()).canonicalFilePath(),
                 QFileInfo(dir + "a.txt").canonicalFilePath());
        QCOMPARE(document->Editor()->selectedText(), QString("needle"));
        QCOMPARE(document->CaretXY().Line, 2);
    }

    // The file name runs up to the first ": (line, col)", so a space in the path and a later "(1,
    // 2)" in the text do not confuse it; a bare path is no result.
    void resultLinesParse() {
        TResultPlace place;
        QVERIFY(ParseResultLine("/home/u/a b.txt: (12, 7) text: (1, 2)", place));
        QCOMPARE(place.FileName, QString("/home/u/a b.txt"));
        QCOMPARE(place.Line, 12);
        QCOMPARE(place.Col, 7);
        QVERIFY(!ParseResultLine("/home/u/a.txt", place));
    }
};

NOLK_TEST_CLASS(TFindFilesTest)

#include "findfiles_test.moc"
