// The floor: read a UTF-8 file and hand its bytes straight to a bare editor control.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <Qsci/qsciscintilla.h>
#include <cstdio>
#include <sys/resource.h>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QsciScintilla editor;
    // The control takes the bytes as UTF-8, so the file's bytes go in with no conversion.
    editor.setUtf8(true);
    editor.show();
    QElapsedTimer timer;
    // The timer covers the file read as well as the append, so this is the least any open can
    // cost.
    timer.start();
    QFile file(QString::fromLocal8Bit(argv[1]));
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    // The byte length is passed, so the text needs no terminating zero.
    editor.SendScintilla(QsciScintillaBase::SCI_APPENDTEXT,
                         static_cast<unsigned long>(bytes.size()), bytes.constData());
    const qint64 loaded = timer.elapsed();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("floor\t%s\t%lld ms in editor\tpeak %ld MB\n", argv[1],
                static_cast<long long>(loaded), usage.ru_maxrss / 1024);
    return 0;
}
