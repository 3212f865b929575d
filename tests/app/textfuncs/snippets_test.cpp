// The snippet menu: built from the snippet folder, inserted around the selection.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "common/uToolBar.h"
#include "textfuncs_common.h"
#include "uTestMain.h"

using namespace nolk;

namespace {
// Every test reaches the snippets through the drop-down menu that the tool bar items attach to the
// button named btnSnippets, not through the tool bar widget itself.
QMenu* SnippetMenu(TMainFrm& main) {
    return main.ToolBarItems()->DropDownMenu(QStringLiteral("btnSnippets"));
}

// Returns the first action whose text equals caption, or nullptr when none does; only the top
// level of menu is searched, so an item in a sub-folder needs its parent's submenu first.
QAction* Item(QMenu* menu, const QString& caption) {
    for (QAction* action : menu->actions())
        if (action->text() == caption)
            return action;
    return nullptr;
}

// A program whose snippet folder holds a bold tag and, in a sub-folder, a paragraph.
struct TSnippetProgram {
    // The files are written before Start so the menu is built from a folder that already holds
    // them; bold.txt uses CRLF breaks and p.txt LF ones, so both styles reach the snippet reader,
    // and the tests below show the first line becoming the caption and | marking where the
    // selection goes.
    TSnippetProgram() {
        QDir().mkpath(Program.Folder() + QStringLiteral("snippets/html"));
        Bold = Program.MakeFile(QStringLiteral("snippets/bold.txt"), "Bold\r\n<b>|</b>\r\n");
        Program.MakeFile(QStringLiteral("snippets/html/p.txt"), "Абзац\n\n<p>\n|\n</p>\n\n");
        Main = &Program.Start();
        // An empty name opens a new, unnamed document, the one every case edits.
        Document = Main->OpenFile(QString());
    }
    QsciScintilla* Editor() const { return Document->Editor(); }
    long Caret() const { return Editor()->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS); }

    test::TTestProgram Program;
    QString Bold;
    TMainFrm* Main = nullptr;
    TEditorFrm* Document = nullptr;
};
} // namespace

class TSnippetsTest : public QObject {
    Q_OBJECT
private slots:
    void menuFromTheFolderWithSubmenus() {
        TSnippetProgram program;
        QMenu* menu = SnippetMenu(*program.Main);
        QAction* bold = Item(menu, QStringLiteral("Bold"));
        QVERIFY(bold);
        // A snippet item's tool tip is the full path of its file, the same path the constructor
        // got from MakeFile.
        QCOMPARE(bold->toolTip(), program.Bold);
        QAction* html = Item(menu, QStringLiteral("html"));
        // A sub-folder becomes an item captioned with the folder name that carries its own
        // submenu.
        QVERIFY(html && html->menu());
        QVERIFY(Item(html->menu(), QStringLiteral("Абзац")));
        QVERIFY(menu->menuAction()->isEnabled());
    }

    void insertedAroundTheSelectionCaretAtTheStart() {
        TSnippetProgram program;
        program.Editor()->setText(QStringLiteral("a text b"));
        program.Editor()->setSelection(0, 2, 0, 6);
        Item(SnippetMenu(*program.Main), QStringLiteral("Bold"))->trigger();
        QCOMPARE(program.Editor()->text(), QStringLiteral("a <b>text</b> b"));
        QVERIFY(!program.Editor()->hasSelectedText());
        // The caret lands at 2, the start of the inserted "<b>", not after the wrapped text, and
        // the selection is gone.
        QCOMPARE(program.Caret(), 2L);
        // A single undo restores the old text, so the whole insertion is one undo step.
        program.Editor()->undo();
        QCOMPARE(program.Editor()->text(), QStringLiteral("a text b"));
    }

    void insertedAtTheCaretWithoutSelection() {
        TSnippetProgram program;
        program.Editor()->setText(QStringLiteral("ab"));
        program.Editor()->setCursorPosition(0, 1);
        Item(SnippetMenu(*program.Main), QStringLiteral("Bold"))->trigger();
        // With no selection the body's | becomes nothing, leaving the tags empty at the caret,
        // which again stays at the snippet's start.
        QCOMPARE(program.Editor()->text(), QStringLiteral("a<b></b>b"));
        QCOMPARE(program.Caret(), 1L);
    }

    void bodyOverSeveralLinesKeepsItsInnerBreaks() {
        TSnippetProgram program;
        program.Editor()->setText(QStringLiteral("x"));
        program.Editor()->selectAll(true);
        QMenu* html = Item(SnippetMenu(*program.Main), QStringLiteral("html"))->menu();
        Item(html, QStringLiteral("Абзац"))->trigger();
        // The body "<p>\n|\n</p>\n\n" gives "<p>\nx\n</p>": the breaks inside stay, the trailing
        // empty lines do not.
        QCOMPARE(program.Editor()->text(), QStringLiteral("<p>\nx\n</p>"));
    }

    void aVanishedFileIsReportedAndChangesNothing() {
        TSnippetProgram program;
        program.Editor()->setText(QStringLiteral("keep"));
        // The file goes after the menu was built, so the item still exists while its file does
        // not.
        QFile::remove(program.Bold);
        test::TMessageScript messages;
        Item(SnippetMenu(*program.Main), QStringLiteral("Bold"))->trigger();
        // The only message shown names the missing file's path, and the document keeps its text.
        QCOMPARE(messages.Texts,
                 QStringList{QStringLiteral("Файл сниппет \"%1\" не найден").arg(program.Bold)});
        QCOMPARE(program.Editor()->text(), QStringLiteral("keep"));
    }

    // No snippet folder is created here, unlike TSnippetProgram.
    void noFolderDisablesTheMenu() {
        test::TTestProgram program;
        TMainFrm& main = program.Start();
        // Without the folder the menu is empty and both its action and the tool bar button are
        // disabled.
        QVERIFY(!SnippetMenu(main)->menuAction()->isEnabled());
        QVERIFY(SnippetMenu(main)->isEmpty());
        auto* button = main.MainToolBar()->findChild<QToolButton*>(QStringLiteral("btnSnippets"));
        QVERIFY(button && !button->isEnabled());
    }
};

NOLK_TEST_CLASS(TSnippetsTest)
#include "snippets_test.moc"
