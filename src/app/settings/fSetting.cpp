// The dialog frame: owner-drawn page list, page book, and the OK / Apply handler.
#include "settings/fSetting.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <iterator>

#include "common/fMessage.h"
#include "common/iMainWindow.h"
#include "common/uAppUtils.h"
#include "common/uCommandList.h"
#include "common/uErrorReport.h"
#include "common/uQtText.h"
#include "common/uShortcuts.h"
#include "core/settings/uSettingsKeys.h"
#include "core/shell/uRecentFiles.h"
#include "core/shell/uSafeFile.h"
#include "core/shell/uUtils.h"
#include "documents/fEditor.h"
#include "settings/uGeneralPages.h"
#include "highlighters/uHighlighters.h"
#include "settings/uKeyBindingPage.h"
#include "settings/uSettingPage.h"
#include "settings/uSettingWidgets.h"
#include "settings/uSettingsCommands.h"
#include "settings/uSkins.h"

namespace nolk {

namespace {
// kPageRole holds the entry's index in Notebook, as returned by addWidget. kIndentRole holds the
// entry's left indent in pixels, which both the delegate and the list-width loop add in.
constexpr int kPageRole = Qt::UserRole;
constexpr int kIndentRole = Qt::UserRole + 1;
// A sub-page's icon starts 15 + 7 = 22 pixels from the row's left edge, and its text starts 15 +
// 30 = 45 pixels in.
constexpr int kSubPageIndent = 15;

// The dialog's own images, one per entry of the full page list.
QIcon PageIcon(int index) {
    // AddPage passes the loop index as imageIndex, so this table follows the order of
    // SettingPageEntries, entry by entry.
    static const char* const names[] = {"preferences-system",
                                        "accessories-text-editor",
                                        "format-justify-left",
                                        "preferences-other",
                                        "preferences-desktop-keyboard-shortcuts",
                                        "preferences-desktop-theme",
                                        "applications-graphics",
                                        "emblem-documents"};
    // An index outside the table gives an empty icon, which paints nothing.
    if (index < 0 || index >= int(std::size(names)))
        return {};
    // Each icon is looked up by name in the desktop's icon theme, so what is drawn depends on the
    // installed theme. A name the theme lacks gives a null icon.
    return QIcon::fromTheme(QString::fromLatin1(names[index]));
}

// The shown page's entry has the selection colour; the entry under the mouse a lighter one.
class TPageDelegate : public QStyledItemDelegate {
public:
    // shownPage is called on every paint to learn which caption is on show. The list has selection
    // turned off, so the highlight follows Notebook and not any selection.
    TPageDelegate(std::function<QString()> shownPage, QObject* parent)
        : QStyledItemDelegate(parent), AShownPage(std::move(shownPage)) {}

