// The single-instance lock and the path hand-off between two processes of the same user.
#include "platform/uSingleInstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QFile>
#include <QThread>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace nolk {

namespace {
const char kSocketName[] = "nolk-instance";
const char kLockName[] = "nolk-instance.lock";
const char kAnswer = 1;
} // namespace

TSingleInstance::TSingleInstance(QString folder, QObject* parent)
    : QObject(parent), AFolder(std::move(folder)) {
    QDir().mkpath(AFolder);
}

TSingleInstance::~TSingleInstance() {
    if (ALockFd >= 0)
        ::close(ALockFd);
}

QString TSingleInstance::DefaultFolder() {
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        runtime = QDir::tempPath() + QStringLiteral("/nolk-%1").arg(getuid());
    return runtime;
}

QString TSingleInstance::SocketPath() const {
    return AFolder + '/' + kSocketName;
}

bool TSingleInstance::TryBecomeFirst() {
    // An flock is let go by the kernel however its holder ends, so neither a killed instance nor
    // a lock file of garbage keeps the next start out; what the file holds does not matter.
    const QByteArray path = QFile::encodeName(AFolder + '/' + kLockName);
    const auto open = [&] {
        return ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    };
    ALockFd = open();
    if (ALockFd < 0) {
        // Something else under the lock's name (a link, a folder): ours to replace.
        if (::unlink(path.constData()) != 0)
            ::rmdir(path.constData());
        ALockFd = open();
        if (ALockFd < 0)
            return true;
    }
    return ::flock(ALockFd, LOCK_EX | LOCK_NB) == 0;
}

bool TSingleInstance::Listen() {
    if (AServer)
        return true;
    AServer = new QLocalServer(this);
    AServer->setSocketOptions(QLocalServer::UserAccessOption);
    // We hold the lock, so a socket file still there belongs to a dead instance.
    QLocalServer::removeServer(SocketPath());
    if (!AServer->listen(SocketPath()))
        return false;
    connect(AServer, &QLocalServer::newConnection, this, &TSingleInstance::OnNewConnection);
    return true;
}

void TSingleInstance::OnNewConnection() {
    while (QLocalSocket* socket = AServer->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { OnReadyRead(socket); });
        if (socket->bytesAvailable() > 0)
            OnReadyRead(socket);
    }
}

void TSingleInstance::OnReadyRead(QLocalSocket* socket) {
    QByteArray data = socket->property("nolkData").toByteArray() + socket->readAll();
    // The path ends at the first 16-bit zero on an even offset.
    for (qsizetype i = 0; i + 1 < data.size(); i += 2) {
        if (data[i] == 0 && data[i + 1] == 0) {
            const QString path =
                QString::fromUtf16(reinterpret_cast<const char16_t*>(data.constData()), i / 2);
            socket->setProperty("nolkData", QByteArray());
            emit FileReceived(path, socket);
            return;
        }
    }
    socket->setProperty("nolkData", data);
}

void TSingleInstance::Answer(QLocalSocket* socket) {
    if (!socket || socket->state() != QLocalSocket::ConnectedState)
        return;
    socket->write(&kAnswer, 1);
    socket->flush();
}

bool TSingleInstance::SendToRunning(const QString& path, int timeoutMs) const {
    QLocalSocket socket;
    // The first instance takes the lock a moment before it listens: retry for a few seconds.
    for (int attempt = 0;; ++attempt) {
        socket.connectToServer(SocketPath());
        if (socket.waitForConnected(1000))
            break;
        if (attempt == 50)
            return false;
        QThread::msleep(100);
    }
    QByteArray data(reinterpret_cast<const char*>(path.utf16()), path.size() * 2);
    data.append(2, '\0');
    socket.write(data);
    if (!socket.waitForBytesWritten(5000))
        return false;
    // The answer comes after the running instance's OpenFile has returned.
    while (socket.bytesAvailable() == 0) {
        if (!socket.waitForReadyRead(timeoutMs))
            return false;
    }
    return true;
}

} // namespace nolk
