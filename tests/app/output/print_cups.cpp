// Starting and stopping the private CUPS server.
#include "print_cups.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace nolk::test {
namespace {

// Runs a private CUPS server for tests. Start checks that it runs as root with cupsd, the cups-pdf
// backend and its PPD installed, has Configure write the server, file and backend settings for a
// free local port, launches cupsd in the foreground, waits for it to accept connections, adds a
// queue through lpadmin and points CUPS_SERVER at the server. WaitForOutput polls for a finished
// PDF, JobDocument names the last spooled document, and Log gives the tail of the error log for
// warnings. Stop ends the daemon and removes the backend settings file, which lives in the system
// folder rather than the temporary one.
const QString kCupsd = QStringLiteral("/usr/sbin/cupsd");
const QString kBackend = QStringLiteral("/usr/lib/cups/backend/cups-pdf");
const QString kPpd = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");
const QString kBackendConfFolder = QStringLiteral("/etc/cups");

// True only when the file opens and the write does not return -1.
bool WriteFile(const QString& path, const QString& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0;
}

// Listening on port 0 makes the system pick an unused port. The probe closes when it leaves scope,
// so the port is free but not held until cupsd binds it. A result of 0 means no port was found.
int FreePort() {
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

// Succeeds only if the program finishes within 30 seconds, exits normally and returns 0, so a
// program that cannot start also fails.
bool Run(const QString& program, const QStringList& arguments) {
    QProcess run;
    run.start(program, arguments);
    return run.waitForFinished(30000) && run.exitStatus() == QProcess::NormalExit &&
           run.exitCode() == 0;
}

} // namespace

// The queue name carries this process's id, for example nolk_test_4242, and so does the backend
// settings file name. That lets RemoveStaleBackendConfs tell whose file it is. Returns false at
// the first folder or file that fails.
bool TPrintCups::Configure(int port) {
    const QString root = ADir.path();
    for (const char* sub : {"spool", "tmp", "cache", "state", "log", "out", "cups-pdf"})
        if (!QDir(root).mkpath(QString::fromLatin1(sub)))
            return false;
    // The filters run as another user and pass through this folder.
    QFile::setPermissions(root, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                    QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                    QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                    QFileDevice::ExeOther);
    // Listens on loopback only, with no web interface, browsing or authentication, and allows
    // access to all.
    const QString server = QStringLiteral("Listen 127.0.0.1:%1\n"
                                          "LogLevel warn\n"
                                          "WebInterface No\n"
                                          "PreserveJobFiles Yes\n"
                                          "Browsing No\n"
                                          "DefaultAuthType None\n"
                                          "<Location />\n  Order allow,deny\n  Allow all\n"
                                          "</Location>\n"
                                          "<Policy default>\n  <Limit All>\n"
                                          "    Order deny,allow\n  </Limit>\n</Policy>\n")
                               .arg(port);
    // Every path the server writes to lies under the temporary directory.
    const QString files = QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nTempDir %1/tmp\n"
                                         "CacheDir %1/cache\nStateDir %1/state\n"
                                         "AccessLog %1/log/access_log\n"
                                         "ErrorLog %1/log/error_log\nPageLog %1/log/page_log\n"
                                         "Sandboxing relaxed\nSystemGroup root\n")
                              .arg(root);
    // PDFs land in out, which WaitForOutput searches.
    const QString backend = QStringLiteral("Out %1/out\nAnonDirName %1/out\nSpool %1/cups-pdf\n"
                                           "Log %1/log\nGrp root\nLabel 0\n")
                                .arg(root);
    AQueue = QStringLiteral("nolk_test_%1").arg(QCoreApplication::applicationPid());
    ABackendConf = kBackendConfFolder + QStringLiteral("/cups-pdf-%1.conf").arg(AQueue);
    // The filters' own temporary files.
    QFile::setPermissions(root + "/tmp", QFileDevice::Permissions(0x7777));
    return WriteFile(root + "/cupsd.conf", server) && WriteFile(root + "/cups-files.conf", files) &&
           WriteFile(ABackendConf, backend);
}

