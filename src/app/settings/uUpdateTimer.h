// The update check, once per run on the main window's timer: a run without update.ini downloads
// it on a worker thread, the next run announces what it names and deletes it.
#pragma once

#include <QString>
#include <QThread>

class QTimer;

namespace nolk {

class IMainWindow;

// Connects the timer (tmrUpdate, single shot, started when CheckUpdate is on) to the check and
// gives it its delay.
void InstallUpdateCheck(IMainWindow& main, QTimer* timer);

// The timer's tick: announce and delete update.ini, or start the download.
void tmrUpdateTimer(IMainWindow& main);

// Downloads the address into the file: caches bypassed, the system's proxy, the body cut at the
// limit and written through the safe write. A request that gets no answer writes nothing.
class TUpdateThread : public QThread {
    Q_OBJECT
public:
    TUpdateThread(const QString& url, const QString& fileName, QObject* parent = nullptr);
    // Stops a download still running; what arrived is not written.
    ~TUpdateThread() override;

protected:
    void run() override;

private:
    QString AUrl;
    QString AFileName;
};

namespace detail {
// Tests only: the delay of the checks installed from now on, in ms; 0 gives back 25 s.
void SetUpdateDelay(int milliseconds);
} // namespace detail

} // namespace nolk