    // Every row is 26 pixels tall whatever the font; paint places the 16-pixel icon 5 pixels down
    // and the text 6 pixels down within that height.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return {0, 26};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QString text = index.data(Qt::DisplayRole).toString();
        const QRect r = option.rect;
        // The shown entry is found by comparing caption text, so every entry carrying that caption
        // gets the highlight.
        const bool shown = text == AShownPage();
        QColor fill = option.palette.color(QPalette::Highlight);
        // A row that is not shown is fully transparent unless the mouse is over it, when alpha 60
        // of 255 gives a faint tint. State_MouseOver only arrives because the constructor sets
        // WA_Hover on the viewport.
        if (!shown)
            fill.setAlpha(option.state & QStyle::State_MouseOver ? 60 : 0);
        painter->fillRect(r, fill);
        // left already includes the sub-page indent. The icon sits 7 pixels past it and the text
        // 30 pixels past it, so the text box is narrowed by the same 30 to end at the row's right
        // edge.
        const int left = r.left() + index.data(kIndentRole).toInt();
        index.data(Qt::DecorationRole)
            .value<QIcon>()
            .paint(painter, QRect(left + 7, r.top() + 5, 16, 16));
        painter->setPen(option.palette.color(shown ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(QRect(left + 30, r.top() + 6, r.right() - left - 30, r.height() - 6),
                          Qt::AlignLeft | Qt::AlignTop, text);
    }

private:
    // Called on every paint; it reads the dialog's Notebook, so the dialog must outlive this
    // delegate, which is a child of lstMenu.
    std::function<QString()> AShownPage;
};

// The hourglass for the length of a handler, whichever way it ends.
struct TWaitCursor {
    // The override cursor is pushed here and popped by the destructor. A handler that throws or
    // returns early still gets its cursor back.
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
    // Copying is removed so that one push can never be popped twice.
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};

// All three buttons share the 90-pixel width. The object name lets the buttons be found with
// findChild.
QPushButton* DialogButton(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFixedWidth(90);
    return button;
}

// An icon file is small; anything bigger is no icon of the message box or the menu.
constexpr qint64 kMaxIconFile = 4 << 20;
} // namespace

// The widgets are built first and then filled in a fixed order: page list, combo contents, icons,
// values, and finally the file pages' own data. The size is fixed at 648×568.
TSettingFrm::TSettingFrm(IMainWindow& main) : QDialog(main.Window()), AMain(main) {
    setObjectName(QStringLiteral("SettingFrm"));
    setWindowTitle(QStringLiteral("Настройки"));
    setFixedSize(648, 568);
    // The dialog's top-left corner is the main window's frame centre minus the dialog's own
    // centre, which centres it over the main window.
    move(main.Window()->frameGeometry().center() - rect().center());

    lstMenu = new QListWidget(this);
    lstMenu->setObjectName(QStringLiteral("lstMenu"));
    // With no selection and no focus, the only highlight is the one the delegate draws for the
    // shown page.
    lstMenu->setSelectionMode(QAbstractItemView::NoSelection);
    lstMenu->setFocusPolicy(Qt::NoFocus);
    // Mouse tracking plus WA_Hover on the viewport let the hover state reach the delegate while no
    // button is held.
    lstMenu->setMouseTracking(true);
    lstMenu->viewport()->setAttribute(Qt::WA_Hover);
    lstMenu->setItemDelegate(new TPageDelegate([this] { return ShownPage(); }, lstMenu));
    Notebook = new QStackedWidget(this);
    Notebook->setObjectName(QStringLiteral("Notebook"));

    // The three pages made elsewhere are created before the loop so that the loop can slot them in
    // at their list positions.
    KeyBindingPage = new TKeyBindingPage(main.Commands(), Notebook);
    HighlighterPage = CreateHighlighterPage(main, Notebook);
    AssociationPage = CreateAssociationPage(main, Notebook);
    // APages holds only the pages with files of their own. LoadPage, ApplyPage and ClosePage are
    // run over this list.
    APages = {HighlighterPage, AssociationPage};
    const QList<TPageEntry> entries = SettingPageEntries();
    for (int i = 0; i < entries.size(); ++i) {
        QWidget* page = nullptr;
        // Table-built pages are made on the spot. The rest are chosen by their fixed position in
        // the list: index 4 is the key-binding page, index 6 the highlighter page, and any other
        // index the association page.
        if (entries[i].OwnPage)
            page = BuildGeneralPage(i, Notebook);
        else if (i == 4) // "Командные клавиши"
            page = KeyBindingPage;
        else // "Подсветка", then "Ассоциация"
            page = i == 6 ? static_cast<QWidget*>(HighlighterPage) : AssociationPage;
        // i doubles as the icon index, so the icon table and the entries must stay in the same
        // order.
        AddPage(entries[i].Caption, i, page, entries[i].SubPage);
    }
    // Wide enough for the longest caption, indented sub-pages included.
    int listWidth = 0;
    // Each entry's width is its indent plus 30 (where the text starts) plus the text's advance
    // plus an 8-pixel margin. A 15-pixel indent with 120 pixels of text gives 173; the list is
    // then at least 180 plus two frame widths.
    for (int i = 0; i < lstMenu->count(); ++i)
        listWidth = std::max(
            listWidth, lstMenu->item(i)->data(kIndentRole).toInt() + 30 +
                           lstMenu->fontMetrics().horizontalAdvance(lstMenu->item(i)->text()) + 8);
    lstMenu->setFixedWidth(std::max(180, listWidth + 2 * lstMenu->frameWidth()));
    // The icon images exist only once the pages are built, so they are connected here. Each click
    // reports its tag, which runs imgIconClick under RunGuarded.
    for (auto* image : findChildren<TIconImage*>())
        connect(image, &TIconImage::Clicked, this,
                [this](int tag) { RunGuarded(this, [this, tag] { imgIconClick(tag); }); });
    // Its maximum is the history's size as it was at its last change.
    auto* history = Control<QSpinBox>(QStringLiteral("spnFileHistory"));
    auto* open = Control<QSpinBox>(QStringLiteral("spnHistoryOpenFiles"));
    // The ceiling is refreshed only when open's own value changes, and it takes history's value at
    // that moment. ShowSettingValues sets the starting ceiling.
    connect(open, &QSpinBox::valueChanged, this,
            [history, open] { open->setMaximum(history->value()); });

    btnOK = DialogButton(this, "btnOK", QStringLiteral("OK"));
    // As the default button, OK is clicked when Enter is pressed in the dialog.
    btnOK->setDefault(true);
    btnApply = DialogButton(this, "btnApply", QStringLiteral("Применить"));
    btnCancel = DialogButton(this, "btnCancel", QStringLiteral("Отмена"));

    // The page list keeps its fixed width and Notebook takes the rest (stretch 1); the leading
    // stretch pushes the buttons to the right.
    auto* pages = new QHBoxLayout();
    pages->addWidget(lstMenu);
    pages->addWidget(Notebook, 1);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    for (QPushButton* button : {btnOK, btnApply, btnCancel})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(pages, 1);
    layout->addLayout(buttons);

    // itemClicked hands over the entry; ShowPage then finds the page again by its caption.
    connect(lstMenu, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ShowPage(item->text()); });
    // OK and Apply run under RunGuarded, since Apply can throw while writing.
    connect(btnOK, &QPushButton::clicked, this,
            [this] { RunGuarded(this, [this] { btnOKClick(); }); });
    connect(btnApply, &QPushButton::clicked, this,
            [this] { RunGuarded(this, [this] { btnApplyClick(); }); });
    // Cancel goes to reject, which also ends in done, so the file pages still get ClosePage.
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // A binding made on the page is live at once, so the editors must give the key up now.
    connect(KeyBindingPage, &TKeyBindingPage::ShortCutsChanged, this,
            [this] { ReleaseCommandKeys(AMain); });

