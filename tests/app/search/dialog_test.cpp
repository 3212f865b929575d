// The find dialog and the find commands through the main window.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <Qsci/qsciscintilla.h>

#include "common/uAppUtils.h"
#include "core/settings/uIniFile.h"
#include "core/settings/uSettingsKeys.h"
#include "documents/fEditor.h"
#include "search/fSearch.h"
#include "uTestMain.h"
#include "uTestProgram.h"

using namespace nolk;

namespace {

using Sci = QsciScintillaBase;
using TFill = std::function<void(TSearchFrm&)>;

// Runs a find command; fill answers its dialog as a user would.
void RunDialog(TMainFrm& main, const TFill& fill, const char* command = "actFindText") {
    // The responder is set only for the length of the trigger and cleared right after it, so a
    // dialog opened later by other code is not answered by this fill.
    SetDialogResponder<TSearchFrm>(fill);
    main.Commands().Action(command)->trigger();
    SetDialogResponder<TSearchFrm>(nullptr);
}

// Types the texts and presses one of the dialog's buttons.
TFill Typed(const QString& find, const QString& replace, void (TSearchFrm::*button)(),
            const TFill& more = nullptr) {
    // The lambda captures by value because the returned TFill outlives this call; capturing the
    // parameters by reference would leave it pointing at dead arguments.
    return [=](TSearchFrm& dialog) {
        dialog.cboFindText->setEditText(find);
        dialog.cboReplaceText->setEditText(replace);
        // Both scope boxes are cleared so the search covers the whole text, whatever the settings
        // or selection opened the dialog with; more runs after this and can check them again, as
        // the option-byte rows do.
        dialog.chkFromCursor->setChecked(false);
        dialog.chkSelectedText->setChecked(false);
        if (more)
            more(dialog);
        (dialog.*button)();
    };
}

// actListUpdate refreshes the actions' enabled state before it is checked. A failed QVERIFY here
// returns only from this helper, so the test is marked failed but the caller goes on.
void Repeat(TMainFrm& main, const char* command) {
    main.actListUpdate();
    QAction* action = main.Commands().Action(command);
    QVERIFY(action->isEnabled());
    action->trigger();
}

// OpenFile gets an empty name, and the bytes are then loaded into the document it returns.
TEditorFrm* NewDocument(TMainFrm& main, const QByteArray& text) {
    TEditorFrm* document = main.OpenFile(QString());
    document->LoadText(text);
    return document;
}

// Returns the selection as (anchor, caret). A reversed pair such as (7, 6) means the caret sits at
// the start of the selection, as a backward find leaves it.
QPair<long, long> Selection(TEditorFrm* document) {
    return {document->Editor()->SendScintilla(Sci::SCI_GETANCHOR),
            document->Editor()->SendScintilla(Sci::SCI_GETCURRENTPOS)};
}

// A main window with one new document holding text; message boxes get answer.
struct TFixture {
    // Members start in declaration order, not the order of this list: Program must come before
    // Main, which calls Program.Start(), and Main before Document.
    explicit TFixture(const QByteArray& text, int answer = mrCancel)
        : Main(Program.Start()), Document(NewDocument(Main, text)), Answers(answer) {}
    test::TTestProgram Program;
    TMainFrm& Main;
    TEditorFrm* Document;
    test::TMessageScript Answers;
};

// The file is split on CRLF with empty parts skipped, so the trailing "\r\n" written after the
// last entry adds no empty item.
QStringList ListFile(const test::TTestProgram& program, const QString& name) {
    return program.ReadSetting(name).split("\r\n", Qt::SkipEmptyParts);
}

} // namespace

