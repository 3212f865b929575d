// "Инструменты": the name, program and parameter line of one tool.
#pragma once

#include <QDialog>

#include "core/settings/uTools.h"

class QLineEdit;
class QPushButton;

namespace nolk {

class TAddEditToolsFrm : public QDialog {
    Q_OBJECT
public:
    explicit TAddEditToolsFrm(QWidget* parent = nullptr);

    void SetTool(const TTool& tool);
    TTool Tool() const;
    // Closes with OK only when every field is filled; otherwise says so and stays.
    void btnOKClick();
    void btnPathClick();

    QLineEdit* txtName;
    QLineEdit* txtPath;
    QLineEdit* txtParams;
    QPushButton* btnPath;
    QPushButton* btnOK;
    QPushButton* btnCancel;
};

} // namespace nolk
