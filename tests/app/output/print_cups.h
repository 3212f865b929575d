// A private CUPS server with one cups-pdf queue, started by the tests when this machine can run
// one: its own configuration folder and port, its PDF output in a temporary folder.
#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace nolk::test {

class TPrintCups {
public:
    ~TPrintCups() { Stop(); }
    // Starts the server and adds the queue; points this process's printing at the server. False
    // (and the printing system left as it is) when cupsd or cups-pdf cannot run here.
    bool Start();
    void Stop();
    bool Running() const { return ARunning; }
    QString Queue() const { return AQueue; }
    // The PDF the queue wrote for the next job, once complete; empty after a minute without one.
    QString WaitForOutput();
    // The document of the last job as the program handed it to the server. The queue's own PDF
    // went through PostScript and keeps no text to read back.
    QString JobDocument() const;

private:
    bool Configure(int port);
    QString Log() const;

    QTemporaryDir ADir;
    QProcess ADaemon;
    QString AQueue;
    QString ABackendConf; // cups-pdf reads a queue's settings only beside its own
    bool ARunning = false;
};

} // namespace nolk::test
