// The menu box: a frameless box under the menu button with the sections on its left and the
// chosen one's page on its right (commands of a category, favourites, tools, windows).
#pragma once

#include <QFrame>
#include <QList>
#include <QPointer>
#include <array>
#include <string>
#include <vector>

#include "core/panels/uMenuBox.h"

class QLabel;
class QListWidget;
class QListWidgetItem;
class QMdiSubWindow;
class QPushButton;
class QStackedWidget;

namespace nolk {

class iPanelHost;

class TMenuFrm : public QFrame {
    Q_OBJECT
public:
    // Item data of the lists: the command's name, a file's path, a window's place in AWindows.
    static constexpr int kItemRole = Qt::UserRole;
    static constexpr int kShortcutRole = Qt::UserRole + 1;
    static constexpr int kCheckedRole = Qt::UserRole + 2;

    explicit TMenuFrm(iPanelHost& host);

    // actMenuBox: under the menu button, shown and focused.
    void Popup();
    int ActivePage() const;
    void SelectSection(int index);
    const std::vector<std::string>& Favourites() const { return AFavourites; }
    const TToolList& Tools() const { return ATools; }

    void btnFavouriteAddClick();
    void btnFavouriteDeleteClick();
    void MoveFavourite(int delta);
    void OpenFavourite();
    void btnToolsAddClick();
    void btnToolsEditClick();
    void btnToolsDeleteClick();
    void btnToolsSortClick();
    void MoveTool(int delta);
    void RunTool();
    void ActivateWindowItem();
    void TileWindows(Qt::Orientation bands);
    void CascadeWindows();
    void SortWindows();

    QLabel* lblMenuHeader;
    QListWidget* lstMenu;
    QStackedWidget* Notebook;
    std::array<QListWidget*, kMenuPageCount> ACommandLists{}; // nullptr on other pages
    QListWidget* lstMenuFileMRU;
    QListWidget* lstFavourite;
    QPushButton* btnFavouriteAdd;
    QPushButton* btnFavouriteDelete;
    QPushButton* btnFavouriteUp;
    QPushButton* btnFavouriteDown;
    QListWidget* lstTools;
    QPushButton* btnToolsAdd;
    QPushButton* btnToolsEdit;
    QPushButton* btnToolsDelete;
    QPushButton* btnToolsSort;
    QPushButton* btnToolsUp;
    QPushButton* btnToolsDown;
    QListWidget* lstWindow;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QListWidget* NewList(QWidget* parent, const char* name);
    QPushButton* NewButton(QWidget* parent, const QString& caption, const char* name);
    void FillPage(int index);
    void FillCommands(QListWidget* list, std::string_view category);
    void FillFavourites(int select);
    void FillTools(int select);
    void FillWindows();
    void SectionClicked(QListWidgetItem* item);
    void RunCommand(QListWidgetItem* item);
    void SaveTools();
    void SaveLists();
    bool Ours(QWidget* widget) const;
    // A dialog or message of the box: the box stays while it shows.
    template <class F> auto Modal(F&& run) {
        ++AModal;
        struct TDone {
            TMenuFrm* Box;
            ~TDone() { --Box->AModal; }
        } done{this};
        return run();
    }

    iPanelHost& AHost;
    std::vector<std::string> AFavourites;
    TToolList ATools;
    bool AToolsSorted = false;
    QList<QPointer<QMdiSubWindow>> AWindows;
    QList<QPointer<QWidget>> ADisabled;
    int AModal = 0;
};

} // namespace nolk
