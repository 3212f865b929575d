// The line and formatting commands through their actions on a real document.
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include "core/documents/uCodePageMenu.h"
#include "common/uToolBar.h"
#include "textfuncs/fLineSelected.h"
#include "textfuncs/fLineSorted.h"
#include "textfuncs/fStat.h"
#include "textfuncs_common.h"
#include "uTestMain.h"

using namespace nolk;
using test::TDocumentProgram;

// Each case builds its own TDocumentProgram, a main window with one document, and runs commands
// through their actions by object name.
class TLineCommandsTest : public QObject {
    Q_OBJECT
private slots:
    // Each row runs on a fresh program with all text selected. Afterwards the selection is gone,
    // the caret is at the end of the new text, and one undo brings back the original, so each
    // command must replace the text in a single undo step.
    void selectionFunctionsReplaceAsOneUndoStep() {
        struct TRow {
            const char* Command;
            const char* Text;
            const char* Expected;
        };
        // Tab width 4 and right margin 10 (kShortEditorIni).
        const TRow rows[] = {
            {"actFuncLineTranslit", "ghbdtn", "привет"},
            {"actFuncLineTranslit", "руддщ", "hello"},
            {"actFuncLineTransliter", "Щука", "SHHuka"},
            {"actFuncLineTransliter", "shuka", "шука"},
            {"actFuncLineRegistr", "привет Мир", "ПРИВЕТ МИР"},
            {"actFuncLineTab", "\tx", "    x"},
            {"actFuncLineTab", "     x\t", "\t x\t"},
            {"actFuncLineDeleteLineBreak", "a\nb\nc", "a b c"},
            {"actFormatLeft", "  abc  \n\n x", "abc\n\nx"},
            {"actFormatRight", "abc", "       abc"},
            {"actFormatCenter", "abc", "   abc"},
            {"actFormatJustify", "a b c d", "a  b  c  d"},
            {"actFormatDeleteUselessSpaces", "  a   b\t\n  c ", "a b \n c"},
            {"actFormatWordWrap", "aaaa bbbb cccc", "aaaa bbbb \ncccc"},
        };
        // With tab width 4, "     x\t" becomes "\t x\t": four spaces turn into a tab, the fifth
        // stays, and the tab after x is kept. Right alignment pads "abc" with 7 spaces to reach
        // the margin of 10, and centring pads it with 3, which is (10 - 3) / 2 rounded down.
        // Justify spreads 10 - 4 = 6 spaces over 3 gaps, 2 each. Word wrap keeps "aaaa bbbb " at
        // 10 characters, including its trailing space, and moves "cccc" to the next line.
        for (const TRow& row : rows) {
            TDocumentProgram program(QString::fromUtf8(row.Text));
            program.SelectAll();
            QVERIFY2(program.Main->Commands().Action(row.Command)->isEnabled(), row.Command);
            program.Trigger(row.Command);
            const QString expected = QString::fromUtf8(row.Expected);
            QCOMPARE(program.Editor()->text(), expected);
            QVERIFY2(!program.Editor()->hasSelectedText(), row.Command);
            // The caret is compared with the UTF-8 byte length of the expected text because
            // Scintilla positions count bytes. "привет" moves the caret 12, not 6.
            QCOMPARE(program.Caret(), long(expected.toUtf8().size()));
            program.Editor()->undo();
            QCOMPARE(program.Editor()->text(), QString::fromUtf8(row.Text));
        }
    }

    void partOfTheTextIsReplacedAndTheCaretFollowsIt() {
        TDocumentProgram program(QStringLiteral("x ghbdtn y\nnext"));
        program.Select(0, 2, 0, 8);
        program.Trigger("actFuncLineTranslit");
        QCOMPARE(program.Editor()->text(), QStringLiteral("x привет y\nnext"));
        QCOMPARE(program.Caret(), long(QByteArray("x привет").size()));
    }