    // Opening: the first page, the lists, the icons, then the settings.
    ShowPage(lstMenu->item(0)->text());
    // The combo boxes must get their entries before ShowSettingValues, otherwise a stored name or
    // index has nothing to select.
    FillSettingLists(this, AMain);
    ShowSettingIcons(this);
    // The values come from Main.ini only after the lists are filled; the file pages then load from
    // their own files.
    ShowSettingValues(this, int(AMain.Highlighters().size()));
    // Each file page reads its own data once, at opening; Apply and done rely on this having
    // happened.
    for (TFilePage* page : APages)
        page->LoadPage();
    // Every list opens tall enough for all of its entries.
    for (QComboBox* box : findChildren<QComboBox*>())
        box->setMaxVisibleItems(std::max(box->count(), box->maxVisibleItems()));
}

// The caption is stored as the page's window title so that ShownPage can read it back for the
// delegate.
void TSettingFrm::AddPage(const QString& caption, int imageIndex, QWidget* page, bool subPage) {
    page->setWindowTitle(caption);
    auto* entry = new QListWidgetItem(PageIcon(imageIndex), caption, lstMenu);
    // The Notebook index returned by addWidget is kept on the entry, so ShowPage does not depend
    // on list rows and pages lining up.
    entry->setData(kPageRole, Notebook->addWidget(page));
    entry->setData(kIndentRole, subPage ? kSubPageIndent : 0);
}

// With no current page this returns an empty string, which no entry's caption matches.
QString TSettingFrm::ShownPage() const {
    const QWidget* page = Notebook->currentWidget();
    return page ? page->windowTitle() : QString();
}

// Every entry is checked and each match switches the page, so the last entry with that caption
// wins. An unknown caption leaves the current page in place. The repaint is needed because no
// selection change tells the delegate that the page has changed.
void TSettingFrm::ShowPage(const QString& caption) {
    for (int i = 0; i < lstMenu->count(); ++i)
        if (lstMenu->item(i)->text() == caption)
            Notebook->setCurrentIndex(lstMenu->item(i)->data(kPageRole).toInt());
    lstMenu->viewport()->update();
}

// accept is reached only when Apply returns true. A failing file page, or an exception out of
// Apply, leaves the dialog open.
void TSettingFrm::btnOKClick() {
    if (Apply())
        accept();
}

// The result is dropped: Apply never closes the dialog, whatever happens.
void TSettingFrm::btnApplyClick() {
    Apply();
}

// Steps in order: write the controls to Main.ini, then push the results to the main window, the
// skin, the Esc binding and Shortcuts.ini, then the file pages and the colour style. Every open
// editor rereads last, so it sees all of them.
bool TSettingFrm::Apply() {
    const TWaitCursor wait;
    // The same highlighter count goes to both the write and any later redisplay.
    const int highlighters = int(AMain.Highlighters().size());
    const TSettingEffects effects = WriteSettingValues(this, highlighters);
    AMain.RecentFiles().SetMaxCount(effects.FileHistory);
    AMain.SetShowHistoryPath(effects.ShowHistoryPathFile);
    AMain.RebuildRecentMenu();
    // An empty Skin means the skins box is disabled or has no selection; the current skin then
    // stays as it is.
    if (!effects.Skin.isEmpty()) {
        LoadSkin(effects.Skin);
        // The toolbar's chevron is drawn in the skin's text colour, so it follows the skin.
        if (auto* chevron = AMain.MainToolBar()->findChild<QToolButton*>(
                QStringLiteral("qt_toolbar_ext_button")))
            chevron->setIcon(
                SkinGlyph(style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton)));
    }
    // With ExitEsc, actExit is bound to Escape; without it, actExit's shortcut is set to 0.
    AMain.Commands().SetShortCut("actExit", effects.ExitEsc ? TShortCut(vkEscape) : 0);
    // The keys are released after the binding change, so editors give up Escape once it belongs to
    // actExit.
    ReleaseCommandKeys(AMain);
    AMain.SetWatchesFileChanges(effects.FileChange);
    // Shortcuts.ini is written after the Esc change, so the file holds it.
    WriteShortcuts(AMain.Commands(), GetSettingPath() + QStr(kShortcutsIni));
    bool applied = true;
    // ApplyPage is called before the &&, so it runs on every page even after an earlier page has
    // failed.
    for (TFilePage* page : APages)
        applied = page->ApplyPage() && applied;
    // StyleFile is empty when the first, no-style entry is chosen. The boxes are redisplayed only
    // when ApplyColourStyle reports true.
    if (!effects.StyleFile.isEmpty() && ApplyColourStyle(effects.StyleFile, GetSettingPath(),
                                                         HighlighterComponents(AMain.Window())))
        // The style rewrote the colours: the boxes show them, or the next Apply would undo it.
        ShowSettingValues(this, highlighters);
    // Each editor rereads under its own RunGuarded, so one editor failing does not keep the rest
    // from rereading.
    for (TEditorFrm* document : AMain.Documents())
        RunGuarded(document, [document] { document->ReadSetting(); });
    return applied;
}

