// Page "Ассоциация" of the settings dialog: the program's desktop entry, and the program as the
// default application of chosen extensions' types. Every change is made at the click.
#pragma once

#include <string>
#include <vector>

#include "core/settings/uAssociations.h"
#include "settings/uSettingPage.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace nolk {

class TAssociationPage : public TFilePage {
    Q_OBJECT
public:
    TAssociationPage(IMainWindow& main, QWidget* parent);

    // Reads Extension.lst, which entries are associated and whether the entry is there.
    void LoadPage() override;
    // Writes Extension.lst.
    void ClosePage() override;

    // The entries of lstAssoc in their order.
    std::vector<std::string> Entries() const;

    QListWidget* lstAssoc;
    QLineEdit* txtAssocAdd;
    QPushButton* btnFileTypesAdd;
    QCheckBox* chkRegisterShellExt;
    QLabel* lblRegisterShellExt;

public slots:
    void chkRegisterShellExtClick(bool checked);
    void lstAssocClickCheck(QListWidgetItem* item);
    void btnFileTypesAddClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QListWidgetItem* AddEntry(const std::string& entry, int row);
    void ShowEntryState(QListWidgetItem* item);
    void ShowRegistered();
    // The entry, rewritten with the types now associated when it is there; made for a new
    // association when the program has no entry at all.
    void RefreshDesktopEntry(bool associated);
    void WriteEntry();
    void SaveExtensions();

    TXdgFolders AXdg;
    TAssocPaths APaths;
    bool AShowing = false; // check marks are being set, not clicked
};

} // namespace nolk
