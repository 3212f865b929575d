// The menu box.
#include "panels/fMenu.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include "core/panels/uToolRun.h"
#include "core/settings/uIniFile.h"
#include "core/settings/uSettingsKeys.h"
#include "core/shell/uUtils.h"
#include "common/uDialogResponder.h"
#include "panels/fAddEditTools.h"
#include "panels/uPanelHost.h"
#include "panels/uPanelIcons.h"
#include "common/fMessage.h"
#include "common/uAppUtils.h"
#include "common/uCommandList.h"
#include "common/uErrorReport.h"
#include "common/uImages.h"
#include "common/uQtText.h"

namespace nolk {

namespace {
// Fixed height of every row; sizeHint returns it, and the image and check mark are drawn 5 pixels
// from the row's top.
constexpr int kItemHeight = 26;
// Indices passed to MainIcon for the up and down buttons and for the check mark of checked
// commands.
constexpr int kImageUp = 27, kImageDown = 26, kImageCheck = 34;

// Every list of the box: image at (7, 5), a check mark at (28, 5) moving the text 20 pixels
// right, the text from 30 pixels, a command's shortcut right-aligned 7 pixels from the edge.
class TMenuItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // Draws the row's background first from a copy with its text and icon cleared, so the
        // style paints only the selection and hover state and the content below is drawn once.
        QStyleOptionViewItem back(option);
        initStyleOption(&back, index);
        const QString text = back.text;
        const QIcon icon = back.icon;
        back.text.clear();
        back.icon = QIcon();
        const QWidget* view = option.widget;
        QStyle* style = view ? view->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &back, painter, view);

        const QRect r = option.rect;
        // Disabled rows come from FillCommands, which clears ItemIsEnabled for disabled actions;
        // they get the disabled icon mode and the disabled text colour.
        const bool enabled = index.flags() & Qt::ItemIsEnabled;
        icon.paint(painter, QRect(r.left() + 7, r.top() + 5, 16, 16), Qt::AlignCenter,
                   enabled ? QIcon::Normal : QIcon::Disabled);
        int left = 30;
        // kCheckedRole is true only for a checkable, checked action; such rows lose 20 pixels of
        // text width to the mark.
        if (index.data(TMenuFrm::kCheckedRole).toBool()) {
            MainIcon(kImageCheck).paint(painter, QRect(r.left() + 28, r.top() + 5, 16, 16));
            left += 20;
        }
        const bool selected = option.state & QStyle::State_Selected;
        painter->save();
        painter->setPen(!enabled   ? option.palette.color(QPalette::Disabled, QPalette::ButtonText)
                        : selected ? option.palette.color(QPalette::HighlightedText)
                                   : option.palette.color(QPalette::Text));
        const QString shortcut = index.data(TMenuFrm::kShortcutRole).toString();
        // Text and shortcut share this rectangle and differ only in alignment; the text is elided
        // to the rectangle's full width.
        const QRect textRect = r.adjusted(left, 0, -7, 0);
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                          option.fontMetrics.elidedText(text, Qt::ElideRight, textRect.width()));
        if (!shortcut.isEmpty())
            painter->drawText(textRect, Qt::AlignRight | Qt::AlignVCenter, shortcut);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // Adds 60 pixels to the style's width to leave room for the image and check columns on the
        // left.
        return {QStyledItemDelegate::sizeHint(option, index).width() + 60, kItemHeight};
    }
};

QString SettingFile(std::string_view name) {
    return GetSettingPath() + QStr(name);
}

// Returns -1 when there is no current item, or when it is current but not selected; hover sets the
// current item and leaving a command list clears the selection.
int SelectedRow(QListWidget* list) {
    return list->currentItem() && list->currentItem()->isSelected() ? list->currentRow() : -1;
}
} // namespace

