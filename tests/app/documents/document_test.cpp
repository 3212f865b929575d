// The document window: bookmarks, ruler, caret store, occurrences, links, line states.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <Qsci/qsciscintilla.h>

#include "documents/fEditor.h"
#include "documents/uGutter.h"
#include "documents/uRuler.h"
#include "search/uEditorSearch.h"
#include "common/uDocumentTabs.h"
#include "uTestMain.h"
#include "uTestProgram.h"

using namespace nolk;

namespace {
// Looks the action up by its object name in the main window's command list; a wrong name gives
// nullptr.
QAction* Command(TMainFrm& main, const char* name) {
    return main.Commands().Action(name);
}

// The width of the dark mark right of the first line's end: its widest row, above or below its
// letters.
int MarkWidth(QsciScintilla& editor) {
    using Sci = QsciScintillaBase;
    // The first line's end position gives the x where the line-end mark starts and the top of its
    // row.
    const long end = editor.SendScintilla(Sci::SCI_GETLINEENDPOSITION, 0L);
    const int x = int(editor.SendScintilla(Sci::SCI_POINTXFROMPOSITION, 0UL, end));
    const int top = int(editor.SendScintilla(Sci::SCI_POINTYFROMPOSITION, 0UL, end));
    const QImage image = editor.viewport()->grab().toImage();
    int widest = 0;
    // Each pixel row of the first line is scanned for up to 200 pixels right of the line end, and
    // pixels with grey below 96 count as dark; the result is the darkest row's count.
    for (int row = top; row < top + editor.textHeight(0); ++row) {
        int width = 0;
        for (int column = x; column < x + 200 && column < image.width(); ++column)
            width += qGray(image.pixel(column, row)) < 96 ? 1 : 0;
        widest = std::max(widest, width);
    }
    return widest;
}

// Types a script into the editor as key events: "⏎" Enter, "←→↑↓" arrows, "⇱⇲" Home and End,
// "⇞⇟" page up and down, "✓" a click before the first line's second character.
void Type(QsciScintilla* editor, const QString& script) {
    static const std::pair<QChar, Qt::Key> keys[] = {
        {u'⏎', Qt::Key_Return}, {u'←', Qt::Key_Left},  {u'→', Qt::Key_Right},
        {u'↑', Qt::Key_Up},     {u'↓', Qt::Key_Down},  {u'⇱', Qt::Key_Home},
        {u'⇲', Qt::Key_End},    {u'⇞', Qt::Key_PageUp}, {u'⇟', Qt::Key_PageDown}};
    // Each character is a mapped key, the click sign, or is typed as itself.
    for (const QChar c : script) {
        const auto key = std::find_if(std::begin(keys), std::end(keys),
                                      [c](const auto& entry) { return entry.first == c; });
        if (key != std::end(keys)) {
            QTest::keyClick(editor, key->second);
        } else if (c == u'✓') {
            const long at = editor->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, 0L) + 1;
            const QPoint point(
                int(editor->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, at)),
                int(editor->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, at)) + 2);
            QTest::mouseClick(editor->viewport(), Qt::LeftButton, Qt::NoModifier, point);
        } else {
            QTest::keyClicks(editor, QString(c));
        }
    }
}
} // namespace

class TDocumentTest : public QObject {
    Q_OBJECT
private slots:
    void bookmarksGoForwardWithoutWrapAndGutterClickRemoves() {
        test::TTestProgram program;
        TMainFrm& main = program.Start();
        TEditorFrm* document = main.OpenFile(QString());
        document->Editor()->setText("a\nb\nc\nd\ne");
        main.actListUpdate();
        // With no bookmarks the command is disabled once actListUpdate has refreshed the actions.
        QVERIFY(!Command(main, "actFindMarks")->isEnabled());
        for (int line : {4, 2}) {
            document->SetCaretXY({1, line});
            Command(main, "actEditMarks")->trigger();
        }
        QVERIFY(Command(main, "actFindMarks")->isEnabled());
        document->SetCaretXY({1, 1});
        Command(main, "actFindMarks")->trigger();
        QCOMPARE(document->CaretXY().Line, 2);
        Command(main, "actFindMarks")->trigger();
        QCOMPARE(document->CaretXY().Line, 4);
        Command(main, "actFindMarks")->trigger();
        QCOMPARE(document->CaretXY().Line, 4);
        QVERIFY(document->IsLineBookmarked(2));
        emit document->Editor()->marginClicked(0, 1, Qt::NoModifier);
        QCOMPARE(document->Marks(), (std::vector<int>{4}));
        QVERIFY(!document->IsLineBookmarked(2));
        QVERIFY(document->IsLineBookmarked(4));
        document->SetCaretXY({1, 1});
        Command(main, "actFindMarks")->trigger();
        QCOMPARE(document->CaretXY().Line, 4);
    }

