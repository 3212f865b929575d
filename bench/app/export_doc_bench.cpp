// Exporting a big highlighted document from the editor, beside the time the editor's lexer
// needs to colour the same text: the export's target is within twice that. Prints peak memory.
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <Qsci/qsciscintilla.h>
#include <cstdio>
#include <sys/resource.h>

#include "app/uProgram.h"
#include "bench_window.h"
#include "documents/fEditor.h"
#include "output/uExportDocument.h"
#include "shell/fMain.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: nolk-export-doc-bench FILE\n");
        return 2;
    }
    nolk::TApplication app(argc, argv);
    // Big files are read whole, without asking.
    nolk::bench::TBenchWindow window;
    nolk::TMainFrm& main = window.Main;
    const QString path = QString::fromLocal8Bit(argv[1]);
    nolk::TEditorFrm* document = main.OpenFile(path);
    QApplication::processEvents();
    QsciScintilla* editor = document->Editor();

    QElapsedTimer timer;
    timer.start();
    editor->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);
    const qint64 colour = timer.elapsed();

    std::printf("export\t%s\t%.1f MB\tcolour %lld ms", argv[1],
                double(QFileInfo(path).size()) / 1e6, static_cast<long long>(colour));
    for (const auto format : {nolk::TExportFormat::HTML, nolk::TExportFormat::RTF}) {
        const bool html = format == nolk::TExportFormat::HTML;
        const QString out = window.Program.Folder.path() + (html ? "/out.htm" : "/out.rtf");
        timer.restart();
        nolk::ExportDocument(*document, out, format, QStringLiteral("bench"));
        const qint64 took = timer.elapsed();
        std::printf("\t%s %lld ms (%.2f× colour, %.1f MB)", html ? "html" : "rtf",
                    static_cast<long long>(took), colour > 0 ? double(took) / double(colour) : 0.0,
                    double(QFileInfo(out).size()) / 1e6);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("\tpeak %ld MB\n", usage.ru_maxrss / 1024);
    // Closed as a user closes it: the document goes before the window that holds it.
    main.close();
    QApplication::processEvents();
    return 0;
}
