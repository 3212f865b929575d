// "Replace all" over a big range on a bare editor, with the piece size made small so that a text
// of a megabyte takes the way of a gigabyte: the same result as the one-piece way, one undo step,
// undo and redo to the exact texts, the save point, a stop.
#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <Qsci/qsciscintilla.h>

#include "common/uStatusBar.h"
#include "common/uWorkProgress.h"
#include "documents/fEditor.h"
#include "search/uBigReplace.h"
#include "search/uEditorSearch.h"
#include "shell/fMain.h"
#include "uTestMain.h"
#include "uTestProgram.h"

using namespace nolk;

namespace {

using Sci = QsciScintillaBase;

constexpr unsigned char kAll = ssoReplaceAll | ssoEntireScope;
constexpr long kPiece = 64 << 10;

// Sets the piece size while it lives.
struct TPieceSize {
    explicit TPieceSize(long bytes) : Old(ReplacePiece()) { SetReplacePiece(bytes); }
    ~TPieceSize() { SetReplacePiece(Old); }
    long Old;
};

// About a megabyte of lines with "the" in many cases and shapes, and some Cyrillic.
QString BigText() {
    QString text;
    for (int i = 0; text.size() < (1 << 20); ++i)
        text += QStringLiteral("the cat, Then THE dog %1 the ёжик the\n").arg(i);
    return text;
}

struct TEditor {
    explicit TEditor(const QString& text) {
        Editor.setUtf8(true);
        Editor.setText(text);
        Editor.SendScintilla(Sci::SCI_EMPTYUNDOBUFFER);
        Editor.SendScintilla(Sci::SCI_SETSAVEPOINT);
    }
    int ReplaceAll(const QString& find, const QString& replace, unsigned char options,
                   TSearchEngine engine = TSearchEngine::Plain,
                   const TReplaceProgress& progress = nullptr) {
        return SearchReplace(Editor, find, replace, options, engine, nullptr, nullptr, progress);
    }
    void Undo() {
        Editor.undo();
        FinishBigReplaceUndo(Editor);
    }
    void Redo() {
        Editor.redo();
        FinishBigReplaceUndo(Editor);
    }
    QsciScintilla Editor;
};

} // namespace

class TBigReplaceTest : public QObject {
    Q_OBJECT
private slots:
    void undoAndRedoGiveTheExactTexts_data() {
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("replace");
        QTest::addColumn<int>("options");
        QTest::addColumn<bool>("regExp");
        QTest::newRow("plain") << "the"
                               << "THE" << int(kAll | ssoMatchCase) << false;
        QTest::newRow("whole words") << "the"
                                     << "a" << int(kAll | ssoWholeWord) << false;
        QTest::newRow("case-blind, longer") << "THE"
                                            << "эти" << int(kAll) << false;
        QTest::newRow("removed") << "the "
                                 << "" << int(kAll | ssoMatchCase) << false;
        QTest::newRow("expression with groups") << "(\\w+) (dog|cat)"
                                                << "$2-${1}" << int(kAll) << true;
        QTest::newRow("empty matches") << "^"
                                       << "> " << int(kAll) << true;
        QTest::newRow("from the caret on") << "the"
                                           << "xx" << int(ssoReplaceAll) << false;
        QTest::newRow("backwards to the caret")
            << "the"
            << "xx" << int(ssoReplaceAll | ssoBackwards) << false;
    }

