// Key presses as stored shortcut words, and words as the key sequences of the commands.
#include <QKeyEvent>
#include <QTest>

#include "common/uKeyMap.h"
#include "uTestMain.h"

using namespace nolk;

// Tests shortcut words in both directions: a key event becomes the stored word, and a stored word
// becomes the key sequence of a command.
class TKeyMapTest : public QObject {
    Q_OBJECT
private slots:
    // Each row gives a key code, a modifier mask and the word expected. Most of these words come
    // back in wordsBecomeKeySequences, so the two tests check the same values.
    void keyPressGivesTheStoredWord_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("word");
        QTest::newRow("Ctrl+Alt+Z")
            << int(Qt::Key_Z) << int(Qt::ControlModifier | Qt::AltModifier) << 49242;
        QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << 8201;
        QTest::newRow("F3") << int(Qt::Key_F3) << 0 << 114;
        QTest::newRow("Ctrl+Up") << int(Qt::Key_Up) << int(Qt::ControlModifier) << 16422;
        QTest::newRow("Esc") << int(Qt::Key_Escape) << 0 << 27;
        QTest::newRow("Shift+Ctrl+F")
            << int(Qt::Key_F) << int(Qt::ShiftModifier | Qt::ControlModifier) << 0x6046;
        // The key code is a Cyrillic letter from another keyboard layout. It must give the same
        // word as Ctrl+N, so shortcuts keep working when that layout is active.
        QTest::newRow("Russian layout Ctrl+Т is Ctrl+N")
            << int(0x0442) << int(Qt::ControlModifier) << 16462;
        QTest::newRow("numeric pad 5") << int(Qt::Key_5) << int(Qt::KeypadModifier) << 0x65;
        // A modifier pressed alone gives 0, and ShortCutToKeySequence turns 0 into an empty
        // sequence.
        QTest::newRow("lone Ctrl") << int(Qt::Key_Control) << int(Qt::ControlModifier) << 0;
        QTest::newRow("lone Shift") << int(Qt::Key_Shift) << int(Qt::ShiftModifier) << 0;
    }
    void keyPressGivesTheStoredWord() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, word);
        // The event is built by hand and never sent to a widget, so only the key and modifiers
        // that ShortCutOfKeyEvent reads are tested.
        const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(int(ShortCutOfKeyEvent(event)), word);
    }

    // 8201 comes from Key_Backtab with Shift, but it turns back into Shift+Tab rather than
    // Backtab.
    void wordsBecomeKeySequences() {
        QCOMPARE(ShortCutToKeySequence(49242), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Z));
        QCOMPARE(ShortCutToKeySequence(8201), QKeySequence(Qt::SHIFT | Qt::Key_Tab));
        QCOMPARE(ShortCutToKeySequence(114), QKeySequence(Qt::Key_F3));
        QCOMPARE(ShortCutToKeySequence(27), QKeySequence(Qt::Key_Escape));
        QVERIFY(ShortCutToKeySequence(0).isEmpty());
    }
};

NOLK_TEST_CLASS(TKeyMapTest)
#include "keymap_test.moc"