// The box is a frameless tool window parented to the host's main window; ATools starts empty with
// the locale name (for example "ru_RU") and is reloaded on each show.
TMenuFrm::TMenuFrm(iPanelHost& host)
    : QFrame(host.Window(), Qt::Tool | Qt::FramelessWindowHint), AHost(host),
      ATools({}, QLocale().name().toStdString()) {
    setObjectName(QStringLiteral("MenuFrm"));
    setFrameShape(QFrame::Box);
    setFocusPolicy(Qt::StrongFocus);
    resize(528, 526);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    auto* left = new QVBoxLayout;
    lblMenuHeader = new QLabel(QStringLiteral("Меню"), this);
    lblMenuHeader->setObjectName(QStringLiteral("lblMenuHeader"));
    QFont header = lblMenuHeader->font();
    header.setBold(true);
    header.setUnderline(true);
    lblMenuHeader->setFont(header);
    left->addWidget(lblMenuHeader);
    lstMenu = NewList(this, "lstMenu");
    lstMenu->setFixedWidth(170);
    // One row per section, so a row of lstMenu, a page of Notebook and an entry of MenuSections()
    // share the same index.
    for (const TMenuSection& section : MenuSections()) {
        auto* item = new QListWidgetItem(QStr(section.Caption), lstMenu);
        if (section.ImageIndex >= 0)
            item->setIcon(MainIcon(section.ImageIndex));
    }
    connect(lstMenu, &QListWidget::itemClicked, this, &TMenuFrm::SectionClicked);
    left->addWidget(lstMenu);
    layout->addLayout(left);

    Notebook = new QStackedWidget(this);
    Notebook->setObjectName(QStringLiteral("Notebook"));
    layout->addWidget(Notebook, 1);
    // Names the command list of each page; a nullptr page gets no command list and its
    // ACommandLists entry stays nullptr.
    static const char* kCommandLists[kMenuPageCount] = {
        "lstMenuFile", "lstMenuEdit", "lstMenuFind", nullptr, nullptr,
        "lstMenuFormat", "lstMenuFunc", "lstMenuView", nullptr};
    // A page is made for every section, including ones with no content, so that stacked index and
    // section index stay equal.
    for (int i = 0; i < kMenuPageCount; ++i) {
        auto* page = new QWidget(Notebook);
        page->setObjectName(QStr(MenuSections()[size_t(i)].Caption));
        Notebook->addWidget(page);
        auto* column = new QVBoxLayout(page);
        column->setContentsMargins(0, 0, 0, 0);
        if (kCommandLists[i]) {
            QListWidget* list = NewList(page, kCommandLists[i]);
            ACommandLists[size_t(i)] = list;
            // Both signals reach RunCommand; when a click also activates the item, the first call
            // hides the box and the second stops at its isVisible check.
            connect(list, &QListWidget::itemClicked, this, &TMenuFrm::RunCommand);
            connect(list, &QListWidget::itemActivated, this, &TMenuFrm::RunCommand);
            column->addWidget(list, 2);
        }
        auto buttonRow = [&](std::initializer_list<QPushButton*> buttons) {
            auto* row = new QHBoxLayout;
            for (QPushButton* button : buttons)
                row->addWidget(button);
            row->addStretch();
            column->addLayout(row);
        };
        switch (MenuSections()[size_t(i)].Kind) {
        case TMenuSectionKind::Commands:
            // Only the first page, besides its commands, shows the recently opened files below
            // them.
            if (i == 0) {
                auto* label = new QLabel(QStringLiteral("Ранее открытые файлы"), page);
                label->setObjectName(QStringLiteral("lblMRUFiles"));
                column->addWidget(label);
                lstMenuFileMRU = NewList(page, "lstMenuFileMRU");
                connect(lstMenuFileMRU, &QListWidget::itemClicked, this,
                        [this](QListWidgetItem* item) {
                            // Looks the path up among the host's recent-file actions and triggers
                            // the first match, so opening goes through that action; the box is
                            // hidden first.
                            const QString path = item->data(kItemRole).toString();
                            hide();
                            for (QAction* entry : AHost.RecentFileEntries())
                                if (entry->data().toString() == path) {
                                    entry->trigger();
                                    break;
                                }
                            AHost.Window()->activateWindow();
                        });
                column->addWidget(lstMenuFileMRU, 1);
            }
            break;
        case TMenuSectionKind::Favourites:
            lstFavourite = NewList(page, "lstFavourite");
            connect(lstFavourite, &QListWidget::itemDoubleClicked, this, &TMenuFrm::OpenFavourite);
            column->addWidget(lstFavourite);
            btnFavouriteAdd = NewButton(page, QStringLiteral("Добавить"), "btnFavouriteAdd");
            btnFavouriteDelete = NewButton(page, QStringLiteral("Удалить"), "btnFavouriteDelete");
            btnFavouriteUp = NewButton(page, QString(), "btnFavouriteUp");
            btnFavouriteUp->setIcon(MainIcon(kImageUp));
            btnFavouriteDown = NewButton(page, QString(), "btnFavouriteDown");
            btnFavouriteDown->setIcon(MainIcon(kImageDown));
            buttonRow({btnFavouriteAdd, btnFavouriteDelete, btnFavouriteUp, btnFavouriteDown});
            connect(btnFavouriteAdd, &QPushButton::clicked, this, &TMenuFrm::btnFavouriteAddClick);
            connect(btnFavouriteDelete, &QPushButton::clicked, this,
                    &TMenuFrm::btnFavouriteDeleteClick);
            connect(btnFavouriteUp, &QPushButton::clicked, this, [this] { MoveFavourite(-1); });
            connect(btnFavouriteDown, &QPushButton::clicked, this, [this] { MoveFavourite(+1); });
            break;
        case TMenuSectionKind::Tools:
            lstTools = NewList(page, "lstTools");
            connect(lstTools, &QListWidget::itemDoubleClicked, this, &TMenuFrm::RunTool);
            column->addWidget(lstTools);
            btnToolsAdd = NewButton(page, QStringLiteral("Добавить"), "btnToolsAdd");
            btnToolsEdit = NewButton(page, QStringLiteral("Изменить"), "btnToolsEdit");
            btnToolsDelete = NewButton(page, QStringLiteral("Удалить"), "btnToolsDelete");
            btnToolsSort = NewButton(page, QStringLiteral("Сортировать"), "btnToolsSort");
            btnToolsUp = NewButton(page, QString(), "btnToolsUp");
            btnToolsUp->setIcon(MainIcon(kImageUp));
            btnToolsDown = NewButton(page, QString(), "btnToolsDown");
            btnToolsDown->setIcon(MainIcon(kImageDown));
            buttonRow({btnToolsAdd, btnToolsEdit, btnToolsDelete});
            buttonRow({btnToolsSort, btnToolsUp, btnToolsDown});
            connect(btnToolsAdd, &QPushButton::clicked, this, &TMenuFrm::btnToolsAddClick);
            connect(btnToolsEdit, &QPushButton::clicked, this, &TMenuFrm::btnToolsEditClick);
            connect(btnToolsDelete, &QPushButton::clicked, this, &TMenuFrm::btnToolsDeleteClick);
            connect(btnToolsSort, &QPushButton::clicked, this, &TMenuFrm::btnToolsSortClick);
            connect(btnToolsUp, &QPushButton::clicked, this, [this] { MoveTool(-1); });
            connect(btnToolsDown, &QPushButton::clicked, this, [this] { MoveTool(+1); });
            break;
        case TMenuSectionKind::Windows: {
            lstWindow = NewList(page, "lstWindow");
            connect(lstWindow, &QListWidget::itemDoubleClicked, this,
                    &TMenuFrm::ActivateWindowItem);
            column->addWidget(lstWindow);
            QPushButton* horizontal =
                NewButton(page, QStringLiteral("По горизонтали"), "btnWindowHorizontal");
            QPushButton* cascade = NewButton(page, QStringLiteral("Каскадом"), "btnWindowCascade");
            QPushButton* vertical =
                NewButton(page, QStringLiteral("По вертикали"), "btnWindowVertical");
            QPushButton* sort = NewButton(page, QStringLiteral("Сортировать"), "btnWindowSort");
            buttonRow({horizontal, cascade, vertical, sort});
            connect(horizontal, &QPushButton::clicked, this,
                    [this] { TileWindows(Qt::Horizontal); });
            connect(vertical, &QPushButton::clicked, this, [this] { TileWindows(Qt::Vertical); });
            connect(cascade, &QPushButton::clicked, this, &TMenuFrm::CascadeWindows);
            connect(sort, &QPushButton::clicked, this, &TMenuFrm::SortWindows);
            break;
        }
        default:
            break;
        }
    }
    // Any page change, by click or by SelectSection, refills the new page from current data.
    connect(Notebook, &QStackedWidget::currentChanged, this, &TMenuFrm::FillPage);
    hide();
}

