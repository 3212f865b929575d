// The dialog frame: owner-drawn page list, page book, and the OK / Apply handler.
#include "settings/fSetting.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <functional>
#include <iterator>

#include "common/iMainWindow.h"
#include "common/uCommandList.h"
#include "common/uErrorReport.h"
#include "common/uQtText.h"
#include "common/uShortcuts.h"
#include "core/settings/uIniFile.h"
#include "core/settings/uSettingsKeys.h"
#include "settings/uKeyBindingPage.h"
#include "settings/uSettingsCommands.h"

namespace nolk {

namespace {
constexpr int kPageRole = Qt::UserRole;
constexpr int kIndentRole = Qt::UserRole + 1;
constexpr int kSubPageIndent = 15;

// The dialog's own images, one per entry of the full page list.
QIcon PageIcon(int index) {
    static const char* const names[] = {"preferences-system",
                                        "accessories-text-editor",
                                        "format-justify-left",
                                        "preferences-other",
                                        "preferences-desktop-keyboard-shortcuts",
                                        "preferences-desktop-theme",
                                        "applications-graphics",
                                        "emblem-documents"};
    if (index < 0 || index >= int(std::size(names)))
        return {};
    return QIcon::fromTheme(QString::fromLatin1(names[index]));
}

// The shown page's entry has the selection colour; the entry under the mouse a lighter one.
class TPageDelegate : public QStyledItemDelegate {
public:
    TPageDelegate(std::function<QString()> shownPage, QObject* parent)
        : QStyledItemDelegate(parent), AShownPage(std::move(shownPage)) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return {0, 26};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QString text = index.data(Qt::DisplayRole).toString();
        const QRect r = option.rect;
        const bool shown = text == AShownPage();
        QColor fill = option.palette.color(QPalette::Highlight);
        if (!shown)
            fill.setAlpha(option.state & QStyle::State_MouseOver ? 60 : 0);
        painter->fillRect(r, fill);
        const int left = r.left() + index.data(kIndentRole).toInt();
        index.data(Qt::DecorationRole)
            .value<QIcon>()
            .paint(painter, QRect(left + 7, r.top() + 5, 16, 16));
        painter->setPen(option.palette.color(shown ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(QRect(left + 30, r.top() + 6, r.right() - left - 30, r.height() - 6),
                          Qt::AlignLeft | Qt::AlignTop, text);
    }

private:
    std::function<QString()> AShownPage;
};

// The hourglass for the length of a handler, whichever way it ends.
struct TWaitCursor {
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};

QPushButton* DialogButton(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFixedWidth(90);
    return button;
}
} // namespace

TSettingFrm::TSettingFrm(IMainWindow& main) : QDialog(main.Window()), AMain(main) {
    setObjectName(QStringLiteral("SettingFrm"));
    setWindowTitle(QStringLiteral("Настройки"));
    setFixedSize(648, 568);
    move(main.Window()->frameGeometry().center() - rect().center());

    lstMenu = new QListWidget(this);
    lstMenu->setObjectName(QStringLiteral("lstMenu"));
    lstMenu->setFixedWidth(180);
    lstMenu->setSelectionMode(QAbstractItemView::NoSelection);
    lstMenu->setFocusPolicy(Qt::NoFocus);
    lstMenu->setMouseTracking(true);
    lstMenu->viewport()->setAttribute(Qt::WA_Hover);
    lstMenu->setItemDelegate(new TPageDelegate([this] { return ShownPage(); }, lstMenu));
    Notebook = new QStackedWidget(this);
    Notebook->setObjectName(QStringLiteral("Notebook"));

    KeyBindingPage = new TKeyBindingPage(main.Commands(), Notebook);
    AddPage(QStringLiteral("Командные клавиши"), 4, KeyBindingPage);

    btnOK = DialogButton(this, "btnOK", QStringLiteral("OK"));
    btnOK->setDefault(true);
    btnApply = DialogButton(this, "btnApply", QStringLiteral("Применить"));
    btnCancel = DialogButton(this, "btnCancel", QStringLiteral("Отмена"));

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

    connect(lstMenu, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ShowPage(item->text()); });
    connect(btnOK, &QPushButton::clicked, this,
            [this] { RunGuarded(this, [this] { btnOKClick(); }); });
    connect(btnApply, &QPushButton::clicked, this,
            [this] { RunGuarded(this, [this] { btnApplyClick(); }); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // A binding made on the page is live at once, so the editors must give the key up now.
    connect(KeyBindingPage, &TKeyBindingPage::ShortCutsChanged, this,
            [this] { ReleaseCommandKeys(AMain); });

    ShowPage(lstMenu->item(0)->text());
}

void TSettingFrm::AddPage(const QString& caption, int imageIndex, QWidget* page, bool subPage) {
    page->setWindowTitle(caption);
    auto* entry = new QListWidgetItem(PageIcon(imageIndex), caption, lstMenu);
    entry->setData(kPageRole, Notebook->addWidget(page));
    entry->setData(kIndentRole, subPage ? kSubPageIndent : 0);
}

QString TSettingFrm::ShownPage() const {
    const QWidget* page = Notebook->currentWidget();
    return page ? page->windowTitle() : QString();
}

void TSettingFrm::ShowPage(const QString& caption) {
    for (int i = 0; i < lstMenu->count(); ++i)
        if (lstMenu->item(i)->text() == caption)
            Notebook->setCurrentIndex(lstMenu->item(i)->data(kPageRole).toInt());
    lstMenu->viewport()->update();
}

void TSettingFrm::btnOKClick() {
    btnApplyClick();
    accept();
}

void TSettingFrm::btnApplyClick() {
    const TWaitCursor wait;
    const QString settings = GetSettingPath();
    const TIniFile mainIni(U8(settings + QStr(kMainIni)));
    AMain.Commands().SetShortCut("actExit",
                                 ReadSetting(mainIni, keys::MainExitEsc) ? TShortCut(vkEscape) : 0);
    ReleaseCommandKeys(AMain);
    WriteShortcuts(AMain.Commands(), settings + QStr(kShortcutsIni));
}

} // namespace nolk