    // Words "word0 ", "word1 " and so on are added until the line reaches at least 400 characters,
    // far past RightEdge=60 from the ini text. Before wrapping, the view is scrolled sideways;
    // afterwards it must be back at x offset 0, with the caret visible.
    void wrappingALongLineShowsTheLineStartsAgain() {
        QString line;
        for (int word = 0; line.size() < 400; ++word)
            line += QStringLiteral("word%1 ").arg(word);
        TDocumentProgram program(line, "[Editor]\r\nRightEdge=60\r\n");
        // The window is sized and exposed so that the editor has a real viewport. Horizontal
        // offsets and caret pixels only mean something once it is shown.
        program.Main->resize(1000, 700);
        QVERIFY(QTest::qWaitForWindowExposed(program.Main));
        QsciScintilla* editor = program.Editor();
        // Selected as with Shift+End: the caret at the line's end, the view scrolled to it.
        program.Select(0, 0, 0, int(line.size()));
        QVERIFY(editor->SendScintilla(QsciScintillaBase::SCI_GETXOFFSET) > 0);
        program.Trigger("actFormatWordWrap");
        QVERIFY(editor->lines() > 5);
        QCOMPARE(editor->SendScintilla(QsciScintillaBase::SCI_GETXOFFSET), 0L);
        // SCI_POINTXFROMPOSITION gives the caret's x in viewport pixels. A value strictly between
        // 0 and the viewport width means the caret can be seen without scrolling.
        const long caretX = editor->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL,
                                                  program.Caret());
        QVERIFY(caretX > 0 && caretX < editor->viewport()->width());
    }

    // "12345678901" has 11 characters, one past the margin of 10. Right alignment is refused for
    // the whole selection, "abc" included: only the message is shown, the text stays as it was,
    // and nothing enters the undo history.
    void alignmentRefusesALineBeyondTheMargin() {
        TDocumentProgram program(QStringLiteral("abc\n12345678901"));
        program.SelectAll();
        test::TMessageScript messages;
        program.Trigger("actFormatRight");
        QCOMPARE(messages.Texts, QStringList{QStringLiteral("Текст выходит за граничащую полосу")});
        QCOMPARE(program.Editor()->text(), QStringLiteral("abc\n12345678901"));
        QVERIFY(!program.Editor()->isUndoAvailable());
    }

    // With no selection the selection commands are off, while statistics and duplicate stay on.
    // The character-code command needs exactly one selected character: it is off with none, on
    // with one and off again with two.
    void commandsNeedTheirSelection() {
        TDocumentProgram program(QStringLiteral("abc"));
        TCommandList& commands = program.Main->Commands();
        const char* needSelection[] = {"actFuncLineTranslit", "actFuncLineSort",
                                       "actFormatBlockRight", "actFormatJustify",
                                       "actFormatWordWrap",   "actFuncLineDeleteLineBreak"};
        for (const char* command : needSelection)
            QVERIFY2(!commands.Action(command)->isEnabled(), command);
        QVERIFY(commands.Action("actFuncLineStat")->isEnabled());
        QVERIFY(commands.Action("actFuncLineDuplicate")->isEnabled());
        QVERIFY(!commands.Action("actFuncLineCodeChar")->isEnabled());
        program.Select(0, 0, 0, 1);
        for (const char* command : needSelection)
            QVERIFY2(commands.Action(command)->isEnabled(), command);
        QVERIFY(commands.Action("actFuncLineCodeChar")->isEnabled());
        program.Select(0, 0, 0, 2);
        QVERIFY(!commands.Action("actFuncLineCodeChar")->isEnabled());
    }

    void selectToLineStartAndEndKeepsTheCaret() {
        TDocumentProgram program(QStringLiteral("first\nsecond line\nthird"));
        program.Editor()->setCursorPosition(1, 3);
        const long caret = program.Caret();
        program.Trigger("actFuncLineToBOL");
        QCOMPARE(program.Editor()->selectedText(), QStringLiteral("sec"));
        QCOMPARE(program.Caret(), caret);
        program.Trigger("actFuncLineToEOL");
        QCOMPARE(program.Editor()->selectedText(), QStringLiteral("ond line"));
        QCOMPARE(program.Caret(), caret);
    }

    // Begin and End are 1-based lines as the dialog shows them. Each selected line carries its
    // break except the document's last one, "e". The caret lands at column 0 of the first selected
    // line, which is Begin - 1 when counted from zero.
    void selectLinesWholeWithTheBreakAfter() {
        struct TRow {
            int Begin, End;
            const char* Selected;
        };
        const TRow rows[] = {{2, 3, "b\nc\n"}, {2, 5, "b\nc\nd\ne"}, {5, 5, "e"}, {1, 1, "a\n"}};
        for (const TRow& row : rows) {
            TDocumentProgram program(QStringLiteral("a\nb\nc\nd\ne"));
            program.Editor()->setCursorPosition(3, 0);
            test::TDialogScript script([&](QDialog& dialog) {
                auto& frm = static_cast<TLineSelectedFrm&>(dialog);
                QCOMPARE(frm.windowTitle(), QStringLiteral("Выделить строки"));
                QCOMPARE(frm.spnLineBegin->maximum(), 5);
                // The dialog's maximum is the 5 lines of the text, and it starts at the caret's
                // line, 3 counted from zero.
                QCOMPARE(frm.spnLineBegin->value(), 4); // the caret's line
                frm.spnLineBegin->setValue(row.Begin);
                // The end spinner's minimum follows the begin value, so no end before the begin
                // can be entered.
                QCOMPARE(frm.spnLineEnd->minimum(), row.Begin);
                frm.spnLineEnd->setValue(row.End);
                frm.accept();
            });
            program.Trigger("actFuncLineSelected");
            QCOMPARE(script.Shown, 1);
            QCOMPARE(program.Editor()->selectedText(), QString::fromLatin1(row.Selected));
            int line, index;
            program.Editor()->getCursorPosition(&line, &index);
            QCOMPARE(line, row.Begin - 1);
            QCOMPARE(index, 0);
        }
        // Rejecting the dialog selects nothing.
        TDocumentProgram program(QStringLiteral("a\nb"));
        test::TDialogScript cancel([](QDialog& dialog) { dialog.reject(); });
        program.Trigger("actFuncLineSelected");
        QVERIFY(!program.Editor()->hasSelectedText());
    }

    void duplicateLineKeepsTheCaretLine() {
        TDocumentProgram program(QStringLiteral("a\nbé\nc"));
        program.Editor()->setCursorPosition(1, 1);
        program.Trigger("actFuncLineDuplicate");
        QCOMPARE(program.Editor()->text(), QStringLiteral("a\nbé\nbé\nc"));
        int line, index;
        program.Editor()->getCursorPosition(&line, &index);
        QCOMPARE(line, 1);
        QCOMPARE(index, 1);
        program.Editor()->setCursorPosition(3, 0);
        program.Trigger("actFuncLineDuplicate");
        QCOMPARE(program.Editor()->text(), QStringLiteral("a\nbé\nbé\nc\nc"));
        program.Editor()->undo();
        QCOMPARE(program.Editor()->text(), QStringLiteral("a\nbé\nbé\nc"));
    }

    // Under cpDefault the message gives "Ж" as its ANSI code; under cpUTF8 it gives the Unicode
    // code point. Both messages separate their lines with "\n\r".
    void codeCharByTheDocumentsCodePage() {
        const struct {
            int CodePage;
            const char* Message;
        } rows[] = {{cpDefault, "Символ: Ж\n\rANSI: 198"},
                    {cpUTF8, "Символ: Ж\n\rUnicode: U+0416"}};
        for (const auto& row : rows) {
            TDocumentProgram program(QStringLiteral("Жук"));
            program.Document->SetCodePage(row.CodePage);
            program.Select(0, 0, 0, 1);
            test::TMessageScript messages;
            program.Trigger("actFuncLineCodeChar");
            QCOMPARE(messages.Texts, QStringList{QString::fromUtf8(row.Message)});
        }
    }

    // The text "b\nA\na\nB" differs only by case, and case sensitivity is off by default, so
    // removing duplicates leaves 2 lines. Lower-cased, the first line is "a" when ascending and
    // "b" when descending. Cancelling leaves the text as it was, and after a sort one undo
    // restores it.
    void sortThroughItsDialog() {
        struct TRow {
            const char* Name;
            bool Descending, Dedup, Cancel;
            int Lines;
        };
        const TRow rows[] = {{"ascending, duplicates removed", false, true, false, 2},
                             {"descending, duplicates removed", true, true, false, 2},
                             {"all lines kept", false, false, false, 4},
                             {"cancelled", false, true, true, 4}};
        for (const TRow& row : rows) {
            TDocumentProgram program(QStringLiteral("b\nA\na\nB"));
            program.SelectAll();
            test::TDialogScript script([&](QDialog& dialog) {
                auto& frm = static_cast<TLineSortedFrm&>(dialog);
                QVERIFY(frm.rgDirection1->isChecked());
                QVERIFY(!frm.chkCaseSensitive->isChecked() && !frm.chkRemoveDupl->isChecked());
                frm.rgDirection2->setChecked(row.Descending);
                frm.chkRemoveDupl->setChecked(row.Dedup);
                if (row.Cancel)
                    frm.reject();
                else
                    frm.accept();
            });
            program.Trigger("actFuncLineSort");
            const QString text = program.Editor()->text();
            if (row.Cancel) {
                QCOMPARE(text, QStringLiteral("b\nA\na\nB"));
                continue;
            }
            // Every line ends with a break, the last one too.
            QVERIFY2(text.endsWith(u'\n'), row.Name);
            // The final break is chopped off before splitting, so the count covers real lines and
            // not an empty tail.
            const QStringList lines = text.chopped(1).split(u'\n');
            QCOMPARE(lines.size(), row.Lines);
            const QString first = row.Descending ? QStringLiteral("b") : QStringLiteral("a");
            QCOMPARE(lines.first().toLower(), first);
            program.Editor()->undo();
            QCOMPARE(program.Editor()->text(), QStringLiteral("b\nA\na\nB"));
        }
    }

    // The figures follow the box order: lines, characters with spaces, characters without spaces,
    // words, spaces, tabs. "a\tb c" has 5 characters and 4 without spaces, because only the space
    // is taken out and the tab still counts. "abc\nde" counts the break among its 7 characters.
    // "Привет, мир!" is counted from the selection, the others from the whole text.
    void statisticsOfTheSelectionOrTheWholeText() {
        struct TRow {
            const char* Text;
            bool Select;
            QStringList Figures;
        };
        const TRow rows[] = {
            {"Привет, мир!", true, {"1", "12", "11", "2", "1", "0"}},
            {"abc\nde", false, {"2", "7", "7", "2", "0", "0"}},
            {"a\tb c", false, {"1", "5", "4", "3", "1", "1"}},
        };
        for (const TRow& row : rows) {
            TDocumentProgram program(QString::fromUtf8(row.Text));
            if (row.Select)
                program.SelectAll();
            QStringList shown;
            test::TDialogScript script([&](QDialog& dialog) {
                auto& frm = static_cast<TStatFrm&>(dialog);
                for (QLineEdit* box :
                     {frm.txtLineBreak, frm.txtCharsWithSpaces, frm.txtCharsNoneSpaces, frm.txtWord,
                      frm.txtSpaces, frm.txtTabs}) {
                    QVERIFY(box->isReadOnly());
                    shown.append(box->text());
                }
                frm.accept();
            });
            program.Trigger("actFuncLineStat");
            QCOMPARE(shown, row.Figures);
        }
    }

    void blockShiftsEveryTouchedLineInOneStep() {
        TDocumentProgram program(QStringLiteral("a\nb\nc"));
        // Each shift is its own undo step: two undos go back first to the shifted text and then to
        // the original.
        program.Select(0, 0, 2, 0); // up to the start of line 3: it stays
        program.Trigger("actFormatBlockRight");
        QCOMPARE(program.Editor()->text(), QStringLiteral("\ta\n\tb\nc"));
        // The actions' enabled state is refreshed for the changed text and selection before the
        // next command is triggered.
        program.Main->actListUpdate();
        program.Trigger("actFormatBlockLeft");
        QCOMPARE(program.Editor()->text(), QStringLiteral("a\nb\nc"));
        program.Editor()->undo();
        QCOMPARE(program.Editor()->text(), QStringLiteral("\ta\n\tb\nc"));
        program.Editor()->undo();
        QCOMPARE(program.Editor()->text(), QStringLiteral("a\nb\nc"));
    }

    void tabKeysShiftASelectionAndReachTheEditorWithoutOne() {
        TDocumentProgram program(QStringLiteral("a\nb"));
        program.Main->activateWindow();
        program.Editor()->setFocus();
        program.Editor()->setCursorPosition(1, 0);
        program.Main->actListUpdate();
        QTest::keyClick(program.Editor(), Qt::Key_Tab);
        QCOMPARE(program.Editor()->text(), QStringLiteral("a\n\tb"));
        program.SelectAll();
        QTest::keyClick(program.Editor(), Qt::Key_Tab);
        QCOMPARE(program.Editor()->text(), QStringLiteral("\ta\n\t\tb"));
        program.Main->actListUpdate();
        QTest::keyClick(program.Editor(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(program.Editor()->text(), QStringLiteral("a\n\tb"));
    }

    // Each toolbar drop-down's actions are listed by object name, with separators as "-", so the
    // test pins down both the order and the grouping of each submenu.
    void submenusHoldTheirCommandsInOrder() {
        TDocumentProgram program{QString()};
        const auto names = [&](const char* button) {
            QStringList list;
            for (QAction* action :
                 program.Main->ToolBarItems()->DropDownMenu(QString::fromLatin1(button))->actions())
                list.append(action->isSeparator() ? QStringLiteral("-") : action->objectName());
            return list.join(u' ');
        };
        QCOMPARE(names("btnFormat"),
                 QStringLiteral("actFormatBlockLeft actFormatBlockRight - actFormatLeft "
                                "actFormatRight actFormatCenter actFormatJustify - "
                                "actFormatDeleteUselessSpaces actFormatWordWrap"));
        QCOMPARE(names("btnLine"),
                 QStringLiteral("actFuncLineTranslit actFuncLineTransliter actFuncLineRegistr "
                                "actFuncLineTab - actFuncLineToBOL actFuncLineToEOL "
                                "actFuncLineSelected actFuncLineDeleteLineBreak "
                                "actFuncLineDuplicate - actFuncLineCodeChar actFuncLineSort "
                                "actFuncLineStat"));
        QCOMPARE(names("btnPasteLine"),
                 QStringLiteral("actFuncPasteDate actFuncPasteTime actFuncPasteDateTime "
                                "actFuncPasteUserName - actFuncPasteFileName "
                                "actFuncPasteCurrentFileName actFuncPasteDir actFuncPasteFromFile "
                                "- actFuncPasteColor actFuncPasteScreenColor "
                                "actFuncPasteCharsTable - actFuncPasteSpecial"));
    }
};

NOLK_TEST_CLASS(TLineCommandsTest)
#include "linecommands_test.moc"
