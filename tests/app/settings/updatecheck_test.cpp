// The update check against a real HTTP server on 127.0.0.1: one run downloads update.ini, the next
// announces it and deletes it.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "settings/uUpdateTimer.h"
#include "uTestMain.h"
#include "uTestProgram.h"

using namespace nolk;
using namespace nolk::test;

namespace {

// Serves the files of a folder; /big/ sends 10 MB, /slow/ answers after 20 s; a missing file is a 404 page. Every request's
// path, user agent and cache header go to a log.
constexpr char kServer[] = R"(
import http.server, os, sys, time
root, log = sys.argv[1], sys.argv[2]
class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        with open(log, 'a') as f:
            f.write('\t'.join([self.path, self.headers.get('User-Agent', ''),
                               self.headers.get('Cache-Control', '')]) + '\n')
        if self.path.startswith('/slow/'):
            time.sleep(20)
        if self.path.startswith('/big/'):
            self.send_response(200)
            self.send_header('Content-Length', str(10 * 1024 * 1024))
            self.end_headers()
            try:
                for _ in range(160):
                    self.wfile.write(b'x' * 65536)
            except OSError:
                pass
            return
        path = os.path.join(root, self.path.lstrip('/'))
        if os.path.isfile(path):
            body = open(path, 'rb').read()
            self.send_response(200)
        else:
            body = b'<html><body><h1>404 Not Found</h1></body></html>'
            self.send_response(404)
        self.send_header('Content-Length', str(len(body)))
        self.end_headers()
        self.wfile.write(body)
    def log_message(self, *args):
        pass
server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), Handler)
print(server.server_address[1], flush=True)
server.serve_forever()
)";

// Runs the Python script with a temporary root and log path and reads the port from its first
// output line. Port stays 0 if nothing arrives within 15 s, which each test checks before going
// on.
class THttpServer {
public:
    THttpServer() {
        // The script binds port 0, so the system picks a free port and concurrent runs do not
        // collide.
        AProcess.start("python3", {"-c", kServer, ARoot.path(), ARoot.filePath("requests.log")});
        if (AProcess.waitForReadyRead(15000))
            APort = AProcess.readLine().trimmed().toInt();
    }
    // The process is killed and waited for before the members go. ARoot, declared first, is
    // destroyed last, after the process writing into it has ended.
    ~THttpServer() {
        AProcess.kill();
        AProcess.waitForFinished(5000);
    }
    int Port() const { return APort; }
    QString Url(const QString& path) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(APort).arg(path);
    }
    // The URL path starts with '/', which mid(1) drops. Subfolders such as slow/ are created on
    // demand. The file is closed when out leaves scope, before any request can read it.
    void Serve(const QString& path, const QByteArray& body) const {
        const QString file = ARoot.filePath(path.mid(1));
        QDir().mkpath(QFileInfo(file).path());
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        out.write(body);
    }
    // One line per request: path, user agent, Cache-Control.
    QStringList Requests() const {
        QFile log(ARoot.filePath("requests.log"));
        if (!log.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
    }

private:
    QTemporaryDir ARoot;
    QProcess AProcess;
    int APort = 0;
};

// Links the program hands to the desktop, caught on their way out.
void UseAddress(TTestProgram& program, const QString& url) {
    // Replaces the whole Main.ini, so the only setting is UpdateUrl. It must be called before
    // Start to take effect.
    program.WriteSetting("Main.ini", "[Main]\nUpdateUrl=" + url.toUtf8() + "\n");
}

QString UpdateIni(const TTestProgram& program) {
    return program.Folder() + "update.ini";
}

QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The run's one tick is over and no download is running.
bool CheckDone(TMainFrm& main) {
    // Both conditions are needed: the timer stops at the tick, but a download thread, found as a
    // child of the window, may still be running.
    return !main.UpdateTimer()->isActive() && !main.findChild<TUpdateThread*>();
}

} // namespace

class TUpdateCheckTest : public QObject {
    Q_OBJECT
private slots:
    // Applies to every test in the class. cleanupTestCase sets it back to 0 once all have run.
    void initTestCase() { detail::SetUpdateDelay(20); }
    void cleanupTestCase() { detail::SetUpdateDelay(0); }

