// The key-binding page: categories, key capture, assigning with conflicts, "По умолчанию".
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "settings/fSetting.h"
#include "settings/uKeyBindingPage.h"
#include "uActivate.h"
#include "uTestMain.h"
#include "uTestProgram.h"

using namespace nolk;

namespace {
// The shortcut actFileNew is expected to hold whenever a test leaves it unchanged. It is compared
// with the live QAction, not with anything written to disk.
const QKeySequence kCtrlN(Qt::CTRL | Qt::Key_N);

// Collects the captions of all rows in list order. A caption can then be turned into a row index,
// or a whole list compared in one QCOMPARE. An empty list gives an empty QStringList.
QStringList Entries(const QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// The category is set first because switching it refills lstKBCommands. The caption can only be
// looked up in the list that belongs to that category.
void Select(TKeyBindingPage& page, const QString& category, const QString& caption) {
    page.cboKBCategory->setCurrentIndex(page.cboKBCategory->findText(category));
    page.lstKBCommands->setCurrentRow(int(Entries(page.lstKBCommands).indexOf(caption)));
}

// The dialog over a started program, shown and active so key presses reach its fields.
struct TPageFixture {
    // Shortcuts.ini is written before Start so the program reads it at startup. An empty array
    // writes nothing, which leaves the built-in bindings. Focus goes to txtHotKey only after
    // activation, so QTest key clicks land in the capture field.
    explicit TPageFixture(const QByteArray& shortcutsIni = {}) {
        if (!shortcutsIni.isEmpty())
            program.WriteSetting("Shortcuts.ini", shortcutsIni);
        program.Start();
        dialog = std::make_unique<TSettingFrm>(program.Main());
        dialog->show();
        // Stored rather than asserted, because QVERIFY cannot be used in a constructor. Tests that
        // send real key events check Active themselves.
        Active = test::Activate(dialog.get());
        page().txtHotKey->setFocus();
    }
    TKeyBindingPage& page() { return *dialog->KeyBindingPage; }
    QString HotKey() { return page().txtHotKey->text(); }
    // Reads the main window's action, so it shows the binding in effect right now, whether or not
    // anything was saved.
    QKeySequence ShortCutOf(const char* command) {
        return program.Main().Commands().Action(command)->shortcut();
    }

    test::TTestProgram program;
    std::unique_ptr<TSettingFrm> dialog;
    bool Active = false;
};
} // namespace

class TKeyBindingPageTest : public QObject {
    Q_OBJECT
private slots:
    // The dialog opens on the general page, yet the key page is already filled. It shows the first
    // category, its first row selected and that row's combination in the field.
    void opensOnTheFirstCategory() {
        TPageFixture fixture;
        QCOMPARE(fixture.dialog->ShownPage(), QStringLiteral("Общие"));
        QCOMPARE(fixture.page().cboKBCategory->currentText(), QStringLiteral("Файл"));
        QCOMPARE(fixture.page().lstKBCommands->currentRow(), 0);
        QCOMPARE(fixture.HotKey(), QStringLiteral("Ctrl+N"));
    }

    // Each row switches the category and checks that the list is refilled with the expected count
    // and first entry. It also checks that the selection jumps back to row 0.
    void categoriesListTheirCommandsInListOrder() {
        TPageFixture fixture;
        QListWidget* list = fixture.page().lstKBCommands;
        const struct {
            const char* category;
            int count;
            const char* first;
        } rows[] = {{"Файл", 10, "Создать"},
                    {"Правка", 11, "Действие назад"},
                    {"Форматирование", 8, "Блок влево"},
                    {"Функции", 24, "Транслит"},
                    {"Поиск", 7, "Найти"},
                    {"Вид", 9, "Специальные символы"},
                    {"Окна", 2, "Влево"}};
        for (const auto& row : rows) {
            fixture.page().cboKBCategory->setCurrentIndex(
                fixture.page().cboKBCategory->findText(QString::fromUtf8(row.category)));
            QVERIFY2(list->count() == row.count, row.category);
            QCOMPARE(list->item(0)->text(), QString::fromUtf8(row.first));
            QCOMPARE(list->currentRow(), 0);
        }
        // The loop ends on Окна, so the list still holds that category's two commands. The field
        // shows the empty combination of its selected first row.
        QCOMPARE(Entries(list), (QStringList{"Влево", "Вправо"}));
        QCOMPARE(fixture.HotKey(), QString()); // "Влево" has no shortcut
    }

    void selectingACommandShowsItsShortcut() {
        TPageFixture fixture("[Shortcuts]\r\nactFindMarks=65649\r\n"); // above 65535: F2 remains
        Select(fixture.page(), "Поиск", "Перейти к закладке");
        QCOMPARE(fixture.HotKey(), QStringLiteral("F2"));
        // A command from a different category, to show that the field follows the selection across
        // a category change too.
        Select(fixture.page(), "Правка", "Действие вперед");
        QCOMPARE(fixture.HotKey(), QStringLiteral("Ctrl+Alt+Z"));
    }

