// Long work on a big document with the window alive: how far it got in the status bar, Esc
// stops it.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>

class QLabel;
class QProgressBar;
class QStatusBar;

namespace nolk {

class TWorkProgress : public QObject {
public:
    // Work on less than this goes without a word: it takes well under a second.
    static constexpr int64_t kShownFrom = 32 << 20;

    // caption is shown beside the bar, e.g. "Загрузка файла (Esc — остановить)"; size is the
    // amount of the work in bytes.
    TWorkProgress(QStatusBar* bar, int64_t size, QString caption);
    ~TWorkProgress() override;
    TWorkProgress(const TWorkProgress&) = delete;
    TWorkProgress& operator=(const TWorkProgress&) = delete;

    // Told how much of the work is done (0..1): shows it, lets the window repaint; false once
    // Esc was pressed.
    bool Step(double done);

    // Whether some work shows its progress now: timers must not act on a half-made document.
    static bool Busy();

protected:
    // While it runs the user can only stop it: other input would reach a half-made document.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QStatusBar* ABar;
    int64_t ASize;
    QString ACaption;
    QLabel* ALabel = nullptr;
    QProgressBar* AProgress = nullptr;
    bool AStopped = false;
};

} // namespace nolk