    // An empty body serves nothing at path, so run 1 stores the server's 404 page as is. Run 2
    // then announces nothing. The same-date row also expects no question.
    void twoRunsDownloadThenAnnounce_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body"); // served at path; none: the server's 404 page
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("opened");
        const QByteArray newer = "[Update]\r\nVersion=5.1.0\r\nDate=01.01.2020\r\n";
        const QString question =
            "Доступна новая версия 5.1.0 от 01.01.2020\n\rПерейти на страницу загрузки?";
        QTest::newRow("newer, Да") << "/update.ini" << newer << int(mrYes) << question << true;
        QTest::newRow("newer, Нет") << "/update.ini" << newer << int(mrNo) << question << false;
        QTest::newRow("same date") << "/update.ini"
                                   << QByteArray("[Update]\nVersion=5.0\nDate=24.12.2011\n")
                                   << int(mrYes) << QString() << false;
        QTest::newRow("error page")
            << "/gone/update.ini" << QByteArray() << int(mrYes) << QString() << false;
    }
    void twoRunsDownloadThenAnnounce() {
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(int, answer);
        QFETCH(QString, message);
        QFETCH(bool, opened);
        THttpServer server;
        QVERIFY(server.Port() > 0);
        if (!body.isEmpty())
            server.Serve(path, body);
        TTestProgram program;
        UseAddress(program, server.Url(path));

        // Run 1: no update.ini, so it is fetched as the server sent it, past every cache.
        program.Start();
        QTRY_VERIFY_WITH_TIMEOUT(CheckDone(program.Main()), 15000);
        const QByteArray stored = ReadBytes(UpdateIni(program));
        if (body.isEmpty())
            QVERIFY(stored.contains("404 Not Found"));
        else
            QCOMPARE(stored, body);
        // Exactly one request, and it carries the program's user agent and Cache-Control:
        // no-cache.
        QCOMPARE(server.Requests(), QStringList{path + "\tNOLK Update Info\tno-cache"});
        program.Stop();

        // Run 2: the file is read, maybe announced, and deleted; nothing is fetched.
        TMessageScript script(answer);
        program.Start();
        QTRY_VERIFY_WITH_TIMEOUT(CheckDone(program.Main()), 15000);
        QCOMPARE(script.Texts, message.isEmpty() ? QStringList() : QStringList{message});
        QVERIFY(!QFileInfo::exists(UpdateIni(program)));
        QList<QUrl> links; // what the desktop was asked to open
        for (const QString& target : program.Opened())
            links.append(QUrl::fromUserInput(target));
        // Answering Да opens the server's root URL, not the path of update.ini.
        QCOMPARE(links, opened ? QList<QUrl>{QUrl(server.Url(QString()))} : QList<QUrl>());
        // Still one request in total: run 2 only read the stored file.
        QCOMPARE(server.Requests().size(), 1);
    }

    // The port is released again, so connecting is refused. No file and no message may follow, and
    // a later run must still fetch normally.
    void refusedConnectionLeavesNoFileAndTheNextRunTriesAgain() {
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close();
        TTestProgram program;
        UseAddress(program, QStringLiteral("http://127.0.0.1:%1/update.ini").arg(port));
        TMessageScript script;
        program.Start();
        QTRY_VERIFY_WITH_TIMEOUT(CheckDone(program.Main()), 15000);
        QVERIFY(!QFileInfo::exists(UpdateIni(program)));
        QVERIFY(script.Texts.isEmpty());
        program.Stop();

        THttpServer server;
        server.Serve("/update.ini", "[Update]\nDate=01.02.2013\n");
        // The same program folder is reused; only the address in Main.ini changes.
        UseAddress(program, server.Url("/update.ini"));
        program.Start();
        QTRY_VERIFY_WITH_TIMEOUT(CheckDone(program.Main()), 15000);
        QCOMPARE(ReadBytes(UpdateIni(program)), QByteArray("[Update]\nDate=01.02.2013\n"));
    }

    // The server sends 10 MB. Exactly 64 KiB, all 'x', must be stored, and the longer timeout
    // allows for the transfer.
    void hugeBodyIsCutAtTheLimit() {
        THttpServer server;
        TTestProgram program;
        UseAddress(program, server.Url("/big/update.ini"));
        program.Start();
        QTRY_VERIFY_WITH_TIMEOUT(CheckDone(program.Main()), 30000);
        const QByteArray stored = ReadBytes(UpdateIni(program));
        QCOMPARE(stored.size(), 64 * 1024);
        QVERIFY(stored.count('x') == stored.size());
    }

    // A window closed while its download waits for the answer stops the worker; no file appears.
    void closingDuringTheDownloadWritesNothing() {
        // The request is seen in the log while the server sleeps 20 s, so the worker is blocked
        // waiting for the answer when the window closes.
        THttpServer server;
        TTestProgram program;
        server.Serve("/slow/update.ini", "[Update]\nDate=01.02.2013\n");
        UseAddress(program, server.Url("/slow/update.ini"));
        program.Start();
        QTRY_VERIFY_WITH_TIMEOUT(!server.Requests().isEmpty(), 15000);
        QVERIFY(program.Main().findChild<TUpdateThread*>());
        program.Stop();
        QVERIFY(!QFileInfo::exists(UpdateIni(program)));
    }
};

NOLK_TEST_CLASS(TUpdateCheckTest)
#include "updatecheck_test.moc"
