// "Печать и просмотр": the page preview with the printer, header and footer, margins, options,
// range, copies and orientation, and the "Печать" button.
#pragma once

#include <QComboBox>
#include <QDialog>

#include "core/output/uPrintSettings.h"
#include "output/uPrintEngine.h"

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPrinter;
class QRadioButton;
class QScrollArea;
class QSpinBox;
class QToolButton;

namespace nolk {

class IMainWindow;
class TPrintPreview;

// The printer list, filled afresh whenever it drops down.
class TPrinterCombo : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    void showPopup() override;
signals:
    void DropDown();
};

class TPrintPreviewFrm : public QDialog {
    Q_OBJECT
public:
    explicit TPrintPreviewFrm(IMainWindow& main);

    TPrintEngine& Engine() { return SynPrint; }
    QPrinter& Printer() { return APrinter; }
    // The entry of cboPrinters that prints to a PDF file.
    static QString PdfFileEntry();

    TPrinterCombo* cboPrinters;
    QToolButton* btnPrintSettings;
    QLineEdit* txtHeader;
    QLineEdit* txtFooter;
    QSpinBox* spnMarginLeft;
    QSpinBox* spnMarginRight;
    QSpinBox* spnMarginTop;
    QSpinBox* spnMarginBottom;
    QCheckBox* chkUseHigh;
    QCheckBox* chkLineWrap;
    QCheckBox* chkLineNumbers;
    QCheckBox* chkColorPrint;
    QRadioButton* rbAllPages;
    QRadioButton* rbSelectText;
    QRadioButton* rbCustomPage;
    QLineEdit* txtPageBegin;
    QLineEdit* txtPageEnd;
    QSpinBox* spnCopiesCount;
    QToolButton* btnPrint;
    QToolButton* btnOrient;
    QMenu* popupList;
    QAction* mOrientPort;
    QAction* rbOrientLandsc;
    QToolButton* btnLeft;
    QLabel* sbPagesCount;
    QToolButton* btnRight;
    QLabel* sbZoom;
    QScrollArea* pnlPreview;
    TPrintPreview* SynPreview;

public slots:
    void btnPrintClick();
    void btnPrintSettingsClick();
    void cboPrintersDropDown();
    void cboPrintersSelect(int index);
    void txtHeaderChange();
    void txtFooterChange();
    void spnMarginLeftChange();
    void chkUseHighClick();
    void rbAllPagesClick();
    void rbCustomPageClick();
    void mOrientPortClick();
    void rbOrientLandscClick();
    void popupListPopup();
    void btnLeftClick();
    void btnRightClick();
    void SynPreviewMouseDown(Qt::MouseButton button);
    void SynPreviewPreviewPage(int page);
    void SynPreviewScaleChange(int scale);

private:
    void BuildControls();
    QWidget* BuildSidePanel();
    QWidget* BuildStatusBar();
    void FormCreate();
    void PlaceWindow(const TPrintSettings& settings);
    void FillPrinters();
    void SetOrientation(bool landscape);
    // The engine's layout changed: the preview shows the new pages.
    void RefreshPreview();
    TPrintSettings CurrentSettings() const;
    TPrintMargins ControlMargins() const;
    TPrintOptions ControlOptions() const;
    // Asks where a PDF goes; false when the user cancels.
    bool ChoosePdfFile();

    IMainWindow& AMain;
    QPrinter& APrinter;
    TPrintEngine SynPrint;
};

} // namespace nolk
