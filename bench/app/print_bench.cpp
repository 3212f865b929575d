// Times the print engine on a 100 000-line highlighted document: pagination with and without
// wrapping, painting one preview page, and printing pages to PDF.
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <Qsci/qscilexercpp.h>
#include <Qsci/qsciscintilla.h>
#include <cstdio>
#include <sys/resource.h>

#include "output/uPrintEngine.h"

namespace {

QByteArray Document(int lines) {
    QByteArray text;
    for (int i = 0; i < lines; ++i) {
        text += "int function" + QByteArray::number(i) + "(int value) { return value * " +
                QByteArray::number(i % 97) + "; } // note " + QByteArray::number(i);
        if (i % 10 == 0) // a long line that wraps
            text += " " + QByteArray(180, 'x') + " \"текст\"";
        text += '\n';
    }
    return text;
}

void Report(const char* what, qint64 ms, int pages) {
    std::printf("print\t%s\t%lld ms\t%d pages\n", what, static_cast<long long>(ms), pages);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // A non-numeric argument makes toInt return 0, giving an empty document.
    const int lines = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;
    QsciScintilla editor;
    editor.setLexer(new QsciLexerCPP(&editor));
    editor.setText(QString::fromUtf8(Document(lines)));
    QTemporaryDir folder;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setFullPage(true);
    printer.setOutputFileName(folder.path() + "/out.pdf");

    nolk::TPrintEngine engine;
    engine.SetSource(&editor, false);
    engine.SetPrinter(&printer);
    QElapsedTimer timer;
    // Four runs: wrapped and unwrapped, each without and with line numbers, the second and third
    // options as the report names them.
    for (const bool wrap : {true, false})
        for (const bool numbers : {false, true}) {
            engine.SetOptions({true, wrap, numbers, true});
            timer.start();
            const int pages = engine.PageCount();
            const QString what = QStringLiteral("paginate %1 lines%2%3")
                                     .arg(lines)
                                     .arg(wrap ? ", wrapped" : "")
                                     .arg(numbers ? ", numbered" : "");
            Report(qPrintable(what), timer.elapsed(), pages);
        }
    // Settles on wrapped, unnumbered before the repeated asks, so those compare with the first
    // run's figure.
    engine.SetOptions({true, true, false, true});
    const int pages = engine.PageCount();
    // Asking again without a change costs nothing: the preview repaints without paginating.
    timer.start();
    for (int i = 0; i < 1000; ++i)
        engine.PageCount();
    Report("page count asked 1000 times", timer.elapsed(), pages);

    QImage image(800, 1130, QImage::Format_RGB32);
    image.fill(Qt::white);
    timer.start();
    // First, middle and last page; the painter is made per page so its scale starts afresh each
    // time.
    for (const int page : {1, pages / 2, pages}) {
        QPainter painter(&image);
        // Both axes get the width's factor, so the page keeps its shape and fills the 800-pixel
        // width.
        painter.scale(800.0 / engine.PaperSize().width(), 800.0 / engine.PaperSize().width());
        engine.PaintPage(painter, page);
    }
    Report("paint 3 preview pages (first, middle, last)", timer.elapsed(), 3);

    timer.start();
    // Pages 1 to 50, to the PDF file in the temporary folder.
    engine.Print(printer, {1, 50}, 1);
    Report("print 50 pages to PDF", timer.elapsed(), 50);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("print\tpeak memory\t%ld MB\n", usage.ru_maxrss / 1024);
    return 0;
}
