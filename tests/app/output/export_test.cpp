// The export dialog on the main window's documents, and `nolk --export` giving the same bytes.
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <Qsci/qsciscintilla.h>

#include "documents/fEditor.h"
#include "output/fExport.h"
#include "uTestMain.h"
#include "uTestProgram.h"

using namespace nolk;

namespace {

const QByteArray kCppSource = "// Привет, мир: a<b & \"c\"\n"
                              "#include <cstdio>\n"
                              "int main() {\n"
                              "    const char* text = \"строка\";\n"
                              "    return text[0] > 'a' ? 1 : 0;\n"
                              "}\n";

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// What the save dialog was given, and the answer chosen for it.
struct TPathScript {
    explicit TPathScript(QString answer) : Answer(std::move(answer)) {
        SetChoiceResponder<QFileDialog>([this](QFileDialog& dialog) {
            ++Shown;
            Suffix = dialog.defaultSuffix();
            Filters = dialog.nameFilters();
            Proposed = dialog.selectedFiles().value(0);
            return Answer;
        });
    }
    ~TPathScript() { SetChoiceResponder(nullptr); }
    QString Answer;
    int Shown = 0;
    QString Suffix, Proposed;
    QStringList Filters;
};

// Runs the export command on the active document; the dialog gets the script's hands.
void RunExport(TMainFrm& main, const std::function<void(TExportFrm&)>& hands) {
    test::TDialogScript script(
        [&](QDialog& dialog) {
            hands(static_cast<TExportFrm&>(dialog));
            dialog.reject();
        },
        TExportFrm::staticMetaObject);
    main.Commands().Action("actFileExport")->trigger();
    QCOMPARE(script.Shown, 1);
}

} // namespace

class TExportTest : public QObject {
    Q_OBJECT
private:
    test::TTestProgram* AProgram = nullptr;
    QTemporaryDir ARuntime;
    // The program copied into the test's program folder, so it reads the same settings.
    QString ANolk;

    // `nolk ARGS` in the test's program folder: its exit code, stderr in err.
    int RunNolk(const QStringList& args, QString* err = nullptr) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), ARuntime.path());
        process.setProcessEnvironment(env);
        process.start(ANolk, args);
        if (!process.waitForFinished(60000))
            return -1;
        if (err)
            *err = QString::fromUtf8(process.readAllStandardError());
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

