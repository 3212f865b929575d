// The editor's search and replace on a bare editor: both engines, the eight options, undo.
#include <QTest>
#include <Qsci/qsciscintilla.h>

#include "search/uBigReplace.h"
#include "search/uEditorSearch.h"
#include "uTestMain.h"

using namespace nolk;

namespace {

using Sci = QsciScintillaBase;

constexpr int kAll = ssoReplaceAll | ssoEntireScope;

// An editor holding text with the selection from anchor to caret (byte positions), no undo.
struct TEditor {
    // UTF-8 mode is set before the text so that every position the tests pass or read is a byte
    // offset into UTF-8, and the undo buffer is emptied after setText so that any undo step found
    // later can only come from the search under test.
    explicit TEditor(const QString& text, long anchor = 0, long caret = 0) {
        Editor.setUtf8(true);
        Editor.setText(text);
        Editor.SendScintilla(Sci::SCI_EMPTYUNDOBUFFER);
        // The anchor may lie after the caret, which gives a selection made backwards; equal values
        // give a bare caret.
        Editor.SendScintilla(Sci::SCI_SETSEL, anchor, caret);
    }
    long Anchor() const { return Editor.SendScintilla(Sci::SCI_GETANCHOR); }
    long Caret() const { return Editor.SendScintilla(Sci::SCI_GETCURRENTPOS); }
    QsciScintilla Editor;
};

} // namespace