// Each test drives the search dialog through a responder that fills it in and presses a button. A
// message script answers message boxes and records their texts, so every question and every "not
// found" can be counted.
class TSearchDialogTest : public QObject {
    Q_OBJECT
private slots:
    // By the table, 0x08 appears whenever FromCursor is off. The case and whole-words row is 0x0B,
    // that is 0x08 plus 0x03. The selection row is 0x18, adding 0x10. Replace all with case is
    // 0x49, that is 0x40 | 0x08 | 0x01.
    void dialogOptionsMakeTheOptionByte() {
        struct TRow {
            const char* Name;
            bool Case, Words, FromCursor, Selection;
            void (TSearchFrm::*Button)();
            int Expected;
        };
        const TRow rows[] = {
            {"find in the whole text", false, false, false, false, &TSearchFrm::btnFindClick, 0x08},
            {"from the cursor", false, false, true, false, &TSearchFrm::btnFindClick, 0x00},
            {"case and whole words", true, true, false, false, &TSearchFrm::btnFindClick, 0x0B},
            {"in the selection", false, false, false, true, &TSearchFrm::btnFindClick, 0x18},
            {"replace with a prompt", false, false, true, false, &TSearchFrm::btnReplaceClick,
             0xA0},
            {"replace all", true, false, false, false, &TSearchFrm::btnReplaceAllClick, 0x49},
        };
        test::TTestProgram program;
        TMainFrm& main = program.Start();
        // The replace-with-prompt row asks whether to replace; answering No leaves the text as it
        // was.
        test::TMessageScript answers(mrNo);
        for (const TRow& row : rows) {
            // A fresh document for each row keeps one row's replacement from changing the text the
            // next row searches.
            TEditorFrm* document = NewDocument(main, "a b a");
            // SETSEL 0..3 selects "a b" only for the selection row; the others get an empty
            // selection at 0, and the fill checks that the selection box is enabled exactly then.
            document->Editor()->SendScintilla(Sci::SCI_SETSEL, 0L, row.Selection ? 3L : 0L);
            // Every bit is preset to one, so a bit the dialog fails to write shows up as a wrong
            // byte instead of passing unnoticed.
            main.Search().Options = 0xFF;
            RunDialog(main, Typed("a", "c", row.Button, [&](TSearchFrm& dialog) {
                          QVERIFY(dialog.chkSelectedText->isEnabled() == row.Selection);
                          dialog.chkCaseSensitive->setChecked(row.Case);
                          dialog.chkWholeWordsOnly->setChecked(row.Words);
                          dialog.chkFromCursor->setChecked(row.FromCursor);
                          dialog.chkSelectedText->setChecked(row.Selection);
                      }));
            QVERIFY2(main.Search().Options == row.Expected, row.Name);
        }
    }

    // The block ends the TIniFile before Start, so the written flags are in place before the
    // program starts.
    void dialogStartsFromSettingsCaretAndSelection() {
        test::TTestProgram program;
        {
            TIniFile ini = MainIniFile();
            WriteSetting(ini, keys::SearchCaseSensitive, true);
            WriteSetting(ini, keys::SearchFromCursor, true);
        }
        program.WriteSetting("Find.lst", "one\r\ntwo\r\n");
        TMainFrm& main = program.Start();
        TEditorFrm* document = NewDocument(main, "hello world");
        // Position 8 lies inside "world", and the dialog fills its find text with that word
        // (checked below); the caret itself is left where it was.
        document->Editor()->SendScintilla(Sci::SCI_GOTOPOS, 8L);
        bool shown = false;
        RunDialog(main, [&](TSearchFrm& dialog) {
            shown = true;
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Поиск"));
            QCOMPARE(dialog.size(), QSize(455, 271));
            QCOMPARE(dialog.cboFindText->currentText(), QStringLiteral("world"));
            QCOMPARE(dialog.cboFindText->count(), 2);
            QCOMPARE(dialog.cboFindText->itemText(0), QStringLiteral("one"));
            QVERIFY(dialog.chkCaseSensitive->isChecked());
            QVERIFY(!dialog.chkWholeWordsOnly->isChecked());
            QVERIFY(dialog.chkFromCursor->isChecked());
            QVERIFY(!dialog.chkSelectedText->isEnabled());
            QVERIFY(!dialog.chkSelectedText->isChecked());
            dialog.chkCaseSensitive->setChecked(false);
            dialog.chkWholeWordsOnly->setChecked(true);
            dialog.chkRegularExpression->setChecked(true);
            // Rejecting still stores the check boxes but sets no find text, as the checks after it
            // show.
            dialog.reject(); // Esc: the boxes are stored all the same
        });
        QVERIFY(shown);
        const TIniFile ini = MainIniFile();
        QVERIFY(!ReadSetting(ini, keys::SearchCaseSensitive));
        QVERIFY(ReadSetting(ini, keys::SearchWholeWordsOnly));
        QVERIFY(ReadSetting(ini, keys::SearchFromCursor));
        QVERIFY(main.Search().FindText.isEmpty());
        QCOMPARE(Selection(document), qMakePair(8L, 8L));

        // With "hello" selected, the selection box becomes both enabled and checked.
        document->Editor()->SendScintilla(Sci::SCI_SETSEL, 0L, 5L);
        RunDialog(main, [&](TSearchFrm& dialog) {
            QVERIFY(dialog.chkSelectedText->isEnabled());
            QVERIFY(dialog.chkSelectedText->isChecked());
            dialog.btnCancelClick();
        });
    }