QListWidget* TMenuFrm::NewList(QWidget* parent, const char* name) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setItemDelegate(new TMenuItemDelegate(list));
    list->setUniformItemSizes(true);
    // Mouse tracking is what makes itemEntered fire while the mouse moves without a button
    // pressed.
    list->setMouseTracking(true);
    // The viewport filter lets eventFilter see the mouse leaving a list.
    list->viewport()->installEventFilter(this);
    // Hover selects; leaving the list clears the selection (the section list keeps its page).
    if (QByteArrayView(name) != "lstMenu")
        connect(list, &QListWidget::itemEntered, list, [list](QListWidgetItem* item) {
            // Disabled rows are skipped, so the mouse never makes a disabled command current.
            if (item->flags() & Qt::ItemIsEnabled)
                list->setCurrentItem(item);
        });
    return list;
}

QPushButton* TMenuFrm::NewButton(QWidget* parent, const QString& caption, const char* name) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    // Only the arrow buttons have no caption; a name ending in "Up" gets the upward tooltip, any
    // other the downward one.
    if (caption.isEmpty())
        button->setToolTip(QByteArrayView(name).endsWith("Up") ? QStringLiteral("Вверх")
                                                               : QStringLiteral("Вниз"));
    return button;
}

void TMenuFrm::Popup() {
    QWidget* button = nullptr;
    // Looks for a visible tool button bound to actMenuBox; if several are visible the last one
    // found wins, and with none the box keeps its previous position.
    for (QObject* object : AHost.Commands().Action("actMenuBox")->associatedObjects())
        if (auto* widget = qobject_cast<QToolButton*>(object); widget && widget->isVisible())
            button = widget;
    if (button)
        move(button->mapToGlobal(QPoint(0, 0)) + QPoint(-10, button->height()));
    // show() runs showEvent, which loads the lists and restores the last section before the box
    // gets focus.
    show();
    raise();
    activateWindow();
    setFocus();
}

