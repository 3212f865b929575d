// Tab strip behaviour: the new-document button stays last, closing goes through the document.
#include "common/uDocumentTabs.h"

#include <QAbstractButton>
#include <QSignalBlocker>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTimer>
#include <QToolButton>

#include "common/uImages.h"

namespace nolk {

TDocumentTabBar::TDocumentTabBar(QWidget* parent) : QTabBar(parent) {
    setObjectName(QStringLiteral("tabDocuments"));
    setMovable(true);
    setExpanding(false);
    setUsesScrollButtons(true);
    setElideMode(Qt::ElideNone);
    setDocumentMode(true);
    // The button tab carries tag 0, and TagAt relies on that to tell it apart. OnMoved uses it to
    // see that the button is still last, so document tags must be non-zero.
    const int button = addTab(MainIcon(imgNewDocument), QString());
    setTabData(button, 0);
    setTabToolTip(button, QStringLiteral("Создать"));
    connect(this, &QTabBar::currentChanged, this, &TDocumentTabBar::OnCurrentChanged);
    connect(this, &QTabBar::tabMoved, this, &TDocumentTabBar::OnMoved);
    // tabBarClicked fires on the press itself, before QTabBar has finished handling it.
    connect(this, &QTabBar::tabBarClicked, this, [this](int index) {
        // Queued, so the press has finished with the strip before a new tab arrives.
        if (index >= 0 && index == NewButtonIndex())
            QTimer::singleShot(0, this, [this] { emit NewRequested(); });
    });
}

QWidget* TDocumentTabBar::MakeCloseButton() {
    auto* button = new QToolButton(this);
    button->setObjectName(QStringLiteral("btnTabClose"));
    button->setIcon(MainIcon(imgTabClose));
    button->setIconSize(QSize(12, 12));
    button->setAutoRaise(true);
    button->setFixedSize(18, 18);
    connect(button, &QToolButton::clicked, this, [this, button] {
        // The button's tab is looked up at click time because moving tabs changes indices. Only
        // document tabs are searched.
        for (int i = 0; i < DocumentCount(); ++i)
            if (tabButton(i, QTabBar::RightSide) == button) {
                const int tag = TagAt(i);
                // A click on a blocked tab's close button is swallowed without a signal.
                if (!IsBlocked(tag))
                    emit CloseRequested(tag);
                return;
            }
    });
    return button;
}

int TDocumentTabBar::AddDocument(int tag, const QString& caption, const QIcon& icon) {
    // Inserting at the button's index keeps the button last. setCurrentIndex then reaches
    // OnCurrentChanged, which emits ActiveTagChanged.
    const int index = insertTab(NewButtonIndex(), icon, caption);
    setTabData(index, tag);
    setTabButton(index, QTabBar::RightSide, MakeCloseButton());
    setCurrentIndex(index);
    return index;
}

void TDocumentTabBar::RemoveDocument(int tag) {
    const int index = IndexOfTag(tag);
    if (index < 0)
        return;
    ABlocked.remove(tag);
    {
        // Signals are blocked so removing the tab does not emit currentChanged for an intermediate
        // tab or for the button.
        const QSignalBlocker blocker(this);
        removeTab(index);
        // The last document tab becomes active, never the new-document button.
        ALastIndex = count() - 2;
        if (ALastIndex >= 0)
            setCurrentIndex(ALastIndex);
    }
    // Emitted once, after the blocker has ended, so listeners see only the final tab.
    if (ALastIndex >= 0)
        emit ActiveTagChanged(TagAt(ALastIndex));
}

int TDocumentTabBar::IndexOfTag(int tag) const {
    // A linear search over the document tabs, so the button's tag 0 is never matched.
    for (int i = 0; i < DocumentCount(); ++i)
        if (TagAt(i) == tag)
            return i;
    return -1;
}

int TDocumentTabBar::TagAt(int index) const {
    return tabData(index).toInt();
}

void TDocumentTabBar::SetCurrentTag(int tag) {
    const int index = IndexOfTag(tag);
    // Skips setCurrentIndex when the tab is already current, so no redundant currentChanged is
    // emitted.
    if (index >= 0 && index != currentIndex())
        setCurrentIndex(index);
}

void TDocumentTabBar::SetBlocked(int tag, bool blocked) {
    if (blocked)
        ABlocked.insert(tag);
    else
        ABlocked.remove(tag);
    const int index = IndexOfTag(tag);
    if (index >= 0)
        setTabText(index, tabText(index)); // re-measures the tab for the bold caption
    // update() repaints so the caption weight changes even when the size did not.
    update();
}

void TDocumentTabBar::ScrollStep(bool right) {
    // The strip's own scroll arrows do exactly one step.
    const QList<QAbstractButton*> arrows =
        findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    // The close buttons are also direct QToolButton children, so they are excluded by name. The
    // scroll arrows are then told apart by arrowType.
    for (QAbstractButton* arrow : arrows) {
        if (qobject_cast<QToolButton*>(arrow) &&
            arrow->objectName() != QLatin1String("btnTabClose")) {
            const auto type = static_cast<QToolButton*>(arrow)->arrowType();
            if ((right && type == Qt::RightArrow) || (!right && type == Qt::LeftArrow)) {
                // Clicking the arrow reuses QTabBar's own scrolling by exactly one step. When
                // neither arrow is found, nothing happens.
                arrow->click();
                return;
            }
        }
    }
}

void TDocumentTabBar::OnCurrentChanged(int index) {
    // Set by OnMoved while it undoes a move, so this corrective change is not treated as a user's
    // choice.
    if (AFixing)
        return;
    // When the button becomes current while documents exist, the previous tab is restored under
    // blocked signals, so no recursion and no ActiveTagChanged happen. With only the button left,
    // it stays current.
    if (index == NewButtonIndex() && count() > 1) {
        // The new-document button never stays selected.
        const QSignalBlocker blocker(this);
        // The fallback 0 is the first document when ALastIndex no longer points at one.
        setCurrentIndex(ALastIndex >= 0 && ALastIndex < NewButtonIndex() ? ALastIndex : 0);
        return;
    }
    ALastIndex = index;
    // Only document tabs report an active tag.
    if (index >= 0 && index < NewButtonIndex())
        emit ActiveTagChanged(TagAt(index));
}

void TDocumentTabBar::OnMoved(int from, int to) {
    if (AFixing)
        return;
    // Nothing may take the new-document button's place at the end.
    if (TagAt(count() - 1) != 0) {
        AFixing = true;
        moveTab(to, from);
        AFixing = false;
    }
    // ALastIndex follows the current tab, which moves along with the dragged tab.
    ALastIndex = currentIndex();
}

QSize TDocumentTabBar::tabSizeHint(int index) const {
    QSize size = QTabBar::tabSizeHint(index);
    // A blocked tab is widened by the extra width of its bold caption. Example: 60 px normal and
    // 66 px bold add 6 px.
    if (IsBlocked(TagAt(index))) {
        QFont bold = font();
        bold.setBold(true);
        size.rwidth() += QFontMetrics(bold).horizontalAdvance(tabText(index)) -
                         fontMetrics().horizontalAdvance(tabText(index));
    }
    return size;
}

void TDocumentTabBar::paintEvent(QPaintEvent* event) {
    // Without blocked tabs the standard painting is used unchanged.
    if (ABlocked.isEmpty()) {
        QTabBar::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    // Draws each tab's shape and label with its own font. Close buttons are child widgets and
    // paint themselves.
    for (int i = 0; i < count(); ++i) {
        QStyleOptionTab option;
        initStyleOption(&option, i);
        QFont font = this->font();
        font.setBold(IsBlocked(TagAt(i)));
        painter.setFont(font);
        painter.drawControl(QStyle::CE_TabBarTab, option);
    }
}

} // namespace nolk