    // On the find page Find stands at x 232, the same place Replace All takes on the replace page,
    // with Replace to its left at 120.
    void pagesShowTheirButtons() {
        test::TTestProgram program;
        TMainFrm& main = program.Start();
        NewDocument(main, "text");
        const auto findPage = [](TSearchFrm& dialog) {
            QCOMPARE(dialog.tbMain->currentIndex(), int(TSearchFrm::tabFind));
            QVERIFY(dialog.btnFind->isVisible());
            QCOMPARE(dialog.btnFind->x(), 232);
            QVERIFY(!dialog.btnReplace->isVisible());
            QVERIFY(!dialog.btnReplaceAll->isVisible());
            QVERIFY(!dialog.cboReplaceText->isVisible());
            QVERIFY(!dialog.btnReplaceMacro->isVisible());
            QVERIFY(dialog.cboFindText->isVisible());
        };
        RunDialog(main, [&](TSearchFrm& dialog) {
            findPage(dialog);
            dialog.btnCancelClick();
        });
        // actFindReplace opens on the replace sheet; switching to the find tab must hide the
        // replace controls just as opening the find page does.
        RunDialog(
            main,
            [&](TSearchFrm& dialog) {
                QCOMPARE(dialog.tbMain->currentWidget(), dialog.sheetFindReplace);
                QVERIFY(!dialog.btnFind->isVisible());
                QVERIFY(dialog.btnReplace->isVisible());
                QCOMPARE(dialog.btnReplace->x(), 120);
                QVERIFY(dialog.btnReplaceAll->isVisible());
                QCOMPARE(dialog.btnReplaceAll->x(), 232);
                QVERIFY(dialog.cboReplaceText->isVisible());
                QVERIFY(dialog.chkCaseSensitive->isVisible());
                dialog.tbMain->setCurrentIndex(TSearchFrm::tabFind);
                findPage(dialog);
                dialog.btnCancelClick();
            },
            "actFindReplace");
    }

