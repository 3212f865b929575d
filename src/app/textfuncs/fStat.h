// "Статистика": the six figures of a text.
#pragma once

#include <QDialog>

#include "core/textfuncs/uLineFuncs.h"

class QLineEdit;

namespace nolk {

class TStatFrm : public QDialog {
    Q_OBJECT
public:
    TStatFrm(QWidget* parent, const TTextStat& stat);

    QLineEdit* txtLineBreak;
    QLineEdit* txtCharsWithSpaces;
    QLineEdit* txtCharsNoneSpaces;
    QLineEdit* txtWord;
    QLineEdit* txtSpaces;
    QLineEdit* txtTabs;
};

} // namespace nolk
