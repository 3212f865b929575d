// One instance per user and display: a second start on the same display defers to the first,
// a start on another display runs its own window.
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "platform/uSingleInstance.h"
#include "uTestMain.h"

using namespace nolk;

class TInstanceTest : public QObject {
    Q_OBJECT
private slots:
    void oneInstancePerDisplay() {
        QTemporaryDir folder;
        const QByteArray display = qgetenv("DISPLAY"), wayland = qgetenv("WAYLAND_DISPLAY");
        qunsetenv("WAYLAND_DISPLAY");
        const auto startOn = [&](const char* name) {
            qputenv("DISPLAY", name);
            auto instance = std::make_unique<TSingleInstance>(folder.path());
            return std::pair{instance->TryBecomeFirst(), std::move(instance)};
        };
        auto [first, a] = startOn(":5");
        auto [second, b] = startOn(":5");
        auto [other, c] = startOn(":6.0");
        auto [oddName, d] = startOn("../../x:7");
        QVERIFY(first);
        QVERIFY(!second);
        QVERIFY(other);
        QVERIFY(oddName);
        // A name from the environment never leaves the folder.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), 3);
        a.reset();
        QVERIFY(startOn(":5").first); // the lock goes with its holder
        qputenv("DISPLAY", display);
        if (!wayland.isEmpty())
            qputenv("WAYLAND_DISPLAY", wayland);
    }
};

NOLK_TEST_CLASS(TInstanceTest)
#include "instance_test.moc"