    // Each row puts a text and a selection into a combo, triggers a menu item, and compares the
    // text and caret afterwards. For example, "xyz" with "y" selected becomes "x[]z" with the
    // caret at 2, between the brackets.
    void menusInsertTheirPieces() {
        struct TRow {
            const char* Item;
            bool Replace; // the escape menu, into the replace text
            const char* Before;
            int SelStart, SelLength;
            const char* After;
            int Cursor;
        };
        const TRow rows[] = {
            {"mAnyCharacter", false, "", 0, 0, ".", 1},
            {"mCharacterInsideRange", false, "xyz", 1, 1, "x[]z", 2},
            {"mCharacterOutsideRange", false, "ab", 2, 0, "ab[^]", 4},
            {"mMatchNtimes", false, "a", 1, 0, "a{}", 2},
            {"mMatchNtoMtimes", false, "a", 1, 0, "a{,\\}", 2},
            {"mNonSpace", false, "a", 0, 1, "\\S", 2},
            {"mBackslash", true, "ab", 1, 0, "a\\\\b", 3},
            {"mNewLine", true, "", 0, 0, "\\n", 2},
            {"mCarriageReturn", true, "x", 1, 0, "x\\r", 3},
        };
        test::TTestProgram program;
        program.Start();
        for (const TRow& row : rows) {
            // A new dialog for each row keeps a box checked by an earlier row from satisfying the
            // check at the end of this one.
            TSearchFrm dialog;
            QComboBox* combo = row.Replace ? dialog.cboReplaceText : dialog.cboFindText;
            QCheckBox* check = row.Replace ? dialog.chkEscapeSequ : dialog.chkRegularExpression;
            combo->setEditText(QString::fromUtf8(row.Before));
            if (row.SelLength > 0)
                combo->lineEdit()->setSelection(row.SelStart, row.SelLength);
            else
                combo->lineEdit()->setCursorPosition(row.SelStart);
            // Menu items are found by object name, so a renamed action fails here with its name in
            // the message.
            auto* item = dialog.findChild<QAction*>(QString::fromLatin1(row.Item));
            QVERIFY2(item, row.Item);
            item->trigger();
            QVERIFY2(combo->currentText() == QString::fromUtf8(row.After), row.Item);
            QVERIFY2(combo->lineEdit()->cursorPosition() == row.Cursor, row.Item);
            QVERIFY2(check->isChecked(), row.Item);
        }
        TSearchFrm dialog;
        const auto items = [](QMenu* menu) {
            QStringList texts;
            for (QAction* action : menu->actions())
                texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
            return texts;
        };
        // Nineteen entries with four separators leave fifteen items; entry 10 is the n-to-m item.
        const QStringList regExp = items(dialog.menuRegExp);
        QCOMPARE(regExp.size(), 19);
        QCOMPARE(regExp.count("-"), 4);
        QCOMPARE(regExp.first(), QStringLiteral("Любой символ\t."));
        QCOMPARE(regExp.at(10), QStringLiteral("Соответствует n до m\t{,\\}"));
        QCOMPARE(regExp.last(), QStringLiteral("Один не пробел\t\\S"));
        QCOMPARE(items(dialog.menuEscapeSequ),
                 QStringList({"Слэш\t\\\\", "Новая строка\t\\n", "Символ табуляции\t\\t",
                              "Перевод строки\t\\f", "Возврат каретки\t\\r"}));
    }

    // Fifteen stored entries plus a new one: the new text goes first and w15 drops off, keeping
    // fifteen. A text already in the list, such as w9, moves to the top with no copy left behind.
    void historyMovesToTheTopAndKeepsFifteen() {
        test::TTestProgram program;
        QStringList old;
        for (int i = 1; i <= 15; ++i)
            old << QStringLiteral("w%1").arg(i);
        program.WriteSetting("Find.lst", (old.join("\r\n") + "\r\n").toUtf8());
        TMainFrm& main = program.Start();
        // The document holds both "new" and "w9", so both finds succeed and enter the history.
        NewDocument(main, "w9 new");
        test::TMessageScript answers(mrCancel);
        RunDialog(main, Typed("new", "", &TSearchFrm::btnFindClick));
        QStringList expected = QStringList{"new"} + old.mid(0, 14);
        QCOMPARE(ListFile(program, "Find.lst"), expected);
        RunDialog(main, Typed("w9", "", &TSearchFrm::btnFindClick));
        expected.removeAll("w9");
        expected.prepend("w9");
        QCOMPARE(ListFile(program, "Find.lst"), expected);
        QCOMPARE(main.Search().FindText, QStringLiteral("w9"));

        // Not found: the user is told and the history stays.
        QVERIFY(answers.Texts.isEmpty());
        RunDialog(main, Typed("zzz", "", &TSearchFrm::btnFindClick));
        QCOMPARE(answers.Texts, QStringList{"Текст \"zzz\" не найден"});
        QCOMPARE(ListFile(program, "Find.lst"), expected);
        QCOMPARE(main.Search().FindText, QStringLiteral("w9"));
    }

