// One running instance per user: a lock file decides who is first, a local socket carries the
// hand-off.
#pragma once

#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

namespace nolk {

class TSingleInstance : public QObject {
    Q_OBJECT
public:
    // folder: where the lock and the socket live (the user's runtime folder by default).
    explicit TSingleInstance(QString folder = DefaultFolder(), QObject* parent = nullptr);
    ~TSingleInstance() override;

    static QString DefaultFolder();

    // True when no other instance holds the lock; this process then owns it until it ends. A lock
    // that cannot be had at all (its file cannot be made) lets this process run alone rather
    // than never.
    bool TryBecomeFirst();
    // Starts accepting hand-offs; call once the main window can open files.
    bool Listen();

    // Second instance: sends the path as zero-terminated UTF-16 and waits until the running
    // instance answers that it has opened it. False when nobody answers.
    bool SendToRunning(const QString& path, int timeoutMs = -1) const;

signals:
    // A path arrived; the receiver opens it, then calls Answer(socket).
    void FileReceived(const QString& path, QLocalSocket* socket);

public slots:
    void Answer(QLocalSocket* socket);

private:
    void OnNewConnection();
    void OnReadyRead(QLocalSocket* socket);
    QString SocketPath() const;

    QString AFolder;
    int ALockFd = -1;
    QLocalServer* AServer = nullptr;
};

} // namespace nolk
