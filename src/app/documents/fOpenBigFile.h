// The big-file dialog: load only the beginning or only the end of a file above 10 MiB.
#pragma once

#include <QDialog>
#include <cstdint>
#include <functional>

class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;

namespace nolk {

inline constexpr int64_t kBigFileSize = 10485760; // larger files pass the dialog first

class TOpenBigFileFrm : public QDialog {
    Q_OBJECT
public:
    TOpenBigFileFrm(const QString& fileName, int64_t size, QWidget* parent = nullptr);

    // The part to read: Begin bytes from the start, or from offset End to the end; 0 = all,
    // both -1 when cancelled.
    int64_t Begin() const { return ABegin; }
    int64_t End() const { return AEnd; }

    // Byte positions of the two bars (they count in steps when the file is beyond their range).
    int64_t BeginPosition() const;
    int64_t EndPosition() const;
    void SetBeginPosition(int64_t bytes);
    void SetEndPosition(int64_t bytes);

    QLabel* lblFileName;
    QLabel* lblFileSize;
    QRadioButton* rbFromBegin;
    QRadioButton* rbFromEnd;
    QSlider* tbFileSizeBegin;
    QSlider* tbFileSizeEnd;
    QLabel* lblFileSizeBegin;
    QLabel* lblFileSizeEnd;
    QPushButton* btnOK;
    QPushButton* btnCancel;

public slots:
    void btnOKClick();
    void btnCancelClick();
    void rbFromBeginClick();
    void rbFromEndClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    int64_t ToBytes(int step) const;
    int ToStep(int64_t bytes) const;
    void UpdateLabels();

    int64_t ASize;
    int64_t ABegin = -1;
    int64_t AEnd = -1;
    bool ASplash = false;
};

// Asks which part of a big file to read; false when cancelled. Tests answer it through
// SetDialogResponder<TOpenBigFileFrm>.
bool RunOpenBigFile(QWidget* parent, const QString& fileName, int64_t size, int64_t& begin,
                    int64_t& end);

} // namespace nolk
