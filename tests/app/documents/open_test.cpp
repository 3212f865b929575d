// Opening files: encodings and line breaks recorded, big files, already open, highlighters.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <Qsci/qsciscintilla.h>
#include <sys/stat.h>

#include "documents/fEditor.h"
#include "common/uStatusBar.h"
#include "documents/fOpenBigFile.h"
#include "highlighters/uCssOverlay.h"
#include "highlighters/uHighlighters.h"
#include "highlighters/uStrikeOut.h"
#include "uTestMain.h"
#include "uTestProgram.h"

using namespace nolk;

namespace {
// Builds the byte form of a test text. Characters outside the Cyrillic range are cast straight to
// char, so only ASCII passes through unchanged.
QByteArray Cp1251(const char16_t* text) {
    // Russian letters of the test texts: А..я map to C0..FF in 1251.
    QByteArray bytes;
    // Walks the UTF-16 literal up to its terminating zero and appends one byte per character.
    for (const char16_t* c = text; *c; ++c)
        bytes += *c >= u'А' && *c <= u'я' ? char(0xC0 + (*c - u'А')) : char(*c);
    return bytes;
}
} // namespace

// Each test slot creates its own test::TTestProgram, writes files and settings, starts the main
// window and then checks the TEditorFrm that TMainFrm::OpenFile returns. The _data slots only
// build the rows their tests read.
class TOpenFileTest : public QObject {
    Q_OBJECT
private slots:
    void encodingsAndLineBreaks_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("settings");
        QTest::addColumn<int>("codePage");
        QTest::addColumn<QString>("lineBreak");
        QTest::addColumn<QString>("text");
        // The file ends in a break that the editor text does not keep: "a\r\nb\r\n" loads as
        // "a\nb".
        QTest::newRow("ASCII is 1251") << QByteArray("a\r\nb\r\n") << "" << 1251 << "DOS"
                                       << "a\nb";
        QTest::newRow("UTF-8") << QByteArray("\xc3\xa9t\xc3\xa9\n") << "" << 65001 << "UNIX"
                               << "été";
        QTest::newRow("C3 A9 A9 is not UTF-8")
            << QByteArray("\xc3\xa9\xa9") << "" << 1251 << "???" << QString::fromUtf8("Г©©");
        // A lone CR between the two letters makes the file count as MAC.
        QTest::newRow("UTF-8 mark") << QByteArray("\xef\xbb\xbfx\ry") << "" << 650012 << "MAC"
                                    << "x\ny";
        // The length 6 is passed explicitly because the bytes hold zeros, where a plain C string
        // would end.
        QTest::newRow("UTF-16 LE") << QByteArray("\xff\xfeZ\x00\n\x00", 6) << "" << 1200 << "UNIX"
                                   << "Z";
        // With a CR and an LF both present the label is UNIX, and both breaks become "\n" in the
        // editor.
        QTest::newRow("a CR b LF c") << QByteArray("a\rb\nc") << "" << 1251 << "UNIX"
                                     << "a\nb\nc";
        QTest::newRow("1251") << Cp1251(u"Привет, мир") << "" << 1251 << "???"
                              << "Привет, мир";
        // The same six bytes give 866 only when AutoDetectDos is on. The next row, without the
        // setting, reads them as 1251.
        QTest::newRow("866 with the switch")
            << QByteArray("\x8f\xe0\xa8\xa2\xa5\xe2") << "AutoDetectDos=1" << 866 << "???"
            << "Привет";
        QTest::newRow("866 without it")
            << QByteArray("\x8f\xe0\xa8\xa2\xa5\xe2") << "" << 1251 << "???"
            << "ЏаЁўҐв";
        // KOI8-R is chosen only with AutoDetectKoi=1 in the settings.
        QTest::newRow("KOI8-R with the switch")
            << QByteArray("\xd0\xd2\xc9\xd7\xc5\xd4") << "AutoDetectKoi=1" << 20866 << "???"
            << "привет";
    }
    void encodingsAndLineBreaks() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, settings);
        QFETCH(int, codePage);
        QFETCH(QString, lineBreak);
        QFETCH(QString, text);
        test::TTestProgram program;
        // The settings are written before Start so the program reads them when it launches. An
        // empty settings column leaves only the section header.
        program.WriteSetting("Main.ini", ("[Editor]\r\n" + settings + "\r\n").toUtf8());
        const QString path = program.MakeFile("file.txt", bytes);
        TMainFrm& main = program.Start();
        TEditorFrm* document = main.OpenFile(path);
        QCOMPARE(document->CodePage(), codePage);
        QCOMPARE(document->LineBreak(), lineBreak);
        QCOMPARE(document->Editor()->text(), text);
        // Decoding and line-break conversion during a load must not mark the document as changed.
        QVERIFY(!document->IsModified());
    }

    void bigFilesAskWhichPartToRead() {
        test::TTestProgram program;
        // Exactly 10485760 bytes opens without the dialog, and one more byte makes it ask. The
        // pair pins down the threshold.
        QByteArray exact(10485760, 'a');
        // The last two bytes become CRLF, so the end part read later holds a line break.
        exact.replace(10485760 - 2, 2, "\r\n");
        const QString small = program.MakeFile("exact.txt", exact);
        QByteArray bigger = exact + "z";
        // The first 2000 bytes become a repeating 0–9 pattern, so the start of the file differs
        // from its end.
        for (int i = 0; i < 2000; ++i)
            bigger[i] = char('0' + i % 10);
        const QString big = program.MakeFile("big.txt", bigger);
        TMainFrm& main = program.Start();
        int asked = 0;
        // The responder counts how often the dialog appears and cancels it each time.
        SetDialogResponder<TOpenBigFileFrm>([&asked](TOpenBigFileFrm& dialog) {
            ++asked;
            dialog.btnCancelClick();
        });
        main.OpenFile(small);
        QCOMPARE(asked, 0);
        // A cancelled dialog still yields a document: it is empty and unmodified, but it carries
        // the big file's name.
        TEditorFrm* cancelled = main.OpenFile(big);
        QCOMPARE(asked, 1);
        QCOMPARE(cancelled->Editor()->length(), 0);
        QVERIFY(!cancelled->IsModified());
        QCOMPARE(cancelled->FileName(), big);

        // With AlreadyDoc=0 each later OpenFile(big) makes a new document instead of activating
        // the existing one, so every call shows the dialog again.
        program.WriteSetting("Main.ini", "[Main]\r\nAlreadyDoc=0\r\n");
        SetDialogResponder<TOpenBigFileFrm>([](TOpenBigFileFrm& dialog) {
            // Beginning position 1000 reads the first 1000 bytes, so the editor length is 1000.
            dialog.SetBeginPosition(1000);
            dialog.btnOKClick();
        });
        QCOMPARE(main.OpenFile(big)->Editor()->length(), 1000);
        SetDialogResponder<TOpenBigFileFrm>([&bigger](TOpenBigFileFrm& dialog) {
            // Reading from the end with end position size-3 keeps the last 3 bytes "\r\nz". The
            // label reports 3 bytes, and the CRLF arrives as "\n".
            dialog.rbFromEndClick();
            dialog.SetEndPosition(bigger.size() - 3);
            QCOMPARE(dialog.lblFileSizeEnd->text().left(8), QStringLiteral("3 Байт ("));
            dialog.btnOKClick();
        });
        QCOMPARE(main.OpenFile(big)->Editor()->text(), QStringLiteral("\nz"));
        SetDialogResponder<TOpenBigFileFrm>([](TOpenBigFileFrm& dialog) {
            // Position 0 reads the whole file: 10485761 bytes, with the final CRLF shrunk to one
            // character, gives a length of 10485760.
            dialog.SetBeginPosition(0);
            dialog.btnOKClick();
        });
        QCOMPARE(main.OpenFile(big)->Editor()->length(), bigger.size() - 1);
        // Clearing the responder stops it from answering dialogs after this test.
        SetDialogResponder<TOpenBigFileFrm>(nullptr);
    }

    // While the dialog waits, the window still describes the document that was active before, and
    // the new one appears only after the answer.
    void currentDocumentStaysShownWhileTheBigFileDialogAsks() {
        test::TTestProgram program;
        const QString small = program.MakeFile("small.txt", "x");
        const QString big = program.MakeFile("big.txt", QByteArray(10485761, 'b'));
        TMainFrm& main = program.Start();
        main.OpenFile(small);
        auto* fileName = main.findChild<QToolButton*>("sbFileName");
        QString caption, shownName;
        qsizetype documents = 0;
        SetDialogResponder<TOpenBigFileFrm>([&](TOpenBigFileFrm& dialog) {
            main.actListUpdate(); // as the idle refresh does while the dialog is open
            caption = main.windowTitle();
            shownName = fileName->text();
            documents = main.Documents().size();
            dialog.btnCancelClick();
        });
        TEditorFrm* opened = main.OpenFile(big);
        SetDialogResponder<TOpenBigFileFrm>(nullptr);
        // During the dialog the caption, the status-bar name and the document count all refer only
        // to small.txt.
        QCOMPARE(caption, QStringLiteral("NOLK - [small.txt]"));
        QCOMPARE(shownName, small);
        QCOMPARE(documents, 1);
        QCOMPARE(main.windowTitle(), QStringLiteral("NOLK - [big.txt]"));
        QCOMPARE(opened->FileName(), big);
    }

    void alreadyOpenFilesAreActivated() {
        test::TTestProgram program;
        const QString path = program.MakeFile("once.txt", "x");
        TMainFrm& main = program.Start();
        TEditorFrm* first = main.OpenFile(path);
        // An empty path opens a new unnamed document, which is why the count below is 2 and not 1.
        main.OpenFile(QString());
        // A path spelled with "./" must resolve to the already open file and return the same
        // document.
        QCOMPARE(main.OpenFile(QDir(program.Folder()).filePath("./once.txt")), first);
        QCOMPARE(main.Documents().size(), 2);
        // The setting is written after Start and still takes effect on the next open.
        program.WriteSetting("Main.ini", "[Main]\r\nAlreadyDoc=0\r\n");
        QVERIFY(main.OpenFile(path) != first);
        QCOMPARE(main.Documents().size(), 3);
    }

    // Each row pairs a file name with the language name of the highlighter the program picks for
    // it.
    void highlightersByExtensionAndForNewDocuments_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("language");
        QTest::newRow("php") << "a.php"
                             << "HTML Multi";
        QTest::newRow("inc") << "a.inc"
                             << "Object Pascal";
        QTest::newRow("h") << "a.h"
                           << "C/C++";
        QTest::newRow("txt") << "a.txt"
                             << "URI";
        QTest::newRow("no extension") << "Makefile"
                                      << "XML";
    }
    void highlightersByExtensionAndForNewDocuments() {
        QFETCH(QString, name);
        QFETCH(QString, language);
        test::TTestProgram program;
        const QString path = program.MakeFile(name, "x");
        TMainFrm& main = program.Start();
        QCOMPARE(main.OpenFile(path)->Highlighter()->LanguageName(), language);
        // With these settings a new unnamed document gets XML highlighting, UNIX breaks and code
        // page 1251, whatever highlighter the opened file got.
        program.WriteSetting("Main.ini",
                             "[Main]\r\nHighlighterNewFile=99\r\nLineBreakNewFile=1\r\n");
        TEditorFrm* fresh = main.OpenFile(QString());
        QCOMPARE(fresh->Highlighter()->LanguageName(), QStringLiteral("XML"));
        QCOMPARE(fresh->LineBreak(), QStringLiteral("UNIX"));
        QCOMPARE(fresh->CodePage(), 1251);
    }

    // The HTML Multi highlighter adds an overlay that marks CSS inside style tags with CSS
    // colours. Plain HTML text and other highlighters get no marks.
    void cssInsideHtmlTakesTheCssColours() {
        test::TTestProgram program;
        const QString path = program.MakeFile(
            "page.php", "<p>color: x</p><style type=\"text/css\">\np { color: red; }\n</style>");
        TMainFrm& main = program.Start();
        TEditorFrm* document = main.OpenFile(path);
        QCOMPARE(document->Highlighter()->LanguageName(), QStringLiteral("HTML Multi"));
        // Lets the queued overlay work run before the marks are read.
        QApplication::processEvents();
        QsciScintilla* editor = document->Editor();
        // The text is taken as UTF-8 so that indexOf positions match Scintilla's byte positions.
        const QByteArray text = editor->text().toUtf8();
        // Reads the overlay indicator value at one byte position. The value is 0 where nothing is
        // marked.
        auto mark = [editor](qsizetype position) {
            return editor->SendScintilla(QsciScintillaBase::SCI_INDICATORVALUEAT,
                                         TCssOverlay::kIndicator, long(position));
        };
        // A marked value carries SC_INDICVALUEBIT ORed with the colour.
        const long value = QsciScintillaBase::SC_INDICVALUEBIT;
        QCOMPARE(mark(text.lastIndexOf("color")), value | 0x000080); // the property's maroon
        QCOMPARE(mark(text.lastIndexOf("red")), value | 0x008000);   // the value's green
        // The first "color" lies in the <p> text, outside the style tag, so it gets no mark.
        QCOMPARE(mark(text.indexOf("color")), 0L);                   // HTML text, not CSS
        // Switching to the plain HTML highlighter must remove the overlay marks it left.
        document->SetHighlighter(HighlighterByName(main.Highlighters(), "HTML"));
        QCOMPARE(mark(text.lastIndexOf("color")), 0L);

        // One long line: only what is on screen is marked, not the whole line.
        const QString longPath =
            program.MakeFile("long.php", "<style>" + QByteArray("p{color:red}").repeated(100000));
        TEditorFrm* longDocument = main.OpenFile(longPath);
        QApplication::processEvents();
        QsciScintilla* longEditor = longDocument->Editor();
        auto longMark = [longEditor](long position) {
            return longEditor->SendScintilla(QsciScintillaBase::SCI_INDICATORVALUEAT,
                                             TCssOverlay::kIndicator, position);
        };
        // "<style>" takes 7 bytes and "p{" takes 2, so "color" starts at byte 9.
        QCOMPARE(longMark(9), value | 0x000080); // "color" at the start
        // 7 + 12*99999 + 2 is where "color" starts in the last copy, far off screen, so it stays
        // unmarked.
        QCOMPARE(longMark(7 + 12 * 99999 + 2), 0L);

        // Long lines under one style tag on screen: every line in view is coloured.
        QByteArray rows = "<style>\n";
        // Sixty lines each hold 230 copies of the 13-byte rule, 2990 bytes per line.
        for (int line = 0; line < 60; ++line)
            rows += QByteArray(".a{color:red}").repeated(230) + "\n";
        TEditorFrm* rowsDocument = main.OpenFile(program.MakeFile("rows.php", rows + "</style>"));
        QApplication::processEvents();
        QsciScintilla* rowsEditor = rowsDocument->Editor();
        const int shown = int(rowsEditor->SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN));
        // Fewer than six lines on screen would make the loop below check almost nothing.
        QVERIFY(shown > 5);
        for (int line = 1; line < std::min(shown, 60); ++line) {
            const long start =
                rowsEditor->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
            QVERIFY2(rowsEditor->SendScintilla(QsciScintillaBase::SCI_INDICATORVALUEAT,
                                               TCssOverlay::kIndicator, start + 1) != 0,
                     qPrintable(QString::number(line)));
        }
    }

    void numberMarginFitsTheLoadedLineCount() {
        test::TTestProgram program;
        const QString path = program.MakeFile("lines.txt", QByteArray("x\n").repeated(100000));
        TMainFrm& main = program.Start();
        // The setting is written after Start but before the file is opened.
        program.WriteSetting("Main.ini", "[Editor]\r\nGutterAllLine=1\r\n");
        QsciScintilla* editor = main.OpenFile(path)->Editor();
        // Measures six digits in the line-number style. Margin 0 must be at least that wide once
        // the file is loaded.
        const long digits = editor->SendScintilla(QsciScintillaBase::SCI_TEXTWIDTH,
                                                  QsciScintillaBase::STYLE_LINENUMBER, "100001");
        QVERIFY(editor->marginWidth(0) >= digits);
    }

    void struckOutAttributeIsDrawnStruck() {
        test::TTestProgram program;
        const QString path = program.MakeFile("code.cpp", "int x; // note\nint y;\n");
        TMainFrm& main = program.Start();
        TEditorFrm* document = main.OpenFile(path);
        // Scans the attributes of the highlighter object named "hCpp" until it reaches the one
        // named Comment.
        THighlighter* cpp = main.findChild<THighlighter*>("hCpp");
        int comment = 0;
        while (cpp->Attribute(comment).Name != "Comment")
            ++comment;
        THighlighterAttribute attribute = cpp->Attribute(comment);
        attribute.Style |= fsStrikeOut;
        cpp->SetAttribute(comment, attribute);
        // Gives the changed attribute time to reach the editor before the indicator is read.
        QTest::qWait(50);
        QsciScintilla* editor = document->Editor();
        const QByteArray text = editor->text().toUtf8();
        auto struck = [editor](qsizetype position) {
            return editor->SendScintilla(QsciScintillaBase::SCI_INDICATORVALUEAT,
                                         TStrikeOut::kIndicator, long(position));
        };
        // The comment text carries strike-out indicator value 1, and the code on the next line
        // carries none.
        QCOMPARE(struck(text.indexOf("note")), 1L);
        QCOMPARE(struck(text.indexOf("int y")), 0L);
        // Taking the flag off again must clear the marks it made.
        attribute.Style &= ~fsStrikeOut;
        cpp->SetAttribute(comment, attribute);
        QTest::qWait(50);
        QCOMPARE(struck(text.indexOf("note")), 0L);
    }

    void unreadableFileOpensEmptyWithTheMessage() {
        test::TTestProgram program;
        // A folder named like a text file cannot be read as one.
        QVERIFY(QDir(program.Folder()).mkdir("folder.txt"));
        TMainFrm& main = program.Start();
        // Collects the shown message texts in Texts and answers each message with mrYes.
        test::TMessageScript ok(mrYes);
        TEditorFrm* document = main.OpenFile(program.Folder() + "folder.txt");
        QCOMPARE(ok.Texts, QStringList{"Файл \"folder.txt\" поврежден или занят другим процессом"});
        QCOMPARE(document->Editor()->length(), 0);
        // The document still opens, empty, and takes the file's name as its title.
        QCOMPARE(document->windowTitle(), QStringLiteral("folder.txt"));
        // A pipe nobody writes to gets the same message instead of a program that hangs.
        const QString pipe = program.Folder() + "pipe.txt";
        // The fifo has no writer, so a read that waited for data would never return.
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        test::TMessageScript again(mrYes);
        QCOMPARE(main.OpenFile(pipe)->Editor()->length(), 0);
        QCOMPARE(again.Texts,
                 QStringList{"Файл \"pipe.txt\" поврежден или занят другим процессом"});
    }

    // A file that tells the size 0 but has text (those of /proc) opens with its text.
    void fileThatTellsNoSizeOpensWithItsText() {
        // /proc/self/status is read with no message and keeps its UNIX breaks.
        test::TTestProgram program;
        TMainFrm& main = program.Start();
        test::TMessageScript none(mrYes);
        TEditorFrm* document = main.OpenFile("/proc/self/status");
        QVERIFY(none.Texts.isEmpty());
        QVERIFY2(document->Editor()->text().startsWith("Name:"),
                 qPrintable(document->Editor()->text()));
        QCOMPARE(document->LineBreak(), QStringLiteral("UNIX"));
    }

    // Esc while a big file loads: the window keeps the beginning read so far, a Cyrillic letter
    // cut by the stop read whole, as a part of its file.
    void escStopsABigLoadKeepingTheBeginningAsAPart() {
        // At least 48 MiB of numbered UTF-8 lines containing Cyrillic, so a stop can fall inside a
        // two-byte letter.
        test::TTestProgram program;
        QByteArray bytes;
        while (bytes.size() < (48 << 20))
            bytes += QStringLiteral("мир, строка %1\n").arg(bytes.size()).toUtf8();
        const QString path = program.MakeFile("big.txt", bytes);
        TMainFrm& main = program.Start();
        // Asks for the whole file from position 0, so the load runs long enough to be stopped.
        SetDialogResponder<TOpenBigFileFrm>([](TOpenBigFileFrm& dialog) {
            dialog.SetBeginPosition(0);
            dialog.btnOKClick();
        });
        // Esc reaches an active window through its shortcuts first, where it may close the
        // program; once the load shows its progress (after the first piece) it must stop it.
        main.activateWindow();
        // Esc must go to an active window for its shortcuts to matter.
        QVERIFY(QTest::qWaitForWindowActive(&main));
        // Confirms the conflict the test is about: Esc is also a shortcut of the exit action.
        QVERIFY(main.Commands().Action("actExit")->shortcuts().contains(Qt::Key_Escape));
        QTimer esc;
        // Fires on every pass of the event loop until a progress bar appears in the status bar. It
        // then stops itself and sends a single Esc.
        QObject::connect(&esc, &QTimer::timeout, &main, [&] {
            if (main.StatusBar()->findChild<QProgressBar*>()) {
                esc.stop();
                QTest::keyClick(main.Window(), Qt::Key_Escape);
            }
        });
        esc.start(0);
        TEditorFrm* document = main.OpenFile(path);
        SetDialogResponder<TOpenBigFileFrm>(nullptr);
        // Esc stopped the load instead of closing the main window.
        QVERIFY(main.isVisible());
        const QByteArray text = document->Editor()->text().toUtf8();
        // The kept text must fall between 16 and 32 MiB, the range the test accepts for a stopped
        // load.
        QVERIFY2(text.size() >= (16 << 20) && text.size() < (32 << 20),
                 qPrintable(QString::number(text.size())));
        // The kept text must be an unbroken beginning of the file.
        QVERIFY(bytes.startsWith(text));
        // Checks that no letter was split, because half a letter would not give valid UTF-16.
        QVERIFY(QString::fromUtf8(text).isValidUtf16());
        // The document is marked as a part: its Part().Begin equals the kept byte count.
        QVERIFY(!document->Document().WholeFile());
        QCOMPARE(document->Document().Part().Begin, int64_t(text.size()));
        QCOMPARE(main.StatusBar()->sbHint->text(),
                 QStringLiteral("Загрузка остановлена: открыта только часть файла"));
        QVERIFY(!document->IsModified());
    }

    // A load that gets text into the editor and then aborts must leave nothing behind: no text, no
    // modified flag and no undo history.
    void loadFailingHalfWayLeavesNoPartOfTheText() {
        test::TTestProgram program;
        TMainFrm& main = program.Start();
        TEditorFrm* document = main.OpenFile(QString());
        document->BeginLoad(100);
        document->AppendLoaded(std::string(9 << 20, 'x')); // straight into the editor
        document->AppendLoaded("tail");                    // still gathered
        // The abort has to undo both the text already in the editor and the bytes still gathered.
        document->AbortLoad();
        QCOMPARE(document->Editor()->length(), 0);
        QVERIFY(!document->IsModified());
        QVERIFY(!document->Editor()->isUndoAvailable());
    }
};

NOLK_TEST_CLASS(TOpenFileTest)
#include "open_test.moc"
