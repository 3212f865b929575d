// The save-time question: which Unicode code page keeps characters the document's page lacks.
#pragma once

#include <QDialog>

class QRadioButton;

namespace nolk {

class TDetectCharSetFrm : public QDialog {
    Q_OBJECT
public:
    explicit TDetectCharSetFrm(QWidget* parent = nullptr);

    // 1 UTF-16 LE, 2 UTF-16 BE, 3 UTF-8 BOM, 4 UTF-8; anything else checks UTF-8 BOM.
    void SetAnswer(int answer);
    int Answer() const;

    QRadioButton* rbUTF16LE;
    QRadioButton* rbUTF16BE;
    QRadioButton* rbUTF8BOM;
    QRadioButton* rbUTF8;
};

} // namespace nolk
