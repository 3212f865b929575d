// Key bindings as the main window meets them: stored at start, changed by the dialog, written.
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <Qsci/qscicommandset.h>
#include <Qsci/qsciscintilla.h>

#include "core/settings/uIniFile.h"
#include "documents/fEditor.h"
#include "settings/fSetting.h"
#include "settings/uKeyBindingPage.h"
#include "uActivate.h"
#include "uTestMain.h"
#include "uTestProgram.h"

using namespace nolk;

namespace {
// A started program with one new document whose editor has the focus of the active window;
// nullptr when the window cannot be made active.
TEditorFrm* StartWithDocument(test::TTestProgram& program) {
    // OpenFile with an empty name gives a second document alongside whatever Start opened. Focus
    // is set only after activation so key sequences reach the editor through the window.
    TMainFrm& main = program.Start();
    TEditorFrm* document = main.OpenFile(QString());
    if (!test::Activate(&main))
        return nullptr;
    document->Editor()->setFocus();
    return document;
}

// Reads the written file directly and returns -1 when the key is absent. A missing entry is thus
// told apart from a stored 0.
int StoredShortCut(const test::TTestProgram& program, const char* command) {
    return TIniFile(program.SettingFile("Shortcuts.ini").toStdString())
        .ReadInteger("Shortcuts", command, -1);
}
} // namespace

class TSettingsTest : public QObject {
    Q_OBJECT
private slots:
    // The documents count includes the one StartWithDocument opens: Ctrl+N makes 2 and a cleared
    // actFileNew stays at 1. With ExitEsc Esc closes the window, unless actExit=0 removes that
    // binding.
    void storedBindingsDecideWhatKeysDo_data() {
        QTest::addColumn<QByteArray>("mainIni");
        QTest::addColumn<QByteArray>("shortcutsIni");
        QTest::addColumn<QKeySequence>("key");
        QTest::addColumn<bool>("open");
        QTest::addColumn<int>("documents");
        const QKeySequence ctrlN(Qt::CTRL | Qt::Key_N), esc(Qt::Key_Escape);
        const QByteArray exitEsc = "[Main]\r\nExitEsc=1\r\n";
        QTest::newRow("Ctrl+N by default") << QByteArray() << QByteArray() << ctrlN << true << 2;
        QTest::newRow("actFileNew=0")
            << QByteArray() << QByteArray("[Shortcuts]\r\nactFileNew=0\r\n") << ctrlN << true << 1;
        QTest::newRow("Esc with ExitEsc") << exitEsc << QByteArray() << esc << false << 0;
        QTest::newRow("ExitEsc but actExit=0")
            << exitEsc << QByteArray("[Shortcuts]\r\nactExit=0\r\n") << esc << true << 1;
    }
    void storedBindingsDecideWhatKeysDo() {
        QFETCH(QByteArray, mainIni);
        QFETCH(QByteArray, shortcutsIni);
        QFETCH(QKeySequence, key);
        QFETCH(bool, open);
        QFETCH(int, documents);
        test::TTestProgram program;
        program.WriteSetting("Main.ini", mainIni);
        program.WriteSetting("Shortcuts.ini", shortcutsIni);
        TEditorFrm* document = StartWithDocument(program);
        QVERIFY(document);
        QTest::keySequence(document->Editor(), key);
        // Lets posted events run before visibility and document count are checked.
        QCoreApplication::processEvents();
        QCOMPARE(program.Main().isVisible(), open);
        // A closed window has no meaningful document count, so it is checked only when the window
        // stays open.
        if (open)
            QCOMPARE(program.Main().Documents().size(), documents);
    }

    // Ctrl+D is already bound by the editor itself. The test assigns it to actFuncLineDuplicate in
    // the dialog, cancels, and still expects the command to win.
    void assignedBindingWorksAtOnceAndOutlivesCancel() {
        test::TTestProgram program;
        TEditorFrm* document = StartWithDocument(program);
        QVERIFY(document);
        QsciScintilla* editor = document->Editor();
        const QKeySequence ctrlD(Qt::CTRL | Qt::Key_D);
        QVERIFY(editor->standardCommands()->boundTo(ctrlD[0].toCombined())); // the editor's own
        editor->setText("abc");
        QAction* duplicate = program.Main().Commands().Action("actFuncLineDuplicate");

        bool opened = false;
        // trigger does not return until the modal dialog closes. The dialog is therefore driven
        // from a zero-delay timer that fires once its loop is running. If no modal dialog is
        // found, opened stays false.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<TSettingFrm*>(QApplication::activeModalWidget());
            opened = dialog != nullptr;
            if (!dialog)
                return;
            TKeyBindingPage* page = dialog->KeyBindingPage;
            page->cboKBCategory->setCurrentIndex(page->cboKBCategory->findText("Функции"));
            page->lstKBCommands->setCurrentItem(
                page->lstKBCommands->findItems("Дублировать строку", Qt::MatchExactly).value(0));
            page->txtHotKey->setText("Ctrl+D");
            page->btnKBAssign->click();
            dialog->btnCancel->click();
        });
        program.Main().Commands().Action("actViewSetting")->trigger();
        QVERIFY(opened);
        QCOMPARE(duplicate->shortcut(), ctrlD);
        QVERIFY(
            !QFile::exists(program.SettingFile("Shortcuts.ini"))); // written by OK or Apply only

        // The dialog's closing changes the active window, so the main window is activated again
        // before keys are sent.
        QSignalSpy triggered(duplicate, &QAction::triggered);
        QVERIFY(test::Activate(&program.Main()));
        editor->setFocus();
        QTest::keySequence(editor, ctrlD);
        QCOMPARE(triggered.count(), 1);
        // One copy from the command; the editor's own Ctrl+D would have added another.
        QCOMPARE(editor->text(), QStringLiteral("abc\nabc"));
    }

    // The file is deleted after startup so OK writes into a missing file. All 74 commands must
    // then be written, including 0 for those without a binding. The stored 65649 comes back as
    // 113, that is 65649 − 65536.
    void okWritesEveryBindingOfAFreshFolder() {
        test::TTestProgram program;
        program.WriteSetting("Shortcuts.ini", "[Shortcuts]\r\nactFindMarks=65649\r\n");
        program.Start();
        // Read at start, then gone: the first OK of a fresh folder, with the value cut to 16 bits.
        QFile::remove(program.SettingFile("Shortcuts.ini"));
        TSettingFrm dialog(program.Main());
        // Called directly on a dialog that was never shown. result() is still set to Accepted.
        dialog.btnOKClick();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const TIniFile stored(program.SettingFile("Shortcuts.ini").toStdString());
        QCOMPARE(int(stored.ReadSectionValues("Shortcuts").size()), 74);
        const std::pair<const char*, int> values[] = {
            {"actAboutBox", 0},           {"actFileNew", 16462}, {"actEditRedo", 49242},
            {"actFormatBlockLeft", 8201}, {"actExit", 27},       {"actFindMarks", 113},
            {"actFileCloseAll", 0}};
        for (const auto& [command, word] : values)
            QVERIFY2(StoredShortCut(program, command) == word, command);
    }
};

NOLK_TEST_CLASS(TSettingsTest)
#include "settings_test.moc"