    // The pieces give what the one-piece way gives; Ctrl+Z once brings back the old text, redo
    // the new one, and the step is the only one.
    void undoAndRedoGiveTheExactTexts() {
        QFETCH(QString, find);
        QFETCH(QString, replace);
        QFETCH(int, options);
        QFETCH(bool, regExp);
        const TSearchEngine engine = regExp ? TSearchEngine::RegExp : TSearchEngine::Plain;
        const QString original = BigText();
        const long caret = original.size() / 3 + 5;
        TEditor whole(original);
        whole.Editor.SendScintilla(Sci::SCI_GOTOPOS, caret);
        const int wholeCount = whole.ReplaceAll(find, replace, options, engine);
        QVERIFY(wholeCount > 1000);
        const QString expected = whole.Editor.text();

        TPieceSize piece(kPiece);
        TEditor editor(original);
        editor.Editor.SendScintilla(Sci::SCI_GOTOPOS, caret);
        QCOMPARE(editor.ReplaceAll(find, replace, options, engine), wholeCount);
        QVERIFY(editor.Editor.text() == expected);
        QCOMPARE(editor.Editor.SendScintilla(Sci::SCI_GETCURRENTPOS),
                 whole.Editor.SendScintilla(Sci::SCI_GETCURRENTPOS));
        editor.Undo();
        QVERIFY(editor.Editor.text() == original);
        QVERIFY(!editor.Editor.isUndoAvailable());
        editor.Redo();
        QVERIFY(editor.Editor.text() == expected);
        QVERIFY(!editor.Editor.isRedoAvailable());
        editor.Undo();
        QVERIFY(editor.Editor.text() == original);
    }

    // Typing before and after the replace all stays its own undo step each, undone and redone
    // in order.
    void editsAroundItStayTheirOwnSteps() {
        TPieceSize piece(kPiece);
        const QString original = BigText();
        TEditor editor(original);
        editor.Editor.SendScintilla(Sci::SCI_GOTOPOS, 0L);
        editor.Editor.SendScintilla(Sci::SCI_ADDTEXT, 6UL, "start ");
        const QString typed = editor.Editor.text();
        QVERIFY(editor.ReplaceAll("the", "THE", kAll | ssoMatchCase) > 1000);
        const QString replaced = editor.Editor.text();
        editor.Editor.SendScintilla(Sci::SCI_GOTOPOS, 1000L);
        editor.Editor.SendScintilla(Sci::SCI_ADDTEXT, 4UL, "end ");
        const QString last = editor.Editor.text();

        const QString backwards[] = {replaced, typed, original};
        for (const QString& text : backwards) {
            editor.Undo();
            QVERIFY(editor.Editor.text() == text);
        }
        QVERIFY(!editor.Editor.isUndoAvailable());
        const QString forwards[] = {typed, replaced, last};
        for (const QString& text : forwards) {
            editor.Redo();
            QVERIFY(editor.Editor.text() == text);
        }
    }

