// The settings dialog driven through its controls, with Main.ini and Shortcuts.ini read back.
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <Qsci/qsciscintilla.h>

#include "common/fMessage.h"
#include "core/settings/uIniFile.h"
#include "core/shell/uRecentFiles.h"
#include "documents/fEditor.h"
#include "settings/fSetting.h"
#include "settings/uKeyBindingPage.h"
#include "settings/uSettingWidgets.h"
#include "uActivate.h"
#include "uTestMain.h"
#include "uTestProgram.h"

using namespace nolk;

namespace {
// Each call builds a new reader over the named file in the program's settings folder, so a read
// just after OK or Apply sees the file as that step left it.
TIniFile Ini(const test::TTestProgram& program, const char* name) {
    return TIniFile(program.SettingFile(name).toStdString());
}

// The four lookups below fetch a page control by object name through the dialog's Control
// template. The tests depend on these names matching the ones the dialog gives its controls.
QSpinBox* Spin(const TSettingFrm& dialog, const char* name) {
    return dialog.Control<QSpinBox>(name);
}

QCheckBox* Check(const TSettingFrm& dialog, const char* name) {
    return dialog.Control<QCheckBox>(name);
}

QComboBox* Combo(const TSettingFrm& dialog, const char* name) {
    return dialog.Control<QComboBox>(name);
}

TColourEdit* Colour(const TSettingFrm& dialog, const char* name) {
    return dialog.Control<TColourEdit>(name);
}

// Every value control of the pages by object name, as text: two dialogs showing the same
// settings give the same map.
QMap<QString, QString> Values(const TSettingFrm& dialog) {
    // Keyed by object name, so two dialogs compare equal only if every named control shows the
    // same value.
    QMap<QString, QString> values;
    // Spin boxes go in by their numeric value.
    for (auto* w : dialog.findChildren<QSpinBox*>())
        values[w->objectName()] = QString::number(w->value());
    // Check boxes go in as "1" or "0" rather than as booleans, so the map holds one value type.
    for (auto* w : dialog.findChildren<QCheckBox*>())
        values[w->objectName()] = w->isChecked() ? "1" : "0";
    for (auto* w : dialog.findChildren<QComboBox*>())
        values[w->objectName()] = w->currentText();
    // Colour edits go in by their text, such as "#FFFFFF", rather than by their numeric reference.
    for (auto* w : dialog.findChildren<TColourEdit*>())
        values[w->objectName()] = w->Text();
    // Unnamed line edits are left out: they would all share the empty key and overwrite one
    // another in the map.
    for (auto* w : dialog.findChildren<QLineEdit*>())
        if (!w->objectName().isEmpty())
            values[w->objectName()] = w->text();
    return values;
}

// The text area's background as 0x00BBGGRR.
long Paper(TEditorFrm* document) {
    // Scintilla reports colours with red in the low byte, so 0x203040 is red 0x40, green 0x30 and
    // blue 0x20.
    return document->Editor()->SendScintilla(QsciScintillaBase::SCI_STYLEGETBACK,
                                             QsciScintillaBase::STYLE_DEFAULT);
}

// A 32×32 image of one colour, encoded as ICO in memory. If Qt has no ico writer, save fails and
// the array stays empty.
QByteArray IconBytes(QColor colour) {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "ico");
    return bytes;
}
} // namespace