    // A modifier pressed alone leaves the field as it was: Ctrl alone keeps Ctrl+N, and Shift or
    // Alt alone keep Shift+Ctrl+F. Modifiers are written Shift before Ctrl.
    void keyFieldCapturesCombinations() {
        TPageFixture fixture;
        QVERIFY(fixture.Active);
        THotKeyEdit* field = fixture.page().txtHotKey;
        QTest::keyClick(field, Qt::Key_Control, Qt::ControlModifier);
        QCOMPARE(field->text(), QStringLiteral("Ctrl+N"));
        QTest::keyClick(field, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(field->text(), QStringLiteral("Shift+Ctrl+F"));
        QTest::keyClick(field, Qt::Key_Shift, Qt::ShiftModifier);
        QTest::keyClick(field, Qt::Key_Alt, Qt::AltModifier);
        QCOMPARE(field->text(), QStringLiteral("Shift+Ctrl+F"));
        // Keys that would edit text, move focus or press a button are combinations here.
        const std::pair<Qt::Key, const char*> keys[] = {{Qt::Key_Tab, "Tab"},
                                                        {Qt::Key_Return, "Enter"},
                                                        {Qt::Key_Backspace, "BkSp"},
                                                        {Qt::Key_A, "A"}};
        // Each key replaces the previous text. Return is shown as Enter and Backspace as BkSp.
        for (const auto& [key, text] : keys) {
            QTest::keyClick(field, key);
            QCOMPARE(field->text(), QString::fromLatin1(text));
        }
        // Focus and visibility prove that Tab did not move focus and Return did not press a dialog
        // button.
        QVERIFY(field->hasFocus());
        QVERIFY(fixture.dialog->isVisible());
    }

    // Unlike Tab or Return, Esc is not captured. It rejects the dialog and leaves actFileNew's
    // binding untouched.
    void escInTheKeyFieldClosesTheDialog() {
        TPageFixture fixture;
        QVERIFY(fixture.Active);
        QTest::keyClick(fixture.page().txtHotKey, Qt::Key_Escape);
        QVERIFY(!fixture.dialog->isVisible());
        QCOMPARE(fixture.dialog->result(), int(QDialog::Rejected));
        QCOMPARE(fixture.ShortCutOf("actFileNew"), kCtrlN);
        QVERIFY(fixture.program.Main().isVisible()); // Esc did not reach actExit either
    }

    // Rows are: Esc is held by Выход; two commands store the same value, and the refusal names
    // Открыть, the one earlier in list order; a command's own combination is accepted silently; an
    // empty text removes the shortcut.
    void assigningRefusesCombinationsInUse_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("combination");
        QTest::addColumn<QString>("message");     // empty: no message box
        QTest::addColumn<QKeySequence>("result"); // Создать's shortcut afterwards
        const QString inUse =
            QStringLiteral("Комбинация клавиш уже используется в команде\n\r\"%1\"");
        QTest::newRow("Esc of Выход") << QByteArray() << "Esc" << inUse.arg("Выход") << kCtrlN;
        QTest::newRow("first of two stored in list order")
            << QByteArray("[Shortcuts]\r\nactFindMarks=113\r\nactFileOpen=113\r\n") << "F2"
            << inUse.arg("Открыть") << kCtrlN;
        QTest::newRow("its own combination") << QByteArray() << "Ctrl+N" << QString() << kCtrlN;
        QTest::newRow("free combination") << QByteArray() << "Shift+Ctrl+F" << QString()
                                          << QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_F);
        QTest::newRow("empty clears") << QByteArray() << "" << QString() << QKeySequence();
    }
    // setText bypasses key capture, so the combination is parsed from its text. The message script
    // exists before the click, so a box raised during the click is answered mrYes and its text
    // recorded.
    void assigningRefusesCombinationsInUse() {
        QFETCH(QByteArray, stored);
        QFETCH(QString, combination);
        QFETCH(QString, message);
        QFETCH(QKeySequence, result);
        TPageFixture fixture(stored);
        Select(fixture.page(), "Файл", "Создать");
        fixture.page().txtHotKey->setText(combination);
        test::TMessageScript ok(mrYes);
        fixture.page().btnKBAssign->click();
        QCOMPARE(ok.Texts, message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(fixture.ShortCutOf("actFileNew"), result);
        // Checked in every row, so a refused or cleared assignment never takes Esc away from
        // actExit.
        QCOMPARE(fixture.ShortCutOf("actExit"), QKeySequence(Qt::Key_Escape));
        // After a refusal the field shows the command's own combination again.
        QCOMPARE(fixture.HotKey(), message.isEmpty() ? combination : QStringLiteral("Ctrl+N"));
    }

    // F8 is typed but never assigned. Default must show the combination assigned before, Alt+F7,
    // not the built-in Ctrl+N, and must leave the action on Alt+F7.
    void defaultShowsTheAssignedCombination() {
        TPageFixture fixture;
        QVERIFY(fixture.Active);
        Select(fixture.page(), "Файл", "Создать");
        QTest::keyClick(fixture.page().txtHotKey, Qt::Key_F7, Qt::AltModifier);
        fixture.page().btnKBAssign->click();
        QTest::keyClick(fixture.page().txtHotKey, Qt::Key_F8);
        QCOMPARE(fixture.HotKey(), QStringLiteral("F8"));
        fixture.page().btnKBDefault->click();
        QCOMPARE(fixture.HotKey(), QStringLiteral("Alt+F7"));
        QCOMPARE(fixture.ShortCutOf("actFileNew"), QKeySequence(Qt::ALT | Qt::Key_F7));
    }
};

NOLK_TEST_CLASS(TKeyBindingPageTest)
#include "keybinding_test.moc"
