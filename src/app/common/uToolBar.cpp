// Toolbar items in their fixed order.
#include "common/uToolBar.h"

#include <QToolBar>
#include <QToolButton>

#include "common/uCommandList.h"
#include "common/uQtText.h"
#include "core/settings/uIniFile.h"
#include "core/settings/uToolBarButtons.h"

namespace nolk {

// Parented to the toolbar, so it is deleted with it; the order of the calls below is the order of
// the stored visibility flags.
TMainToolBar::TMainToolBar(TCommandList& commands, QToolBar* toolBar, QMenu* customiseMenu,
                           QMenu* recentMenu)
    : QObject(toolBar), ACommands(commands), AToolBar(toolBar), ACustomiseMenu(customiseMenu) {
    AddCommand("btnNew", "actFileNew");
    AddCommand("btnOpen", "actFileOpen");
    // The handle just added belongs to the Open button; its arrow opens the recent-files menu
    // while the main part still runs actFileOpen.
    auto* open = static_cast<QToolButton*>(AToolBar->widgetForAction(AItems.back().Handle));
    open->setMenu(recentMenu);
    open->setPopupMode(QToolButton::MenuButtonPopup);
    AddCommand("btnSave", "actFileSave");
    AddCommand("btnSaveAs", "actFileSaveAs");
    AddCommand("btnPrint", "actFilePrintPreview");
    AddSeparator();
    AddCommand("btnUndo", "actEditUndo");
    AddCommand("btnRedo", "actEditRedo");
    AddSeparator();
    AddCommand("btnCut", "actEditCut");
    AddCommand("btnCopy", "actEditCopy");
    AddCommand("btnPaste", "actEditPaste");
    AddCommand("btnDelete", "actEditDelete");
    AddSeparator();
    AddCommand("btnFind", "actFindText");
    AddCommand("btnFindInFiles", "actFindFiles");
    AddSeparator();
    AddDropDown("btnFormat", "Форматирование");
    AddDropDown("btnLine", "Строка");
    AddDropDown("btnPasteLine", "Вставка");
    AddDropDown("btnSnippets", "Сниппеты");
    AddSeparator();
    AddCommand("btnSpecialChars", "actViewSpecialChar");
    AddCommand("btnGutter", "actViewGutter");
    AddCommand("btnWordWrap", "actViewWordWrap");
    AddCommand("btnRuler", "actViewRuler");
    AddCommand("btnReadOnly", "actViewReadOnly");
    AddSeparator();
    AddCommand("btnFileTree", "actViewFileTree");
    AddCommand("btnSyncWindow", "actViewSyncWindow");
    AddCommand("btnStayOnTop", "actViewStayOnTop");
    // LoadVisibility and SaveVisibility index items by position, so any item added or removed here
    // must be matched in kToolBarItems.
    Q_ASSERT(AItems.size() == int(kToolBarItems.size()));

    for (const TItem& item : AItems) {
        // One entry per item, in item order, which PrepareCustomiseMenu relies on; separators get
        // a generic caption.
        QAction* entry = ACustomiseMenu->addAction(
            item.Caption.isEmpty() ? QStringLiteral("Разделитель") : item.Caption);
        entry->setCheckable(true);
        entry->setIcon(item.Handle->icon());
        // Only a tool button's icon replaces the action's.
        if (QWidget* widget = AToolBar->widgetForAction(item.Handle))
            if (auto* button = qobject_cast<QToolButton*>(widget))
                entry->setIcon(button->icon());
        connect(entry, &QAction::triggered, this,
                [this, entry] { ToggleByCaption(entry->text()); });
    }
    connect(ACustomiseMenu, &QMenu::aboutToShow, this, &TMainToolBar::PrepareCustomiseMenu);
}

void TMainToolBar::AddCommand(const char* name, const char* command) {
    // The button follows the command's action for text, icon, enabled state and triggering; the
    // caption is copied once here.
    QAction* action = ACommands.Action(command);
    auto* button = new QToolButton(AToolBar);
    button->setObjectName(QString::fromLatin1(name));
    button->setDefaultAction(action);
    button->setAutoRaise(true);
    // The returned action, not the button, is what hides and shows the item in the toolbar.
    QAction* handle = AToolBar->addWidget(button);
    AItems.append({QString::fromLatin1(name), action->text(), handle});
}

void TMainToolBar::AddDropDown(const char* name, const char* caption) {
    auto* menu = new QMenu(QString::fromUtf8(caption), AToolBar);
    // For example, btnFormat gets the menu btnFormatMenu, the name DropDownMenu searches for.
    menu->setObjectName(QString::fromLatin1(name) + QStringLiteral("Menu"));
    auto* button = new QToolButton(AToolBar);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(QString::fromUtf8(caption));
    button->setToolTip(QString::fromUtf8(caption));
    button->setMenu(menu);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setAutoRaise(true);
    QAction* handle = AToolBar->addWidget(button);
    AItems.append({QString::fromLatin1(name), QString::fromUtf8(caption), handle});
    AMenus.append(menu);
}

void TMainToolBar::AddSeparator() {
    QAction* handle = AToolBar->addSeparator();
    // Numbered from 1 by the empty captions already present, so separators are named Separator1,
    // Separator2 and so on in order.
    int number = 1;
    for (const TItem& item : AItems)
        number += item.Caption.isEmpty() ? 1 : 0;
    AItems.append({QStringLiteral("Separator%1").arg(number), QString(), handle});
}

QMenu* TMainToolBar::DropDownMenu(const QString& name) const {
    for (QMenu* menu : AMenus)
        if (menu->objectName() == name + QStringLiteral("Menu"))
            return menu;
    // An unknown name gives nullptr.
    return nullptr;
}

void TMainToolBar::LoadVisibility(const QString& tbButtonIni) {
    const TToolBarVisibility visible = ReadToolBarButtons(TIniFile(U8(tbButtonIni)));
    // Stored flag i goes to item i.
    for (size_t i = 0; i < visible.size(); ++i)
        AItems[int(i)].Handle->setVisible(visible[i]);
}

void TMainToolBar::SaveVisibility(const QString& tbButtonIni) const {
    TToolBarVisibility visible{};
    for (size_t i = 0; i < visible.size(); ++i)
        visible[i] = AItems[int(i)].Handle->isVisible();
    TIniFile ini(U8(tbButtonIni));
    WriteToolBarButtons(ini, visible);
}

void TMainToolBar::PrepareCustomiseMenu() {
    const QList<QAction*> entries = ACustomiseMenu->actions();
    // Menu entry i stands for item i; the loop stops at the shorter list.
    for (int i = 0; i < entries.size() && i < AItems.size(); ++i) {
        const bool separator = AItems[i].Caption.isEmpty();
        entries[i]->setEnabled(!separator);
        entries[i]->setChecked(!separator && AItems[i].Handle->isVisible());
    }
}

void TMainToolBar::ToggleByCaption(const QString& caption) {
    for (const TItem& item : AItems)
        if (item.Caption.compare(caption, Qt::CaseInsensitive) == 0) {
            // Only the first match changes; a caption matching no item does nothing.
            item.Handle->setVisible(!item.Handle->isVisible());
            return;
        }
}

} // namespace nolk
