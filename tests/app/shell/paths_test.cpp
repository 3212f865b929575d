// Where the program finds its shipped folders and keeps its settings: portable copy or prefix.
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "platform/uPlatformPaths.h"
#include "uTestMain.h"

using namespace nolk;

class TPathsTest : public QObject {
    Q_OBJECT
private slots:
    // Each row makes folders under a temporary root, points the program folder at one of them, and
    // expects where ShippedFolder("skins") and DataFolder() land. Only the "installed prefix" row,
    // whose usr/bin holds none of the shipped folders, takes skins from usr/share/nolk. Once
    // usr/bin has snippets, skins are looked up beside the program and the copy is portable. A
    // bare folder with nothing beside it is portable too.
    void folders_data() {
        QTest::addColumn<QStringList>("made"); // folders under the root
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("shipped"); // ShippedFolder("skins") under the root
        QTest::addColumn<bool>("portable");   // DataFolder() is the program folder
        QTest::newRow("portable copy") << QStringList{"app/skins", "app/snippets"} << "app"
                                       << "app/skins/" << true;
        QTest::newRow("bare folder") << QStringList{"app"} << "app"
                                     << "app/skins/" << true;
        QTest::newRow("installed prefix")
            << QStringList{"usr/bin", "usr/share/nolk/skins"} << "usr/bin"
            << "usr/share/nolk/skins/" << false;
        QTest::newRow("prefix with a copy in bin")
            << QStringList{"usr/bin/snippets", "usr/share/nolk/skins"} << "usr/bin"
            << "usr/bin/skins/" << true;
    }
    void folders() {
        QFETCH(QStringList, made);
        QFETCH(QString, program);
        QFETCH(QString, shipped);
        QFETCH(bool, portable);
        QTemporaryDir root;
        for (const QString& folder : made)
            QVERIFY(QDir(root.path()).mkpath(folder));
        // XDG_CONFIG_HOME points inside the root, so a non-portable DataFolder is expected at
        // config + "/nolk/" under the temporary folder.
        const QString config = root.path() + "/config";
        qputenv("XDG_CONFIG_HOME", config.toUtf8());
        SetProgramFolderOverride(root.path() + '/' + program);
        const QString data = DataFolder(), skins = ShippedFolder("skins");
        // The override and the variable are reset before the QCOMPAREs. A failing QCOMPARE returns
        // from the slot and would otherwise leave them set for later tests.
        SetProgramFolderOverride(QString());
        qunsetenv("XDG_CONFIG_HOME");
        QCOMPARE(skins, root.path() + '/' + shipped);
        QCOMPARE(data, portable ? root.path() + '/' + program + '/' : config + "/nolk/");
    }
};

NOLK_TEST_CLASS(TPathsTest)
#include "paths_test.moc"