// A cancelled file dialog returns an empty name, and then nothing changes.
void TSettingFrm::imgIconClick(int tag) {
    const QString file =
        QFileDialog::getOpenFileName(AMain.Window(), QString(), QString(),
                                     DialogFilter(QStringLiteral("Иконки (32*32) | *.ico")));
    if (!file.isEmpty())
        SetIcon(tag, file);
}

// The tag picks the target file name. A tag with no name returns false without any message.
bool TSettingFrm::SetIcon(int tag, const QString& file) {
    const QString target = IconFileName(tag);
    if (target.isEmpty())
        return false;
    QFile in(file);
    QByteArray bytes;
    // A file that cannot be opened, or that is over 4 MiB (4 << 20 bytes), leaves bytes empty.
    // Empty bytes make fromData return a null image, so both cases end in the same message as a
    // non-icon file.
    if (in.open(QIODevice::ReadOnly) && in.size() <= kMaxIconFile)
        bytes = in.readAll();
    if (QImage::fromData(bytes, "ico").isNull()) {
        // The name in the message is shortened with ShortFileName to 25 characters.
        ShowMessageFrm(
            QStringLiteral("Файл \"%1\" не является иконкой")
                .arg(QString::fromStdU16String(ShortFileName(file.toStdU16String(), 25))),
            miError, mbOK);
        return false;
    }
    // The checked bytes, not the source file, are written into the settings folder under the
    // image's file name, all in one atomic write.
    WriteFileAtomic(U8(GetSettingPath() + target),
                    std::string_view(bytes.constData(), size_t(bytes.size())));
    // Tags 0 to 3 are the message-box icons, which are reloaded from the settings folder. Tag 4 is
    // the menu icon, whose button rereads the file when it repaints.
    if (tag < 4)
        LoadMessageIcons(GetSettingPath());
    else if (auto* menu = AMain.Window()->findChild<QWidget*>(QStringLiteral("btnMenu")))
        menu->update(); // reads its icon file on every paint
    // The images on the page are reread, so the new icon shows at once.
    ShowSettingIcons(this);
    return true;
}

// Each file page's ClosePage runs under its own RunGuarded before closing. A page that throws
// neither stops the others nor keeps the dialog open.
void TSettingFrm::done(int result) {
    // Every way of closing goes through here: OK, Отмена, the close box, Esc.
    for (TFilePage* page : APages)
        RunGuarded(page, [page] { page->ClosePage(); });
    QDialog::done(result);
}

} // namespace nolk
