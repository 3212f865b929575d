// The settings dialog: the page list, the pages, and OK / Применить / Отмена.
#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;
class QStackedWidget;

namespace nolk {

class IMainWindow;
class TKeyBindingPage;

class TSettingFrm : public QDialog {
    Q_OBJECT
public:
    explicit TSettingFrm(IMainWindow& main);

    // The caption of the page on show.
    QString ShownPage() const;

    QListWidget* lstMenu;
    QStackedWidget* Notebook;
    QPushButton* btnOK;
    QPushButton* btnApply;
    QPushButton* btnCancel;
    TKeyBindingPage* KeyBindingPage;

public slots:
    void ShowPage(const QString& caption);
    // Apply, then close with OK; a failure leaves the dialog open.
    void btnOKClick();
    void btnApplyClick();

private:
    // imageIndex picks the entry's icon (0-7); a sub-page is indented under the page above it.
    void AddPage(const QString& caption, int imageIndex, QWidget* page, bool subPage = false);

    IMainWindow& AMain;
};

} // namespace nolk