    // The bookmark's colour shows on the caret's line too; the active line's colour elsewhere.
    void bookmarkColourShowsOnTheCaretLine() {
        test::TTestProgram program;
        TMainFrm& main = program.Start();
        TEditorFrm* document = main.OpenFile(QString());
        QsciScintilla* editor = document->Editor();
        editor->setText("a\nb\nc");
        // Samples the pixel at x 200, half a line height below the line's top, away from the
        // gutter.
        auto colourOfLine = [editor](int line) {
            const long start =
                editor->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line - 1);
            const int y =
                int(editor->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, start)) +
                editor->textHeight(line - 1) / 2;
            return editor->viewport()->grab().toImage().pixelColor(200, y);
        };
        const QColor bookmark(0xFF, 0xFF, 0x00); // HighLineBG 0x00FFFF
        const QColor activeLine(0xF5, 0xF5, 0xF5);
        document->SetCaretXY({1, 2});
        QCOMPARE(colourOfLine(2), activeLine);
        Command(main, "actEditMarks")->trigger();
        // While the caret is on the bookmarked line, the bookmark colour wins over the active-line
        // colour.
        QCOMPARE(colourOfLine(2), bookmark);
        document->SetCaretXY({1, 3});
        QCOMPARE(colourOfLine(2), bookmark);
        QCOMPARE(colourOfLine(3), activeLine);
        document->SetCaretXY({1, 2});
        QCOMPARE(colourOfLine(2), bookmark);
        emit editor->marginClicked(0, 1, Qt::NoModifier);
        QCOMPARE(colourOfLine(2), activeLine);
    }

    // The line ends shown among the special characters are those the document will write.
    void lineEndsAreMarkedAsTheyWillBeSaved_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("mark");
        // Each row's bytes decide which line end the document detects when it opens the file.
        QTest::newRow("DOS") << QByteArray("one\r\ntwo\r\n") << QStringLiteral("CR LF");
        QTest::newRow("UNIX") << QByteArray("one\ntwo\n") << QStringLiteral("LF");
        QTest::newRow("MAC") << QByteArray("one\rtwo\r") << QStringLiteral("CR");
    }
    void lineEndsAreMarkedAsTheyWillBeSaved() {
        QFETCH(QByteArray, content);
        QFETCH(QString, mark);
        test::TTestProgram program;
        const QString path = program.MakeFile("ends.txt", content);
        TMainFrm& main = program.Start();
        TEditorFrm* document = main.OpenFile(path);
        QsciScintilla* editor = document->Editor();
        Command(main, "actViewSpecialChar")->trigger();
        main.actListUpdate();
        QCOMPARE(document->LineEndMark(), mark);
        // The zeroed 16-byte buffer holds "CR LF" and its terminator, and SCI_GETREPRESENTATION
        // writes only the string.
        char shown[16] = {};
        editor->SendScintilla(QsciScintillaBase::SCI_GETREPRESENTATION, "\n", shown);
        QCOMPARE(QString::fromLatin1(shown), mark);
        // The mark painted after the first line fills the room the editor keeps for its text.
        const int room = int(editor->SendScintilla(QsciScintillaBase::SCI_TEXTWIDTH,
                                                   QsciScintillaBase::STYLE_CONTROLCHAR,
                                                   mark.toLatin1().constData()));
        // The widest dark row may be one pixel off the mark's text width plus 2; the mark's name
        // is reported if this fails.
        QVERIFY2(std::abs(MarkWidth(*editor) - (room + 2)) <= 1, qPrintable(mark));
        // A line break chosen in the status bar is marked at once.
        main.findChild<QAction*>("mLineBreakUNIC")->trigger();
        QCOMPARE(document->LineEndMark(), QStringLiteral("LF"));
        const int lf = int(editor->SendScintilla(QsciScintillaBase::SCI_TEXTWIDTH,
                                                 QsciScintillaBase::STYLE_CONTROLCHAR, "LF"));
        // The new mark's painted width follows the LF text, so the painting was redone and not
        // just the stored line end.
        QVERIFY(std::abs(MarkWidth(*editor) - (lf + 2)) <= 1);
    }

    void changedLinesAndTheLastPlaceOfEditing() {
        test::TTestProgram program;
        const QString path = program.MakeFile("lines.txt", "one\ntwo\nthree\n");
        TMainFrm& main = program.Start();
        TEditorFrm* document = main.OpenFile(path);
        main.actListUpdate();
        // Before any edit there is no last place of editing, so the command is disabled.
        QVERIFY(!Command(main, "actFindLastModified")->isEnabled());
        QCOMPARE(document->LineState(1), TEditorFrm::lsNormal);
        // SetCaretXY takes character then line, both from 1, so "!" goes after "two"; LineState
        // counts lines from 0.
        document->SetCaretXY({4, 2});
        document->Editor()->insert("!");
        // The caret moves away from the edit, so the jump below has to go back to it.
        document->SetCaretXY({2, 2});
        QCOMPARE(document->LineState(1), TEditorFrm::lsModified);
        QCOMPARE(document->LineState(0), TEditorFrm::lsNormal);
        main.actListUpdate();
        QVERIFY(Command(main, "actFindLastModified")->isEnabled());
        document->SetCaretXY({1, 3});
        Command(main, "actFindLastModified")->trigger();
        QCOMPARE(document->CaretXY().Line, 2);
        // Marking the document saved turns a modified line into a saved one, not back into a
        // normal one.
        document->MarkLinesSaved();
        QCOMPARE(document->LineState(1), TEditorFrm::lsSaved);
    }

    void rulerClickSetsTheRightMarginWithinItsRange() {
        test::TTestProgram program;
        TMainFrm& main = program.Start();
        TEditorFrm* document = main.OpenFile(QString());
        TRulerPanel* ruler = document->Ruler();
        auto clickColumn = [ruler](int column) {
            // Aims at the middle of the column's cell: TextLeft plus (column + 0.5) character
            // widths. With 8-pixel characters, column 9 is TextLeft + 76.
            const int x = ruler->TextLeft() + int((column + 0.5) * ruler->CharWidth());
            QTest::mouseClick(ruler, Qt::LeftButton, Qt::NoModifier, QPoint(x, 10));
        };
        clickColumn(9);
        // Column 9 is below the setting's range, so the edge stays where it was (109 here) and
        // nothing is written to Main.ini.
        QCOMPARE(document->Editor()->edgeColumn(), 109);
        QVERIFY(!program.ReadSetting("Main.ini").contains("RightEdge"));
        clickColumn(10);
        QCOMPARE(document->Editor()->edgeColumn(), 10);
        // An accepted column is saved in Main.ini at once, not only when the program closes.
        QVERIFY(program.ReadSetting("Main.ini").contains("RightEdge=10"));
        // Past the setting's range (a ruler scrolled far to the right) nothing changes either.
        document->SetRightEdge(1001);
        QCOMPARE(document->Editor()->edgeColumn(), 10);
        QVERIFY(program.ReadSetting("Main.ini").contains("RightEdge=10"));
    }

    // The gutter watches the editor's viewport, so it goes before the editor does: no event of
    // the editor's teardown reaches it while the editor is half destroyed.
    void gutterGoesWhileItsEditorIsWhole() {
        test::TTestProgram program;
        TMainFrm& main = program.Start();
        // The first document stays open, so deleting the second does not leave the window with no
        // document.
        main.OpenFile(QString());
        TEditorFrm* document = main.OpenFile(QString());
        QsciScintilla* editor = document->Editor();
        auto* gutter = editor->findChild<TGutter*>();
        QVERIFY(gutter != nullptr);
        bool editorWhole = false;
        // qobject_cast goes by the object's dynamic meta-object. Once QsciScintilla's destructor
        // has run, the cast gives nullptr, so editorWhole is true only if the gutter went first.
        connect(gutter, &QObject::destroyed,
                [&] { editorWhole = qobject_cast<QsciScintilla*>(editor) != nullptr; });
        delete document;
        QVERIFY(editorWhole);
    }

    void caretPlaceComesBackAndNewDocumentsStoreNothing() {
        test::TTestProgram program;
        QByteArray text;
        for (int i = 1; i <= 200; ++i)
            text += "строка " + QByteArray::number(i) + "\n";
        const QString path = program.MakeFile("caret.txt", text);
        {
            TMainFrm& main = program.Start();
            TEditorFrm* document = main.OpenFile(path);
            document->SetCaretXY({5, 150});
            // An untitled document is open at Stop, so the check on Main.ini below can show that
            // it stored nothing.
            main.OpenFile(QString());
            program.Stop();
        }
        const QString ini = program.ReadSetting("Main.ini");
        QVERIFY(ini.contains("Cursor.Y=150"));
        // Only the named file's caret is stored: Cursor.Y=150 is there and no entry contains
        // "Новый".
        QVERIFY(!ini.contains("Новый"));
        TMainFrm& main = program.Start();
        TEditorFrm* document = main.OpenFile(path);
        QCOMPARE(document->CaretXY().Line, 150);
        QCOMPARE(document->CaretXY().Char, 5);
    }

    void doubleClickHighlightsFromFourCharacters() {
        test::TTestProgram program;
        TMainFrm& main = program.Start();
        TEditorFrm* document = main.OpenFile(QString());
        document->Editor()->setText("abc abcd abc abcd\nabcd");
        document->Editor()->setSelection(0, 0, 0, 3);
        emit document->Editor()->SCN_DOUBLECLICK(0, 0, 0);
        // qWait(0) runs any queued handling of the double click before the checks, so "nothing
        // happened" is not just "not yet".
        QTest::qWait(0);
        QVERIFY(document->FoundItems().empty());
        QVERIFY(main.Search().FindText.isEmpty());
        document->Editor()->setSelection(0, 4, 0, 8);
        emit document->Editor()->SCN_DOUBLECLICK(4, 0, 0);
        QTRY_COMPARE(main.Search().FindText, QStringLiteral("abcd"));
        QCOMPARE(int(document->FoundItems().size()), 3);
        document->FindItem("a b"); // a blank keeps the highlights as they are
        QCOMPARE(int(document->FoundItems().size()), 3);
        document->Editor()->insert("x");
        // Any edit clears the highlights.
        QVERIFY(document->FoundItems().empty());
    }

    void linkUnderTheCaretInTheContextMenu() {
        test::TTestProgram program;
        TMainFrm& main = program.Start();
        TEditorFrm* document = main.OpenFile(QString());
        document->Editor()->setText("см. https://example.org/a, или нет");
        document->SetCaretXY({10, 1});
        document->PreparePopupMenu();
        QVERIFY(document->mGoToLink->isVisible());
        QCOMPARE(document->mGoToLink->text(), QStringLiteral("Перейти: https://example.org/a"));
        document->mGoToLink->trigger();
        // The fake shell records the link instead of opening it.
        QCOMPARE(program.Opened(), QStringList{"https://example.org/a"});
        // Character 32 falls in "нет", outside any link, so the menu item is hidden.
        document->SetCaretXY({32, 1});
        document->PreparePopupMenu();
        QVERIFY(!document->mGoToLink->isVisible());
    }

    void blockingFromTheContextMenu() {
        test::TTestProgram program;
        TMainFrm& main = program.Start();
        TEditorFrm* document = main.OpenFile(QString());
        // A second document is opened and the first made active again, so the menu command applies
        // to the active document.
        main.OpenFile(QString());
        main.ActivateDocument(document);
        document->mTabSetBlocked->trigger();
        // The blocked state is kept by the tabs and looked up by the document's Tag.
        QVERIFY(main.Tabs()->IsBlocked(document->Tag));
        document->PreparePopupMenu();
        // PreparePopupMenu reads the state back into the menu item's check mark.
        QVERIFY(document->mTabSetBlocked->isChecked());
    }

    void replacePromptSkipsEqualTexts() {
        test::TTestProgram program;
        TMainFrm& main = program.Start();
        TEditorFrm* document = main.OpenFile(QString());
        test::TMessageScript all(mrYesToAll);
        // Equal texts give Skip without any message box, as the empty Texts shows.
        QCOMPARE(document->AskReplace("abc", "abc"), TReplaceAnswer::Skip);
        QVERIFY(all.Texts.isEmpty());
        // Different texts bring one box, which the script answers with mrYesToAll, so ReplaceAll
        // comes back.
        QCOMPARE(document->AskReplace("abc", "x"), TReplaceAnswer::ReplaceAll);
        QCOMPARE(all.Texts, QStringList{"Заменить слово \"abc\"?"});
    }

    void smartTabsFollowTheLineAbove() {
        test::TTestProgram program;
        program.WriteSetting("Main.ini", "[Editor]\r\nSmartTabs=1\r\n");
        TMainFrm& main = program.Start();
        TEditorFrm* document = main.OpenFile(QString());
        document->Editor()->setText("int  value = 1;\n\n");
        // ReadSetting applies the current Main.ini to this document; later it is called again
        // after the file is rewritten.
        document->ReadSetting();
        document->SetCaretXY({1, 2});
        QTest::keyClick(document->Editor(), Qt::Key_Tab);
        QTest::keyClicks(document->Editor(), "x");
        QTest::keyClick(document->Editor(), Qt::Key_Tab);
        // "value" starts at column 5 above, so the first Tab pads 5 spaces. After "x" (column 6)
        // the next Tab pads to "=" at column 11, which makes 5 more spaces.
        QCOMPARE(document->Editor()->text(1),
                 QStringLiteral("     x     \n")); // under "value", then "="
        // Under "1;", the last word above, Tab is an ordinary one.
        QTest::keyClick(document->Editor(), Qt::Key_Tab);
        QTest::keyClick(document->Editor(), Qt::Key_Tab);
        // The first of the two Tabs pads 2 spaces to "1;" at column 13; the second finds no word
        // further on and inserts a real tab.
        QCOMPARE(document->Editor()->text(1), QStringLiteral("     x       \t\n"));
        program.WriteSetting("Main.ini", "[Editor]\r\nSmartTabs=0\r\n");
        document->ReadSetting();
        document->SetCaretXY({1, 3});
        QTest::keyClick(document->Editor(), Qt::Key_Tab);
        // With SmartTabs=0 reread, a Tab on the empty third line is a plain tab.
        QCOMPARE(document->Editor()->text(2), QStringLiteral("\t"));
    }

    void gutterNumbersInStepsUnlessEveryLine() {
        test::TTestProgram program;
        TMainFrm& main = program.Start();
        TEditorFrm* document = main.OpenFile(QString());
        QString text;
        for (int line = 1; line <= 30; ++line)
            text += QStringLiteral("line %1\n").arg(line);
        document->Editor()->setText(text);
        document->SetCaretXY({1, 4});
        // Margin labels are refreshed through events, so they are flushed before being read.
        QApplication::processEvents();
        QsciScintilla* editor = document->Editor();
        QCOMPARE(editor->marginType(0), QsciScintilla::TextMarginRightJustified);
        auto label = [editor](int line) {
            char buffer[16] = {};
            // SCI_MARGINGETTEXT takes a 0-based line; the zeroed buffer fits these short labels
            // and their terminator.
            editor->SendScintilla(QsciScintillaBase::SCI_MARGINGETTEXT, line - 1, buffer);
            return QString::fromUtf8(buffer);
        };
        QCOMPARE(label(1), QStringLiteral("1"));
        QCOMPARE(label(3), QStringLiteral("·"));
        QCOMPARE(label(4), QStringLiteral("4"));
        QCOMPARE(label(10), QStringLiteral("10"));
        document->SetCaretXY({1, 5});
        QApplication::processEvents();
        QCOMPARE(label(4), QStringLiteral("·"));
        QCOMPARE(label(5), QStringLiteral("5"));
        // A line taken out: the labels in view follow.
        editor->SendScintilla(QsciScintillaBase::SCI_LINEDELETE);
        QApplication::processEvents();
        QCOMPARE(label(10), QStringLiteral("10"));
        QCOMPARE(label(9), QStringLiteral("·"));
        // The View command's line-number switch keeps the numbering in steps.
        QAction* numbers = Command(main, "actViewGutter");
        numbers->trigger();
        // The first trigger hides the numbers by giving the margin zero width; the second shows
        // them again as a text margin.
        QCOMPARE(editor->marginWidth(0), 0);
        numbers->trigger();
        QCOMPARE(editor->marginType(0), QsciScintilla::TextMarginRightJustified);
        QVERIFY(editor->marginWidth(0) > 0);
        program.WriteSetting("Main.ini", "[Editor]\r\nGutterAllLine=1\r\n");
        document->ReadSetting();
        // GutterAllLine=1 switches to the editor's own margin, which numbers every line.
        QCOMPARE(editor->marginType(0), QsciScintilla::NumberMargin);
    }

    void typingIsUndoneALineAndAMoveAtATime_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("afterUndo");
        // Each row holds the script, the text after typing it, and the text after one undo. Enter
        // closes an undo step, so undo removes only "gamma".
        QTest::newRow("three lines") << "alpha⏎beta⏎gamma"
                                     << "alpha\nbeta\ngamma"
                                     << "alpha\nbeta\n";
        QTest::newRow("one line is one step") << "one two three"
                                              << "one two three"
                                              << "";
        // A caret move also closes a step. Typing "d" after moving left gives "abdc", and undo
        // removes only the "d".
        QTest::newRow("arrow") << "abc←d" << "abdc" << "abc";
        QTest::newRow("home") << "abc⇱x" << "xabc" << "abc";
        // End at the end of the text does not move the caret, yet it still closes the step.
        QTest::newRow("end where the caret stands") << "abc⇲x" << "abcx" << "abc";
        QTest::newRow("up and down") << "ab⏎cd↑↓x" << "ab\ncdx" << "ab\ncd";
        QTest::newRow("pages") << "ab⏎cd⇞⇟x" << "ab\ncdx" << "ab\ncd";
        QTest::newRow("click") << "abc✓x" << "axbc" << "abc";
    }

    void typingIsUndoneALineAndAMoveAtATime() {
        QFETCH(QString, script);
        QFETCH(QString, typed);
        QFETCH(QString, afterUndo);
        test::TTestProgram program;
        TMainFrm& main = program.Start();
        TEditorFrm* document = main.OpenFile(QString());
        QsciScintilla* editor = document->Editor();
        // Real key and mouse events go through the editor as a user's typing would, so its undo
        // grouping applies.
        Type(editor, script);
        QCOMPARE(editor->text(), typed);
        // The actions' enabled states are refreshed first, because triggering a disabled QAction
        // does nothing.
        main.actListUpdate();
        Command(main, "actEditUndo")->trigger();
        QCOMPARE(editor->text(), afterUndo);
        // Moving about after an undo keeps what can be redone.
        Type(editor, "⇱");
        Command(main, "actEditRedo")->trigger();
        QCOMPARE(editor->text(), typed);
    }

    void bulkEditsAreOneUndoStepEach() {
        test::TTestProgram program;
        TMainFrm& main = program.Start();
        TEditorFrm* document = main.OpenFile(QString());
        QsciScintilla* editor = document->Editor();
        Type(editor, "one  one");
        QApplication::clipboard()->setText("XY\nZ");
        main.actListUpdate();
        Command(main, "actEditPaste")->trigger();
        // SearchReplace returns the number of replacements: both "one" become "1".
        QCOMPARE(SearchReplace(*document, "one", "1", ssoReplaceAll | ssoEntireScope), 2);
        editor->selectAll();
        main.actListUpdate();
        Command(main, "actFormatDeleteUselessSpaces")->trigger();
        // Expected text after each step, newest first. Each undo takes back one whole paste,
        // replace or space clean-up, and the last undo removes all the typing at once.
        const QStringList steps = {"1 1XY\nZ", "1  1XY\nZ", "one  oneXY\nZ", "one  one", ""};
        QCOMPARE(editor->text(), steps[0]);
        for (qsizetype step = 1; step < steps.size(); ++step) {
            main.actListUpdate();
            Command(main, "actEditUndo")->trigger();
            QCOMPARE(editor->text(), steps[step]);
        }
    }

    void closingTheLastDocumentEndsTheProgram() {
        test::TTestProgram program;
        TMainFrm& main = program.Start();
        main.OpenFile(QString())->close();
        // The window hides through queued events, so QTRY_VERIFY waits for it.
        QTRY_VERIFY(!main.isVisible());
    }
};

// Adds the class to the list that main runs; the .moc include gives the Q_OBJECT code for a class
// declared in a .cpp.
NOLK_TEST_CLASS(TDocumentTest)
#include "document_test.moc"
