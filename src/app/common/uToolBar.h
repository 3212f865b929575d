// The items of the main toolbar, their visibility and the customisation menu.
#pragma once

#include <QList>
#include <QMenu>
#include <QObject>
#include <QString>

class QAction;
class QToolBar;
class QToolButton;

namespace nolk {

class TCommandList;

class TMainToolBar : public QObject {
    Q_OBJECT
public:
    // Fills tbMain in the fixed order and builds menuTBPopup.
    TMainToolBar(TCommandList& commands, QToolBar* toolBar, QMenu* customiseMenu,
                 QMenu* recentMenu);

    struct TItem {
        QString Name;    // component name, the key in TBButton.ini
        QString Caption; // "" for separators
        QAction* Handle; // shows or hides the item in the toolbar
    };
    const QList<TItem>& Items() const { return AItems; }
    // The drop-down menus that later subsystems fill: btnFormat, btnLine, btnPasteLine,
    // btnSnippets.
    QMenu* DropDownMenu(const QString& name) const;

    void LoadVisibility(const QString& tbButtonIni);
    void SaveVisibility(const QString& tbButtonIni) const;
    // The toolbar's context menu: separators disabled, others checked by visibility.
    void PrepareCustomiseMenu();
    void ToggleByCaption(const QString& caption);

private:
    void AddCommand(const char* name, const char* command);
    void AddDropDown(const char* name, const char* caption);
    void AddSeparator();

    TCommandList& ACommands;
    QToolBar* AToolBar;
    QMenu* ACustomiseMenu;
    QList<TItem> AItems;
    QList<QMenu*> AMenus;
};

} // namespace nolk