int TMenuFrm::ActivePage() const {
    return Notebook->currentIndex();
}

void TMenuFrm::SelectSection(int index) {
    if (index < 0 || index >= kMenuPageCount)
        return;
    lstMenu->setCurrentRow(index);
    // When the page is already current, setCurrentIndex would emit no currentChanged, so the page
    // is refilled directly.
    if (Notebook->currentIndex() == index)
        FillPage(index);
    else
        Notebook->setCurrentIndex(index); // fills it
}

void TMenuFrm::showEvent(QShowEvent* event) {
    QFrame::showEvent(event);
    // Both lists are read from their files on every show, so edits made outside the box appear the
    // next time it opens.
    AFavourites = LoadFavourites(U8(SettingFile(kFavouriteLst)));
    ATools = TToolList(ReadTools(TIniFile(U8(SettingFile(kToolsLst)))),
                       QLocale().name().toStdString());
    // AToolsSorted is set by hideEvent and starts false, so a sorted order is reapplied only after
    // a hide in which the list was found sorted.
    if (AToolsSorted)
        ATools.Sort();
    // Restores the section saved by hideEvent; an out-of-range index leaves the current section as
    // it is.
    SelectSection(ReadMenuItemIndex(MainIniFile()));
    // The main window cannot be used while the box shows.
    ADisabled.clear();
    // Only direct child widgets that are not windows and are enabled are disabled and remembered,
    // so widgets that were already disabled stay so after the hide.
    for (QWidget* child : AHost.Window()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isWindow() && child->isEnabled()) {
            child->setEnabled(false);
            ADisabled.append(child);
        }
    // The application-wide filter lets eventFilter see mouse presses on every window, which is how
    // a click outside closes the box.
    qApp->installEventFilter(this);
}

