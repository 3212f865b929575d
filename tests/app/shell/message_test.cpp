// The message box: button sets, results, Escape, icon files.
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "common/fMessage.h"
#include "uTestMain.h"
#include "uTestProgram.h"

using namespace nolk;

class TMessageBoxTest : public QObject {
    Q_OBJECT
private slots:
    // Each row pairs a button-set number with the captions of the visible buttons, left to right,
    // and their x positions. Neighbouring buttons sit 104 pixels apart, for example 136 and 240.
    // Set 7 matches none of the other rows and expects the single "Да" button at the same left,
    // 184, as the lone OK.
    void buttonSets_data() {
        QTest::addColumn<int>("set");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QList<int>>("lefts");
        QTest::newRow("OK") << 1 << QStringList{"OK"} << QList<int>{184};
        QTest::newRow("yes no") << 2 << QStringList{"Да", "Нет"} << QList<int>{136, 240};
        QTest::newRow("yes no cancel")
            << 3 << QStringList{"Да", "Нет", "Отмена"} << QList<int>{80, 184, 288};
        QTest::newRow("with all") << 4 << QStringList{"Да", "Нет", "Отмена", "Для всех"}
                                  << QList<int>{32, 136, 240, 344};
        QTest::newRow("unknown set keeps Да") << 7 << QStringList{"Да"} << QList<int>{184};
    }
    void buttonSets() {
        QFETCH(int, set);
        QFETCH(QStringList, captions);
        QFETCH(QList<int>, lefts);
        TMessageFrm box;
        box.Setup(QStringLiteral("Текст"), miQuestion, set);
        QStringList shown;
        QList<int> positions;
        // Only buttons that are not hidden are collected, in btn1 to btn4 order, so the
        // comparisons check which buttons show, in what order and where.
        for (QPushButton* button : {box.btn1, box.btn2, box.btn3, box.btn4})
            if (!button->isHidden()) {
                shown << button->text();
                positions << button->x();
            }
        QCOMPARE(shown, captions);
        QCOMPARE(positions, lefts);
        // The message text must reach lblMessage as given.
        QCOMPARE(box.lblMessage->text(), QStringLiteral("Текст"));
    }

    // A format's "\n\r" is one line break: the second line starts where the first does.
    void crAfterLineFeedIsNoStraySpace_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("LF CR") << QStringLiteral("Символ: Ж\n\rANSI: 198");
        QTest::newRow("CR LF") << QStringLiteral("Символ: Ж\r\nANSI: 198");
        QTest::newRow("CR") << QStringLiteral("Символ: Ж\rANSI: 198");
    }
    // The label is compared pixel for pixel with one set from the same text using a plain "\n". A
    // break spelling that draws an extra blank line or a stray glyph makes the images differ.
    // Text() must still return the string exactly as passed in.
    void crAfterLineFeedIsNoStraySpace() {
        QFETCH(QString, text);
        TMessageFrm shown;
        shown.Setup(text, miInformation, mbOK);
        TMessageFrm plain;
        plain.Setup(QStringLiteral("Символ: Ж\nANSI: 198"), miInformation, mbOK);
        QCOMPARE(shown.lblMessage->grab().toImage(), plain.lblMessage->grab().toImage());
        QCOMPARE(shown.Text(), text);
    }

    // ShowMessageFrm returns whatever value the script answers with, and each row pairs a button
    // set with that value.
    void results_data() {
        QTest::addColumn<int>("set");
        QTest::addColumn<int>("answer");
        QTest::newRow("OK gives 6") << 1 << 6;
        QTest::newRow("Нет gives 7") << 2 << 7;
        QTest::newRow("Отмена gives 2") << 3 << 2;
        QTest::newRow("Для всех gives 10") << 4 << 10;
    }
    void results() {
        QFETCH(int, set);
        QFETCH(int, answer);
        // The script answers the box with this value and collects the shown texts; a single
        // "Вопрос" means the box was shown once.
        test::TMessageScript script(answer);
        QCOMPARE(ShowMessageFrm(QStringLiteral("Вопрос"), miQuestion, set), answer);
        QCOMPARE(script.Texts, QStringList{"Вопрос"});
    }

    // Pressing Escape on an OK box and closing a Yes/No box through close() must both return
    // mrCancel.
    void escapeAndCloseBoxGiveCancel() {
        SetDialogResponder<TMessageFrm>([](TMessageFrm& box) { QTest::keyClick(&box, Qt::Key_Escape); });
        QCOMPARE(ShowMessageFrm(QStringLiteral("x"), miInformation, mbOK), int(mrCancel));
        SetDialogResponder<TMessageFrm>([](TMessageFrm& box) { box.close(); });
        QCOMPARE(ShowMessageFrm(QStringLiteral("x"), miInformation, mbYesNo), int(mrCancel));
        // The responder is cleared so that later message boxes are not answered by it.
        SetDialogResponder<TMessageFrm>(nullptr);
    }

    // A red 32x32 ICO is saved as ico_Question.cdi in the program's setting folder before the
    // icons are loaded from that folder.
    void iconFileReplacesOnlyItsKind() {
        test::TTestProgram program;
        QImage red(32, 32, QImage::Format_ARGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(program.SettingFile("ico_Question.cdi"), "ICO"));
        LoadMessageIcons(program.Folder() + "setting/");
        // The centre pixel (16,16) tells the red file apart from the icons of the other kinds.
        const QImage question = MessageIcon(miQuestion).pixmap(32, 32).toImage();
        QCOMPARE(question.pixelColor(16, 16), QColor(Qt::red));
        for (int kind : {miInformation, miExclamation, miError})
            QVERIFY(MessageIcon(kind).pixmap(32, 32).toImage().pixelColor(16, 16) !=
                    QColor(Qt::red));
        // Kind 5 is none of the kinds loaded here and gives a null icon.
        QVERIFY(MessageIcon(5).isNull());
        // The icons are loaded again from a folder that does not exist, so they no longer come
        // from this test's folder and its red file.
        LoadMessageIcons(QStringLiteral("/nonexistent/"));
    }
};

NOLK_TEST_CLASS(TMessageBoxTest)
#include "message_test.moc"