class TSettingDialogTest : public QObject {
    Q_OBJECT
private slots:
    void opensWithEveryDefaultWithoutMainIni() {
        test::TTestProgram program;
        TMainFrm& main = program.Start();
        // No Main.ini was written, so the dialog shows its built-in defaults.
        TSettingFrm dialog(main);
        QCOMPARE(dialog.ShownPage(), QStringLiteral("Общие"));
        QCOMPARE(dialog.lstMenu->count(), 8);
        QCOMPARE(Combo(dialog, "cboHighlighterNoTypeFile")->currentText(), QStringLiteral("XML"));
        QCOMPARE(Combo(dialog, "cboHighlighterNewFile")->currentText(), QStringLiteral("XML"));
        QCOMPARE(Combo(dialog, "cboFontName")->itemText(0), QStringLiteral("Courier New"));
        QCOMPARE(Combo(dialog, "cboFontName")->currentText(), QStringLiteral("Courier New"));
        QCOMPARE(Combo(dialog, "cboLineBreakNewFile")->currentText(), QStringLiteral("Dos"));
        QCOMPARE(Combo(dialog, "cboStyles")->currentText(), QStringLiteral("Нет стиля"));
        QCOMPARE(Spin(dialog, "spnFileHistory")->value(), 5);
        QCOMPARE(Spin(dialog, "spnTabWidth")->value(), 2);
        QVERIFY(Check(dialog, "chkScrollPastEol")->isChecked()); // the dialog's own default
        QVERIFY(Check(dialog, "chkFileChange")->isChecked());
        QCOMPARE(Colour(dialog, "ceEditorBG")->Text(), QStringLiteral("#FFFFFF"));
        // Every list opens tall enough for all of its entries.
        for (const QComboBox* box : dialog.findChildren<QComboBox*>())
            QVERIFY2(box->maxVisibleItems() >= box->count(), qPrintable(box->objectName()));

        // OK stores what was shown; the next opening shows the same.
        const QMap<QString, QString> shown = Values(dialog);
        // The slot is called directly rather than through the button, so no click event is
        // involved.
        dialog.btnOKClick();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // The value equals the default, yet the key must be present: the -1 fallback would show
        // that OK skipped an unchanged value.
        QCOMPARE(Ini(program, "Main.ini").ReadInteger("Editor", "ScrollPastEol", -1), 1);
        // A second dialog reads back what OK wrote, so equal maps mean the round trip through
        // Main.ini lost nothing.
        TSettingFrm again(main);
        QCOMPARE(Values(again), shown);
    }

    void historyOfThreeTrimsTheRecentListAtApply() {
        test::TTestProgram program;
        TMainFrm& main = program.Start();
        // Files are added f1 to f6, so f6 is the newest and ends up at the front.
        for (int i = 1; i <= 6; ++i)
            main.RecentFiles().Add(program.MakeFile(QString("f%1.txt").arg(i), "x").toStdString());
        // The menu is rebuilt so that it shows all six entries before Apply has to trim them.
        main.RebuildRecentMenu();
        TSettingFrm dialog(main);
        dialog.show();
        Spin(dialog, "spnFileHistory")->setValue(3);
        dialog.btnApplyClick();
        // Apply, unlike OK, leaves the dialog open.
        QVERIFY(dialog.isVisible());
        QCOMPARE(int(main.RecentFiles().Items().size()), 3);
        QCOMPARE(main.RecentFiles().Items().front(), program.Folder().toStdString() + "f6.txt");
        int entries = 0;
        // Only actions carrying non-empty data count as file entries, so the menu's other actions
        // are not counted.
        for (const QAction* action : main.RecentMenu()->actions())
            entries += action->data().isValid() && !action->data().toString().isEmpty();
        QCOMPARE(entries, 3);
        QCOMPARE(Ini(program, "Main.ini").ReadInteger("Main", "FileHistory", -1), 3);
    }

    void openAtStartStaysWithinTheHistory() {
        test::TTestProgram program;
        program.WriteSetting("Main.ini", "[Main]\r\nFileHistory=5\r\nHistoryOpenFiles=2\r\n");
        TSettingFrm dialog(program.Start());
        QSpinBox* history = Spin(dialog, "spnFileHistory");
        QSpinBox* open = Spin(dialog, "spnHistoryOpenFiles");
        // With history 5, a request for 25 is clamped to 5.
        open->setValue(25);
        QCOMPARE(open->value(), 5);
        // The ceiling is the history as it was when this box last changed.
        history->setValue(8);
        // Raising the history to 8 has not yet moved this box's ceiling, so 25 still clamps to 5.
        open->setValue(25);
        QCOMPARE(open->value(), 5);
        // Changing this box refreshes its ceiling to the history of 8, so the following 25 clamps
        // to 8.
        open->setValue(4);
        open->setValue(25);
        QCOMPARE(open->value(), 8);
    }

