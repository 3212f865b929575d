// Choosing a category and a command, capturing a combination, assigning it without conflicts.
#include "settings/uKeyBindingPage.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "common/fMessage.h"
#include "common/uCommandList.h"
#include "common/uImages.h"
#include "common/uKeyMap.h"
#include "common/uQtText.h"
#include "core/shell/uCommands.h"

namespace nolk {

namespace {
// Item data role under which each list entry keeps its command's catalogue index; the delegate and
// SelectedCommand read the index back from it.
constexpr int kCommandRole = Qt::UserRole;

QString ShortCutText(TShortCut word) {
    return QStr(ShortCutToText(word));
}

// Only Shift, Ctrl and Alt are checked, so Esc held with any other modifier still counts as bare.
bool IsBareEscape(const QKeyEvent& event) {
    const auto modifiers = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    return event.key() == Qt::Key_Escape && !(event.modifiers() & modifiers);
}

// An entry: the command's image, its caption and, right-aligned, its current shortcut.
class TCommandDelegate : public QStyledItemDelegate {
public:
    // Keeps a reference to the command list, so the list must outlive the view it paints;
    // shortcuts are read on every paint, so a repaint is enough to show a new key.
    TCommandDelegate(const TCommandList& commands, QObject* parent)
        : QStyledItemDelegate(parent), ACommands(commands) {}

    // Every row is 26 pixels high; the width of 0 is not used to size the row, which stretches to
    // the view's width.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return {0, 26};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The style draws the background and the selection; the rest is placed by hand.
        QStyleOptionViewItem background(option);
        // The text and icon are removed from the copy so the style paints only the background,
        // selection and focus, and nothing is drawn twice under the hand-placed parts.
        initStyleOption(&background, index);
        background.text.clear();
        background.icon = QIcon();
        background.features &= ~QStyleOptionViewItem::HasDecoration;
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);

        const int command = index.data(kCommandRole).toInt();
        const TCommandDef& def = ACommands.Def(command);
        const QRect r = option.rect;
        // A negative image index means the command has no image; its caption still starts at the
        // same x, so captions stay aligned.
        if (def.ImageIndex >= 0)
            MainIcon(def.ImageIndex).paint(painter, QRect(r.left() + 7, r.top() + 5, 16, 16));
        const bool selected = option.state & QStyle::State_Selected;
        painter->setPen(
            option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        // The text box starts 30 pixels in, past the 16-pixel icon at x 7, and ends 7 pixels
        // before the right edge (30 + (width - 37) = width - 7).
        const QRect text(r.left() + 30, r.top() + 6, r.width() - 37, r.height() - 6);
        painter->drawText(text, Qt::AlignLeft | Qt::AlignTop, QStr(def.Caption));
        // The shortcut is drawn right-aligned in the same box as the caption, so a long caption
        // and the key can overlap; a command without a shortcut shows only its caption.
        if (const TShortCut word = ACommands.ShortCut(command))
            painter->drawText(text, Qt::AlignRight | Qt::AlignTop, ShortCutText(word));
    }

private:
    const TCommandList& ACommands;
};
} // namespace

THotKeyEdit::THotKeyEdit(QWidget* parent) : QLineEdit(parent) {
    // Read-only with no context menu: the text changes only through keyPressEvent, never by typing
    // or pasting.
    setReadOnly(true);
    setContextMenuPolicy(Qt::NoContextMenu);
}

bool THotKeyEdit::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        // Every combination is for the field, so no shortcut of the window takes it; Esc closes.
        event->setAccepted(!IsBareEscape(*static_cast<QKeyEvent*>(event)));
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        // Tab and Shift+Tab are combinations to capture, not focus moves.
        keyPressEvent(static_cast<QKeyEvent*>(event));
        return true;
    }
    return QLineEdit::event(event);
}

void THotKeyEdit::keyPressEvent(QKeyEvent* event) {
    if (IsBareEscape(*event)) {
        // Ignoring the event lets it travel up to the dialog, which closes on Esc.
        event->ignore();
        return;
    }
    // A zero result, as for a lone modifier, leaves the previous text in place; the key is still
    // accepted, so it goes no further.
    if (const TShortCut word = ShortCutOfKeyEvent(*event))
        setText(ShortCutText(word));
    event->accept();
}

