// Page "Ассоциация" over a temporary user's folders: the desktop entry, the defaults the desktop's
// own xdg-mime reads back, the MIME type of our own, and a folder that cannot be written.
#include <QCheckBox>
#include <QLabel>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

#include "common/uQtText.h"
#include "core/settings/uAssociations.h"
#include "settings/uAssociationPage.h"
#include "uTestEnvironment.h"
#include "uTestMain.h"
#include "uTestProgram.h"

using namespace nolk;
using namespace nolk::test;

namespace {

QString ReadText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void WriteText(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// The user's folders in a temporary place; the desktop is none in particular, so xdg-mime reads
// mimeapps.list the generic way.
struct TUserFolders {
    TUserFolders()
        : dataHome(dir.path() + "/data"), configHome(dir.path() + "/config"),
          data("XDG_DATA_HOME", dataHome), config("XDG_CONFIG_HOME", configHome),
          desktop("XDG_CURRENT_DESKTOP", nullptr), session("DESKTOP_SESSION", nullptr),
          kde("KDE_FULL_SESSION", nullptr), gnome("GNOME_DESKTOP_SESSION_ID", nullptr) {
        QDir().mkpath(configHome);
    }
    QString Applications() const { return dataHome + "/applications"; }
    QString Entry() const { return Applications() + "/nolk.desktop"; }
    QString MimeApps() const { return configHome + "/mimeapps.list"; }

    QTemporaryDir dir;
    QString dataHome, configHome;
    TEnvironment data, config, desktop, session, kde, gnome;
};

QString Run(const QString& program, const QStringList& arguments, int* exitCode = nullptr) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    process.waitForFinished(30000);
    if (exitCode)
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromUtf8(process.readAll()).trimmed();
}

QString DefaultOf(const QString& mimeType) {
    return Run("xdg-mime", {"query", "default", mimeType});
}

QListWidgetItem* Item(TAssociationPage& page, const QString& entry) {
    const auto found = page.lstAssoc->findItems(entry, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

QStringList Checked(TAssociationPage& page) {
    QStringList checked;
    for (int i = 0; i < page.lstAssoc->count(); ++i)
        if (page.lstAssoc->item(i)->checkState() == Qt::Checked)
            checked << page.lstAssoc->item(i)->text();
    return checked;
}

constexpr char kOldDefaults[] = "[Default Applications]\n"
                                "text/plain=other.desktop\n"
                                "image/png=viewer.desktop\n"
                                "\n"
                                "[Added Associations]\n"
                                "image/png=viewer.desktop;\n";

} // namespace

class TAssociationPageTest : public QObject {
    Q_OBJECT
private slots:
    void entryAndDefaultsAsTheDesktopReadsThem() {
        TUserFolders user;
        WriteText(user.MimeApps(), kOldDefaults);
        // The desktop names only applications it can find.
        for (const char* other : {"other", "viewer"})
            WriteText(user.Applications() + '/' + other + ".desktop",
                      QByteArray("[Desktop Entry]\nType=Application\nName=") + other +
                          "\nExec=true %f\n");
        TTestProgram program;
        program.Start();
        std::unique_ptr<TFilePage> made(CreateAssociationPage(program.Main(), nullptr));
        auto& page = static_cast<TAssociationPage&>(*made);
        page.LoadPage();
        QCOMPARE(page.Entries(),
                 (std::vector<std::string>{".css", ".inc", ".inf", ".ini", ".php", ".txt"}));
        QVERIFY(Checked(page).isEmpty());
        QVERIFY(!page.chkRegisterShellExt->isChecked());

        // The entry: Extension.lst first, then a file the desktop's validator accepts. The box's
        // caption is a label of its own that clicks it.
        QTest::mouseClick(page.lblRegisterShellExt, Qt::LeftButton);
        QVERIFY(page.chkRegisterShellExt->isChecked());
        QVERIFY(QFileInfo::exists(user.Entry()));
        QCOMPARE(program.ReadSetting("Extension.lst").split('\n', Qt::SkipEmptyParts).size(), 6);
        int valid = -1;
        const QString report = Run("desktop-file-validate", {user.Entry()}, &valid);
        QVERIFY2(valid == 0, qPrintable(report));
        QVERIFY(ReadText(user.Entry()).contains("TryExec=" + QCoreApplication::applicationFilePath()));

        // An extension of a known type: the default changes, every other line stays.
        Item(page, ".txt")->setCheckState(Qt::Checked);
        QCOMPARE(DefaultOf("text/plain"), "nolk.desktop");
        QCOMPARE(DefaultOf("image/png"), "viewer.desktop");
        QVERIFY(ReadText(user.MimeApps()).contains("image/png=viewer.desktop;\n"));

        // An extension no type claims gets a type of our own, known to the desktop's database.
        page.txtAssocAdd->setText(".nolkzz");
        page.btnFileTypesAdd->click();
        QVERIFY(page.txtAssocAdd->text().isEmpty());
        QCOMPARE(page.lstAssoc->currentItem()->text(), ".nolkzz");
        QCOMPARE(page.lstAssoc->currentRow(), 4);
        page.lstAssoc->currentItem()->setCheckState(Qt::Checked);
        const QString own = QStr(OwnMimeType(".nolkzz"));
        QCOMPARE(DefaultOf(own), "nolk.desktop");
        QVERIFY(ReadText(user.dataHome + "/mime/globs2").contains("*.nolkzz"));
        QVERIFY(ReadText(user.Entry()).contains(own + ';'));

        // Taking an association back gives the old default back.
        Item(page, ".txt")->setCheckState(Qt::Unchecked);
        QCOMPARE(DefaultOf("text/plain"), "other.desktop");
        QCOMPARE(Checked(page), QStringList{".nolkzz"});

        page.ClosePage();
        QVERIFY(program.ReadSetting("Extension.lst").contains(".nolkzz"));

        // The next visit shows what is on disk.
        page.chkRegisterShellExt->click();
        QVERIFY(!QFileInfo::exists(user.Entry()));
        std::unique_ptr<TFilePage> again(CreateAssociationPage(program.Main(), nullptr));
        auto& next = static_cast<TAssociationPage&>(*again);
        next.LoadPage();
        QCOMPARE(next.lstAssoc->count(), 7);
        QCOMPARE(Checked(next), QStringList{".nolkzz"});
        QVERIFY(!next.chkRegisterShellExt->isChecked());
    }

    // One type, several entries: checking .htm shows .html checked as well.
    void entriesOfOneTypeShowTheSameState() {
        TUserFolders user;
        TTestProgram program;
        program.Start();
        program.WriteSetting("Extension.lst", ".htm\n.html\n.txt\n");
        std::unique_ptr<TFilePage> made(CreateAssociationPage(program.Main(), nullptr));
        auto& page = static_cast<TAssociationPage&>(*made);
        page.LoadPage();
        Item(page, ".htm")->setCheckState(Qt::Checked);
        QCOMPARE(Checked(page), (QStringList{".htm", ".html"}));
        // Without any entry of the program the new default would point nowhere: one is made.
        QVERIFY(QFileInfo::exists(user.Entry()));
        QVERIFY(page.chkRegisterShellExt->isChecked());
    }

    void unwritableApplicationsFolderTellsTheUser() {
        TUserFolders user;
        TTestProgram program;
        program.Start();
        std::unique_ptr<TFilePage> made(CreateAssociationPage(program.Main(), nullptr));
        auto& page = static_cast<TAssociationPage&>(*made);
        page.LoadPage();
        QDir().mkpath(user.Applications());
        // Everything but the applications folder is open to the other user.
        for (const QString& path : {user.dir.path(), user.dataHome,
                                    program.Folder(), program.Folder() + "setting"})
            ::chmod(QFile::encodeName(path).constData(), 0777);
        ::chmod(QFile::encodeName(user.Applications()).constData(), 0555);
        TMessageScript script;
        {
            TAsNobody nobody;
            if (::geteuid() == 0)
                QSKIP("no other user to run as");
            page.chkRegisterShellExt->click();
        }
        QCOMPARE(script.Texts, QStringList{"Необходимы права администратора"});
        QVERIFY(!QFileInfo::exists(user.Entry()));
        QVERIFY(!page.chkRegisterShellExt->isChecked());
        // The step before the failing one was done.
        QVERIFY(QFileInfo::exists(program.SettingFile("Extension.lst")));
    }
};

NOLK_TEST_CLASS(TAssociationPageTest)
#include "associationpage_test.moc"
