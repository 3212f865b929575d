// The find dialog: both pages, the option boxes, the history and the two insert menus.
#include "search/fSearch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <Qsci/qsciscintilla.h>
#include <cstddef>

#include "common/uAppUtils.h"
#include "common/uDialogResponder.h"
#include "core/settings/uIniFile.h"
#include "core/settings/uSettingsKeys.h"
#include "search/uSearchHistory.h"
#include "search/uSearchPieces.h"

namespace nolk {

namespace {

// The drop-down shows every entry, however many there are now.
class THistoryCombo : public QComboBox {
public:
    // NoInsert keeps Enter from adding the typed text as an entry, so the list changes only
    // through the history functions.
    THistoryCombo(QWidget* parent, const char* name) : QComboBox(parent) {
        setObjectName(QString::fromLatin1(name));
        setEditable(true);
        setInsertPolicy(QComboBox::NoInsert);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    // The drop-down is resized to the current entry count every time it opens, not only when the
    // combo is built.
    void showPopup() override {
        ShowAllEntries(this);
        QComboBox::showPopup();
    }
};

// Sets the object name and returns the same pointer, so widgets can be created and named in one
// expression; findChild and tests use these names.
template <class T> T* Named(T* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QCheckBox* CheckBox(QWidget* parent, const char* name, const char* caption) {
    return Named(new QCheckBox(QString::fromUtf8(caption), parent), name);
}

QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
    QPushButton* button = Named(new QPushButton(QString::fromUtf8(caption), parent), name);
    button->setAutoDefault(false); // Enter belongs to the text boxes
    // A fixed size, because the buttons are placed by absolute coordinates in BuildLayout and not
    // by a layout.
    button->resize(105, 27);
    return button;
}

QToolButton* MenuButton(QWidget* parent, const char* name, const char* caption, QMenu* menu) {
    QToolButton* button = Named(new QToolButton(parent), name);
    button->setText(QString::fromUtf8(caption));
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setMenu(menu);
    // InstantPopup opens the menu on the first click, since the button has no action of its own.
    button->setPopupMode(QToolButton::InstantPopup);
    button->setFixedWidth(40);
    return button;
}

} // namespace

// The order matters: BuildControls hands the menus to the macro buttons, so they must exist first;
// BuildLayout needs every control; FormCreate fills the finished boxes from settings and the
// editor.
TSearchFrm::TSearchFrm(QWidget* parent, QsciScintilla* editor) : QDialog(parent) {
    setObjectName(QStringLiteral("SearchFrm"));
    setWindowTitle(QStringLiteral("Поиск"));
    BuildMenus();
    BuildControls();
    BuildLayout();
    FormCreate(editor);
}

void TSearchFrm::BuildMenus() {
    menuRegExp = Named(new QMenu(this), "menuRegExp");
    menuEscapeSequ = Named(new QMenu(this), "menuEscapeSequ");
    // Each menu item carries a tag that the click handler maps back to its piece.
    FillPieceMenu(menuRegExp, RegExpPieces(), [this](int tag) { menuRegExpClick(tag); });
    FillPieceMenu(menuEscapeSequ, EscapePieces(), [this](int tag) { menuEscapeSequClick(tag); });
}

void TSearchFrm::BuildControls() {
    tbMain = Named(new QTabWidget(this), "tbMain");
    // The sheets start without a parent; addTab gives them the tab widget.
    sheetFind = Named(new QWidget, "sheetFind");
    sheetFindReplace = Named(new QWidget, "sheetFindReplace");
    tbMain->addTab(sheetFind, QStringLiteral("Поиск"));
    tbMain->addTab(sheetFindReplace, QStringLiteral("Поиск и замена"));
    // A single pnlBody serves both pages: tbMainActiveTabChange moves it into whichever sheet is
    // active, so the two pages share one set of controls and their state.
    pnlBody = Named(new QWidget(sheetFind), "pnlBody");

    lblFindText = Named(new QLabel(QStringLiteral("Текст поиска:"), pnlBody), "lblFindText");
    cboFindText = new THistoryCombo(pnlBody, "cboFindText");
    btnFindMacro = MenuButton(pnlBody, "btnFindMacro", ".*", menuRegExp);
    lblReplaceText = Named(new QLabel(QStringLiteral("Текст замены:"), pnlBody), "lblReplaceText");
    cboReplaceText = new THistoryCombo(pnlBody, "cboReplaceText");
    btnReplaceMacro = MenuButton(pnlBody, "btnReplaceMacro", "\\n", menuEscapeSequ);
    lblFindText->setBuddy(cboFindText);
    lblReplaceText->setBuddy(cboReplaceText);

    chkCaseSensitive = CheckBox(pnlBody, "chkCaseSensitive", "Учитывать регистр");
    chkWholeWordsOnly = CheckBox(pnlBody, "chkWholeWordsOnly", "Слово целиком");
    chkFromCursor = CheckBox(pnlBody, "chkFromCursor", "От курсора");
    chkSelectedText = CheckBox(pnlBody, "chkSelectedText", "Выделенная область");
    chkRegularExpression = CheckBox(pnlBody, "chkRegularExpression", "Регулярные выражения");
    chkEscapeSequ = CheckBox(pnlBody, "chkEscapeSequ", "Escape последовательность");

    // The buttons belong to the dialog, not to a page, so they stay visible across tab changes and
    // are positioned by hand.
    btnFind = Button(this, "btnFind", "Найти");
    btnReplace = Button(this, "btnReplace", "Заменить");
    btnReplaceAll = Button(this, "btnReplaceAll", "Заменить Все");
    btnCancel = Button(this, "btnCancel", "Отмена");

    connect(btnFind, &QPushButton::clicked, this, &TSearchFrm::btnFindClick);
    connect(btnReplace, &QPushButton::clicked, this, &TSearchFrm::btnReplaceClick);
    connect(btnReplaceAll, &QPushButton::clicked, this, &TSearchFrm::btnReplaceAllClick);
    connect(btnCancel, &QPushButton::clicked, this, &TSearchFrm::btnCancelClick);
    // Enter in the find text clicks Find and Enter in the replace text clicks Replace, so each
    // closes the dialog with the matching result.
    connect(cboFindText->lineEdit(), &QLineEdit::returnPressed, btnFind, &QPushButton::click);
    connect(cboReplaceText->lineEdit(), &QLineEdit::returnPressed, btnReplace, &QPushButton::click);
    connect(tbMain, &QTabWidget::currentChanged, this, &TSearchFrm::tbMainActiveTabChange);
}

void TSearchFrm::BuildLayout() {
    auto* grid = new QGridLayout(pnlBody);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(lblFindText, 0, 0);
    grid->addWidget(cboFindText, 0, 1, 1, 2);
    grid->addWidget(btnFindMacro, 0, 3);
    grid->addWidget(lblReplaceText, 1, 0);
    grid->addWidget(cboReplaceText, 1, 1, 1, 2);
    grid->addWidget(btnReplaceMacro, 1, 3);
    // Row 2 stays empty as an 8-pixel gap between the text rows and the check boxes.
    grid->setRowMinimumHeight(2, 8);
    grid->addWidget(chkCaseSensitive, 3, 0, 1, 2);
    grid->addWidget(chkWholeWordsOnly, 4, 0, 1, 2);
    grid->addWidget(chkFromCursor, 5, 0, 1, 2);
    grid->addWidget(chkSelectedText, 3, 2, 1, 2);
    grid->addWidget(chkRegularExpression, 4, 2, 1, 2);
    grid->addWidget(chkEscapeSequ, 5, 2, 1, 2);
    // Row 6 absorbs spare height so the rows stay at the top, and column 2, which both combos
    // span, takes the spare width.
    grid->setRowStretch(6, 1);
    grid->setColumnStretch(2, 1);
    // The replace row keeps its place on the find page, so nothing moves between pages.
    for (QWidget* widget :
         {static_cast<QWidget*>(lblReplaceText), static_cast<QWidget*>(cboReplaceText),
          static_cast<QWidget*>(btnReplaceMacro)}) {
        QSizePolicy policy = widget->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        widget->setSizePolicy(policy);
    }
    // Each sheet gets a vertical layout; pnlBody goes into sheetFind's now and into
    // sheetFindReplace's when that page is first shown.
    for (QWidget* sheet : {sheetFind, sheetFindReplace})
        new QVBoxLayout(sheet);
    sheetFind->layout()->addWidget(pnlBody);

    // The dialog and the tab widget have fixed sizes. All four buttons sit at y 236; the x
    // positions of Find, Replace and Replace All come from tbMainActiveTabChange, and Cancel stays
    // at x 344.
    setFixedSize(455, 271);
    tbMain->setGeometry(8, 8, 439, 218);
    for (QPushButton* button : {btnFind, btnReplace, btnReplaceAll, btnCancel})
        button->move(button->x(), 236);
    btnCancel->move(344, 236);
    // Called directly because the tab index is already 0 and currentChanged would not fire; this
    // sets the first page's visibility and button positions.
    tbMainActiveTabChange(tabFind);
}

void TSearchFrm::FormCreate(QsciScintilla* editor) {
    // Only these three options are remembered; the regular expression and escape boxes start
    // unchecked each time.
    const TIniFile ini = MainIniFile();
    chkCaseSensitive->setChecked(ReadSetting(ini, keys::SearchCaseSensitive));
    chkWholeWordsOnly->setChecked(ReadSetting(ini, keys::SearchWholeWordsOnly));
    chkFromCursor->setChecked(ReadSetting(ini, keys::SearchFromCursor));
    if (editor)
        cboFindText->setEditText(WordAtCaret(editor));
    // Without an editor, or with no selection, the selected-text option is both unchecked and
    // disabled.
    const bool selection = editor && editor->hasSelectedText();
    chkSelectedText->setChecked(selection);
    chkSelectedText->setEnabled(selection);
    LoadHistory(cboFindText, kFindLst);
    LoadHistory(cboReplaceText, kReplaceLst);
    // The preset word is selected, so typing replaces it.
    cboFindText->lineEdit()->selectAll();
    cboFindText->setFocus();
}

// The fields are positional: case, whole words, from cursor, selected text, in the order
// TSearchChecks declares them.
TSearchChecks TSearchFrm::Checks() const {
    return {chkCaseSensitive->isChecked(), chkWholeWordsOnly->isChecked(),
            chkFromCursor->isChecked(), chkSelectedText->isChecked()};
}

// Moves the shared panel into the active sheet's layout when it still sits in the other sheet.
void TSearchFrm::tbMainActiveTabChange(int index) {
    const bool replacing = index == tabFindReplace;
    QWidget* sheet = replacing ? sheetFindReplace : sheetFind;
    if (pnlBody->parentWidget() != sheet) {
        sheet->layout()->addWidget(pnlBody);
        pnlBody->show(); // a widget given a new parent hides until shown
    }
    // The replace row shows only on the replace page; because the row keeps its size when hidden,
    // the find page keeps the same layout.
    for (QWidget* widget :
         {static_cast<QWidget*>(lblReplaceText), static_cast<QWidget*>(cboReplaceText),
          static_cast<QWidget*>(btnReplaceMacro)})
        widget->setVisible(replacing);
    // The find page shows Find and Cancel, and the replace page shows Replace, Replace All and
    // Cancel. Find takes Replace All's x of 232, since the two are never visible together.
    btnReplace->setVisible(replacing);
    btnReplaceAll->setVisible(replacing);
    btnFind->setVisible(!replacing);
    btnReplace->move(120, btnReplace->y());
    btnReplaceAll->move(232, btnReplaceAll->y());
    btnFind->move(232, btnFind->y());
}

// An unknown tag does nothing. Inserting a regex piece also checks the regular expression box, so
// the inserted syntax is read as a pattern.
void TSearchFrm::menuRegExpClick(int tag) {
    if (const TPiece* piece = PieceOf(RegExpPieces(), tag)) {
        InsertPiece(cboFindText, *piece);
        chkRegularExpression->setChecked(true);
    }
}

// Escape pieces go into the replace text and turn on escape handling.
void TSearchFrm::menuEscapeSequClick(int tag) {
    if (const TPiece* piece = PieceOf(EscapePieces(), tag)) {
        InsertPiece(cboReplaceText, *piece);
        chkEscapeSequ->setChecked(true);
    }
}

// Every way of closing passes through here, including Esc through reject. Only the three
// remembered options are written; the history is not saved by this dialog.
void TSearchFrm::done(int result) {
    TIniFile ini = MainIniFile();
    WriteSetting(ini, keys::SearchCaseSensitive, chkCaseSensitive->isChecked());
    WriteSetting(ini, keys::SearchWholeWordsOnly, chkWholeWordsOnly->isChecked());
    WriteSetting(ini, keys::SearchFromCursor, chkFromCursor->isChecked());
    QDialog::done(result);
}

int ExecSearchDialog(TSearchFrm& dialog) {
    // The returned value is the sr* code that done received from the button that closed the
    // dialog.
    return ExecDialog(dialog);
}

} // namespace nolk