    // The document is modified after the replace all and not after undoing it to the save point;
    // a save after it makes its undo the modification.
    void modifiedStateFollowsTheSavePoint() {
        TPieceSize piece(kPiece);
        TEditor editor(BigText());
        QSignalSpy changes(&editor.Editor, &QsciScintilla::modificationChanged);
        QVERIFY(editor.ReplaceAll("the", "THE", kAll) > 1000);
        QVERIFY(editor.Editor.isModified());
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes.takeFirst().at(0).toBool(), true);
        editor.Undo();
        QVERIFY(!editor.Editor.isModified());
        QCOMPARE(changes.takeFirst().at(0).toBool(), false);
        editor.Redo();
        QVERIFY(editor.Editor.isModified());
        editor.Editor.setModified(false); // saved
        editor.Undo();
        QVERIFY(editor.Editor.isModified());
        editor.Redo();
        QVERIFY(!editor.Editor.isModified());
    }

    // Esc once the text is changing keeps the pieces done as one undo step and says how many.
    void stopWhileChangingKeepsThePartDone() {
        TPieceSize piece(kPiece);
        const QString original = BigText();
        TEditor editor(original);
        const int all = int(original.count(QStringLiteral("the")));
        double last = 0;
        bool forwards = true;
        const int count = editor.ReplaceAll("the", "THE", kAll | ssoMatchCase, TSearchEngine::Plain,
                                            [&](double done) {
                                                forwards = forwards && done >= last;
                                                last = done;
                                                return done < 0.7;
                                            });
        QVERIFY(forwards);
        QVERIFY(count > 0 && count < all);
        const QString text = editor.Editor.text();
        QCOMPARE(int(text.count(QStringLiteral("THE"))) - int(original.count("THE")), count);
        // Replaced from the start on, without a gap.
        const int firstLeft = int(text.indexOf(QStringLiteral("the")));
        QCOMPARE(int(text.left(firstLeft).count(QStringLiteral("THE"))) -
                     int(original.left(firstLeft).count("THE")),
                 count);
        QVERIFY(text.mid(firstLeft) == original.mid(firstLeft));
        editor.Undo();
        QVERIFY(editor.Editor.text() == original);
        QVERIFY(!editor.Editor.isUndoAvailable());
        editor.Redo();
        QVERIFY(editor.Editor.text() == text);
    }

    // The editor asks for the undo while it cannot change its text: a key typed before the next
    // event loop turn comes after the undo, not into the text it is about to change.
    void inputWaitsForAPendingUndo() {
        TPieceSize piece(kPiece);
        const QString original = BigText();
        TEditor editor(original);
        QVERIFY(editor.ReplaceAll("the", "THE", kAll | ssoMatchCase) > 1000);
        editor.Editor.undo();
        QTest::keyClick(&editor.Editor, Qt::Key_NumberSign);
        QString text = editor.Editor.text();
        QCOMPARE(text.count('#'), 1);
        QVERIFY(text.remove('#') == original);
        // Nothing else waits: the next event loop turn changes nothing.
        QCoreApplication::processEvents();
        QCOMPARE(editor.Editor.text().count('#'), 1);
    }

    void escInTheWindowStopsAndSaysSo_data() {
        QTest::addColumn<int>("escAt");
        QTest::addColumn<bool>("changed");
        // Where the progress bar stands (of 1000) when Esc is pressed: the search shows first.
        QTest::newRow("while searching") << 1 << false;
        QTest::newRow("while changing") << 600 << true;
    }

    // Esc in a document window, as the progress bar offers: a stop in the search changes nothing,
    // a stop later keeps the part done as one undo step; the status bar says which.
    void escInTheWindowStopsAndSaysSo() {
        QFETCH(int, escAt);
        QFETCH(bool, changed);
        TPieceSize piece(1 << 20);
        test::TTestProgram program;
        TMainFrm& main = program.Start();
        TEditorFrm* document = main.OpenFile(QString());
        QByteArray bytes;
        while (bytes.size() < TWorkProgress::kShownFrom + (8 << 20))
            bytes += "the cat, then the dog, the end\n";
        document->LoadText(bytes);
        const QString original = document->Editor()->text();
        QTimer esc;
        QObject::connect(&esc, &QTimer::timeout, [&] {
            const auto* bar = main.findChild<QProgressBar*>();
            if (bar && bar->isVisible() && bar->value() >= escAt) {
                QTest::keyClick(document->Editor(), Qt::Key_Escape);
                esc.stop();
            }
        });
        esc.start(0);
        bool stopped = false;
        const int count = SearchReplace(*document, "the", "THE", kAll | ssoMatchCase, &stopped);
        esc.stop();
        QVERIFY(stopped);
        const QString hint = main.findChild<TStatusBar*>()->sbHint->text();
        const QString text = document->Editor()->text();
        if (!changed) {
            QCOMPARE(count, 0);
            QCOMPARE(hint, QStringLiteral("Замена остановлена: текст не изменен"));
            QVERIFY(text == original);
            QVERIFY(!document->Editor()->isUndoAvailable());
            return;
        }
        QVERIFY(count > 0 && count < int(original.count(QStringLiteral("the"))));
        QCOMPARE(hint, QStringLiteral("Замена остановлена: заменено %1").arg(count));
        QCOMPARE(int(text.count(QStringLiteral("THE"))), count);
        document->Editor()->undo();
        FinishBigReplaceUndo(*document->Editor());
        QVERIFY(document->Editor()->text() == original);
        document->SetModified(false);
    }
};

NOLK_TEST_CLASS(TBigReplaceTest)
#include "bigreplace_test.moc"