void TMenuFrm::hideEvent(QHideEvent* event) {
    QFrame::hideEvent(event);
    qApp->removeEventFilter(this);
    // QPointer entries turn null when their widget is deleted while the box shows, and those are
    // skipped.
    for (const QPointer<QWidget>& child : ADisabled)
        if (child)
            child->setEnabled(true);
    ADisabled.clear();
    // Saved before the lists are written, so the next showEvent can resort the freshly read tools.
    AToolsSorted = ATools.Sorted();
    // Writing the page index and both list files runs through RunGuarded with this box.
    RunGuarded(this, [this] {
        TIniFile ini = MainIniFile();
        WriteMenuItemIndex(ini, ActivePage());
        SaveLists();
    });
}

void TMenuFrm::SaveLists() {
    SaveFavourites(U8(SettingFile(kFavouriteLst)), AFavourites);
    SaveTools();
}

void TMenuFrm::SaveTools() {
    TIniFile ini(U8(SettingFile(kToolsLst)));
    WriteTools(ini, ATools.Tools());
}

// Esc belongs to the box even where it also ends the program.
bool TMenuFrm::event(QEvent* event) {
    // Accepting ShortcutOverride makes Esc arrive as a key press to keyPressEvent instead of
    // triggering an application shortcut on the same key.
    if (event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        event->accept();
        return true;
    }
    return QFrame::event(event);
}

void TMenuFrm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    QFrame::keyPressEvent(event);
}

bool TMenuFrm::Ours(QWidget* widget) const {
    // Walks up the parent chain, so any widget or dialog created with the box as parent, such as
    // TAddEditToolsFrm, counts as part of the box.
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (w == this)
            return true;
    return false;
}

void TMenuFrm::changeEvent(QEvent* event) {
    QFrame::changeEvent(event);
    // Another window (of this program or not) took the keyboard: the box goes.
    if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow())
        QTimer::singleShot(0, this, [this] {
            QWidget* active = QApplication::activeWindow();
            // Hides only when another window of the application is active and lies outside the
            // box; with no active window, or while a Modal dialog runs, the box stays.
            if (isVisible() && AModal == 0 && active && !Ours(active))
                hide();
        });
}

bool TMenuFrm::eventFilter(QObject* watched, QEvent* event) {
    // A press anywhere else: on a window of the program (reaching its window before any widget,
    // a disabled one too) or on a widget.
    if (event->type() == QEvent::MouseButtonPress && AModal == 0 &&
        !QApplication::activeModalWidget()) {
        QWidget* target = nullptr;
        // Presses reach a QWindow before its widgets, so a window is mapped to the top-level
        // widget whose handle it is.
        if (watched->isWidgetType())
            target = static_cast<QWidget*>(watched);
        else if (auto* window = qobject_cast<QWindow*>(watched))
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->windowHandle() == window)
                    target = top;
        if (target && !Ours(target)) {
            hide();
            // Returns false so the press still reaches its target after the box is hidden.
            return false;
        }
    }
    if (event->type() == QEvent::Leave) {
        // Clears the selection only for the command and recent-file lists; favourites, tools and
        // windows keep theirs so their buttons act on the chosen row.
        for (QListWidget* list : findChildren<QListWidget*>())
            if (watched == list->viewport() && list != lstMenu && list != lstFavourite &&
                list != lstTools && list != lstWindow)
                list->clearSelection();
    }
    return QFrame::eventFilter(watched, event);
}

void TMenuFrm::SectionClicked(QListWidgetItem* item) {
    const int index = lstMenu->row(item);
    switch (MenuSections()[size_t(index)].Kind) {
    // For Exit and About the section row is set back to the shown page, so the highlight does not
    // stay on a row that has no page.
    case TMenuSectionKind::Exit:
        lstMenu->setCurrentRow(ActivePage());
        hide();
        AHost.Commands().Action("actExit")->trigger();
        break;
    case TMenuSectionKind::About:
        lstMenu->setCurrentRow(ActivePage());
        // The box is hidden and the main window activated before the about box opens, so it
        // appears over the main window and not over a hidden tool window.
        hide();
        AHost.Window()->activateWindow();
        AHost.Commands().Action("actAboutBox")->trigger();
        break;
    default:
        SelectSection(index);
        break;
    }
}

