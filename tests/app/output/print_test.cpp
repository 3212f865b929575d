// The print window as a user meets it: stored settings, the pointer rule, zoom, page ranges, and
// pages that really print.
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <Qsci/qscilexercpp.h>
#include <Qsci/qsciscintilla.h>

#include "common/uCommandList.h"
#include "documents/fEditor.h"
#include "output/fPrintPreview.h"
#include "output/uPrintPreview.h"
#include "print_cups.h"
#include "uTestMain.h"
#include "uTestProgram.h"

using namespace nolk;

namespace {

// Writes the text to a file in the program's folder through MakeFile, then opens it in the main
// window and returns the editor frame that OpenFile gives back.
TEditorFrm* OpenText(test::TTestProgram& program, const QString& name, const QByteArray& text) {
    TMainFrm& main = program.Main();
    return main.OpenFile(program.MakeFile(name, text));
}

// Moves the real mouse pointer to the control's centre in screen coordinates, so the form takes
// the next change as made under the pointer.
void PointAt(QWidget* widget) {
    QCursor::setPos(widget->mapToGlobal(widget->rect().center()));
}

// The "pointer elsewhere" position is a point inside the form, a third of its width across and
// halfway down, used instead of any tested control.
void PointAway(QWidget* form) {
    QCursor::setPos(form->mapToGlobal(QPoint(form->width() / 3, form->height() / 2)));
}

// Numbered lines start at 1, each ending in a newline: Lines(3) gives "Строка 1\nСтрока 2\nСтрока
// 3\n". Tests use these numbers to tell which line opens a page.
QByteArray Lines(int count) {
    QByteArray text;
    for (int i = 1; i <= count; ++i)
        text += "Строка " + QByteArray::number(i) + "\n";
    return text;
}

// The text of each page of a PDF file.
QStringList PdfPages(const QString& file) {
    // Runs pdftotext with the layout kept and output sent to standard output ("-"). It separates
    // pages with form feeds.
    QProcess run;
    run.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    run.waitForFinished(60000);
    QStringList pages = QString::fromUtf8(run.readAllStandardOutput()).split(QLatin1Char('\f'));
    // The output ends with a form feed after the last page, so "A\fB\f" splits into "A", "B" and
    // an empty piece, which is dropped to leave two pages. Empty output, when the tool is absent
    // or fails, gives an empty list.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// Reads the page count from pdfinfo's "Pages:" line: the text after the six-character label is
// trimmed and read as a number. Returns -1 when no such line appears, for example when the tool
// cannot run.
int PdfPageCount(const QString& file) {
    QProcess run;
    run.start(QStringLiteral("pdfinfo"), {file});
    run.waitForFinished(60000);
    for (const QString& line : QString::fromUtf8(run.readAllStandardOutput()).split('\n'))
        if (line.startsWith(QStringLiteral("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

} // namespace

class TPrintTest : public QObject {
    Q_OBJECT
private slots:
    // Start's result is not checked. When no server can run here, ACups stays not running and the
    // printing test falls back to the PDF file entry.
    void initTestCase() {
        // Before anything asks the printing system, so every printer comes from this server.
        ACups.Start();
    }

    void opensWithDefaultsWhenNothingIsStored() {
        test::TTestProgram program;
        program.Start();
        OpenText(program, "a_very_long_document_name_for_tests.txt", "text\n");
        TPrintPreviewFrm form(program.Main());
        QCOMPARE(form.windowTitle(), QStringLiteral("Печать и просмотр"));
        QCOMPARE(form.txtHeader->text(), QStringLiteral("$TITLE$"));
        QCOMPARE(form.txtFooter->text(), QStringLiteral("$PAGENUM$ из $PAGECOUNT$"));
        for (QSpinBox* margin :
             {form.spnMarginLeft, form.spnMarginRight, form.spnMarginTop, form.spnMarginBottom})
            QCOMPARE(margin->value(), 20);
        QVERIFY(form.chkUseHigh->isChecked());
        QVERIFY(form.chkLineWrap->isChecked());
        QVERIFY(!form.chkColorPrint->isChecked());
        QVERIFY(!form.chkLineNumbers->isChecked());
        QCOMPARE(form.sbZoom->text(), QStringLiteral("Масштаб: 50"));
        QCOMPARE(form.sbPagesCount->text(), QStringLiteral("Страница 1 из 1"));
        QVERIFY(form.rbAllPages->isChecked());
        QVERIFY(!form.rbSelectText->isEnabled());
        QVERIFY(!form.txtPageBegin->isEnabled());
        QCOMPARE(form.Engine().Header(), QStringLiteral("$TITLE$"));
        // The form opens centred over the main window: the two centres differ by less than 40
        // pixels, counting x and y distance together.
        const QPoint centre = program.Main().frameGeometry().center();
        QVERIFY((form.geometry().center() - centre).manhattanLength() < 40);
        QVERIFY(form.cboPrinters->findText(TPrintPreviewFrm::PdfFileEntry()) >= 0);
    }

    // What one opening changed without printing is gone at the next: one header, one footer.
    void everyOpeningStartsFromTheStoredTexts() {
        test::TTestProgram program;
        // The settings are written before Start so that the program reads them as stored ones.
        program.WriteSetting("Main.ini", "[Print]\r\nHeader=Верх $PAGENUM$\r\nFooter=Низ\r\n");
        program.Start();
        OpenText(program, "a.txt", "text\n");
        QStringList seen;
        for (int opening = 0; opening < 2; ++opening) {
            // trigger opens the form modally and blocks. The zero-delay timer fires inside the
            // form's own event loop, so the lambda finds the form as the active modal widget. It
            // records the texts the engine started with, makes a change under the pointer and
            // closes without printing. The second pass shows that the change was dropped.
            QTimer::singleShot(0, [&] {
                auto* form = qobject_cast<TPrintPreviewFrm*>(QApplication::activeModalWidget());
                QVERIFY(form);
                seen << form->Engine().Header() + '|' + form->Engine().Footer();
                PointAt(form->txtHeader);
                form->txtHeader->setText(QStringLiteral("changed"));
                form->reject();
            });
            program.Main().Commands().Action("actFilePrintPreview")->trigger();
        }
        QCOMPARE(seen, QStringList({"Верх $PAGENUM$|Низ", "Верх $PAGENUM$|Низ"}));
    }

    void userChangesCountOnlyUnderThePointer_data() {
        QTest::addColumn<bool>("over");
        QTest::newRow("pointer over the control") << true;
        QTest::newRow("pointer elsewhere") << false;
    }
    void userChangesCountOnlyUnderThePointer() {
        QFETCH(bool, over);
        test::TTestProgram program;
        program.Start();
        OpenText(program, "a.txt", Lines(3));
        TPrintPreviewFrm form(program.Main());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // With over false, every change is made while the pointer is away from its control, so
        // none of them should reach the engine.
        const auto point = [&](QWidget* control) { over ? PointAt(control) : PointAway(&form); };

        point(form.txtFooter);
        form.txtFooter->setFocus();
        QTest::keyClicks(form.txtFooter, QStringLiteral(" p."));
        point(form.spnMarginLeft);
        form.spnMarginLeft->setValue(33);
        point(form.chkLineNumbers);
        form.chkLineNumbers->click();

        // Changes made under the pointer reach the engine. The others leave the defaults: the
        // footer as it was, a left margin of 20 and no line numbers.
        const QString footer = over ? QStringLiteral("$PAGENUM$ из $PAGECOUNT$ p.")
                                    : QStringLiteral("$PAGENUM$ из $PAGECOUNT$");
        QCOMPARE(form.Engine().Footer(), footer);
        QCOMPARE(form.Engine().Margins().Left, over ? 33 : 20);
        QCOMPARE(form.Engine().Options().LineNumbers, over);
        // Nothing is stored without "Печать".
        QVERIFY(!program.ReadSetting("Main.ini").contains("[Print]"));
    }

    void clicksZoomBetween25And400_data() {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<QStringList>("zooms");
        // The form starts at zoom 50. Right clicks halve it to 25 and then stay there; left clicks
        // go to 100, 200 and 400, then stay at 400.
        QTest::newRow("right clicks halve")
            << Qt::RightButton << QStringList({"25", "25", "25", "25"});
        QTest::newRow("left clicks double")
            << Qt::LeftButton << QStringList({"100", "200", "400", "400"});
    }
    void clicksZoomBetween25And400() {
        QFETCH(Qt::MouseButton, button);
        QFETCH(QStringList, zooms);
        test::TTestProgram program;
        program.Start();
        OpenText(program, "a.txt", Lines(3));
        TPrintPreviewFrm form(program.Main());
        form.show();
        QStringList seen;
        for (int i = 0; i < zooms.size(); ++i) {
            QTest::mouseClick(form.SynPreview, button, {}, QPoint(30, 30));
            // The status text reads "Масштаб: N", and the part after the first space is the
            // number.
            seen << form.sbZoom->text().section(' ', 1);
        }
        QCOMPARE(seen, zooms);
        QCOMPARE(form.SynPreview->Scale(), zooms.last().toInt());
    }

    void pageButtonsWalkThePages() {
        test::TTestProgram program;
        program.Start();
        // 400 lines make more than two pages. Pressing btnLeft on page 1 keeps page 1, and two
        // presses of btnRight reach page 3.
        OpenText(program, "a.txt", Lines(400));
        TPrintPreviewFrm form(program.Main());
        const int pages = form.Engine().PageCount();
        QVERIFY(pages > 2);
        form.btnLeft->click();
        QCOMPARE(form.sbPagesCount->text(), QStringLiteral("Страница 1 из %1").arg(pages));
        form.btnRight->click();
        form.btnRight->click();
        QCOMPARE(form.sbPagesCount->text(), QStringLiteral("Страница 3 из %1").arg(pages));
    }

    void badPageRangesPrintNothing_data() {
        QTest::addColumn<QString>("begin");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QStringList>("messages");
        // Only an empty box brings a message. A reversed range, or one past the single page of a
        // three-line document, prints nothing without any message.
        const QStringList invalid{"Неверный диапазон печати"};
        QTest::newRow("begin box empty") << ""
                                         << "1" << invalid;
        QTest::newRow("end box empty") << "1"
                                       << "" << invalid;
        QTest::newRow("begin after end") << "3"
                                         << "2" << QStringList();
        QTest::newRow("past the last page") << "7"
                                            << "9" << QStringList();
    }
    void badPageRangesPrintNothing() {
        QFETCH(QString, begin);
        QFETCH(QString, end);
        QFETCH(QStringList, messages);
        test::TTestProgram program;
        program.Start();
        OpenText(program, "a.txt", Lines(3));
        TPrintPreviewFrm form(program.Main());
        form.rbCustomPage->click();
        QVERIFY(form.txtPageBegin->isEnabled());
        form.txtPageBegin->setText(begin);
        form.txtPageEnd->setText(end);
        // Records the texts of the message boxes shown while it lives.
        test::TMessageScript shown;
        // Printing would first ask for the PDF file, or hand a job to the queue.
        test::TDialogScript dialogs([](QDialog& dialog) { dialog.reject(); });
        form.btnPrintClick();
        QCOMPARE(shown.Texts, messages);
        // No dialog at all means printing never started, neither a file dialog nor a job.
        QCOMPARE(dialogs.Shown, 0);
    }

    void storedBoundsPlaceTheWindow() {
        test::TTestProgram program;
        program.WriteSetting("Main.ini", "[Print]\r\nLeft=40\r\nTop=30\r\nWidth=700\r\n"
                                         "Height=600\r\nMaximized=1\r\n");
        program.Start();
        OpenText(program, "a.txt", "text\n");
        TPrintPreviewFrm form(program.Main());
        QCOMPARE(form.geometry(), QRect(40, 30, 700, 600));
        // Maximized is restored as a window state, while the stored rectangle stays the form's
        // normal geometry.
        QVERIFY(form.windowState() & Qt::WindowMaximized);
    }

    void propertiesOfAQueueThatWentAwayShowTheError() {
        test::TTestProgram program;
        program.Start();
        OpenText(program, "a.txt", Lines(3));
        TPrintPreviewFrm form(program.Main());
        test::TMessageScript messages;
        test::TDialogScript dialogs([](QDialog& dialog) { dialog.reject(); });
        form.cboPrinters->setCurrentIndex(
            form.cboPrinters->findText(TPrintPreviewFrm::PdfFileEntry()));
        form.btnPrintSettingsClick();
        // The properties of the PDF file entry open one dialog, which is rejected here.
        QCOMPARE(dialogs.Shown, 1);
        // Adds an entry whose data names a queue the printing system does not have.
        form.cboPrinters->addItem(QStringLiteral("gone"), QStringLiteral("nolk_no_such_queue"));
        form.cboPrinters->setCurrentIndex(form.cboPrinters->count() - 1);
        form.btnPrintSettingsClick();
        QCOMPARE(messages.Texts, QStringList({"Ошибка в получении свойств принтера"}));
        // The error message comes instead of a properties dialog, so the count stays at one.
        QCOMPARE(dialogs.Shown, 1);
    }

    void selectionIsAllThatPrints() {
        test::TTestProgram program;
        program.Start();
        TEditorFrm* document = OpenText(program, "a.txt", Lines(400));
        document->Editor()->setSelection(9, 0, 12, 0); // lines 10 to 12
        TPrintPreviewFrm form(program.Main());
        QVERIFY(form.rbSelectText->isChecked());
        QVERIFY(!form.rbAllPages->isEnabled());
        QVERIFY(!form.rbCustomPage->isEnabled());
        // The selection ends at column 0 of line index 12, so that line is not taken. The engine
        // gets three lines, the first being "Строка 10", and the range buttons are locked to the
        // selection.
        QCOMPARE(form.Engine().LineCount(), size_t(3));
        QCOMPARE(form.Engine().PrintLine(0, false).Text, QStringLiteral("Строка 10"));
        QCOMPARE(form.Engine().PageCount(), 1);
    }

    // Long lines wrap over page ends: every word prints once, in order, whether the rows come
    // from the quick breaks (Cyrillic) or from the text layout (Armenian).
    void wrappedRowsPrintOnceEach_data() {
        QTest::addColumn<QString>("word");
        QTest::newRow("quick breaks") << QStringLiteral("слово");
        QTest::newRow("text layout") << QStringLiteral("Բառ");
    }
    void wrappedRowsPrintOnceEach() {
        QFETCH(QString, word);
        QsciScintilla editor;
        QStringList words;
        for (int i = 1; i <= 1500; ++i)
            words << word + QString::number(i);
        // One long line of 1500 numbered words after a tab, then a short second line.
        editor.setText("\t" + words.join(' ') + "\nend");
        QTemporaryDir folder;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setFullPage(true);
        printer.setOutputFileName(folder.path() + "/wrap.pdf");
        TPrintEngine engine;
        engine.SetSource(&editor, false);
        engine.SetPrinter(&printer);
        engine.SetMargins({20, 20, 120, 120}); // a few rows to a page
        const int pages = engine.PageCount();
        QVERIFY(pages > 2);
        // With the second option off, the long line is not wrapped and the whole text fits on one
        // page. Turning it back on restores the earlier count, so that count came from wrapping.
        engine.SetOptions({true, false, false, false});
        QCOMPARE(engine.PageCount(), 1);
        engine.SetOptions({true, true, false, false});
        QCOMPARE(engine.PageCount(), pages);
        // Prints pages 1 through the last to the PDF file.
        QVERIFY(engine.Print(printer, {1, pages}, 1));
        QCOMPARE(PdfPageCount(printer.outputFileName()), pages);
        QStringList printed;
        // The greedy digits take the whole number, so "слово15" is never read as "слово1".
        // Comparing the found words with the source list in order shows that none was lost, split
        // across pages or printed twice.
        const QRegularExpression pattern(word + QStringLiteral("\\d+"));
        for (const QString& page : PdfPages(printer.outputFileName()))
            for (const QRegularExpressionMatch& match : pattern.globalMatch(page))
                printed << match.captured();
        QCOMPARE(printed, words);
    }

    void colourPrintTakesTheLexerColours_data() {
        QTest::addColumn<bool>("colour");
        QTest::newRow("colour") << true;
        QTest::newRow("black") << false;
    }
    void colourPrintTakesTheLexerColours() {
        QFETCH(bool, colour);
        QsciScintilla editor;
        auto* lexer = new QsciLexerCPP(&editor);
        lexer->setColor(Qt::red, QsciLexerCPP::Keyword);
        editor.setLexer(lexer);
        editor.setText(QStringLiteral("int int int int int int int int int int int int int"));
        TPrintEngine engine;
        engine.SetSource(&editor, false);
        // With the header and footer empty, only the keywords are drawn on the page.
        engine.SetHeader(QString());
        engine.SetFooter(QString());
        engine.SetOptions({true, true, false, colour});
        const QSize paper = engine.PaperSize();
        // The image is an eighth of the paper size and the painter is scaled by 0.125, so the
        // engine draws in paper units onto a small white page.
        QImage page(paper / 8, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        painter.scale(0.125, 0.125);
        engine.PaintPage(painter, 1);
        painter.end();
        int red = 0, dark = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                const QColor pixel = page.pixelColor(x, y);
                // Counts pixels that are clearly red or near black. In colour the keywords come
                // out red with almost no black; in black print it is the reverse, with no red at
                // all.
                red += pixel.red() > 150 && pixel.green() < 100 && pixel.blue() < 100;
                dark += pixel.red() < 100 && pixel.green() < 100 && pixel.blue() < 100;
            }
        QVERIFY(colour ? red > 20 : red == 0);
        QVERIFY(colour ? dark < 5 : dark > 20);
    }

    // Pages 2 and 3 of five, two copies, as the printing system hands them out.
    void printsThePageRangeWithCopies() {
        test::TTestProgram program;
        program.Start();
        TEditorFrm* document = OpenText(program, "five.txt", "x\n");
        int rows = 0;
        {
            // A first form, destroyed at the end of this block, tells how many document lines fit
            // on one page.
            TPrintPreviewFrm probe(program.Main());
            rows = probe.Engine().RowsPerPage();
        }
        document->Editor()->setText(QString::fromUtf8(Lines(4 * rows + 1)));
        TPrintPreviewFrm form(program.Main());
        QCOMPARE(form.Engine().PageCount(), 5);

        // When the private server runs, the job goes to its queue. Otherwise it goes to the PDF
        // file entry, which asks for a file name.
        const bool cups = ACups.Running();
        const QString pdf = program.Folder() + "out.pdf";
        const int entry = cups ? form.cboPrinters->findText(ACups.Queue())
                               : form.cboPrinters->findText(TPrintPreviewFrm::PdfFileEntry());
        QVERIFY(entry >= 0);
        form.cboPrinters->setCurrentIndex(entry);
        form.cboPrintersSelect(entry);
        form.rbCustomPage->click();
        form.txtPageBegin->setText(QStringLiteral("2"));
        form.txtPageEnd->setText(QStringLiteral("3"));
        form.spnCopiesCount->setValue(2);
        // Only the PDF file route shows a dialog: a file dialog, which is given the output path
        // and accepted.
        test::TDialogScript dialogs([&](QDialog& dialog) {
            auto* files = qobject_cast<QFileDialog*>(&dialog);
            QVERIFY(files);
            files->selectFile(pdf);
            dialog.accept();
        });
        test::TMessageScript messages;
        form.btnPrintClick();
        QVERIFY(messages.Texts.isEmpty());
        // WaitForOutput gives an empty path after a minute without output. The exists check then
        // fails and shows that path.
        const QString printed = cups ? ACups.WaitForOutput() : pdf;
        QVERIFY2(QFile::exists(printed), qPrintable(printed));
        QCOMPARE(dialogs.Shown, cups ? 0 : 1);

        QCOMPARE(PdfPageCount(printed), 4);
        // The server's own PDF keeps no text, so the text is read from the job document instead.
        const QStringList pages = PdfPages(cups ? ACups.JobDocument() : printed);
        QCOMPARE(pages.size(), 4);
        const int firstLine[] = {rows + 1, 2 * rows + 1, rows + 1, 2 * rows + 1};
        for (int i = 0; i < 4; ++i) {
            const QString page = pages[i];
            QVERIFY2(page.contains(QStringLiteral("five.txt")), qPrintable(page.left(200)));
            QVERIFY2(page.contains(QStringLiteral("%1 из 5").arg(i % 2 + 2)), qPrintable(page));
            // The newline stops "Строка 5" from matching inside "Строка 51". The line before the
            // first one must be absent, so the page starts exactly there.
            QVERIFY(page.contains(QStringLiteral("Строка %1\n").arg(firstLine[i])));
            QVERIFY(!page.contains(QStringLiteral("Строка %1\n").arg(firstLine[i] - 1)));
        }
        // Printing is the step that stores the [Print] settings.
        QVERIFY(program.ReadSetting("Main.ini").contains("[Print]"));
    }

    void cleanupTestCase() { ACups.Stop(); }

private:
    // One server is shared by all tests of the class; it is started in initTestCase and stopped in
    // cleanupTestCase.
    test::TPrintCups ACups;
};

NOLK_TEST_CLASS(TPrintTest)
#include "print_test.moc"
