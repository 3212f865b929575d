// The find-in-files worker: one run on its own thread, every result handed to the results tree.
#pragma once

#include <QPointer>
#include <QString>
#include <QThread>
#include <atomic>
#include <memory>

namespace nolk {

class TFindOutput;

class TFindThread : public QThread {
    Q_OBJECT
public:
    explicit TFindThread(TFindOutput* output);

    QString AFindText; // already escape-expanded when the dialog asked for it
    QString AReplaceText;
    QString AInDir;
    QString AFileTypes = QStringLiteral("*.*");
    bool AReplace = false;
    bool ACaseSensitive = false;
    bool AWholeWords = false;
    bool AEscapeSequ = false;
    bool ARecurse = true;
    bool ASkipFile = true;
    int APauseMs = 10;

    // Registers the run with the results tree and starts it; the thread deletes itself at the end.
    void Start();
    // Ends the walk after the file being processed.
    void Stop() { AStop = true; }

protected:
    void run() override;

private:
    QPointer<TFindOutput> AOutput;
    int ARun = 0;
    std::atomic<bool> AStop{false};
};

} // namespace nolk