void TMenuFrm::FillPage(int index) {
    if (index < 0 || index >= kMenuPageCount)
        return;
    // Keeps the section list in step when the page changes through Notebook rather than through a
    // click.
    lstMenu->setCurrentRow(index);
    const TMenuSection& section = MenuSections()[size_t(index)];
    switch (section.Kind) {
    case TMenuSectionKind::Commands:
        // Relies on every Commands section having a non-null entry in ACommandLists.
        FillCommands(ACommandLists[size_t(index)], section.Category);
        if (index == 0) {
            // The recent files are rebuilt from the host each time, newest first, with the full
            // path kept for the click handler.
            lstMenuFileMRU->clear();
            for (QAction* entry : AHost.RecentFileEntries()) {
                const QString path = entry->data().toString();
                auto* item = new QListWidgetItem(FileIcon(path), QStr(FavouriteItemText(U8(path))),
                                                 lstMenuFileMRU);
                item->setData(kItemRole, path);
                item->setToolTip(path);
            }
        }
        break;
    case TMenuSectionKind::Favourites:
        FillFavourites(-1);
        break;
    case TMenuSectionKind::Tools:
        FillTools(-1);
        break;
    case TMenuSectionKind::Windows:
        FillWindows();
        break;
    default:
        break;
    }
}

void TMenuFrm::FillCommands(QListWidget* list, std::string_view category) {
    // Refreshing first makes the enabled and checked states copied below current.
    AHost.UpdateCommands();
    list->clear();
    const TCommandList& commands = AHost.Commands();
    // CommandsOfCategory yields indices into Actions(); each row stores the action's object name
    // so RunCommand can find it by name.
    for (int index : CommandsOfCategory(category)) {
        QAction* action = commands.Actions()[index];
        auto* item = new QListWidgetItem(action->icon(), action->text(), list);
        item->setData(kItemRole, action->objectName());
        item->setData(kShortcutRole, action->shortcut().toString(QKeySequence::NativeText));
        item->setData(kCheckedRole, action->isCheckable() && action->isChecked());
        if (!action->isEnabled())
            item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
    }
}

void TMenuFrm::RunCommand(QListWidgetItem* item) {
    // Guards both against the double call from click plus activation and against disabled rows.
    if (!isVisible() || !(item->flags() & Qt::ItemIsEnabled))
        return;
    // The action is looked up before hide(), and the main window is activated before the trigger,
    // so the command acts on the main window.
    QAction* action = AHost.Commands().Action(U8(item->data(kItemRole).toString()));
    hide();
    AHost.Window()->activateWindow();
    // The enabled state is checked again, since it may have changed after the list was filled.
    if (action && action->isEnabled())
        action->trigger();
}

// ---- Favourites

void TMenuFrm::FillFavourites(int select) {
    // A select of -1, or any row past the end, leaves no row current.
    lstFavourite->clear();
    for (const std::string& path : AFavourites) {
        auto* item =
            new QListWidgetItem(FileIcon(QStr(path)), QStr(FavouriteItemText(path)), lstFavourite);
        item->setData(kItemRole, QStr(path));
        item->setToolTip(QStr(path));
    }
    if (select >= 0 && select < lstFavourite->count())
        lstFavourite->setCurrentRow(select);
    // Adding needs a document saved on disk; the button state is refreshed on every fill.
    btnFavouriteAdd->setEnabled(!AHost.ActiveDocumentFile().isEmpty());
}

void TMenuFrm::btnFavouriteAddClick() {
    const QString file = AHost.ActiveDocumentFile();
    if (file.isEmpty())
        return;
    // AddFavourite returns false for a path already listed; the message runs inside Modal so the
    // box stays open under it.
    if (!AddFavourite(AFavourites, U8(file))) {
        Modal([&] { return ShowMessageFrm(QStr(FavouriteListedMessage(U8(file))), miExclamation, mbOK); });
        return;
    }
    // Selects the last row after a successful add.
    FillFavourites(int(AFavourites.size()) - 1);
}

