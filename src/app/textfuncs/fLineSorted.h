// "Сортировка": direction, case and duplicates of a line sort.
#pragma once

#include <QDialog>

#include "core/textfuncs/uLineFuncs.h"

class QCheckBox;
class QRadioButton;

namespace nolk {

class TLineSortedFrm : public QDialog {
    Q_OBJECT
public:
    explicit TLineSortedFrm(QWidget* parent);
    // The options as the boxes show them; they are never stored.
    TSortOptions Options() const;

    QRadioButton* rgDirection1;
    QRadioButton* rgDirection2;
    QCheckBox* chkCaseSensitive;
    QCheckBox* chkRemoveDupl;
};

} // namespace nolk