class TEngineTest : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the text, the selection, what to find and put, the option bits, the engine,
    // the count SearchReplace must return and the whole text expected afterwards.
    void replacesAll_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("replace");
        QTest::addColumn<int>("options");
        QTest::addColumn<bool>("regExp");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("expected");
        // The literals are read as UTF-8 so that the Cyrillic, Greek and other non-ASCII rows keep
        // their characters.
        const auto row = [](const char* name, const char* text, int anchor, int caret,
                            const char* find, const char* replace, int options, bool regExp,
                            int count, const char* expected) {
            QTest::newRow(name) << QString::fromUtf8(text) << anchor << caret
                                << QString::fromUtf8(find) << QString::fromUtf8(replace) << options
                                << regExp << count << QString::fromUtf8(expected);
        };
        row("Cyrillic case folds", "Привет ПРИВЕТ привет", 0, 0, "привет", "x", kAll, false, 3,
            "x x x");
        // The Kelvin sign folds to k, but the long s, S and s do not, so exactly the first three
        // items match: count 3.
        row("simple folding beyond ASCII", "\u212A k K \u017F S s", 0, 0, "k", "1", kAll, false, 3,
            "1 1 1 \u017F S s");
        // The long s folds to s, so all three letters match.
        row("long s is an s", "\u017F S s", 0, 0, "s", "1", kAll, false, 3, "1 1 1");
        // Capital, small and final sigma all fold together, so each of the four characters is a
        // match.
        row("final sigma", "ΣσςΣ", 0, 0, "σ", "-", kAll, false, 4, "----");
        row("match case", "ABC abc Abc", 0, 0, "abc", "x", kAll | ssoMatchCase, false, 1,
            "ABC x Abc");
        row("Cyrillic capitals with case", "Ёлка ёлка", 0, 0, "ёлка", "x", kAll | ssoMatchCase,
            false, 1, "Ёлка x");
        // Only "cat", "кот-cat" and the last "cat" count: a letter (Cyrillic too), digit or
        // underscore next to the match stops it, but a hyphen does not.
        row("whole words", "cat cats _cat cat9 9cat ыcat кот-cat cat", 0, 0, "cat", "dog",
            kAll | ssoWholeWord, false, 3, "dog cats _cat cat9 9cat ыcat кот-dog dog");
        // The search goes on after the end of each match, so "aaaa" yields the matches at 0 and 2
        // and not one at 1.
        row("no overlaps", "aaaa", 0, 0, "aa", "b", kAll, false, 2, "bb");
        // The search moves past each inserted text, so the new "aa" is never matched again and the
        // count stays 2.
        row("replacement not searched again", "a a", 0, 0, "a", "aa", kAll, false, 2, "aa aa");
        // The CR LF and the lone CR in the replacement both come out of the editor as "\n".
        row("line break in replacement", "x", 0, 0, "x", "1\r\n2\r3", kAll, false, 1, "1\n2\n3");
        // Bytes 3 to 5 cover only "a2", so only that "a" is replaced even though the scope option
        // is set.
        row("selected only", "a1 a2 a3", 3, 5, "a", "b", kAll | ssoSelectedOnly, false, 1,
            "a1 b2 a3");
        // Without the scope bit the search starts at the caret, 3, so the "a" at 0 is left and the
        // ones at 3 and 6 go.
        row("from the caret on", "a1 a2 a3", 3, 3, "a", "b", ssoReplaceAll, false, 2, "a1 b2 b3");
        // Backwards from caret 4 the matches ending at or before 4 are taken: the "a" at 0 and the
        // one at 3.
        row("before the caret", "a1 a2 a3", 4, 4, "a", "b", ssoReplaceAll | ssoBackwards, false, 2,
            "b1 b2 a3");
        // Each Cyrillic letter takes two bytes, so a word is 12 bytes and a word with its space
        // 13; caret 26 sits before the third word, and with case on only the first word matches.
        row("before the caret with case", "яблоко Яблоко яблоко", 26, 26, "яблоко", "x",
            ssoReplaceAll | ssoBackwards | ssoMatchCase, false, 1, "x Яблоко яблоко");
        // The match ends exactly at the end of the text, so the last byte must be reached.
        row("one character at the very end", "abc", 0, 0, "c", "X", kAll | ssoMatchCase, false, 1,
            "abX");
        row("nothing found", "abc", 0, 0, "z", "y", kAll, false, 0, "abc");
        // An empty find text returns 0 and leaves the text as it is.
        row("empty find text", "abc", 0, 0, "", "y", kAll, false, 0, "abc");
        row("expression", "a1 b22 c333", 0, 0, "\\d+", "#", kAll, true, 3, "a# b# c#");
        // "$2:$1" puts the two captured groups back in swapped order.
        row("groups", "john@host ann@box", 0, 0, "(\\w+)@(\\w+)", "$2:$1", kAll, true, 2,
            "host:john box:ann");
        // The text ends with a line break, yet the empty place after it is not matched: the count
        // is 2.
        row("line starts", "a\nb\n", 0, 0, "^", "> ", kAll, true, 2, "> a\n> b\n");
        // "x*" matches empty before "a", then "x", then empty before "b" and empty at the end:
        // four matches give "-a--b-".
        row("empty matches", "axb", 0, 0, "x*", "-", kAll, true, 4, "-a--b-");
        // The expression engine folds Ё and ё itself, without the match-case bit.
        row("Unicode without case", "Ёлка ёлка ЁЛКА", 0, 0, "ёлка", "x", kAll, true, 3, "x x x");
        row("expression whole words", "cat cats", 0, 0, "ca.", "X", kAll | ssoWholeWord, true, 1,
            "X cats");
        // A selection ending at 2 is not a line end, so "b$" finds nothing inside "ab".
        row("selection end is no line end", "ab cd", 0, 2, "b$", "X", kAll | ssoSelectedOnly, true,
            0, "ab cd");
        // An expression matches line by line.
        row("trailing blanks, blank lines kept", "one \n\ntwo\t\n\nthree  ", 0, 0, "\\s+$", "",
            kAll, true, 3, "one\n\ntwo\n\nthree");
        // "\s+" cannot take the line break, so the expression cannot join the two lines.
        row("no match over a line break", "demo {\n  template", 0, 0, "demo \\{\\s+template",
            "X", kAll, true, 0, "demo {\n  template");
        row("the same within a line", "demo {  template", 0, 0, "demo \\{\\s+template", "X",
            kAll, true, 1, "X");
        // "\D+" would cross lines if it could; instead only the first and third lines match, 2 in
        // all.
        row("a repeat stops at the line end", "p a_back\nb_back\np c_back", 0, 0, "p\\D+_back",
            "X", kAll, true, 2, "X\nb_back\nX");
        // "\s*" stops at the line end, so "k2=" followed by "v2" on the next line is no match.
        row("groups of one line", "k=v\nk2=\nv2", 0, 0, "(\\w+)=(\\s*\\w+)", "$2:$1", kAll,
            true, 1, "v:k\nk2=\nv2");
        // The blank line between "a" and "b" has no blank to take, so only the two spaces at the
        // end of the first line go.
        row("possessive blanks at a line end", "a  \n\nb", 0, 0, "\\s++$", "", kAll, true, 1,
            "a\n\nb");
        // The first "foo" ends its line and the look-ahead cannot see the line break after it.
        row("look-ahead ends with the line", "foo\nbar foo bar", 0, 0, "foo(?=\\s)", "X", kAll,
            true, 1, "foo\nbar X bar");
        // The second line's first "foo" starts its line and the look-behind cannot see the break
        // before it.
        row("look-behind starts with the line", "x\nfoo x foo", 0, 0, "(?<=\\s)foo", "X", kAll,
            true, 1, "x\nfoo x X");
        // Only the empty middle line matches "^$": count 1.
        row("empty lines", "a\n\nb", 0, 0, "^$", "-", kAll, true, 1, "a\n-\nb");
    }

    // Each row runs on a fresh editor; the options are narrowed to the unsigned char that
    // SearchReplace takes, and both the returned count and the resulting text are checked.
    void replacesAll() {
        QFETCH(QString, text);
        QFETCH(int, anchor);
        QFETCH(int, caret);
        QFETCH(QString, find);
        QFETCH(QString, replace);
        QFETCH(int, options);
        QFETCH(bool, regExp);
        QFETCH(int, count);
        QFETCH(QString, expected);
        TEditor editor(text, anchor, caret);
        const TSearchEngine engine = regExp ? TSearchEngine::RegExp : TSearchEngine::Plain;
        QCOMPARE(SearchReplace(editor.Editor, find, replace, static_cast<unsigned char>(options),
                               engine),
                 count);
        QCOMPARE(editor.Editor.text(), expected);
    }

    // Every row searches "x1 x2 x3" with no replacement and checks where the selection ends up.
    void findsAndSelects_data() {
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("find");
        QTest::addColumn<int>("options");
        QTest::addColumn<bool>("regExp");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("newAnchor");
        QTest::addColumn<int>("newCaret");
        // In "x1 x2 x3": the x are at 0, 3 and 6.
        QTest::newRow("forwards from the caret") << 2 << 2 << "x" << 0 << false << 1 << 3 << 4;
        // The selection 3 to 4 is an "x" itself, so the search starts after it and selects the
        // next one, 6 to 7.
        QTest::newRow("past the selected one") << 3 << 4 << "x" << 0 << false << 1 << 6 << 7;
        // Backwards from 5 the nearest "x" is at 3; it is selected with the caret at its start:
        // anchor 4, caret 3.
        QTest::newRow("backwards from the caret")
            << 5 << 5 << "x" << int(ssoBackwards) << false << 1 << 4 << 3;
        // The selection 3 to 4 is left from its start, so the "x" at 0 is found and selected as 1
        // to 0.
        QTest::newRow("backwards from a selection made forwards")
            << 3 << 4 << "x" << int(ssoBackwards) << false << 1 << 1 << 0;
        // The scope bit ignores the caret at 4 and selects the first "x", 0 to 1.
        QTest::newRow("whole scope")
            << 4 << 4 << "x" << int(ssoEntireScope) << false << 1 << 0 << 1;
        // Whole scope backwards from 0 selects the last "x", anchor 7, caret 6.
        QTest::newRow("whole scope backwards")
            << 0 << 0 << "x" << int(ssoEntireScope | ssoBackwards) << false << 1 << 7 << 6;
        // From the end of the text nothing lies ahead and the search does not wrap, so the count
        // is 0 and the caret stays at 8.
        QTest::newRow("at the end") << 8 << 8 << "x" << 0 << false << 0 << 8 << 8;
        QTest::newRow("not found keeps the selection")
            << 3 << 4 << "z" << int(ssoEntireScope) << false << 0 << 3 << 4;
        // Backwards from 8 the digit "3" at 7 is selected as anchor 8, caret 7.
        QTest::newRow("expression backwards")
            << 8 << 8 << "\\d" << int(ssoBackwards) << true << 1 << 8 << 7;
        // Only bytes 0 to 5 are searched, from the selection's end back, so the "x" at 3 is
        // selected.
        QTest::newRow("inside the selection from the caret")
            << 0 << 5 << "x" << int(ssoSelectedOnly | ssoBackwards) << false << 1 << 4 << 3;
    }

    // The replace text is empty and no replace bit is set, so the call only finds and selects.
    void findsAndSelects() {
        QFETCH(int, anchor);
        QFETCH(int, caret);
        QFETCH(QString, find);
        QFETCH(int, options);
        QFETCH(bool, regExp);
        QFETCH(int, count);
        QFETCH(int, newAnchor);
        QFETCH(int, newCaret);
        TEditor editor("x1 x2 x3", anchor, caret);
        QCOMPARE(SearchReplace(editor.Editor, find, QString(), static_cast<unsigned char>(options),
                               regExp ? TSearchEngine::RegExp : TSearchEngine::Plain),
                 count);
        QCOMPARE(editor.Anchor(), long(newAnchor));
        QCOMPARE(editor.Caret(), long(newCaret));
    }

    // Forwards from the start and backwards from the end must find the same single match that lies
    // within one line.
    void expressionSelectsWithinOneLine() {
        // "p one" has no "_back" in its line: the match is the last line's, both ways.
        TEditor editor("p one\ntwo_back\np three_back");
        const QString find = QStringLiteral("p\\D+_back");
        QCOMPARE(SearchReplace(editor.Editor, find, QString(), 0, TSearchEngine::RegExp), 1);
        QCOMPARE(editor.Editor.selectedText(), QStringLiteral("p three_back"));
        // Moving the caret to the end clears the selection so the backward search starts at the
        // last byte.
        editor.Editor.SendScintilla(Sci::SCI_GOTOPOS, editor.Editor.length());
        QCOMPARE(SearchReplace(editor.Editor, find, QString(), ssoBackwards, TSearchEngine::RegExp),
                 1);
        QCOMPARE(editor.Editor.selectedText(), QStringLiteral("p three_back"));
    }

    // An unbalanced group and a reference to a group the expression lacks must both throw
    // ESearchError, and the text must stay "abc".
    void invalidExpressionChangesNothing() {
        for (const auto& [find, replace] : {std::pair{"(", "x"}, std::pair{"a", "$9"}}) {
            TEditor editor("abc");
            QVERIFY_THROWS_EXCEPTION(ESearchError, SearchReplace(editor.Editor, find, replace, kAll,
                                                                 TSearchEngine::RegExp));
            QCOMPARE(editor.Editor.text(), QStringLiteral("abc"));
        }
    }

    // Three replacements make one undo step: one undo restores the text, and afterwards nothing is
    // left to undo.
    void replaceAllIsOneUndoStep() {
        TEditor editor("one two one\ntwo one\n");
        QCOMPARE(SearchReplace(editor.Editor, "one", "1", kAll, TSearchEngine::Plain), 3);
        QCOMPARE(editor.Editor.text(), QStringLiteral("1 two 1\ntwo 1\n"));
        editor.Editor.undo();
        QCOMPARE(editor.Editor.text(), QStringLiteral("one two one\ntwo one\n"));
        QVERIFY(!editor.Editor.isUndoAvailable());
    }

    // A range of tens of megabytes tells how far its search got, and is still replaced as one
    // undo step; a stop leaves the text as it was.
    void bigReplaceAllTellsItsProgressAndStops() {
        // The text grows to at least 40 << 20 bytes, 40 MiB; every line has "the" three times as a
        // word plus a "then".
        QByteArray bytes;
        for (int i = 0; bytes.size() < (40 << 20); ++i)
            bytes += "the cat, then the dog " + QByteArray::number(i) + " the\n";
        const QString original = QString::fromUtf8(bytes);
        TEditor editor(original);
        // The progress callback counts its calls and returns true to let the search go on.
        int steps = 0;
        const int count = SearchReplace(editor.Editor, "the", "THE", kAll | ssoWholeWord,
                                        TSearchEngine::Plain, nullptr, nullptr,
                                        [&steps](double) {
                                            ++steps;
                                            return true;
                                        });
        // A text this size must report progress at least twice.
        QVERIFY(steps >= 2);
        QCOMPARE(count, int(original.count('\n')) * 3); // "then" is no whole word
        editor.Editor.undo();
        // The undo of the big replace is completed by FinishBigReplaceUndo before the text is
        // compared.
        FinishBigReplaceUndo(editor.Editor);
        QVERIFY(editor.Editor.text() == original);
        QVERIFY(!editor.Editor.isUndoAvailable());
        // A callback that returns false stops the run: no replacement, the text unchanged and no
        // undo step added.
        QCOMPARE(SearchReplace(editor.Editor, "the", "THE", kAll, TSearchEngine::Plain, nullptr,
                               nullptr, [](double) { return false; }),
                 0);
        QVERIFY(editor.Editor.text() == original);
        QVERIFY(!editor.Editor.isUndoAvailable());
    }

    // Each row scripts the answers to the prompt and checks the count, the text and how many
    // questions were asked.
    void promptAnswersDecideEachReplacement() {
        struct TRow {
            const char* Name;
            int Options;
            std::vector<TReplaceAnswer> Answers;
            int Count;
            const char* Expected;
        };
        using A = TReplaceAnswer;
        // The count includes skipped and cancelled occurrences: "each asked" asks four times and
        // replaces two, "all the rest" asks three times and then replaces the last two without
        // asking.
        const TRow rows[] = {
            {"one at a time", ssoReplace | ssoPrompt, {A::Replace}, 1, "b a a a a"},
            {"a skipped one still counts as found",
             ssoReplace | ssoPrompt,
             {A::Skip},
             1,
             "a a a a a"},
            {"each asked",
             ssoReplaceAll | ssoPrompt,
             {A::Replace, A::Skip, A::Replace, A::Cancel},
             4,
             "b a b a a"},
            {"all the rest",
             ssoReplaceAll | ssoPrompt,
             {A::Skip, A::Replace, A::ReplaceAll},
             5,
             "a b b b b"},
        };
        for (const TRow& row : rows) {
            TEditor editor("a a a a a");
            QStringList asked;
            size_t next = 0;
            // The prompt records each question and gives the next scripted answer, or Cancel once
            // the script runs out.
            const TReplacePrompt prompt = [&](const QString& found, const QString& replacement) {
                asked << found + "->" + replacement;
                return next < row.Answers.size() ? row.Answers[next++] : A::Cancel;
            };
            // The find text "A" matches the text's "a" because match case is off.
            const int count =
                SearchReplace(editor.Editor, "A", "b", static_cast<unsigned char>(row.Options),
                              TSearchEngine::Plain, prompt);
            QVERIFY2(count == row.Count, row.Name);
            QVERIFY2(editor.Editor.text() == QString::fromUtf8(row.Expected), row.Name);
            // The question count equals the answers, so none is asked after Cancel or ReplaceAll.
            QVERIFY2(asked.size() == int(row.Answers.size()), row.Name);
            // The prompt is shown the text as it stands in the editor, "a", not the find text "A".
            QVERIFY2(asked.value(0) == "a->b", row.Name);
        }
    }
};

NOLK_TEST_CLASS(TEngineTest)
#include "engine_test.moc"