void TMenuFrm::btnFavouriteDeleteClick() {
    const int row = SelectedRow(lstFavourite);
    if (row < 0)
        return;
    // Shortens the path to 25 characters for the question; nothing changes unless the answer is
    // Yes.
    const std::u16string shown = ShortFileName(U16(QStr(AFavourites[size_t(row)])), 25);
    if (Modal([&] { return ShowMessageFrm(QStr(DeleteItemQuestion(shown)), miInformation, mbYesNo); }) !=
        mrYes)
        return;
    AFavourites.erase(AFavourites.begin() + row);
    // Keeps the same row selected, or the new last row: deleting row 2 of 3 selects row 1,
    // deleting the only entry gives -1 and no selection.
    FillFavourites(std::min(row, int(AFavourites.size()) - 1));
}

void TMenuFrm::MoveFavourite(int delta) {
    const int row = SelectedRow(lstFavourite);
    if (row < 0)
        return;
    // MoveListItem returns the row the entry ended up in, which is selected again so repeated
    // clicks keep moving it.
    FillFavourites(int(MoveListItem(AFavourites, size_t(row), delta)));
}

void TMenuFrm::OpenFavourite() {
    // The row is read before hide(); the box closes even when nothing is selected.
    const int row = SelectedRow(lstFavourite);
    hide();
    if (row >= 0)
        AHost.OpenFile(QStr(AFavourites[size_t(row)]));
}

// ---- Tools

void TMenuFrm::FillTools(int select) {
    lstTools->clear();
    for (const TTool& tool : ATools.Tools()) {
        const QString program = QStr(tool.path);
        // A tool whose path is not an existing file gets no icon; the full path shows as tooltip.
        auto* item = new QListWidgetItem(
            QFileInfo(program).isFile() ? FileIcon(program) : QIcon(), QStr(tool.name), lstTools);
        item->setToolTip(program);
    }
    if (select >= 0 && select < lstTools->count())
        lstTools->setCurrentRow(select);
}

void TMenuFrm::btnToolsAddClick() {
    // Parented to the box, so Ours counts the dialog as part of the box while it shows.
    TAddEditToolsFrm dialog(this);
    dialog.txtParams->setText(QStr(kNewToolParams));
    if (Modal([&] { return ExecDialog(dialog); }) != QDialog::Accepted)
        return;
    // Add returns the index the new tool got, which is selected after the list is saved.
    const size_t index = ATools.Add(dialog.Tool());
    RunGuarded(this, [this] { SaveTools(); });
    FillTools(int(index));
}

void TMenuFrm::btnToolsEditClick() {
    const int row = SelectedRow(lstTools);
    if (row < 0)
        return;
    TAddEditToolsFrm dialog(this);
    dialog.SetTool(ATools.Tools()[size_t(row)]);
    if (Modal([&] { return ExecDialog(dialog); }) != QDialog::Accepted)
        return;
    // Edit likewise returns the row where the changed tool now sits.
    const size_t index = ATools.Edit(size_t(row), dialog.Tool());
    RunGuarded(this, [this] { SaveTools(); });
    FillTools(int(index));
}

void TMenuFrm::btnToolsDeleteClick() {
    const int row = SelectedRow(lstTools);
    if (row < 0)
        return;
    const QString name = QStr(ATools.Tools()[size_t(row)].name);
    if (Modal([&] { return ShowMessageFrm(QStr(DeleteItemQuestion(U16(name))), miInformation, mbYesNo); }) !=
        mrYes)
        return;
    ATools.Delete(size_t(row));
    // The same selection rule as deleting a favourite; the tool file is written later, by
    // hideEvent.
    FillTools(std::min(row, int(ATools.Tools().size()) - 1));
}

void TMenuFrm::btnToolsSortClick() {
    // Sorting leaves nothing selected; hideEvent records the sorted state for the next show.
    ATools.Sort();
    FillTools(-1);
}

void TMenuFrm::MoveTool(int delta) {
    const int row = SelectedRow(lstTools);
    if (row < 0)
        return;
    // Move returns the tool's new index, which stays selected.
    FillTools(int(ATools.Move(size_t(row), delta)));
}

