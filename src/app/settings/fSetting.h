// The settings dialog: the page list, the pages, and OK / Apply / Cancel.
#pragma once

#include <QDialog>
#include <QList>

class QListWidget;
class QPushButton;
class QStackedWidget;

namespace nolk {

class IMainWindow;
class TKeyBindingPage;
class TFilePage;

class TSettingFrm : public QDialog {
    Q_OBJECT
public:
    explicit TSettingFrm(IMainWindow& main);

    // The caption of the page on show.
    QString ShownPage() const;
    // A control of the pages by its object name (spnFileHistory, chkExitEsc, ...).
    template <class T> T* Control(const QString& name) const { return findChild<T*>(name); }

    QListWidget* lstMenu;
    QStackedWidget* Notebook;
    QPushButton* btnOK;
    QPushButton* btnApply;
    QPushButton* btnCancel;
    TKeyBindingPage* KeyBindingPage;
    TFilePage* HighlighterPage;
    TFilePage* AssociationPage;

public slots:
    void ShowPage(const QString& caption);
    // Apply, then close with OK; a failure leaves the dialog open.
    void btnOKClick();
    // Writes Main.ini and Shortcuts.ini and puts them into effect; throws when a write is
    // refused (keys written before stay written).
    void btnApplyClick();
    // A click on an icon image: the open dialog, then SetIcon.
    void imgIconClick(int tag);
    // Stores the icon file under the image's name in the settings folder and shows it at once;
    // false (with the program's message) when it is no icon.
    bool SetIcon(int tag, const QString& file);

public:
    void done(int result) override;

private:
    // imageIndex picks the entry's icon (0-7); a sub-page is indented under the page above it.
    void AddPage(const QString& caption, int imageIndex, QWidget* page, bool subPage = false);
    bool Apply();

    IMainWindow& AMain;
    QList<TFilePage*> APages; // pages with files of their own
};

} // namespace nolk
