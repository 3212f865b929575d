// The paste commands, the extended paste dialog, the character table and the colour picker.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <pwd.h>
#include <unistd.h>

#include "textfuncs/fPasteCharsTable.h"
#include "textfuncs/fPasteScreenColor.h"
#include "textfuncs/fPasteSpecial.h"
#include "textfuncs_common.h"
#include "uTestMain.h"

using namespace nolk;
using test::TDocumentProgram;

namespace {
// The command runs with the caret between "<" and ">", and then both marks are stripped. The
// result is exactly the inserted text, and any damage to the marks would show in it.
QString Inserted(const char* command) {
    TDocumentProgram program(QStringLiteral("<>"));
    program.Editor()->setCursorPosition(0, 1);
    program.Trigger(command);
    return program.Editor()->text().mid(1).chopped(1);
}
} // namespace

class TPasteCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void dateTimeAndUserInTheLocaleFormats() {
        // ru_RU: short date dd.mm.yyyy, long time hh:mm:ss.
        const struct {
            const char* Command;
            const char* Pattern;
        } rows[] = {{"actFuncPasteDate", R"(^\d\d\.\d\d\.\d{4}$)"},
                    {"actFuncPasteTime", R"(^\d\d:\d\d:\d\d$)"},
                    {"actFuncPasteDateTime", R"(^\d\d\.\d\d\.\d\d \d\d:\d\d:\d\d$)"}};
        // The combined date-time command uses a two-digit year, while the date alone uses four
        // digits.
        for (const auto& row : rows) {
            const QString text = Inserted(row.Command);
            QVERIFY2(QRegularExpression(QString::fromLatin1(row.Pattern)).match(text).hasMatch(),
                     qPrintable(text));
        }
        // The user name must match the password entry of the effective user ID.
        QCOMPARE(Inserted("actFuncPasteUserName"),
                 QString::fromLocal8Bit(::getpwuid(::geteuid())->pw_name));
    }

    // TChooseScript answers the next chooser with the given path and records which dialog class
    // was used. An empty answer acts as a cancel and leaves the text unchanged.
    // Paste-current-file-name inserts the document's own file name.
    void fileNamesChosenAndCurrent() {
        TDocumentProgram program{QString()};
        const QString path = program.Program.MakeFile(QStringLiteral("имя файла"), "x");
        {
            test::TChooseScript choose(path);
            program.Trigger("actFuncPasteFileName");
            QCOMPARE(choose.Dialogs, QStringList{QStringLiteral("QFileDialog")});
        }
        QCOMPARE(program.Editor()->text(), path);
        {
            test::TChooseScript cancel{QString()};
            program.Trigger("actFuncPasteFileName");
        }
        QCOMPARE(program.Editor()->text(), path);
        program.Document->SetFileName(QStringLiteral("/tmp/current.txt"));
        program.Editor()->setText(QString());
        program.Trigger("actFuncPasteCurrentFileName");
        QCOMPARE(program.Editor()->text(), QStringLiteral("/tmp/current.txt"));
    }

    // The listing is added as new lines after the last line, whatever the caret's position, here
    // inside "first". Entries are full paths, sorted without regard to case so that a.txt comes
    // before B.txt, and the file in subfolder c is included. One undo removes the whole listing.
    void folderListingAppendedSortedAfterTheLastLine() {
        TDocumentProgram program(QStringLiteral("first\nsecond"));
        const QString folder = program.Program.Folder() + QStringLiteral("list/");
        QDir().mkpath(folder + QStringLiteral("c"));
        for (const char* name : {"B.txt", "a.txt", "c/d.txt"})
            program.Program.MakeFile(QStringLiteral("list/") + QString::fromLatin1(name), "");
        program.Editor()->setCursorPosition(0, 2);
        test::TChooseScript choose(folder);
        program.Trigger("actFuncPasteDir");
        QCOMPARE(choose.Titles, QStringList{QStringLiteral("Выберите каталог:")});
        QCOMPARE(program.Editor()->text(),
                 QStringLiteral("first\nsecond\n%1a.txt\n%1B.txt\n%1c/d.txt").arg(folder));
        program.Editor()->undo();
        QCOMPARE(program.Editor()->text(), QStringLiteral("first\nsecond"));
    }

    // A file with a byte-order mark is read by that mark, and one without is read the way opening
    // a file would read it. Either way CR LF becomes LF and a final break is added, so both "вет"
    // and "я" end with "\n".
    void fileTextByItsMarkOrAsOpeningDecides() {
        const struct {
            const char* Name;
            QByteArray Bytes;
            const char* Text;
        } rows[] = {
            {"1251", "\xEF\xF0\xE8\r\n\xE2\xE5\xF2", "при\nвет\n"},
            {"utf-16 le", QByteArray("\xFF\xFE\x4F\x04", 4), "я\n"},
            {"utf-8 mark", "\xEF\xBB\xBF\xD1\x8F\r\n", "я\n"},
        };
        for (const auto& row : rows) {
            TDocumentProgram program{QString()};
            test::TChooseScript choose(
                program.Program.MakeFile(QStringLiteral("f.txt"), row.Bytes));
            program.Trigger("actFuncPasteFromFile");
            QCOMPARE(program.Editor()->text(), QString::fromUtf8(row.Text));
        }
    }

    void colourCodeFromTheColourDialog() {
        TDocumentProgram program{QString()};
        test::TChooseScript choose(QStringLiteral("#FF8000"));
        program.Trigger("actFuncPasteColor");
        QCOMPARE(choose.Dialogs, QStringList{QStringLiteral("QColorDialog")});
        // The colour chosen as "#FF8000" is inserted in lowercase hex.
        QCOMPARE(program.Editor()->text(), QStringLiteral("#ff8000"));
    }

    // The dialog opens with ">" as the quote and quoting off. With quoting on, each clipboard line
    // gets "> ", CR LF becomes LF, and the trailing empty line is dropped. An empty clipboard,
    // quoted, still gives "> ". Main.ini gets PasteQuote=1 only when quoting is confirmed with OK.
    void extendedPasteQuotesEveryLine() {
        struct TRow {
            const char* Name;
            QString Clipboard;
            bool Quote, Cancel;
            QString Inserted;
        };
        const TRow rows[] = {
            {"quoted", QStringLiteral("a\r\nb\r\n"), true, false, QStringLiteral("> a\n> b")},
            {"plain", QStringLiteral("a\r\nb\r\n"), false, false, QStringLiteral("a\nb")},
            {"empty clipboard quoted", QString(), true, false, QStringLiteral("> ")},
            {"cancelled", QStringLiteral("a"), true, true, QString()},
        };
        for (const TRow& row : rows) {
            TDocumentProgram program{QString()};
            QApplication::clipboard()->setText(row.Clipboard);
            test::TDialogScript script([&](QDialog& dialog) {
                auto& frm = static_cast<TPasteSpecialFrm&>(dialog);
                QCOMPARE(frm.windowTitle(), QStringLiteral("Расширенная вставка"));
                QCOMPARE(frm.txtQuoteChar->text(), QStringLiteral(">"));
                QVERIFY(!frm.chkPasteQuote->isChecked());
                frm.chkPasteQuote->setChecked(row.Quote);
                if (row.Cancel)
                    frm.btnCancel->click();
                else
                    frm.btnOKClick();
            });
            program.Trigger("actFuncPasteSpecial");
            QVERIFY2(script.Shown == 1, row.Name);
            QCOMPARE(program.Editor()->text(), row.Inserted);
            const QString ini = program.Program.ReadSetting(QStringLiteral("Main.ini"));
            QVERIFY2(ini.contains(QStringLiteral("PasteQuote=1")) == (row.Quote && !row.Cancel),
                     row.Name);
        }
    }

    // Escape pressed in the dialog's own editor must close the dialog and not stay inside the
    // editor.
    void extendedPasteClosesWithEscapeFromItsEditor() {
        test::TTestProgram program;
        program.Start();
        TPasteSpecialFrm dialog(&program.Main());
        dialog.show();
        QTest::keyClick(dialog.SynEdit, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
    }

    // The stored QuoteChar "||" and PasteQuote=1 from [PasteSpecial] check the box on opening, and
    // the inserted line starts with the stored quote plus a space.
    void extendedPasteStartsFromTheStoredQuote() {
        TDocumentProgram program(QString(), "[PasteSpecial]\r\nQuoteChar=||\r\nPasteQuote=1\r\n");
        QApplication::clipboard()->setText(QStringLiteral("x"));
        test::TDialogScript script([](QDialog& dialog) {
            auto& frm = static_cast<TPasteSpecialFrm&>(dialog);
            QVERIFY(frm.chkPasteQuote->isChecked());
            frm.btnOKClick();
        });
        program.Trigger("actFuncPasteSpecial");
        QCOMPARE(program.Editor()->text(), QStringLiteral("|| x"));
    }

    // The table is non-modal and stays on top, so the editor can be used while it is open.
    void charactersTableBoxesAndPaste() {
        TDocumentProgram program{QString()};
        program.Trigger("actFuncPasteCharsTable");
        auto* table = program.Main->findChild<TPasteCharsTableFrm*>();
        QVERIFY(table && table->isVisible());
        QVERIFY(table->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(!table->isModal());
        QCOMPARE(table->cboSymbolType->currentText(), QStringLiteral("По умолчанию"));
        // 256 flat buttons, 19 to a row: 14 rows, 9 in the last.
        const QList<QToolButton*> buttons = table->CharButtons();
        QCOMPARE(buttons.size(), 256);
        // The last button has index 255, and 255 = 13 * 19 + 8, so it sits in column 8 of row 13
        // with 25-pixel cells: x 200, y 325.
        QCOMPARE(buttons.last()->geometry(), QRect(8 * 25, 13 * 25, 25, 25));
        QVERIFY(buttons.first()->autoRaise());

        // The preview follows the pointer over the buttons and clears over the panel.
        QEvent enter(QEvent::Enter);
        // Entering a button shows its character in lblSymbol, and moving over the panel clears it.
        QApplication::sendEvent(buttons[66], &enter);
        QCOMPARE(table->lblSymbol->text(), QStringLiteral("B"));
        QTest::mouseMove(table->pnlBorder, QPoint(1, 1));
        QCOMPARE(table->lblSymbol->text(), QString());

        table->cboSymbolType->setCurrentIndex(7);
        QCOMPARE(table->CharButtons().size(), 256);
        QToolButton* letter = nullptr;
        for (QToolButton* button : table->CharButtons())
            if (button->text() == QStringLiteral("А"))
                letter = button;
        QVERIFY(letter);
        // Type 7 still gives 256 buttons. Code 1040 lies 16 past 1024, so "А" sits in column 16 %
        // 19 = 16 of row 0, at x 400.
        QCOMPARE(letter->geometry().topLeft(), QPoint((1040 - 1024) % 19 * 25, 0));
        letter->click();
        QCOMPARE(table->txtUnicode->text(), QStringLiteral("U+0410"));
        QCOMPARE(table->txtHTML->text(), QStringLiteral("&#1040"));
        QCOMPARE(table->txtCode->text(), QStringLiteral("1040"));
        QCOMPARE(table->btnPaste->text(), QStringLiteral("Вставить А"));
        // Each click on Paste inserts the chosen character again, so two clicks give "АА".
        table->btnPasteClick();
        table->btnPasteClick();
        QCOMPARE(program.Editor()->text(), QStringLiteral("АА"));

        // Closing the table stores SymbolType=7 and hides the window. Triggering the command again
        // reuses the same table, still at index 7.
        table->btnCancelClick();
        QVERIFY(!table->isVisible());
        QVERIFY(program.Program.ReadSetting(QStringLiteral("Main.ini"))
                    .contains(QStringLiteral("SymbolType=7")));
        program.Trigger("actFuncPasteCharsTable");
        QCOMPARE(program.Main->findChildren<TPasteCharsTableFrm*>().size(), 1);
        QCOMPARE(table->cboSymbolType->currentIndex(), 7);
    }

    void charactersTableAmpersandAndNothingClicked() {
        TDocumentProgram program{QString()};
        program.Trigger("actFuncPasteCharsTable");
        auto* table = program.Main->findChild<TPasteCharsTableFrm*>();
        // Clicking Paste before any character has been chosen inserts nothing.
        table->btnPasteClick(); // nothing clicked yet: nothing inserted
        QCOMPARE(program.Editor()->text(), QString());
        table->CharClick('&');
        // The button shows "&&" because a single & in Qt button text marks a shortcut letter, yet
        // the editor receives one "&".
        QCOMPARE(table->btnPaste->text(), QStringLiteral("Вставить &&"));
        table->btnPasteClick();
        QCOMPARE(program.Editor()->text(), QStringLiteral("&"));
    }

    void screenColourPickerShowsTheColourUnderThePointer() {
        TDocumentProgram program(QStringLiteral("unchanged"));
        // The grabber returns plain red for any area, so the picker's readings do not depend on
        // the screen.
        TPasteScreenColorFrm::SetScreenGrabber([](const QRect& area) {
            QImage image(area.size(), QImage::Format_RGB32);
            image.fill(QColor(255, 0, 0));
            return image;
        });
        QStringList boxes;
        bool mainHidden = false;
        test::TDialogScript script([&](QDialog& dialog) {
            auto& picker = static_cast<TPasteScreenColorFrm&>(dialog);
            // The main window must be hidden while the picker is open; after the picker closes it
            // is visible again.
            mainHidden = !program.Main->isVisible();
            QCOMPARE(picker.tmrScreen->interval(), 25);
            QVERIFY(picker.tmrScreen->isActive());
            // Calling the timer's slot directly takes one sample without waiting 25 ms.
            picker.tmrScreenTimer();
            for (QLineEdit* box :
                 {picker.txtRed, picker.txtGreen, picker.txtBlue, picker.txtVisualBasic,
                  picker.txtDelphi, picker.txtCpp, picker.txtHTML, picker.txtVisualFox})
                boxes.append(box->text());
            // The magnified view: a black frame, the colour, and the cross at the centre.
            QCOMPARE(picker.View().pixelColor(0, 0), QColor(Qt::black));
            QCOMPARE(picker.View().pixelColor(10, 10), QColor(255, 0, 0));
            for (const QPoint point : {QPoint(74, 39), QPoint(50, 39), QPoint(74, 20)})
                QCOMPARE(picker.View().pixelColor(point), QColor(0, 255, 255)); // inverted red
            // F2 checks the pause button and stops the timer, and clicking the button again
            // restarts it.
            QTest::keyClick(&picker, Qt::Key_F2);
            QVERIFY(picker.btnColorPickerPause->isChecked());
            QVERIFY(!picker.tmrScreen->isActive());
            picker.btnColorPickerPause->click();
            QVERIFY(picker.tmrScreen->isActive());
            picker.reject();
        });
        program.Trigger("actFuncPasteScreenColor");
        // The grabber is cleared right after the dialog ends and before the checks, so a failing
        // check cannot leave it set.
        TPasteScreenColorFrm::SetScreenGrabber(nullptr);
        QVERIFY(mainHidden);
        QVERIFY(program.Main->isVisible());
        // Red is shown in each notation. The BASIC, Delphi and C++ forms hold the value as
        // 00BBGGRR, so red's ff comes last, while HTML puts it first as #ff0000. Rejecting the
        // picker leaves the text unchanged.
        QCOMPARE(boxes, (QStringList{"255", "0", "0", "&H000000ff", "$000000ff", "0x000000ff",
                                     "#ff0000", "255,0,0"}));
        QCOMPARE(program.Editor()->text(), QStringLiteral("unchanged"));
    }
};

NOLK_TEST_CLASS(TPasteCommandsTest)
#include "pastecommands_test.moc"