// Started without a shell, in the program's folder; a tool that cannot start shows nothing.
void TMenuFrm::RunTool() {
    const int row = SelectedRow(lstTools);
    const QString document = AHost.ActiveDocumentFile();
    // A tool runs only with a selected row and an active document saved on disk.
    if (row < 0 || document.isEmpty())
        return;
    const auto launch =
        PrepareToolRun(ATools.Tools()[size_t(row)], U8(document), U8(GetProgramPath()));
    // The box is hidden before the launch, even when PrepareToolRun gives nothing back.
    hide();
    if (!launch)
        return;
    QStringList arguments;
    for (const std::string& argument : launch->Arguments)
        arguments.append(QStr(argument));
    QProcess::startDetached(QStr(launch->Program), arguments, QStr(launch->WorkingFolder));
}

// ---- Windows

void TMenuFrm::FillWindows() {
    lstWindow->clear();
    // AWindows is rebuilt in step with the rows: each row's kItemRole holds its window's position
    // in AWindows.
    AWindows.clear();
    for (QMdiSubWindow* window : AHost.DocumentWindows()) {
        const QString name = AHost.DocumentName(window);
        // The window's name gives a file icon when it is an existing file, otherwise MainIcon(0).
        auto* item = new QListWidgetItem(QFileInfo(name).isFile() ? FileIcon(name) : MainIcon(0),
                                         QStr(ShortFileName(U16(name), 25)), lstWindow);
        item->setData(kItemRole, int(AWindows.size()));
        item->setToolTip(name);
        AWindows.append(window);
    }
}

void TMenuFrm::ActivateWindowItem() {
    QListWidgetItem* item = lstWindow->currentItem();
    hide();
    if (!item)
        return;
    const int index = item->data(kItemRole).toInt();
    // The position is range-checked and the QPointer tested, so a window closed since the fill is
    // ignored.
    if (index >= 0 && index < AWindows.size() && AWindows[index])
        AHost.ActivateDocument(AWindows[index]);
}

// Bands across the area (Qt::Horizontal: one above another) or columns side by side.
void TMenuFrm::TileWindows(Qt::Orientation bands) {
    hide();
    QMdiArea* area = AHost.DocumentArea();
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* window : AHost.DocumentWindows())
        if (!window->isMinimized())
            windows.append(window);
    if (windows.isEmpty())
        return;
    // Geometry is relative to the area's viewport, starting at (0, 0).
    const QRect space = area->viewport()->rect();
    const int n = int(windows.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* window = windows[i];
        // showNormal comes first so a maximized window takes the geometry set next.
        window->showNormal();
        if (bands == Qt::Horizontal) {
            // Integer division spreads the remainder without gaps: height 601 with 3 windows gives
            // tops 0, 200, 400 and heights 200, 200, 201.
            const int top = space.height() * i / n, bottom = space.height() * (i + 1) / n;
            window->setGeometry(0, top, space.width(), bottom - top);
        } else {
            const int left = space.width() * i / n, right = space.width() * (i + 1) / n;
            window->setGeometry(left, 0, right - left, space.height());
        }
    }
}

void TMenuFrm::CascadeWindows() {
    hide();
    AHost.DocumentArea()->cascadeSubWindows();
}

void TMenuFrm::SortWindows() {
    std::vector<std::string> names;
    for (int i = 0; i < lstWindow->count(); ++i)
        names.push_back(U8(lstWindow->item(i)->text()));
    // NameOrder returns the rows' old positions in the order they should take.
    const std::vector<size_t> order = NameOrder(names, QLocale().name().toStdString());
    QList<QListWidgetItem*> items;
    // Taken from the end with prepend, so items keeps the old row order that those positions refer
    // to.
    for (int i = lstWindow->count() - 1; i >= 0; --i)
        items.prepend(lstWindow->takeItem(i));
    // Rows move with their kItemRole intact, so ActivateWindowItem still finds the right window in
    // AWindows, which is not reordered.
    for (size_t index : order)
        lstWindow->addItem(items[qsizetype(index)]);
    lstWindow->setSortingEnabled(false);
}

} // namespace nolk
