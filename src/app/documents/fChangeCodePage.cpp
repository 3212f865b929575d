// Re-encoding the selection from one 8-bit code page to another, and the dialog that picks them.
#include "documents/fChangeCodePage.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListView>
#include <Qsci/qsciscintilla.h>

#include "common/iMainWindow.h"
#include "common/uCommandList.h"
#include "common/uQtText.h"
#include "core/documents/uCodePageMenu.h"
#include "core/documents/uEncConverter.h"
#include "core/documents/uSaveText.h"
#include "core/settings/uIniFile.h"
#include "core/settings/uSettingsKeys.h"
#include "documents/fEditor.h"
#include "common/uDialogResponder.h"

namespace nolk {
namespace {

// Holds a dialog with two pairs of combos, one for the source and one for the target; each pair is
// a category and one of that category's code pages. Choosing a category refills its code-page
// combo from CodePageCategories, and each entry stores its code page number as item data.
// EditCodePage presets the source from the active document's code page and the target category
// from the settings. It then runs the dialog, stores the chosen target category back, and replaces
// the selection, or the whole text when nothing is selected, with its re-encoded form.
// PresetSource and SetTargetCategory must run before the dialog is shown, since the constructor's
// own fill happens before the refill connections exist.
QComboBox* MakeCombo(QWidget* parent, const char* name) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setView(new QListView(combo));
    // The item-height rule is given to the list view set on the line above, which the combo uses
    // as its drop-down.
    combo->view()->setStyleSheet(QStringLiteral("QListView::item { height: 16px; }"));
    combo->setMinimumWidth(170);
    return combo;
}

// A combo drops down with all its entries in view.
void ShowAllEntries(QComboBox* combo) {
    // An empty combo still gets a limit of one rather than zero.
    combo->setMaxVisibleItems(qMax(1, combo->count()));
}

void FillCategories(QComboBox* combo) {
    for (const TCodePageCategory& category : CodePageCategories())
        combo->addItem(QStr(category.Caption));
    ShowAllEntries(combo);
}

// Fills the entries of the category chosen in categories and selects the first.
void FillCodePages(const QComboBox* categories, QComboBox* codePages) {
    codePages->clear();
    const int index = categories->currentIndex();
    // With no category selected (index -1, as in an empty combo), the code-page combo is left
    // empty.
    if (index < 0)
        return;
    for (const TCodePageEntry& entry : CodePageCategories()[size_t(index)].Entries)
        codePages->addItem(QStr(entry.Caption), entry.CodePage);
    codePages->setCurrentIndex(0);
    ShowAllEntries(codePages);
}

} // namespace

TChangeCodePageFrm::TChangeCodePageFrm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Кодировка"));
    cboCategoryFrom = MakeCombo(this, "cboCategoryFrom");
    cboCodePageFrom = MakeCombo(this, "cboCodePageFrom");
    cboCategoryTo = MakeCombo(this, "cboCategoryTo");
    cboCodePageTo = MakeCombo(this, "cboCodePageTo");
    FillCategories(cboCategoryFrom);
    FillCategories(cboCategoryTo);
    // Connected after FillCategories: filling an empty combo already moved it to index 0, so the
    // code pages were never filled then. PresetSource and SetTargetCategory at the end of the
    // constructor do that fill.
    connect(cboCategoryFrom, &QComboBox::currentIndexChanged, this,
            [this] { FillCodePages(cboCategoryFrom, cboCodePageFrom); });
    connect(cboCategoryTo, &QComboBox::currentIndexChanged, this,
            [this] { FillCodePages(cboCategoryTo, cboCodePageTo); });

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Текущая кодирвка:"), this), 0, 0, 1, 2);
    grid->addWidget(cboCategoryFrom, 1, 0);
    grid->addWidget(cboCodePageFrom, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Перекодировать в:"), this), 2, 0, 1, 2);
    grid->addWidget(cboCategoryTo, 3, 0);
    grid->addWidget(cboCodePageTo, 3, 1);
    QDialogButtonBox* buttons = OkCancelButtons(*this);
    grid->addWidget(buttons, 4, 0, 1, 2);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    PresetSource(0);
    SetTargetCategory(0);
}

void TChangeCodePageFrm::PresetSource(int codePage) {
    const auto& categories = CodePageCategories();
    for (size_t i = 0; i < categories.size(); ++i)
        for (size_t j = 0; j < categories[i].Entries.size(); ++j)
            if (categories[i].Entries[j].CodePage == codePage) {
                // Setting the index may fire the refill through the connection, but not when the
                // index is already i. Hence the explicit fill that follows, and the entry j chosen
                // only after it.
                cboCategoryFrom->setCurrentIndex(int(i));
                FillCodePages(cboCategoryFrom, cboCodePageFrom);
                cboCodePageFrom->setCurrentIndex(int(j));
                return;
            }
    // No category holds codePage, for example 0 as passed by the constructor, so the first
    // category and its first entry are shown.
    cboCategoryFrom->setCurrentIndex(0);
    FillCodePages(cboCategoryFrom, cboCodePageFrom);
}

void TChangeCodePageFrm::SetTargetCategory(int index) {
    // An index read from the settings may be stale or negative. For example, 7 with 5 categories
    // falls back to 0.
    cboCategoryTo->setCurrentIndex(index >= 0 && index < cboCategoryTo->count() ? index : 0);
    FillCodePages(cboCategoryTo, cboCodePageTo);
}

int TChangeCodePageFrm::TargetCategory() const {
    return cboCategoryTo->currentIndex();
}

int TChangeCodePageFrm::SourceCodePage() const {
    // An empty code-page combo has no current data, and toInt then gives 0.
    return cboCodePageFrom->currentData().toInt();
}

int TChangeCodePageFrm::TargetCodePage() const {
    return cboCodePageTo->currentData().toInt();
}

void EditCodePage(IMainWindow& main) {
    TEditorFrm* document = main.ActiveDocument();
    if (!document)
        return;
    TChangeCodePageFrm dialog(main.Window());
    TIniFile ini = MainIniFile();
    dialog.PresetSource(document->CodePage());
    dialog.SetTargetCategory(ReadSetting(ini, keys::ChangeCodePageTo));
    const bool accepted = ExecDialog(dialog) == QDialog::Accepted;
    // Written even when the dialog is cancelled, so the last category browsed is offered next
    // time.
    WriteSetting(ini, keys::ChangeCodePageTo, dialog.TargetCategory());
    const int from = dialog.SourceCodePage(), to = dialog.TargetCodePage();
    if (!accepted || (!IsCodePageSupported(from) && !IsCodePageSupported(to)))
        return;
    QsciScintilla* editor = document->Editor();
    // Without a selection the whole text is converted.
    const bool whole = !editor->hasSelectedText();
    const QString text = whole ? editor->text() : editor->selectedText();
    // Converted first: a page that fails leaves the selection as it was.
    const std::string converted = ReencodeText(U8(text), from, to);
    // Selecting everything lets the one replaceSelectedText call below cover the whole text.
    if (whole)
        editor->selectAll();
    editor->replaceSelectedText(QStr(converted));
    // Lets the main window refresh its commands after the text changed.
    main.actListUpdate();
}

} // namespace nolk
