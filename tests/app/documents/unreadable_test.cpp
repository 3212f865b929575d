// Opening, reloading and pasting from a file refuse a pipe, a device or a folder alike: the
// same message at once, the text left as it was.
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <Qsci/qsciscintilla.h>
#include <sys/stat.h>

#include "documents/fEditor.h"
#include "documents/fReloadFile.h"
#include "textfuncs/uTextDialogs.h"
#include "uTestMain.h"
#include "uTestProgram.h"

using namespace nolk;

class TUnreadableFileTest : public QObject {
    Q_OBJECT
private slots:
    void everyReaderRefusesWhatIsNoRegularFile() {
        test::TTestProgram program;
        QVERIFY(QDir(program.Folder()).mkdir("folder.txt"));
        const QString pipe = program.Folder() + "pipe.txt";
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        const QString text = program.MakeFile("a.txt", "text");
        TMainFrm& main = program.Start();
        TEditorFrm* document = main.OpenFile(text);
        for (const QString& path : {program.Folder() + "folder.txt", pipe, QString("/dev/null")}) {
            const QStringList expected{"Файл \"" + QFileInfo(path).fileName() +
                                       "\" поврежден или занят другим процессом"};
            {
                test::TMessageScript told(mrYes);
                TEditorFrm* opened = main.OpenFile(path);
                QCOMPARE(told.Texts, expected);
                QCOMPARE(opened->Editor()->length(), 0);
                opened->close();
            }
            main.ActivateDocument(document);
            {
                test::TMessageScript told(mrYes);
                QVERIFY(!ReloadFile(*document, path, 65001));
                QCOMPARE(told.Texts, expected);
            }
            {
                test::TMessageScript told(mrYes);
                SetChoiceResponder([&path](QDialog&) { return path; });
                main.Commands().Action("actFuncPasteFromFile")->trigger();
                SetChoiceResponder(nullptr);
                QCOMPARE(told.Texts, expected);
            }
            QCOMPARE(document->Editor()->text(), QStringLiteral("text"));
        }
    }
};

NOLK_TEST_CLASS(TUnreadableFileTest)
#include "unreadable_test.moc"
