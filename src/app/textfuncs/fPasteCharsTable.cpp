// The character table window.
#include "textfuncs/fPasteCharsTable.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/iMainWindow.h"
#include "common/uAppUtils.h"
#include "common/uEditBox.h"
#include "common/uQtText.h"
#include "core/settings/uIniFile.h"
#include "core/settings/uSettingsKeys.h"
#include "core/textfuncs/uPasteFuncs.h"
#include "textfuncs/uEditorText.h"
#include "textfuncs/uTextDialogs.h"

namespace nolk {

namespace {
// Button captions treat '&' as a mnemonic mark.
QString Caption(const QString& text) {
    // A lone '&' would become a mnemonic, so it is doubled to show literally: "A&B" becomes
    // "A&&B".
    return QString(text).replace(u'&', QStringLiteral("&&"));
}

// The preview starts with "A" in a 48-pixel font inside a fixed 120 by 80 frame.
QLabel* SymbolPreview(QWidget* parent) {
    auto* label = new QLabel(QStringLiteral("A"), parent);
    label->setObjectName(QStringLiteral("lblSymbol"));
    QFont font = label->font();
    font.setPixelSize(48);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setFixedSize(120, 80);
    label->setFrameShape(QFrame::StyledPanel);
    return label;
}
} // namespace

// The window stays on top, is not modal, and is a child of the main window. AMain is held by
// reference, so the main window must outlive this dialog.
TPasteCharsTableFrm::TPasteCharsTableFrm(IMainWindow& main)
    : QDialog(main.Window(), Qt::Dialog | Qt::WindowStaysOnTopHint), AMain(main) {
    setObjectName(QStringLiteral("PasteCharsTableFrm"));
    setWindowTitle(QStringLiteral("Таблица символов"));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout();
    cboSymbolType = new QComboBox(this);
    cboSymbolType->setObjectName(QStringLiteral("cboSymbolType"));
    for (const TCharSet& set : CharSets())
        cboSymbolType->addItem(QStr(set.Caption));
    top->addWidget(new QLabel(QStringLiteral("Набор:"), this));
    top->addWidget(cboSymbolType, 1);
    layout->addLayout(top);

    auto* middle = new QHBoxLayout();
    // The white border is watched with mouse tracking, so moving over it clears the preview in
    // eventFilter.
    pnlBorder = new QWidget(this);
    pnlBorder->setObjectName(QStringLiteral("pnlBorder"));
    pnlBorder->setAutoFillBackground(true);
    pnlBorder->setPalette(QPalette(Qt::white));
    pnlBorder->setMouseTracking(true);
    pnlBorder->installEventFilter(this);
    auto* border = new QVBoxLayout(pnlBorder);
    border->setContentsMargins(4, 4, 4, 4);
    pgScroller = new QScrollArea(pnlBorder);
    pgScroller->setObjectName(QStringLiteral("pgScroller"));
    pgScroller->setFrameShape(QFrame::NoFrame);
    pgScroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pgScroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The width fits kColumns cells plus the always-shown vertical bar, so the grid never needs a
    // horizontal scroll. The height shows ten rows.
    pgScroller->setFixedSize(kColumns * kCell + pgScroller->verticalScrollBar()->sizeHint().width(),
                             10 * kCell);
    // The viewport does not fill its background, so the white border shows through behind the
    // grid.
    pgScroller->viewport()->setAutoFillBackground(false);
    border->addWidget(pgScroller);
    middle->addWidget(pnlBorder);

    auto* side = new QVBoxLayout();
    lblSymbol = SymbolPreview(this);
    side->addWidget(lblSymbol, 0, Qt::AlignHCenter);
    auto* boxes = new QFormLayout();
    txtUnicode = ReadOnlyBox(this, "txtUnicode");
    txtHTML = ReadOnlyBox(this, "txtHTML");
    txtCode = ReadOnlyBox(this, "txtCode");
    boxes->addRow(QStringLiteral("Unicode:"), txtUnicode);
    boxes->addRow(QStringLiteral("HTML:"), txtHTML);
    boxes->addRow(QStringLiteral("Код:"), txtCode);
    side->addLayout(boxes);
    side->addStretch(1);
    btnPaste = new QPushButton(QStringLiteral("Вставить"), this);
    btnPaste->setObjectName(QStringLiteral("btnPaste"));
    btnCancel = new QPushButton(QStringLiteral("Отмена"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    side->addWidget(btnPaste);
    side->addWidget(btnCancel);
    middle->addLayout(side);
    layout->addLayout(middle);
    MakeFixedDialog(*this);

    connect(cboSymbolType, &QComboBox::currentIndexChanged, this,
            &TPasteCharsTableFrm::cboSymbolTypeChange);
    connect(btnPaste, &QPushButton::clicked, this, &TPasteCharsTableFrm::btnPasteClick);
    connect(btnCancel, &QPushButton::clicked, this, &TPasteCharsTableFrm::btnCancelClick);
}

void TPasteCharsTableFrm::showEvent(QShowEvent* event) {
    // The stored set index is used only if it lies within the combo's range; otherwise the first
    // set is used.
    const int stored = ReadSetting(MainIniFile(), keys::CharsTableSymbolType);
    const int index = stored >= 0 && stored < cboSymbolType->count() ? stored : 0;
    {
        // Signals are blocked so setting the index does not build the grid. The explicit call
        // below then builds it exactly once, even when the index has not changed and no signal
        // would fire.
        const QSignalBlocker quiet(cboSymbolType);
        cboSymbolType->setCurrentIndex(index);
    }
    cboSymbolTypeChange();
    QDialog::showEvent(event);
}

// The chosen set is stored on every hide, so the next show restores it.
void TPasteCharsTableFrm::hideEvent(QHideEvent* event) {
    TIniFile ini = MainIniFile();
    WriteSetting(ini, keys::CharsTableSymbolType, cboSymbolType->currentIndex());
    QDialog::hideEvent(event);
}

void TPasteCharsTableFrm::cboSymbolTypeChange() {
    const int index = cboSymbolType->currentIndex();
    // This guards against -1 from an empty combo, or an index beyond the known sets.
    if (index < 0 || index >= int(CharSets().size()))
        return;
    BuildGrid(CharSets()[size_t(index)].First, CharSets()[size_t(index)].Last);
}

void TPasteCharsTableFrm::BuildGrid(int first, int last) {
    // takeWidget hands back the old grid without deleting it, so it is deleted here together with
    // its buttons. On the first build there is no old grid, and deleting nullptr does nothing.
    pgScroller->hide();
    delete pgScroller->takeWidget();
    AGrid = new QWidget();
    AGrid->setObjectName(QStringLiteral("pnlGrid"));
    AGrid->setMouseTracking(true);
    AGrid->installEventFilter(this);
    const int count = last - first + 1;
    // The height rounds up to whole rows. For instance, 95 codes at 16 per row give (95 + 15) / 16
    // = 6 rows.
    AGrid->setFixedSize(kColumns * kCell, (count + kColumns - 1) / kColumns * kCell);
    for (int code = first; code <= last; ++code) {
        auto* button = new QToolButton(AGrid);
        button->setAutoRaise(true);
        button->setFixedSize(kCell, kCell);
        button->setText(Caption(QString(QChar(code))));
        // The code is stored in the "tag" property, where the hover preview in eventFilter reads
        // it back.
        button->setProperty("tag", code);
        // A cell's position comes from its offset from first: column = offset % kColumns, row =
        // offset / kColumns.
        button->move((code - first) % kColumns * kCell, (code - first) / kColumns * kCell);
        button->installEventFilter(this);
        connect(button, &QToolButton::clicked, this, [this, code] { CharClick(code); });
    }
    pgScroller->setWidget(AGrid);
    pgScroller->show();
}

// Only the grid's direct children are returned, so these are only the character buttons. The list
// is empty before the first grid is built.
QList<QToolButton*> TPasteCharsTableFrm::CharButtons() const {
    return AGrid ? AGrid->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)
                 : QList<QToolButton*>();
}

bool TPasteCharsTableFrm::eventFilter(QObject* watched, QEvent* event) {
    // Entering a character button shows its glyph. Mouse moves on the border or on the grid
    // background clear the preview.
    if (event->type() == QEvent::Enter)
        if (auto* button = qobject_cast<QToolButton*>(watched))
            lblSymbol->setText(QString(QChar(button->property("tag").toInt())));
    if (event->type() == QEvent::MouseMove && (watched == pnlBorder || watched == AGrid))
        lblSymbol->clear();
    // No event is consumed here; each one still goes on to its target.
    return QDialog::eventFilter(watched, event);
}

void TPasteCharsTableFrm::CharClick(int code) {
    // The code is taken as a single UTF-16 unit.
    const QString character = QChar(char16_t(code));
    txtUnicode->setText(QStr(UnicodeText(char16_t(code))));
    txtHTML->setText(QStr(HtmlCharText(char16_t(code))));
    txtCode->setText(QString::number(code));
    // The chosen character is kept in the paste button's tooltip, and btnPasteClick reads it back
    // from there.
    btnPaste->setText(QStringLiteral("Вставить %1").arg(Caption(character)));
    btnPaste->setToolTip(character);
}

void TPasteCharsTableFrm::btnPasteClick() {
    // The tooltip is empty until a character is clicked. Paste then does nothing, and it also does
    // nothing without an active editor.
    const QString character = btnPaste->toolTip();
    QsciScintilla* editor = ActiveEditor(AMain);
    if (character.isEmpty() || !editor)
        return;
    ReplaceSelection(editor, U16(character));
}

// Cancel hides the window instead of closing it. That runs hideEvent, which stores the set, and
// keeps the dialog for the next show.
void TPasteCharsTableFrm::btnCancelClick() {
    hide();
}

} // namespace nolk
