// The print window: its controls, the pointer rule for user changes, printing.
#include "output/fPrintPreview.h"

#include <QAction>
#include <QCheckBox>
#include <QCursor>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <Qsci/qsciscintilla.h>

#include "common/fMessage.h"
#include "common/iMainWindow.h"
#include "common/uBusyGuard.h"
#include "common/uEditBox.h"
#include "common/uImages.h"
#include "common/uQtText.h"
#include "core/settings/uIniFile.h"
#include "documents/fEditor.h"
#include "common/uDialogResponder.h"
#include "output/uPrintPreview.h"

namespace nolk {
namespace {

// The window's size at first opening, also used to centre it over the main window when no bounds
// were saved.
constexpr int kClientWidth = 896;
constexpr int kClientHeight = 747;
constexpr int kSidePanelWidth = 270;
// Limits for the four margin boxes and for the copies box, which starts at 1.
constexpr int kMarginMin = 1, kMarginMax = 50;
constexpr int kCopiesMax = 50;
const QString kPrintFailed = QStringLiteral("Не удалось напечатать документ");

// A change counts only when the mouse pointer stands over the control: what the window sets
// itself, and typing with the pointer elsewhere, leave the engine alone.
bool PointerOver(const QWidget* control) {
    // mapFromGlobal turns the cursor's screen position into the control's own coordinates. A
    // hidden control never counts, wherever the pointer is.
    return control->isVisible() && control->rect().contains(control->mapFromGlobal(QCursor::pos()));
}

// A bold caption with a dotted underline that opens each section of the side panel.
QLabel* SectionHeading(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("font-weight: bold; border-bottom: 1px dotted #808080;"));
    return label;
}

// Returns the same pointer, so a widget can be created, named and stored in one expression.
template <typename T> T* Named(T* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

// DropDown is emitted before the list opens, so its handler can refill the entries the list then
// shows.
void TPrinterCombo::showPopup() {
    emit DropDown();
    QComboBox::showPopup();
}

// The printer box's last entry. Its item data is empty, and empty data is what cboPrintersSelect
// takes as PDF output.
QString TPrintPreviewFrm::PdfFileEntry() {
    return QStringLiteral("Файл PDF");
}

// BuildControls has to run before FormCreate, which fills the controls it makes.
TPrintPreviewFrm::TPrintPreviewFrm(IMainWindow& main)
    : QDialog(main.Window()), AMain(main), APrinter(ProgramPrinter(main.Window())) {
    setObjectName(QStringLiteral("PrintPreviewFrm"));
    setWindowTitle(QStringLiteral("Печать и просмотр"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    BuildControls();
    FormCreate();
}

void TPrintPreviewFrm::BuildControls() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* row = new QHBoxLayout();
    row->setSpacing(0);
    pnlPreview = Named(new QScrollArea(this), "pnlPreview");
    pnlPreview->setAlignment(Qt::AlignCenter);
    pnlPreview->setBackgroundRole(QPalette::Base);
    QPalette white = pnlPreview->palette();
    white.setColor(QPalette::Base, Qt::white);
    pnlPreview->setPalette(white);
    // The preview widget belongs to the scroll area, which scrolls it when the page is larger than
    // the view.
    SynPreview = new TPrintPreview(pnlPreview);
    pnlPreview->setWidget(SynPreview);
    row->addWidget(pnlPreview, 1);
    row->addWidget(BuildSidePanel());
    layout->addLayout(row, 1);
    layout->addWidget(BuildStatusBar());

    // The preview reports clicks for zooming, page changes for the page count, and scale changes
    // for the zoom text.
    connect(SynPreview, &TPrintPreview::MouseDown, this, &TPrintPreviewFrm::SynPreviewMouseDown);
    connect(SynPreview, &TPrintPreview::PreviewPage, this,
            &TPrintPreviewFrm::SynPreviewPreviewPage);
    connect(SynPreview, &TPrintPreview::ScaleChange, this,
            &TPrintPreviewFrm::SynPreviewScaleChange);
}

QWidget* TPrintPreviewFrm::BuildSidePanel() {
    auto* panel = Named(new QWidget(this), "pnlRight");
    panel->setFixedWidth(kSidePanelWidth);
    auto* box = new QVBoxLayout(panel);
    box->setContentsMargins(8, 8, 8, 8);

    box->addWidget(SectionHeading(QStringLiteral("Принтер"), panel));
    auto* printerRow = new QHBoxLayout();
    cboPrinters = Named(new TPrinterCombo(panel), "cboPrinters");
    cboPrinters->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cboPrinters->setMinimumContentsLength(10);
    btnPrintSettings = Named(new QToolButton(panel), "btnPrintSettings");
    btnPrintSettings->setText(QStringLiteral("Свойства"));
    printerRow->addWidget(cboPrinters, 1);
    printerRow->addWidget(btnPrintSettings);
    box->addLayout(printerRow);
    // The list is refilled each time it opens, so queues added or removed while the window is open
    // show up. activated fires only for a user's choice.
    connect(cboPrinters, &TPrinterCombo::DropDown, this, &TPrintPreviewFrm::cboPrintersDropDown);
    connect(cboPrinters, &QComboBox::activated, this, &TPrintPreviewFrm::cboPrintersSelect);
    connect(btnPrintSettings, &QToolButton::clicked, this,
            &TPrintPreviewFrm::btnPrintSettingsClick);

    box->addWidget(SectionHeading(QStringLiteral("Колонтитулы"), panel));
    txtHeader = Named(new QLineEdit(panel), "txtHeader");
    txtFooter = Named(new QLineEdit(panel), "txtFooter");
    // Header and footer changes reach the engine only through the pointer rule.
    for (QLineEdit* text : {txtHeader, txtFooter}) {
        AttachEditBoxMenu(text);
        box->addWidget(text);
    }
    connect(txtHeader, &QLineEdit::textChanged, this, &TPrintPreviewFrm::txtHeaderChange);
    connect(txtFooter, &QLineEdit::textChanged, this, &TPrintPreviewFrm::txtFooterChange);

    box->addWidget(SectionHeading(QStringLiteral("Отступы"), panel));
    auto* margins = new QGridLayout();
    // Each box carries a tag from 1 to 4 (left, right, top, bottom). All four share
    // spnMarginLeftChange, which reads the tag to know which margin changed. The range is set
    // before the slot is connected, so clamping the initial value calls nothing.
    const auto margin = [&](const char* name, const char* label, int tag, int row, int column) {
        auto* spin = Named(new QSpinBox(panel), name);
        spin->setRange(kMarginMin, kMarginMax);
        spin->setProperty("tag", tag);
        AttachEditBoxMenu(spin);
        margins->addWidget(new QLabel(QString::fromUtf8(label), panel), row, column);
        margins->addWidget(spin, row, column + 1);
        connect(spin, &QSpinBox::valueChanged, this, &TPrintPreviewFrm::spnMarginLeftChange);
        return spin;
    };
    spnMarginLeft = margin("spnMarginLeft", "Слева:", 1, 0, 0);
    spnMarginRight = margin("spnMarginRight", "Справа:", 2, 0, 2);
    spnMarginTop = margin("spnMarginTop", "Сверху:", 3, 1, 0);
    spnMarginBottom = margin("spnMarginBottom", "Снизу:", 4, 1, 2);
    box->addLayout(margins);

    box->addWidget(SectionHeading(QStringLiteral("Опции"), panel));
    // Tags 1 to 4 stand for highlighting, line wrap, line numbers and colour printing. All four
    // boxes share chkUseHighClick, which reads the tag.
    const auto option = [&](const char* name, const char* text, int tag) {
        auto* check = Named(new QCheckBox(QString::fromUtf8(text), panel), name);
        check->setProperty("tag", tag);
        box->addWidget(check);
        connect(check, &QCheckBox::toggled, this, &TPrintPreviewFrm::chkUseHighClick);
        return check;
    };
    chkUseHigh = option("chkUseHigh", "Учитывать подсветку синтаксиса", 1);
    chkLineWrap = option("chkLineWrap", "Перенос длинных строки", 2);
    chkLineNumbers = option("chkLineNumbers", "Отображать нумерацию строк", 3);
    chkColorPrint = option("chkColorPrint", "Цветная печать", 4);

    box->addWidget(SectionHeading(QStringLiteral("Печать"), panel));
    // The three page-mode buttons share the panel as parent, so Qt's auto-exclusive radio buttons
    // keep at most one of them on.
    rbAllPages = Named(new QRadioButton(QStringLiteral("Все страницы"), panel), "rbAllPages");
    rbSelectText =
        Named(new QRadioButton(QStringLiteral("Только выделенное"), panel), "rbSelectText");
    box->addWidget(rbAllPages);
    box->addWidget(rbSelectText);
    auto* pages = new QHBoxLayout();
    rbCustomPage = Named(new QRadioButton(QStringLiteral("Страницы"), panel), "rbCustomPage");
    txtPageBegin = Named(new QLineEdit(panel), "txtPageBegin");
    txtPageEnd = Named(new QLineEdit(panel), "txtPageEnd");
    pages->addWidget(rbCustomPage);
    pages->addWidget(txtPageBegin);
    pages->addWidget(new QLabel(QStringLiteral("-"), panel));
    pages->addWidget(txtPageEnd);
    // Each page box takes nothing or up to nine digits, so its value, at most 999999999, fits in
    // an int. Both boxes stay disabled until the custom-pages button is clicked.
    for (QLineEdit* number : {txtPageBegin, txtPageEnd}) {
        number->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[0-9]{0,9}")), number));
        number->setMaximumWidth(48);
        number->setEnabled(false);
        AttachEditBoxMenu(number);
    }
    box->addLayout(pages);
    connect(rbAllPages, &QRadioButton::clicked, this, &TPrintPreviewFrm::rbAllPagesClick);
    connect(rbCustomPage, &QRadioButton::clicked, this, &TPrintPreviewFrm::rbCustomPageClick);
    auto* copies = new QHBoxLayout();
    copies->addWidget(new QLabel(QStringLiteral("Количество копий:"), panel));
    spnCopiesCount = Named(new QSpinBox(panel), "spnCopiesCount");
    spnCopiesCount->setRange(1, kCopiesMax);
    spnCopiesCount->setValue(1);
    AttachEditBoxMenu(spnCopiesCount);
    copies->addWidget(spnCopiesCount);
    copies->addStretch();
    box->addLayout(copies);

    box->addStretch();
    auto* buttons = new QHBoxLayout();
    const auto large = [&](const char* name, const QString& text, const QIcon& icon) {
        auto* button = Named(new QToolButton(panel), name);
        button->setText(text);
        button->setIcon(icon);
        button->setIconSize(QSize(32, 32));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setMinimumSize(110, 64);
        buttons->addWidget(button);
        return button;
    };
    QIcon printIcon = MainIcon(5);
    // When the program's image list gives no icon there, the theme's print icon is used.
    if (printIcon.isNull())
        printIcon = QIcon::fromTheme(QStringLiteral("document-print"));
    btnPrint = large("btnPrint", QStringLiteral("Печать"), printIcon);
    btnOrient = large("btnOrient", QStringLiteral("Ориентация"),
                      QIcon::fromTheme(QStringLiteral("object-rotate-right")));
    // The orientation actions are checkable, but their checks are set from the printer each time
    // the menu opens (popupListPopup). InstantPopup opens the menu on any click of the button.
    popupList = Named(new QMenu(btnOrient), "popupList");
    mOrientPort = popupList->addAction(QStringLiteral("Книжная"));
    mOrientPort->setObjectName(QStringLiteral("mOrientPort"));
    rbOrientLandsc = popupList->addAction(QStringLiteral("Альбомная"));
    rbOrientLandsc->setObjectName(QStringLiteral("rbOrientLandsc"));
    for (QAction* entry : {mOrientPort, rbOrientLandsc})
        entry->setCheckable(true);
    btnOrient->setMenu(popupList);
    btnOrient->setPopupMode(QToolButton::InstantPopup);
    box->addLayout(buttons);
    connect(btnPrint, &QToolButton::clicked, this, &TPrintPreviewFrm::btnPrintClick);
    connect(popupList, &QMenu::aboutToShow, this, &TPrintPreviewFrm::popupListPopup);
    connect(mOrientPort, &QAction::triggered, this, &TPrintPreviewFrm::mOrientPortClick);
    connect(rbOrientLandsc, &QAction::triggered, this, &TPrintPreviewFrm::rbOrientLandscClick);
    return panel;
}

QWidget* TPrintPreviewFrm::BuildStatusBar() {
    auto* bar = Named(new QWidget(this), "sbStatus");
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 2, 4, 2);
    btnLeft = Named(new QToolButton(bar), "btnLeft");
    btnLeft->setArrowType(Qt::LeftArrow);
    btnRight = Named(new QToolButton(bar), "btnRight");
    btnRight->setArrowType(Qt::RightArrow);
    sbPagesCount = Named(new QLabel(bar), "sbPagesCount");
    sbPagesCount->setMinimumWidth(140);
    sbPagesCount->setAlignment(Qt::AlignCenter);
    sbZoom = Named(new QLabel(bar), "sbZoom");
    row->addWidget(btnLeft);
    row->addWidget(sbPagesCount);
    row->addWidget(btnRight);
    row->addSpacing(20);
    row->addWidget(sbZoom);
    row->addStretch();
    // The page arrows only move the preview; the page text follows from its PreviewPage signal.
    connect(btnLeft, &QToolButton::clicked, this, &TPrintPreviewFrm::btnLeftClick);
    connect(btnRight, &QToolButton::clicked, this, &TPrintPreviewFrm::btnRightClick);
    return bar;
}

// Settings are read from the main settings file and put into the controls first. The change slots
// these calls set off ignore them unless the pointer happens to stand over a control, so the
// engine then gets header, footer, margins and options straight from the controls.
void TPrintPreviewFrm::FormCreate() {
    const TPrintSettings settings = ReadPrintSettings(MainIniFile());
    PlaceWindow(settings);

    txtHeader->setText(QStr(settings.Header));
    txtFooter->setText(QStr(settings.Footer));
    spnMarginLeft->setValue(settings.MarginLeft);
    spnMarginRight->setValue(settings.MarginRight);
    spnMarginTop->setValue(settings.MarginTop);
    spnMarginBottom->setValue(settings.MarginBottom);
    chkUseHigh->setChecked(settings.UseHigh);
    chkLineWrap->setChecked(settings.LineWrap);
    chkLineNumbers->setChecked(settings.LineNumbers);
    chkColorPrint->setChecked(settings.ColorPrint);
    // Every opening starts the engine afresh: one header, one footer, these margins.
    SynPrint.SetHeader(txtHeader->text());
    SynPrint.SetFooter(txtFooter->text());
    SynPrint.SetMargins(ControlMargins());
    SynPrint.SetOptions(ControlOptions());

    // The printer box is filled before the engine gets the printer, and may itself switch APrinter
    // to PDF when its remembered queue is gone.
    FillPrinters();

    TEditorFrm* document = AMain.ActiveDocument();
    QsciScintilla* editor = document ? document->Editor() : nullptr;
    // The editor and whether it has a selection go to the engine. Without an active document the
    // editor is null and there is no selection.
    const bool selection = editor && editor->hasSelectedText();
    SynPrint.SetSource(editor, selection);
    // The title comes from the document's file name and is empty without a document.
    SynPrint.SetTitle(document ? QStr(PrintTitle(U16(document->FileName()))) : QString());
    SynPrint.SetPrinter(&APrinter);
    SynPreview->SetEngine(&SynPrint);
    SynPreview->First();
    SynPreview->SetScale(kPreviewZoomStart);

    // With a selection only the selected-text mode is on and enabled. Without one, all pages is
    // chosen and selected text is disabled.
    rbSelectText->setChecked(selection);
    rbAllPages->setChecked(!selection);
    rbSelectText->setEnabled(selection);
    rbAllPages->setEnabled(!selection);
    rbCustomPage->setEnabled(!selection);
}

// The default size is applied first; saved bounds then replace it, with width and height raised to
// at least 200 and 150. Without saved bounds the window is centred on the main window's frame: a
// frame centred at (960, 540) puts the top-left at (960 - 448, 540 - 373) = (512, 167). Maximizing
// comes last, so the normal geometry stays the saved one.
void TPrintPreviewFrm::PlaceWindow(const TPrintSettings& settings) {
    resize(kClientWidth, kClientHeight);
    if (settings.HasBounds()) {
        setGeometry(settings.Left, settings.Top, std::max(settings.Width, 200),
                    std::max(settings.Height, 150));
    } else if (QWidget* main = AMain.Window()) {
        const QRect frame = main->frameGeometry();
        move(frame.center() - QPoint(kClientWidth / 2, kClientHeight / 2));
    }
    if (settings.Maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
}

// The current choice is remembered by queue name, which is empty while printing to PDF. After the
// rebuild a found name is selected again, and an empty or unfound name selects the PDF entry. Only
// for a named queue that has gone away is cboPrintersSelect called, to move APrinter to PDF as
// well.
void TPrintPreviewFrm::FillPrinters() {
    const QString current =
        APrinter.outputFormat() == QPrinter::PdfFormat ? QString() : APrinter.printerName();
    cboPrinters->clear();
    for (const QString& name : QPrinterInfo::availablePrinterNames())
        cboPrinters->addItem(name, name);
    // Without a printer queue the window still prints: to a file.
    cboPrinters->addItem(PdfFileEntry(), QString());
    const int index = current.isEmpty() ? -1 : cboPrinters->findData(current);
    cboPrinters->setCurrentIndex(index >= 0 ? index : cboPrinters->count() - 1);
    if (index < 0 && !current.isEmpty()) // the queue went away
        cboPrintersSelect(cboPrinters->currentIndex());
}

// The box's signals are blocked while it is rebuilt; the direct call to cboPrintersSelect inside
// FillPrinters still runs.
void TPrintPreviewFrm::cboPrintersDropDown() {
    const QSignalBlocker quiet(cboPrinters);
    FillPrinters();
}

// An empty item selects PDF output; a named one selects that queue. The orientation is read before
// the switch and set again after it, full-page mode is set each time, and then the preview is
// redrawn.
void TPrintPreviewFrm::cboPrintersSelect(int index) {
    const QString name = cboPrinters->itemData(index).toString();
    const QPageLayout::Orientation orientation = APrinter.pageLayout().orientation();
    if (name.isEmpty()) {
        APrinter.setOutputFormat(QPrinter::PdfFormat);
    } else {
        // A file name left from printing to PDF would divert the queue's job into the file.
        APrinter.setOutputFileName(QString());
        APrinter.setOutputFormat(QPrinter::NativeFormat);
        APrinter.setPrinterName(name);
    }
    APrinter.setFullPage(true);
    APrinter.setPageOrientation(orientation);
    RefreshPreview();
}

// The box's entry is applied to APrinter first, so the dialog edits the printer shown. The PDF
// entry needs PDF output. A queue must still be listed by the system and give a valid printer;
// otherwise the error message shows and no dialog opens.
void TPrintPreviewFrm::btnPrintSettingsClick() {
    cboPrintersSelect(cboPrinters->currentIndex());
    const QString name = cboPrinters->currentData().toString();
    const bool opened = name.isEmpty()
                            ? APrinter.outputFormat() == QPrinter::PdfFormat
                            : !QPrinterInfo::printerInfo(name).isNull() && APrinter.isValid();
    if (!opened) {
        ShowMessageFrm(QStr(kPrinterPropertiesError), miError, mbOK);
        return;
    }
    QPageSetupDialog dialog(&APrinter, this);
    // Full-page mode is set again after an accepted page setup, before redrawing.
    if (ExecDialog(dialog) == QDialog::Accepted) {
        APrinter.setFullPage(true);
        RefreshPreview();
    }
}

void TPrintPreviewFrm::txtHeaderChange() {
    if (!PointerOver(txtHeader))
        return;
    SynPrint.SetHeader(txtHeader->text());
    RefreshPreview();
}

void TPrintPreviewFrm::txtFooterChange() {
    if (!PointerOver(txtFooter))
        return;
    SynPrint.SetFooter(txtFooter->text());
    RefreshPreview();
}

// The sender is one of the four margin boxes. The margin its tag names gets the new value, and the
// other margins keep what the engine holds. An unknown tag changes nothing but still redraws.
void TPrintPreviewFrm::spnMarginLeftChange() {
    auto* spin = qobject_cast<QSpinBox*>(sender());
    if (!spin || !PointerOver(spin))
        return;
    TPrintMargins margins = SynPrint.Margins();
    switch (spin->property("tag").toInt()) {
    case 1:
        margins.Left = spin->value();
        break;
    case 2:
        margins.Right = spin->value();
        break;
    case 3:
        margins.Top = spin->value();
        break;
    case 4:
        margins.Bottom = spin->value();
        break;
    }
    SynPrint.SetMargins(margins);
    RefreshPreview();
}

// Works as the margin slot does: the tag picks the option that takes the box's new state, and the
// rest come from the engine.
void TPrintPreviewFrm::chkUseHighClick() {
    auto* check = qobject_cast<QCheckBox*>(sender());
    if (!check || !PointerOver(check))
        return;
    TPrintOptions options = SynPrint.Options();
    const bool on = check->isChecked();
    switch (check->property("tag").toInt()) {
    case 1:
        options.UseHigh = on;
        break;
    case 2:
        options.LineWrap = on;
        break;
    case 3:
        options.LineNumbers = on;
        break;
    case 4:
        options.ColorPrint = on;
        break;
    }
    SynPrint.SetOptions(options);
    RefreshPreview();
}

// Only the custom-pages button enables the page boxes, and the all-pages button disables them. The
// selected-text button has no slot, so it leaves the boxes as they were.
void TPrintPreviewFrm::rbAllPagesClick() {
    txtPageBegin->setEnabled(false);
    txtPageEnd->setEnabled(false);
}

void TPrintPreviewFrm::rbCustomPageClick() {
    txtPageBegin->setEnabled(true);
    txtPageEnd->setEnabled(true);
}

// Changes only APrinter's orientation; the engine sees it at the redraw.
void TPrintPreviewFrm::SetOrientation(bool landscape) {
    APrinter.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    RefreshPreview();
}

void TPrintPreviewFrm::mOrientPortClick() {
    SetOrientation(false);
}

void TPrintPreviewFrm::rbOrientLandscClick() {
    SetOrientation(true);
}

// The checks mirror APrinter's orientation each time the menu opens, since the printer box and
// page setup can change it too.
void TPrintPreviewFrm::popupListPopup() {
    const bool landscape = APrinter.pageLayout().orientation() == QPageLayout::Landscape;
    mOrientPort->setChecked(!landscape);
    rbOrientLandsc->setChecked(landscape);
}

void TPrintPreviewFrm::btnLeftClick() {
    SynPreview->Previous();
}

void TPrintPreviewFrm::btnRightClick() {
    SynPreview->Next();
}

// The left button zooms in one step; any other button zooms out.
void TPrintPreviewFrm::SynPreviewMouseDown(Qt::MouseButton button) {
    const int scale = SynPreview->Scale();
    SynPreview->SetScale(button == Qt::LeftButton ? ZoomIn(scale) : ZoomOut(scale));
}

// The status shows the page against the engine's current page count.
void TPrintPreviewFrm::SynPreviewPreviewPage(int page) {
    sbPagesCount->setText(QStr(PageStatusText(page, SynPrint.PageCount())));
}

void TPrintPreviewFrm::SynPreviewScaleChange(int scale) {
    sbZoom->setText(QStr(ZoomStatusText(scale)));
}

// APrinter is handed to the engine again before each redraw, since printer, orientation and
// page-setup changes all alter APrinter in place.
void TPrintPreviewFrm::RefreshPreview() {
    SynPrint.SetPrinter(&APrinter);
    SynPreview->Refresh();
}

TPrintMargins TPrintPreviewFrm::ControlMargins() const {
    return {spnMarginLeft->value(), spnMarginRight->value(), spnMarginTop->value(),
            spnMarginBottom->value()};
}

TPrintOptions TPrintPreviewFrm::ControlOptions() const {
    return {chkUseHigh->isChecked(), chkLineWrap->isChecked(), chkLineNumbers->isChecked(),
            chkColorPrint->isChecked()};
}

// While the window is maximized its normal geometry is stored, so the next opening gets the
// unmaximized bounds and then maximizes through the flag.
TPrintSettings TPrintPreviewFrm::CurrentSettings() const {
    TPrintSettings settings;
    const QRect bounds = isMaximized() ? normalGeometry() : geometry();
    settings.Left = bounds.x();
    settings.Top = bounds.y();
    settings.Width = bounds.width();
    settings.Height = bounds.height();
    settings.Maximized = isMaximized();
    settings.Header = U8(txtHeader->text());
    settings.Footer = U8(txtFooter->text());
    const TPrintMargins margins = ControlMargins();
    settings.MarginLeft = margins.Left;
    settings.MarginRight = margins.Right;
    settings.MarginTop = margins.Top;
    settings.MarginBottom = margins.Bottom;
    const TPrintOptions options = ControlOptions();
    settings.UseHigh = options.UseHigh;
    settings.LineWrap = options.LineWrap;
    settings.ColorPrint = options.ColorPrint;
    settings.LineNumbers = options.LineNumbers;
    return settings;
}

// The dialog opens in the document's folder, or in the home folder when there is no document or no
// file name. The proposed name keeps everything before the last dot: report.final.txt proposes
// report.final.pdf, and an unnamed document proposes document.pdf. A cancel or an empty selection
// returns false and leaves the output file name unchanged.
bool TPrintPreviewFrm::ChoosePdfFile() {
    TEditorFrm* document = AMain.ActiveDocument();
    const QFileInfo source(document ? document->FileName() : QString());
    const QString folder = source.fileName().isEmpty() ? QDir::homePath() : source.absolutePath();
    const QString name = source.completeBaseName().isEmpty() ? QStringLiteral("document")
                                                             : source.completeBaseName();
    QFileDialog dialog(this, QStringLiteral("Печать в файл PDF"), folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilter(QStringLiteral("Документы PDF (*.pdf)"));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.selectFile(name + QStringLiteral(".pdf"));
    if (ExecDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    APrinter.setOutputFileName(dialog.selectedFiles().first());
    return true;
}

void TPrintPreviewFrm::btnPrintClick() {
    {
        // Settings are written first, so they are kept even when printing then stops. The inner
        // block limits the file object's life to this write.
        TIniFile ini = MainIniFile();
        WritePrintSettings(ini, CurrentSettings());
    }
    // All pages by default: with 5 pages the range is 1 to 5. A custom range that does not parse
    // shows an error and prints nothing.
    TPageRange range{1, SynPrint.PageCount()};
    if (rbCustomPage->isChecked()) {
        const std::optional<TPageRange> pages =
            ParsePageRange(U16(txtPageBegin->text()), U16(txtPageEnd->text()));
        if (!pages) {
            ShowMessageFrm(QStr(kInvalidPrintRange), miError, mbOK);
            return;
        }
        range = *pages;
    }
    // A begin page after the end page prints nothing.
    if (ClipPageRange(range, SynPrint.PageCount()).Empty())
        return;
    // For the PDF entry the file is asked for only now, once the range is known to be non-empty.
    // Cancelling stops printing.
    if (APrinter.outputFormat() == QPrinter::PdfFormat && !ChoosePdfFile())
        return;
    bool printed = false;
    {
        // The wait cursor lasts only for the print call, so it is gone before the failure message.
        // The number of copies comes from the copies box.
        TBusyGuard busy(nullptr);
        printed = SynPrint.Print(APrinter, range, spnCopiesCount->value());
    }
    if (!printed)
        ShowMessageFrm(kPrintFailed, miError, mbOK);
}

} // namespace nolk
