// Loading a big file with the window alive: how far it got in the status bar, Esc stops it.
#pragma once

#include <QObject>
#include <cstdint>

class QLabel;
class QProgressBar;
class QStatusBar;

namespace nolk {

class TLoadProgress : public QObject {
public:
    // Files below this load without a word: they take well under a second.
    static constexpr int64_t kShownFrom = 32 << 20;

    TLoadProgress(QStatusBar* bar, int64_t fileBytes);
    ~TLoadProgress() override;
    TLoadProgress(const TLoadProgress&) = delete;
    TLoadProgress& operator=(const TLoadProgress&) = delete;

    // Told after each piece of opening (reading 0 chooses the code page, reading 1 fills the
    // document): shows how far, lets the window repaint; false once Esc was pressed.
    bool Step(int reading, uint64_t bytes);

protected:
    // While loading the user can only stop it: other input would reach a half-made document.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QStatusBar* ABar;
    int64_t AFileBytes;
    QLabel* ALabel = nullptr;
    QProgressBar* AProgress = nullptr;
    bool AStopped = false;
};

} // namespace nolk
