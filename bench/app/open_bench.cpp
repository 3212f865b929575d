// Times the real open path on files given as arguments: until the text is in the editor, and
// until the highlighter has coloured what is shown and the program is idle. Prints peak memory.
#include <QApplication>
#include <QElapsedTimer>
#include <Qsci/qsciscintilla.h>
#include <cstdio>
#include <sys/resource.h>

#include "app/uProgram.h"
#include "bench_window.h"
#include "documents/fEditor.h"
#include "shell/fMain.h"

int main(int argc, char** argv) {
    nolk::TApplication app(argc, argv);
    // Big files are read whole, without asking.
    nolk::bench::TBenchWindow window;
    nolk::TMainFrm& main = window.Main;
    for (int i = 1; i < argc; ++i) {
        QElapsedTimer timer;
        timer.start();
        nolk::TEditorFrm* document = main.OpenFile(QString::fromLocal8Bit(argv[i]));
        const qint64 loaded = timer.elapsed();
        document->Editor()->repaint();
        QApplication::processEvents();
        const qint64 idle = timer.elapsed();
        // Styling is lazy: what is shown must be coloured by now.
        const long styled = document->Editor()->SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED);
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        // Saving reads the text in place; that must not make the editor move it.
        timer.restart();
        document->Editor()->SendScintilla(QsciScintillaBase::SCI_GETCHARACTERPOINTER);
        const bool styleBytes =
            !(document->Editor()->SendScintilla(QsciScintillaBase::SCI_GETDOCUMENTOPTIONS) &
              QsciScintillaBase::SC_DOCUMENTOPTION_STYLES_NONE);
        std::printf("open\t%s\t%lld ms in editor\t%lld ms idle\tstyled %ld bytes\tpeak %ld MB"
                    "\ttext pointer %lld ms\t%s\n",
                    argv[i], static_cast<long long>(loaded), static_cast<long long>(idle), styled,
                    usage.ru_maxrss / 1024, static_cast<long long>(timer.elapsed()),
                    styleBytes ? "style bytes" : "no style bytes");
    }
    return 0;
}