    void exitEscFollowsTheBoxAtOkAndApply() {
        test::TTestProgram program;
        program.WriteSetting("Main.ini", "[Main]\r\nExitEsc=1\r\n");
        TMainFrm& main = program.Start();
        TSettingFrm dialog(main);
        dialog.show();
        QVERIFY(Check(dialog, "chkExitEsc")->isChecked());
        Check(dialog, "chkExitEsc")->setChecked(false);
        dialog.btnApplyClick();
        // Unchecking writes a shortcut value of 0 for actExit and clears the live action's
        // shortcut at Apply, before OK.
        QCOMPARE(Ini(program, "Shortcuts.ini").ReadInteger("Shortcuts", "actExit", -1), 0);
        QCOMPARE(Ini(program, "Main.ini").ReadInteger("Main", "ExitEsc", -1), 0);
        QVERIFY(main.Commands().Action("actExit")->shortcut().isEmpty());
        dialog.btnOKClick();

        // The shortcut is exercised through a real key press in a document's editor, not through
        // the action.
        TEditorFrm* document = main.OpenFile(QString());
        QVERIFY(test::Activate(&main));
        document->Editor()->setFocus();
        QTest::keyClick(document->Editor(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        // With no shortcut on actExit, Escape leaves the main window open.
        QVERIFY(main.isVisible());

        TSettingFrm again(main);
        Check(again, "chkExitEsc")->setChecked(true);
        again.btnOKClick();
        // Checking the box again stores 27 at OK.
        QCOMPARE(Ini(program, "Shortcuts.ini").ReadInteger("Shortcuts", "actExit", -1), 27);
        // The window is activated again because the dialog took the activation away from it.
        QVERIFY(test::Activate(&main));
        document->Editor()->setFocus();
        QTest::keyClick(document->Editor(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        // Now the same Escape key reaches actExit and the main window is no longer visible.
        QVERIFY(!main.isVisible());
    }

    void cancelWritesNothing() {
        test::TTestProgram program;
        // Carriage-return line ends are used so that the byte comparison below would catch any
        // rewrite, even one that only normalises the format.
        const QByteArray stored = "[Main]\r\nExitEsc=0\r\n[Editor]\r\nTabWidth=6\r\n";
        program.WriteSetting("Main.ini", stored);
        TMainFrm& main = program.Start();
        TEditorFrm* document = main.OpenFile(QString());
        TSettingFrm dialog(main);
        dialog.show();
        Colour(dialog, "ceEditorBG")->SetColorRef(0x0000FF);
        Spin(dialog, "spnTabWidth")->setValue(9);
        Check(dialog, "chkExitEsc")->setChecked(true);
        dialog.btnCancel->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // Cancel leaves Main.ini byte for byte as stored and never creates Shortcuts.ini.
        QCOMPARE(program.ReadSetting("Main.ini").toUtf8(), stored);
        QVERIFY(!QFile::exists(program.SettingFile("Shortcuts.ini")));
        // The open document keeps the stored 6 rather than the 9 typed into the box.
        QCOMPARE(document->Editor()->tabWidth(), 6);
        QVERIFY(main.Commands().Action("actExit")->shortcut().isEmpty());
    }

    void escInTheKeyFieldClosesTheDialog() {
        test::TTestProgram program;
        TMainFrm& main = program.Start();
        QVERIFY(test::Activate(&main));
        int result = -1;
        bool closed = false;
        // The trigger below runs the dialog modally and blocks, so this callback runs inside the
        // dialog's own event loop and finds it as the active modal widget.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<TSettingFrm*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            dialog->ShowPage("Командные клавиши");
            THotKeyEdit* field = dialog->KeyBindingPage->txtHotKey;
            field->setFocus();
            // Escape goes to the key field, which could take it as a key to bind; the test
            // requires that it closes the dialog instead.
            QTest::keyClick(field, Qt::Key_Escape);
            closed = !dialog->isVisible();
            result = dialog->result();
            // If Escape failed to close the dialog, it is rejected here so the trigger returns and
            // the test reports the failure instead of hanging.
            if (!closed)
                dialog->reject();
        });
        main.Commands().Action("actViewSetting")->trigger();
        QVERIFY(closed);
        QCOMPARE(result, int(QDialog::Rejected));
    }

    void applyReachesOpenDocuments() {
        test::TTestProgram program;
        TMainFrm& main = program.Start();
        TEditorFrm* first = main.OpenFile(QString());
        TEditorFrm* second = main.OpenFile(QString());
        TSettingFrm dialog(main);
        dialog.show();
        Spin(dialog, "spnTabWidth")->setValue(7);
        Colour(dialog, "ceEditorBG")->SetColorRef(0x203040); // 0x00BBGGRR
        dialog.btnApplyClick();
        // Both open documents must receive the new tab width and background from a single Apply.
        for (TEditorFrm* document : {first, second}) {
            QCOMPARE(document->Editor()->tabWidth(), 7);
            QCOMPARE(Paper(document), 0x203040L);
        }
        QCOMPARE(Ini(program, "Main.ini").ReadInteger("Editor", "TabWidth", -1), 7);
        // The background is stored as the same low-byte-red integer the editor reports.
        QCOMPARE(Ini(program, "Main.ini").ReadInteger("Editor", "BG", -1), 0x203040);
    }

    void gutterGradientLiesUnderTheNumbers_data() {
        QTest::addColumn<int>("numbers");
        QTest::addColumn<int>("gradient");
        // Two rows with contrasting colours, light numbers on a dark gradient and the reverse, so
        // that a match of the number colour cannot come from the background.
        QTest::newRow("light numbers, dark gradient") << 0xFFFFFF << 0x202020;
        QTest::newRow("dark numbers, light gradient") << 0x000000 << 0xE0E0E0;
    }
    void gutterGradientLiesUnderTheNumbers() {
        QFETCH(int, numbers);
        QFETCH(int, gradient);
        test::TTestProgram program;
        TMainFrm& main = program.Start();
        TEditorFrm* document = main.OpenFile(QString());
        document->Editor()->setText("8888\n8888\n");
        TSettingFrm dialog(main);
        Colour(dialog, "ceGutterFG")->SetColorRef(numbers);
        Colour(dialog, "ceGradientBegin")->SetColorRef(gradient);
        Colour(dialog, "ceGradientEnd")->SetColorRef(gradient);
        Check(dialog, "chkGutterGradient")->setChecked(true);
        Check(dialog, "chkGutterAllLine")->setChecked(true);
        dialog.btnApplyClick();
        // Events are processed so the editors repaint with the applied colours before the grab.
        QCoreApplication::processEvents();

        const QImage shot = document->Editor()->grab().toImage();
        // The first line's height and the width of margin 0 bound the area searched for the
        // number.
        const int lineHeight =
            int(document->Editor()->SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, 0));
        const int gutter =
            int(document->Editor()->SendScintilla(QsciScintillaBase::SCI_GETMARGINWIDTHN, 0));
        // The gutter shows the gradient, and somewhere in the first line's number the
        // numbers' own colour.
        QCOMPARE(shot.pixelColor(1, lineHeight * 3).rgb() & 0xFFFFFF,
                 QColor(FromColorRef(gradient)).rgb() & 0xFFFFFF);
        // 765 is the largest possible sum of three channel differences, so any pixel improves on
        // it.
        int nearest = 255 * 3;
        const QColor want = FromColorRef(numbers);
        // Antialiasing blends the digits into the gradient, so the closest pixel in the first
        // line's gutter band is sought rather than an exact match. A pixel of (250,250,250)
        // against white scores 15, well under 60.
        for (int x = 0; x < gutter; ++x)
            for (int y = 0; y < lineHeight; ++y) {
                const QColor c = shot.pixelColor(x, y);
                nearest = std::min(nearest, std::abs(c.red() - want.red()) +
                                                std::abs(c.green() - want.green()) +
                                                std::abs(c.blue() - want.blue()));
            }
        QVERIFY2(nearest < 60, qPrintable(QString::number(nearest)));
    }

    void chosenStyleIsAppliedAndShown() {
        test::TTestProgram program;
        QDir().mkpath(program.Folder() + "styles");
        QFile style(program.Folder() + "styles/Ночной.ini");
        QVERIFY(style.open(QIODevice::WriteOnly));
        // The style sets BG=1973790. Its TabWidth is not checked here.
        style.write("[General]\r\nBG=1973790\r\nTabWidth=3\r\n");
        style.close();
        TMainFrm& main = program.Start();
        TEditorFrm* document = main.OpenFile(QString());
        TSettingFrm dialog(main);
        dialog.show();
        QComboBox* styles = Combo(dialog, "cboStyles");
        // The style box is enabled because the styles folder holds a style.
        QVERIFY(styles->isEnabled());
        styles->setCurrentIndex(styles->findText("Ночной"));
        dialog.btnApplyClick();
        // The style's background reaches three places at once: Main.ini, the colour box on the
        // general page and the open document.
        QCOMPARE(Ini(program, "Main.ini").ReadInteger("Editor", "BG", -1), 1973790);
        QCOMPARE(Colour(dialog, "ceEditorBG")->ColorRef(), 1973790);
        QCOMPARE(Paper(document), 1973790L);
    }

    void refusedWriteKeepsTheDialogOpen() {
        test::TTestProgram program;
        TMainFrm& main = program.Start();
        // A folder in the file's place: every rewrite of Main.ini is refused.
        QVERIFY(QDir().mkpath(program.SettingFile("Main.ini")));
        // The scripted message box is answered with mrCancel, and its texts are recorded.
        test::TMessageScript messages(mrCancel);
        TSettingFrm dialog(main);
        dialog.show();
        Spin(dialog, "spnFileHistory")->setValue(3);
        // Clicking the button, unlike calling the slot, also tests the path that keeps the dialog
        // open.
        dialog.btnOK->click();
        QVERIFY(dialog.isVisible());
        QCOMPARE(messages.Texts.size(), 1);
        QVERIFY2(messages.Texts[0].contains("Не удалось записать файл настроек"),
                 qPrintable(messages.Texts[0]));
        // The history stays at 5, not 3, because the failed write stops the settings from being
        // put into effect.
        QCOMPARE(main.RecentFiles().MaxCount(), 5); // nothing put into effect
        // Any busy cursor set for the save has been removed on the failure path.
        QVERIFY(QApplication::overrideCursor() == nullptr);
        dialog.reject();
    }

    void pickedIconIsStoredAndShownAtOnce() {
        test::TTestProgram program;
        TMainFrm& main = program.Start();
        TSettingFrm dialog(main);
        const QByteArray red = IconBytes(Qt::red);
        const QString icon = program.MakeFile("red.ico", red);
        // Slot 3 is stored as ico_Error.cdi, slot 4 as ico_Menu.cdi and slot 0 as
        // ico_Information.cdi, as the file checks in this test show.
        QVERIFY(dialog.SetIcon(3, icon));
        QFile stored(program.SettingFile("ico_Error.cdi"));
        QVERIFY(stored.open(QIODevice::ReadOnly));
        // The picked file is copied byte for byte.
        QCOMPARE(stored.readAll(), red);
        // The message icon in use and the dialog's preview both turn red without a restart.
        QCOMPARE(MessageIcon(3).pixmap(32, 32).toImage().pixelColor(16, 16), QColor(Qt::red));
        const QPixmap shown = dialog.Control<QLabel>("imgIconError")->pixmap();
        QCOMPARE(shown.toImage().pixelColor(16, 16), QColor(Qt::red));

        QVERIFY(dialog.SetIcon(4, icon));
        QVERIFY(QFile::exists(program.SettingFile("ico_Menu.cdi")));

        test::TMessageScript messages;
        // A file that is not an icon is refused with one message, and nothing is stored for its
        // slot.
        QVERIFY(!dialog.SetIcon(0, program.MakeFile("not.ico", "plain text")));
        QCOMPARE(messages.Texts.size(), 1);
        QVERIFY(!QFile::exists(program.SettingFile("ico_Information.cdi")));
        dialog.reject(); // closing writes nothing back over the icons
        QVERIFY(QFile::exists(program.SettingFile("ico_Error.cdi")));
        LoadMessageIcons(QString()); // the next test starts with the built-in icons
    }
};

NOLK_TEST_CLASS(TSettingDialogTest)
#include "dialog_test.moc"