    // An invalid expression gives one error message. An empty find text gives no message at all:
    // the count stays 1, the text, FindText and the history file are untouched.
    void invalidExpressionOrEmptyTextChangeNothing() {
        TFixture f("a(b");
        RunDialog(f.Main, Typed("(", "x", &TSearchFrm::btnReplaceAllClick, [](TSearchFrm& dialog) {
                      dialog.chkRegularExpression->setChecked(true);
                  }));
        QCOMPARE(f.Answers.Texts, QStringList{"Ошибка в параметре поиска"});
        RunDialog(f.Main, Typed("", "x", &TSearchFrm::btnReplaceAllClick));
        QCOMPARE(f.Answers.Texts.size(), 1);
        QCOMPARE(f.Document->Editor()->text(), QStringLiteral("a(b"));
        QVERIFY(f.Main.Search().FindText.isEmpty());
        QVERIFY(!QFile::exists(f.Program.SettingFile("Find.lst")));
    }

    // Five "a"s: Yes replaces the first, No skips the second, Yes replaces the third, and YesToAll
    // replaces the last two after a single question, so four questions in all.
    void replaceAsksAtEachOccurrence() {
        TFixture f("a a a a a", mrYes);
        RunDialog(f.Main, Typed("a", "b", &TSearchFrm::btnReplaceClick), "actFindReplace");
        QCOMPARE(f.Document->Editor()->text(), QStringLiteral("b a a a a"));
        QCOMPARE(f.Answers.Texts, QStringList{"Заменить слово \"a\"?"});
        f.Answers.Answer = mrNo;
        Repeat(f.Main, "actFindDown");
        QCOMPARE(f.Document->Editor()->text(), QStringLiteral("b a a a a"));
        f.Answers.Answer = mrYes;
        Repeat(f.Main, "actFindDown");
        QCOMPARE(f.Document->Editor()->text(), QStringLiteral("b a b a a"));
        f.Answers.Answer = mrYesToAll;
        Repeat(f.Main, "actFindDown");
        QCOMPARE(f.Document->Editor()->text(), QStringLiteral("b a b b b"));
        QCOMPARE(f.Answers.Texts.size(), 4);
        // Nothing left: with a replace text the question to start again is not asked.
        Repeat(f.Main, "actFindDown");
        QCOMPARE(f.Answers.Texts.size(), 4);

        // Cancel at the first question about "b" stops before anything is replaced, adding just
        // the fifth question.
        f.Answers.Answer = mrCancel;
        RunDialog(f.Main, Typed("b", "c", &TSearchFrm::btnReplaceClick), "actFindReplace");
        QCOMPARE(f.Document->Editor()->text(), QStringLiteral("b a b b b"));
        QCOMPARE(f.Answers.Texts.size(), 5);
    }

    // Typed leaves the case box as the settings give it, and "ONE" still matches every lower-case
    // "one"; three are replaced with no message.
    void replaceAllIsUndoneInOneStep() {
        TFixture f("one two one\ntwo one");
        RunDialog(f.Main, Typed("ONE", "1", &TSearchFrm::btnReplaceAllClick), "actFindReplace");
        QVERIFY(f.Answers.Texts.isEmpty());
        QCOMPARE(f.Document->Editor()->text(), QStringLiteral("1 two 1\ntwo 1"));
        QCOMPARE(f.Document->LineState(1), TEditorFrm::lsModified);
        QCOMPARE(f.Main.Search().ReplaceText, QStringLiteral("1"));
        // A single undo brings back the whole original text and leaves nothing more to undo.
        f.Main.Commands().Action("actEditUndo")->trigger();
        QCOMPARE(f.Document->Editor()->text(), QStringLiteral("one two one\ntwo one"));
        QVERIFY(!f.Document->Editor()->isUndoAvailable());
    }

