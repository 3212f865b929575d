// Big plain-text documents without style bytes: which documents go without them, what still
// works in them, and giving them colours when a highlighter is chosen.
#include <QAccessible>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <Qsci/qsciscintilla.h>

#include "common/uStatusBar.h"
#include "core/settings/uEditorSettings.h"
#include "documents/fEditor.h"
#include "documents/fOpenBigFile.h"
#include "documents/fReloadFile.h"
#include "documents/uOpenFile.h"
#include "documents/uSaveFile.h"
#include "documents/uStyleBytes.h"
#include "highlighters/uHighlighterLexers.h"
#include "highlighters/uHighlighters.h"
#include "search/uEditorSearch.h"
#include "uTestMain.h"
#include "uTestProgram.h"

using namespace nolk;

namespace {
using Sci = QsciScintillaBase;

// The threshold of the tests: a few kilobytes instead of hundreds of megabytes.
constexpr size_t kThreshold = 4096;

QByteArray Cp1251(const QString& text) {
    QByteArray bytes;
    for (const QChar c : text)
        bytes += c == u'Ё'                ? '\xA8'
                 : c == u'ё'              ? '\xB8'
                 : c >= u'А' && c <= u'я' ? char(0xC0 + (c.unicode() - u'А'))
                                          : char(c.unicode());
    return bytes;
}

// Lines of Russian prose with a link on the first: about twice as long in UTF-8 as in 1251.
QString Prose(int lines) {
    QString text = QStringLiteral("см. http://example.com/a");
    for (int i = 0; i < lines; ++i)
        text += QStringLiteral("\r\nстрока номер %1 съешь же ещё этих булок").arg(i);
    return text;
}

long Options(const TEditorFrm& document) {
    return document.Editor()->SendScintilla(Sci::SCI_GETDOCUMENTOPTIONS);
}

int StyleAt(const TEditorFrm& document, long position) {
    document.Editor()->SendScintilla(Sci::SCI_COLOURISE, 0UL, -1L);
    return int(document.Editor()->SendScintilla(Sci::SCI_GETSTYLEAT, position));
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class TStylelessTest : public QObject {
    Q_OBJECT
private slots:
    void init() { SetStylelessTextBytes(kThreshold); }
    void cleanup() {
        SetStylelessTextBytes(0);
        SetAvailableMemory(0);
        SetDialogResponder<TOpenBigFileFrm>(nullptr);
    }

    // The text as it lands in the editor decides, under plain text only; links go uncoloured.
    void plainTextOfABigFileHasNoStyleBytes_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("part"); // bytes from the beginning; 0 reads the file whole
        QTest::addColumn<bool>("styled");
        const QString prose = Prose(100); // ~4 KB in 1251, ~7 KB in UTF-8
        QTest::newRow("small plain text") << "a.txt" << Prose(10).toUtf8() << qint64(0) << true;
        QTest::newRow("big plain text") << "a.txt" << prose.toUtf8() << qint64(0) << false;
        QTest::newRow("1251 small on disk, big as text")
            << "a.txt" << Cp1251(prose) << qint64(0) << false;
        QTest::newRow("big C++") << "a.cpp" << prose.toUtf8() << qint64(0) << true;
        // Past the big-file dialog: the part read decides.
        const QByteArray huge = prose.toUtf8().repeated(int(kBigFileSize / prose.size()) + 1);
        QTest::newRow("small part of a huge file") << "a.txt" << huge << qint64(1000) << true;
        QTest::newRow("big part of a huge file") << "a.txt" << huge << qint64(8192) << false;
    }
    void plainTextOfABigFileHasNoStyleBytes() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, part);
        QFETCH(bool, styled);
        test::TTestProgram program;
        const QString path = program.MakeFile(name, bytes);
        TMainFrm& main = program.Start();
        SetDialogResponder<TOpenBigFileFrm>([part](TOpenBigFileFrm& dialog) {
            dialog.SetBeginPosition(int(part));
            dialog.btnOKClick();
        });
        TEditorFrm* document = main.OpenFile(path);
        QCOMPARE(HasStyleBytes(*document->Editor()), styled);
        if (!styled)
            QCOMPARE(Options(*document),
                     Sci::SC_DOCUMENTOPTION_STYLES_NONE | Sci::SC_DOCUMENTOPTION_TEXT_LARGE);
        // The link of the first line is coloured only where styles are kept.
        if (name.endsWith(".txt"))
            QCOMPARE(StyleAt(*document, 10), styled ? int(TUriLexer::Link) : 0);
        // The link is still offered under the caret.
        document->SetCaretXY({10, 1});
        QCOMPARE(document->LinkUnderCaret(), QStringLiteral("http://example.com/a"));
    }

    // Everything the window set in its editor's document survives the change of document, and
    // what the user does with the text round-trips to the file byte for byte.
    void editingUndoSearchSaveAndReloadWork() {
        test::TTestProgram program;
        program.WriteSetting("Main.ini", "[Editor]\r\nTabWidth=5\r\nShowSpecialChars=1\r\n");
        const QString prose = Prose(100);
        const QString path = program.MakeFile("a.txt", Cp1251(prose));
        TMainFrm& main = program.Start();
        TEditorFrm* document = main.OpenFile(path);
        QsciScintilla* editor = document->Editor();
        QVERIFY(!HasStyleBytes(*editor));
        QCOMPARE(document->CodePage(), 1251);
        QCOMPARE(editor->SendScintilla(Sci::SCI_GETCODEPAGE), long(Sci::SC_CP_UTF8));
        QCOMPARE(editor->SendScintilla(Sci::SCI_GETEOLMODE), long(Sci::SC_EOL_LF));
        QCOMPARE(editor->SendScintilla(Sci::SCI_GETTABWIDTH), 5L);
        char mark[16] = {};
        editor->SendScintilla(Sci::SCI_GETREPRESENTATION, "\n", mark);
        QCOMPARE(QString::fromLatin1(mark), document->LineEndMark());
        QCOMPARE(editor->text(), QString(prose).replace("\r\n", "\n"));
        QVERIFY(!document->IsModified());

        // An edit, undo and redo.
        document->SetCaretXY({1, 3});
        editor->SendScintilla(Sci::SCI_REPLACESEL, QStringLiteral("Ёж ").toUtf8().constData());
        QVERIFY(document->IsModified());
        QCOMPARE(document->LineState(2), TEditorFrm::lsModified);
        QVERIFY(editor->text(2).startsWith(QStringLiteral("Ёж строка номер 1")));
        editor->undo();
        QCOMPARE(editor->text(), QString(prose).replace("\r\n", "\n"));
        editor->redo();
        QVERIFY(editor->text(2).startsWith(QStringLiteral("Ёж строка номер 1")));

        // Search: F3 selects, the find highlight marks the visible occurrences, replace all is
        // one undo step.
        document->SetCaretXY({1, 1});
        QCOMPARE(SearchReplace(*document, QStringLiteral("номер 42 "), QString(), 0), 1);
        QCOMPARE(editor->selectedText(), QStringLiteral("номер 42 "));
        document->FindItem(QStringLiteral("булок"));
        QVERIFY(document->FoundItems().size() > 5);
        const TOccurrence item = document->FoundItems().back(); // not under the caret
        const long bun = editor->SendScintilla(
            Sci::SCI_POSITIONRELATIVECODEUNITS,
            editor->SendScintilla(Sci::SCI_POSITIONFROMLINE, long(item.Line - 1)),
            long(item.Char - 1));
        QVERIFY(editor->SendScintilla(Sci::SCI_INDICATORALLONFOR, bun) != 0);
        const int replaced = SearchReplace(*document, QStringLiteral("булок"),
                                           QStringLiteral("пышек"), ssoReplaceAll | ssoEntireScope);
        QCOMPARE(replaced, 100);
        editor->undo();
        QCOMPARE(SearchReplace(*document, QStringLiteral("булок"), QStringLiteral("пышек"),
                               ssoReplaceAll | ssoEntireScope),
                 100);

        // Bookmarks and selection.
        document->SetCaretXY({1, 7});
        document->AddMark();
        QVERIFY(document->IsLineBookmarked(7));
        editor->setSelection(3, 0, 3, 6);
        QCOMPARE(editor->selectedText(), QStringLiteral("строка"));

        // Saved in 1251, byte for byte; reloading reads the same text back.
        QVERIFY(SaveFile(main, path));
        QString expected = prose;
        expected.replace(QStringLiteral("булок"), QStringLiteral("пышек"));
        expected.insert(expected.indexOf(QStringLiteral("строка номер 1 ")), QStringLiteral("Ёж "));
        QCOMPARE(ReadFile(path), Cp1251(expected));
        QVERIFY(!document->IsModified());
        QCOMPARE(document->LineState(2), TEditorFrm::lsSaved);
        QVERIFY(ReloadFile(*document, path, 1251));
        QVERIFY(!HasStyleBytes(*editor));
        QCOMPARE(editor->text(), QString(expected).replace("\r\n", "\n"));
    }

    // A load stopped after its first piece keeps that beginning, without style bytes, as a part
    // of its file; reloading reads the part again into the same kind of document.
    void stoppedLoadKeepsItsBeginning() {
        test::TTestProgram program;
        const QByteArray line = QStringLiteral("строка съешь же ещё этих булок\n").toUtf8();
        const QByteArray bytes = line.repeated(int((40 << 20) / line.size()));
        const QString path = program.MakeFile("a.txt", bytes);
        TMainFrm& main = program.Start();
        TEditorFrm* document = main.OpenFile(QString());
        int steps = 0;
        const bool stopped =
            LoadDocument(*document, path, TFilePart(), main.Highlighters(), 0, TEditorSettings(),
                         [&steps](int reading, uint64_t) { return reading == 0 || ++steps < 2; });
        QVERIFY(stopped);
        QVERIFY(!HasStyleBytes(*document->Editor()));
        const QByteArray text = document->Editor()->text().toUtf8();
        QVERIFY2(text.size() >= (16 << 20) && text.size() < bytes.size(),
                 qPrintable(QString::number(text.size())));
        QVERIFY(bytes.startsWith(text));
        QCOMPARE(document->Document().Part().Begin, int64_t(text.size()));
        QVERIFY(!document->Document().WholeFile());
        QVERIFY(ReloadFile(*document, path, 65001));
        QVERIFY(!HasStyleBytes(*document->Editor()));
        QCOMPARE(document->Editor()->text().toUtf8(), text);
    }

    // Input methods are told the caret's line, not the whole text: the editor control's own
    // answer, the caret's paragraph, copied all of a big file on every move of the caret.
    void inputMethodsSeeTheCaretsLine() {
        test::TTestProgram program;
        const QString longLine = QStringLiteral("ё").repeated(3000);
        const QString path =
            program.MakeFile("a.txt", (Prose(20) + "\r\n" + longLine + "\r\nконец").toUtf8());
        TMainFrm& main = program.Start();
        QsciScintilla* editor = main.OpenFile(path)->Editor();
        QWidget* widget = editor;
        const auto query = [widget](Qt::InputMethodQuery what) {
            return widget->inputMethodQuery(what);
        };
        editor->setSelection(3, 2, 3, 9);
        QCOMPARE(query(Qt::ImSurroundingText).toString(),
                 QStringLiteral("строка номер 2 съешь же ещё этих булок"));
        QCOMPARE(query(Qt::ImCursorPosition).toInt(), 9);
        QCOMPARE(query(Qt::ImAnchorPosition).toInt(), 2);
        // A long line is cut around the caret, between whole characters.
        editor->setCursorPosition(21, 2000);
        const QString around = query(Qt::ImSurroundingText).toString();
        QVERIFY2(around.size() > 500 && around.size() < 1100,
                 qPrintable(QString::number(around.size())));
        QCOMPARE(around, QString(around.size(), u'ё'));
        QCOMPARE(query(Qt::ImCursorPosition).toInt(), around.size() / 2);
        // Without assistive technology the editor is a plain widget to it: the control's own
        // text interface counts the text up to the caret on every move.
        QVERIFY(!QAccessible::isActive());
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(editor);
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), QAccessible::EditableText);
        QVERIFY(!accessible->textInterface());
    }

    // Colours come with a copy of the text: the edits, marks and caret stay, the undo steps go;
    // with too little memory the user is told and nothing changes.
    void choosingAHighlighterGivesTheDocumentStyles() {
        test::TTestProgram program;
        const QString prose = Prose(100);
        const QString path = program.MakeFile("a.txt", prose.toUtf8());
        TMainFrm& main = program.Start();
        TEditorFrm* document = main.OpenFile(path);
        QsciScintilla* editor = document->Editor();
        document->SetCaretXY({1, 5});
        QTest::keyClicks(editor, QStringLiteral("// "));
        document->SetCaretXY({4, 9});
        document->AddMark();
        const QString text = editor->text();
        THighlighter* plain = document->Highlighter();

        SetAvailableMemory(uint64_t(editor->length()) * 2);
        test::TMessageScript refused(mrYes);
        emit main.StatusBar()->HighlighterChosen(QStringLiteral("C/C++"));
        QCOMPARE(refused.Texts,
                 QStringList{"Документ слишком велик для подсветки синтаксиса: не хватает памяти. "
                             "Он остается простым текстом."});
        QVERIFY(!HasStyleBytes(*editor));
        QCOMPARE(document->Highlighter(), plain);
        QVERIFY(editor->isUndoAvailable());

        SetAvailableMemory(0);
        emit main.StatusBar()->HighlighterChosen(QStringLiteral("C/C++"));
        QCOMPARE(refused.Texts.size(), 1);
        QVERIFY(HasStyleBytes(*editor));
        QCOMPARE(document->Highlighter()->LanguageName(), QStringLiteral("C/C++"));
        QCOMPARE(editor->text(), text);
        QVERIFY(document->IsModified());
        QVERIFY(!editor->isUndoAvailable());
        QCOMPARE(document->CaretXY().Line, 9);
        QCOMPARE(document->CaretXY().Char, 4);
        QVERIFY(document->IsLineBookmarked(9));
        QCOMPARE(document->LineState(4), TEditorFrm::lsModified);
        QCOMPARE(main.StatusBar()->sbHint->text(),
                 QStringLiteral("Подсветка включена; прежние правки больше не отменить"));
        const long comment = editor->SendScintilla(Sci::SCI_POSITIONFROMLINE, 4L);
        QVERIFY(StyleAt(*document, comment + 4) != 0);
        // Undo starts again from here, and saving writes the text as it is.
        QTest::keyClicks(editor, QStringLiteral("x"));
        editor->undo();
        QCOMPARE(editor->text(), text);
        QVERIFY(SaveFile(main, path));
        QCOMPARE(QString::fromUtf8(ReadFile(path)), QString(text).replace("\n", "\r\n"));
    }
};

NOLK_TEST_CLASS(TStylelessTest)
#include "styleless_test.moc"