namespace {
// The settings a crashed run left beside cups-pdf's own.
void RemoveStaleBackendConfs() {
    const QString prefix = QStringLiteral("cups-pdf-nolk_test_");
    for (const QString& name :
         QDir(kBackendConfFolder).entryList({prefix + "*.conf"}, QDir::Files)) {
        // For cups-pdf-nolk_test_4242.conf, mid drops the prefix and chopped(5) drops ".conf",
        // leaving 4242. The file is removed only when /proc has no such process.
        const QString pid = name.mid(prefix.size()).chopped(5);
        if (!QFileInfo::exists("/proc/" + pid))
            QFile::remove(kBackendConfFolder + '/' + name);
    }
}
} // namespace

bool TPrintCups::Start() {
    if (geteuid() != 0 || !QFileInfo::exists(kCupsd) || !QFileInfo::exists(kBackend) ||
        !QFileInfo::exists(kPpd) || !ADir.isValid())
        return false;
    const int port = FreePort();
    // Stop also removes a backend settings file that Configure may already have written.
    if (port == 0 || !Configure(port)) {
        Stop();
        return false;
    }
    RemoveStaleBackendConfs();
    // The server ends with the test, also when the test dies.
    ADaemon.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    ADaemon.start(
        kCupsd, {"-f", "-c", ADir.path() + "/cupsd.conf", "-s", ADir.path() + "/cups-files.conf"});
    bool listening = false;
    // Up to 100 probes, each with a 100 ms connect wait and a 100 ms pause, so about 20 seconds at
    // most. The loop stops early if cupsd exits.
    for (int i = 0; i < 100 && !listening && ADaemon.state() != QProcess::NotRunning; ++i) {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, quint16(port));
        listening = probe.waitForConnected(100);
        if (!listening)
            QTest::qWait(100);
    }
    const QString host = QStringLiteral("127.0.0.1:%1").arg(port);
    // -E enables the queue, and the device URI hands its jobs to cups-pdf under the queue's name.
    if (!listening || !Run(QStringLiteral("lpadmin"), {"-h", host, "-p", AQueue, "-E", "-v",
                                                       "cups-pdf:/" + AQueue, "-P", kPpd})) {
        qWarning("no private CUPS server: %s", qPrintable(Log()));
        Stop();
        return false;
    }
    // Later print calls in this process reach the private server through this variable.
    qputenv("CUPS_SERVER", host.toLatin1());
    ARunning = true;
    return true;
}

QString TPrintCups::WaitForOutput() {
    const QString out = ADir.path() + "/out";
    // Up to 600 rounds. Only the first PDF the iterator yields is measured, twice and 500 ms
    // apart. An empty or still-growing file is retried in the next round.
    for (int i = 0; i < 600; ++i) {
        QDirIterator files(out, {QStringLiteral("*.pdf")}, QDir::Files,
                           QDirIterator::Subdirectories);
        if (files.hasNext()) {
            const QString file = files.next();
            // cups-pdf writes the file in place; it is done when the size stops growing.
            const qint64 size = QFileInfo(file).size();
            QTest::qWait(500);
            if (size > 0 && QFileInfo(file).size() == size)
                return file;
        }
        QTest::qWait(100);
    }
    qWarning("no output from the queue: %s", qPrintable(Log()));
    return QString();
}

QString TPrintCups::JobDocument() const {
    // Spool files starting with d are sorted by name and the last one is returned. The result is
    // empty when there are none.
    const QStringList files =
        QDir(ADir.path() + "/spool").entryList({QStringLiteral("d*")}, QDir::Files, QDir::Name);
    return files.isEmpty() ? QString() : ADir.path() + "/spool/" + files.last();
}

QString TPrintCups::Log() const {
    QFile log(ADir.path() + "/log/error_log");
    // Only the last 4000 bytes are kept so warnings stay short. The result is empty when the log
    // cannot be opened.
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll().right(4000)) : QString();
}

void TPrintCups::Stop() {
    // Works when nothing was started: both the state check and the empty ABackendConf skip their
    // steps. The daemon gets 10 seconds after terminate before it is killed.
    if (ADaemon.state() != QProcess::NotRunning) {
        ADaemon.terminate();
        if (!ADaemon.waitForFinished(10000))
            ADaemon.kill();
        ADaemon.waitForFinished(5000);
    }
    if (!ABackendConf.isEmpty())
        QFile::remove(ABackendConf);
    ABackendConf.clear();
    ARunning = false;
}

} // namespace nolk::test
