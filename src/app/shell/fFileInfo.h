// The file information dialog.
#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;

namespace nolk {

class TEditorFrm;

class TFileInfoFrm : public QDialog {
    Q_OBJECT
public:
    TFileInfoFrm(TEditorFrm* document, QWidget* parent = nullptr);

    QLabel* imgIcon;
    QLineEdit* txtFileTitle;
    QLineEdit* txtLocation;
    QLineEdit* txtSize;
    QLineEdit* txtCreated;
    QLineEdit* txtLastModified;
    QComboBox* cboConnection;
    QLineEdit* txtDownTime;

public slots:
    void cboConnectionChange();

private:
    qint64 ATextLength = 0;
};

// Seconds to download textLength characters at speed bits per second.
qint64 DownloadSeconds(qint64 textLength, qint64 speed);

} // namespace nolk