    // The editor gets a plain "\n" after "x", while the stored ReplaceText reads "x\r\n".
    void escapesExpandTheReplaceText() {
        TFixture f("a b");
        RunDialog(f.Main, Typed("a", "x\\n", &TSearchFrm::btnReplaceAllClick,
                                [](TSearchFrm& d) { d.chkEscapeSequ->setChecked(true); }));
        QCOMPARE(f.Document->Editor()->text(), QStringLiteral("x\n b"));
        QCOMPARE(f.Main.Search().ReplaceText, QStringLiteral("x\r\n"));
        // The find text is never expanded.
        RunDialog(f.Main, Typed("\\n", "", &TSearchFrm::btnFindClick,
                                [](TSearchFrm& d) { d.chkEscapeSequ->setChecked(true); }));
        QCOMPARE(f.Main.Search().FindText, QStringLiteral("a"));
        QCOMPARE(f.Answers.Texts, QStringList{"Текст \"\\n\" не найден"});
    }

    // Down moves 0..1, 3..4, 6..7. Past the last match the user is asked to start again, and Yes
    // wraps to 0..1. Up with No is asked but keeps the selection; Up with Yes wraps to the end,
    // giving the reversed pair (7, 6).
    void repeatGoesBothWaysAndOffersToStartAgain() {
        TFixture f("x1 x2 x3");
        RunDialog(f.Main, Typed("x", "", &TSearchFrm::btnFindClick));
        QCOMPARE(Selection(f.Document), qMakePair(0L, 1L));
        f.Answers.Answer = mrYes;
        Repeat(f.Main, "actFindDown");
        QCOMPARE(Selection(f.Document), qMakePair(3L, 4L));
        Repeat(f.Main, "actFindDown");
        QCOMPARE(Selection(f.Document), qMakePair(6L, 7L));
        QVERIFY(f.Answers.Texts.isEmpty());
        Repeat(f.Main, "actFindDown");
        QCOMPARE(f.Answers.Texts,
                 QStringList{"Текст \"x\" не найден.\r\nВыполнить поиск с начала?"});
        QCOMPARE(Selection(f.Document), qMakePair(0L, 1L));

        f.Answers.Answer = mrNo;
        Repeat(f.Main, "actFindUp");
        QCOMPARE(f.Answers.Texts.size(), 2);
        QCOMPARE(Selection(f.Document), qMakePair(0L, 1L));
        f.Answers.Answer = mrYes;
        Repeat(f.Main, "actFindUp");
        QCOMPARE(Selection(f.Document), qMakePair(7L, 6L));
        // After a wrap the options carry the entire-scope bit; the next plain Up drops it, leaving
        // only the backwards bit.
        QCOMPARE(int(f.Main.Search().Options), ssoBackwards | ssoEntireScope);
        Repeat(f.Main, "actFindUp");
        QCOMPARE(Selection(f.Document), qMakePair(4L, 3L));
        QCOMPARE(int(f.Main.Search().Options), int(ssoBackwards));
        // Down from the backward selection reaches 6..7 without a question, so the count stays 3.
        Repeat(f.Main, "actFindDown");
        QCOMPARE(Selection(f.Document), qMakePair(6L, 7L));
        QCOMPARE(f.Answers.Texts.size(), 3);
    }

    void highlightingFollowsTheEditorsEngine() {
        TFixture f("a1 b22 c333\nx4 cat cats");
        RunDialog(f.Main, Typed("\\d+", "", &TSearchFrm::btnFindClick,
                                [](TSearchFrm& d) { d.chkRegularExpression->setChecked(true); }));
        QCOMPARE(f.Document->Document().SearchEngine(), TSearchEngine::RegExp);
        const auto items = [&f] {
            QStringList found;
            for (const TOccurrence& item : f.Document->FoundItems())
                found << QStringLiteral("%1:%2+%3").arg(item.Line).arg(item.Char).arg(item.Length);
            return found;
        };
        QCOMPARE(items(), QStringList({"1:2+1", "1:5+2", "1:9+3", "2:2+1"}));
        RunDialog(f.Main, Typed("cat", "", &TSearchFrm::btnFindClick,
                                [](TSearchFrm& d) { d.chkWholeWordsOnly->setChecked(true); }));
        QCOMPARE(f.Document->Document().SearchEngine(), TSearchEngine::Plain);
        QCOMPARE(items(), QStringList({"2:4+3"}));
    }
};

NOLK_TEST_CLASS(TSearchDialogTest)
#include "dialog_test.moc"