private slots:
    void initTestCase() {
        AProgram = new test::TTestProgram();
        ANolk = AProgram->Folder() + "nolk";
        QVERIFY(QFile::copy(qEnvironmentVariable("NOLK_DATA") + "/nolk", ANolk));
        AProgram->Start();
    }
    void cleanupTestCase() { delete AProgram; }

    // The box starts with the name up to its last dot; the format decides the extension and
    // filter of the save dialog; cancelling writes nothing.
    void nameAndFormatPrepareTheSaveDialog() {
        const QString path = AProgram->MakeFile("report.final.txt", "some text\n");
        AProgram->Main().OpenFile(path);
        TPathScript save{QString()};
        RunExport(AProgram->Main(), [&](TExportFrm& dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Экспорт"));
            QCOMPARE(dialog.txtFileName->text(), QStringLiteral("report.final"));
            QVERIFY(dialog.rbRTF->isChecked());
            dialog.btnExportClick();
            QCOMPARE(save.Suffix, QStringLiteral("rtf"));
            QCOMPARE(QFileInfo(save.Proposed).fileName(), QStringLiteral("report.final.rtf"));
            // The file dialog keeps the filter's words with single spaces between them.
            QCOMPARE(save.Filters, QStringList{"Rich Text Формат (*.rtf) (*.rtf)"});
            dialog.rbHTML->setChecked(true);
            dialog.txtFileName->setText(QStringLiteral("другое"));
            dialog.btnExportClick();
            QCOMPARE(save.Suffix, QStringLiteral("htm"));
            QCOMPARE(QFileInfo(save.Proposed).fileName(), QStringLiteral("другое.htm"));
            QCOMPARE(save.Filters, QStringList{"HTML Документы (*.htm;*.html) (*.htm *.html)"});
        });
        QCOMPARE(save.Shown, 2);
        QCOMPARE(QDir(AProgram->Folder()).entryList({"*.htm", "*.rtf"}, QDir::Files).size(), 0);
    }

    // The dialog writes what the command line writes for the same file, in both formats,
    // coloured by the C++ highlighter; a second export replaces the first.
    void dialogAndCommandLineWriteTheSameBytes_data() {
        QTest::addColumn<bool>("html");
        QTest::newRow("html") << true;
        QTest::newRow("rtf") << false;
    }
    void dialogAndCommandLineWriteTheSameBytes() {
        QFETCH(bool, html);
        // A folder per row: rewriting the file the other row left open would be a change from
        // outside, asked about while the dialog runs.
        const QString row = html ? "html" : "rtf";
        QVERIFY(QDir(AProgram->Folder()).mkpath(row));
        const QString source = AProgram->MakeFile(row + "/sample.cpp", kCppSource);
        AProgram->Main().OpenFile(source);
        const QString byDialog = AProgram->Folder() + (html ? "dialog.htm" : "dialog.rtf");
        TPathScript save(byDialog);
        RunExport(AProgram->Main(), [&](TExportFrm& dialog) {
            QSignalSpy closed(&dialog, &QDialog::finished);
            dialog.rbHTML->setChecked(html);
            dialog.btnExportClick();
            dialog.btnExportClick();
            QCOMPARE(closed.count(), 0); // open for another go
        });
        QCOMPARE(save.Shown, 2);
        const QByteArray written = ReadAll(byDialog);

        const QString byTool = AProgram->Folder() + (html ? "tool.htm" : "tool.rtf");
        QString err;
        QCOMPARE(RunNolk({"--export", html ? "html" : "rtf", source, byTool}, &err), 0);
        QVERIFY2(err.isEmpty(), qPrintable(err));
        QCOMPARE(ReadAll(byTool), written);

        if (html) {
            QVERIFY(written.contains("<title>sample</title>"));
            QVERIFY(written.contains(".reservedword { "));
            QVERIFY(written.contains("<span class=\"reservedword\">int</span>"));
            QVERIFY(written.contains("// Привет, мир: a&lt;b &amp; &quot;c&quot;"));
            QCOMPARE(written.count("<html"), 1);
        } else {
            QVERIFY(written.contains("{\\title sample}"));
            QVERIFY(written.contains("\\u1055?\\u1088?"));
            QCOMPARE(written.count("{\\rtf1"), 1);
        }
    }

    // An empty document offers nothing to export and writes nothing.
    void emptyDocumentWritesNothing() {
        AProgram->Main().OpenFile(QString());
        const QString target = AProgram->Folder() + "empty.htm";
        TPathScript save(target);
        RunExport(AProgram->Main(), [&](TExportFrm& dialog) {
            QVERIFY(!dialog.btnExport->isEnabled());
            dialog.rbHTML->setChecked(true);
            dialog.btnExportClick();
        });
        QCOMPARE(save.Shown, 0);
        QVERIFY(!QFileInfo::exists(target));
    }

    // A file that cannot be written reaches the program's error report, and the dialog stays.
    void failedWriteIsReported() {
        AProgram->Main().OpenFile(AProgram->MakeFile("locked.cpp", kCppSource));
        TPathScript save(AProgram->Folder() + "no/such/folder/out.rtf");
        test::TMessageScript messages(mrCancel);
        RunExport(AProgram->Main(), [&](TExportFrm& dialog) {
            QSignalSpy closed(&dialog, &QDialog::finished);
            dialog.btnExportClick();
            QCOMPARE(closed.count(), 0);
        });
        QCOMPARE(messages.Texts.size(), 1);
        QVERIFY(QFileInfo::exists(AProgram->Folder() + "error.log"));
    }

    // The command line: a named highlighter and title, and its exit codes.
    void commandLineOptionsAndExitCodes() {
        const QString text = AProgram->MakeFile("plain.txt", "int x = 1;\n");
        const QString out = AProgram->Folder() + "plain.htm";
        QCOMPARE(RunNolk({"--export", "HTML", "--highlighter", "c/c++", "--title", "Заголовок",
                          text, out}),
                 0);
        const QByteArray written = ReadAll(out);
        QVERIFY(written.contains("<title>Заголовок</title>"));
        QVERIFY(written.contains("<span class=\"reservedword\">int</span>"));

        // Inside the multi-highlighter each language keeps its own classes.
        const QString page = AProgram->MakeFile("page.html", "<p>x</p><script>var y;</script>\n");
        QCOMPARE(RunNolk({"--export", "html", "--highlighter", "HTML Multi", page, out}), 0);
        QVERIFY(ReadAll(out).contains("<span class=\"javascript-reservedword\">var</span>"));
        QVERIFY(ReadAll(out).contains(".html-reservedword { "));

        struct TRow {
            QStringList args;
            int code;
        };
        const QString empty = AProgram->MakeFile("empty.txt", "");
        const QList<TRow> rows = {
            {{"--export"}, 2},
            {{"--export", "pdf", text, out}, 2},
            {{"--export", "rtf", text}, 2},
            {{"--export", "rtf", "--colour", text, out}, 2},
            {{"--export", "rtf", "--highlighter", "Нет такой", text, out}, 2},
            {{"--export", "rtf", empty, AProgram->Folder() + "empty.rtf"}, 2},
            {{"--export", "rtf", AProgram->Folder() + "missing.txt", out}, 1},
            {{"--export", "rtf", text, AProgram->Folder() + "no/such/folder/out.rtf"}, 1},
        };
        for (const TRow& row : rows) {
            QString err;
            QCOMPARE(RunNolk(row.args, &err), row.code);
            QVERIFY2(err.startsWith("nolk: "), qPrintable(row.args.join(' ') + ": " + err));
        }
        QVERIFY(!QFileInfo::exists(AProgram->Folder() + "empty.rtf"));
    }
};

NOLK_TEST_CLASS(TExportTest)
#include "export_test.moc"