TKeyBindingPage::TKeyBindingPage(TCommandList& commands, QWidget* parent)
    : QWidget(parent), ACommands(commands) {
    setObjectName(QStringLiteral("KeyBindingPage"));
    cboKBCategory = new QComboBox(this);
    cboKBCategory->setObjectName(QStringLiteral("cboKBCategory"));
    for (const TCommandCategory& category : KeyBindingCategories())
        cboKBCategory->addItem(QStr(category.Label));
    // Lets the drop-down show every category at once without a scroll bar.
    cboKBCategory->setMaxVisibleItems(cboKBCategory->count());

    lstKBCommands = new QListWidget(this);
    lstKBCommands->setObjectName(QStringLiteral("lstKBCommands"));
    lstKBCommands->setItemDelegate(new TCommandDelegate(commands, lstKBCommands));
    // Safe to use because the delegate gives every row the same height, so the view can skip
    // measuring each one.
    lstKBCommands->setUniformItemSizes(true);

    txtHotKey = new THotKeyEdit(this);
    txtHotKey->setObjectName(QStringLiteral("txtHotKey"));
    btnKBAssign = new QPushButton(QStringLiteral("Назначить"), this);
    btnKBAssign->setObjectName(QStringLiteral("btnKBAssign"));
    // With auto-default off, a focused button does not become the dialog's default, so Enter does
    // not assign or reset by accident.
    btnKBAssign->setAutoDefault(false);
    btnKBDefault = new QPushButton(QStringLiteral("По умолчанию"), this);
    btnKBDefault->setObjectName(QStringLiteral("btnKBDefault"));
    btnKBDefault->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Категория:"), this));
    layout->addWidget(cboKBCategory);
    layout->addWidget(lstKBCommands, 1);
    layout->addWidget(new QLabel(QStringLiteral("Клавиши:"), this));
    auto* keyRow = new QHBoxLayout();
    keyRow->addWidget(txtHotKey, 1);
    keyRow->addWidget(btnKBAssign);
    keyRow->addWidget(btnKBDefault);
    layout->addLayout(keyRow);

    connect(cboKBCategory, &QComboBox::currentIndexChanged, this,
            &TKeyBindingPage::cboKBCategoryChange);
    connect(lstKBCommands, &QListWidget::currentRowChanged, this,
            &TKeyBindingPage::lstKBCommandsChange);
    connect(btnKBAssign, &QPushButton::clicked, this, &TKeyBindingPage::btnKBAssignClick);
    connect(btnKBDefault, &QPushButton::clicked, this, &TKeyBindingPage::btnKBDefaultClick);
    // Fills the list for the first category and shows its first command's key before the page is
    // shown.
    cboKBCategoryChange();
}

int TKeyBindingPage::SelectedCommand() const {
    const QListWidgetItem* item = lstKBCommands->currentItem();
    // A current item that is not also selected counts as no selection, so Assign does nothing
    // after a row has been deselected.
    return item && item->isSelected() ? item->data(kCommandRole).toInt() : -1;
}

void TKeyBindingPage::cboKBCategoryChange() {
    const auto& categories = KeyBindingCategories();
    const int selected = cboKBCategory->currentIndex();
    // Blocks currentRowChanged during clearing and filling, so lstKBCommandsChange runs once at
    // the end rather than once per row change.
    const QSignalBlocker quiet(lstKBCommands);
    lstKBCommands->clear();
    // An index of -1 (empty box) or one past the catalogue leaves the list empty; the field is
    // then cleared by the call at the end.
    if (selected >= 0 && selected < int(categories.size())) {
        for (const int command : CommandsOfCategory(categories[size_t(selected)].Category)) {
            auto* item = new QListWidgetItem(QStr(ACommands.Def(command).Caption), lstKBCommands);
            item->setData(kCommandRole, command);
        }
    }
    if (lstKBCommands->count() > 0)
        lstKBCommands->setCurrentRow(0);
    lstKBCommandsChange();
}

void TKeyBindingPage::lstKBCommandsChange() {
    const int command = SelectedCommand();
    txtHotKey->setText(command < 0 ? QString() : ShortCutText(ACommands.ShortCut(command)));
}

void TKeyBindingPage::btnKBAssignClick() {
    const int command = SelectedCommand();
    if (command < 0)
        return;
    const QString text = txtHotKey->text();
    // An empty field gives shortcut 0, which is stored like any other key, so clearing the field
    // and assigning sets the command's shortcut to 0.
    const TShortCut word = text.isEmpty() ? 0 : TextToShortCut(U16(text));
    const int owner = FindCommandByShortCut(ACommands.ShortCuts(), word);
    // Assigning the key the command already has changes nothing and emits nothing.
    if (owner == command)
        return;
    if (owner >= 0) {
        const QString caption = QStr(ACommands.Def(owner).Caption);
        ShowMessageFrm(
            QStringLiteral("Комбинация клавиш уже используется в команде\n\r\"%1\"").arg(caption),
            miExclamation, mbOK);
        // After a conflict the field goes back to the command's current key, so the rejected
        // combination does not stay shown.
        lstKBCommandsChange();
        return;
    }
    ACommands.SetShortCut(command, word);
    // Repaints the rows so the delegate draws the new shortcut beside the caption.
    lstKBCommands->viewport()->update();
    emit ShortCutsChanged();
}

void TKeyBindingPage::btnKBDefaultClick() {
    // Shows the command's shortcut as it is now; the shortcut itself stays.
    txtHotKey->clear();
    lstKBCommandsChange();
}

} // namespace nolk
