// "Выделить строки": the first and last line to select.
#pragma once

#include <QDialog>

class QSpinBox;

namespace nolk {

class TLineSelectedFrm : public QDialog {
    Q_OBJECT
public:
    // lineCount: the document's lines; current: where both boxes start.
    TLineSelectedFrm(QWidget* parent, int lineCount, int current);

    QSpinBox* spnLineBegin;
    QSpinBox* spnLineEnd;

public slots:
    // The end can never lie before the beginning.
    void spnLineBeginChange();
};

} // namespace nolk
