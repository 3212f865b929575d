// "Экспорт": the active document with its highlighting to an HTML or RTF file.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>

#include "core/output/uExport.h"

class QFileDialog;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace nolk {

class IMainWindow;
class TEditorFrm;

class TExportFrm : public QDialog {
    Q_OBJECT
public:
    // Exports the document active now.
    explicit TExportFrm(IMainWindow& main);

    TExportFormat Format() const;
    // The name the save dialog proposes: the file-name box with the format's extension.
    QString ProposedFileName() const;

    QLineEdit* txtFileName;
    QRadioButton* rbRTF;
    QRadioButton* rbHTML;
    QPushButton* btnExport;
    QPushButton* btnCancel;

public slots:
    // Asks for the file and writes it; the dialog stays open. A failed write goes to the
    // program-wide report.
    void btnExportClick();

private:
    QString AskExportPath();

    TEditorFrm* ADocument;
    QString AFolder; // where the save dialog opens: the document's folder, then the last choice
};


} // namespace nolk
