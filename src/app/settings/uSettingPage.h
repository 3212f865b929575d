// A page of the settings dialog that keeps files of its own beside Main.ini.
#pragma once

#include <QWidget>

namespace nolk {

class IMainWindow;

class TFilePage : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // Once, after the dialog has read Main.ini into its controls.
    virtual void LoadPage() {}
    // OK and Применить, after Main.ini was written; false keeps the dialog open.
    virtual bool ApplyPage() { return true; }
    // The dialog closes, whichever way (OK, Отмена, the close box, Esc).
    virtual void ClosePage() {}
};

// Page "Подсветка".
TFilePage* CreateHighlighterPage(IMainWindow& main, QWidget* parent);
// Page "Ассоциация".
TFilePage* CreateAssociationPage(IMainWindow& main, QWidget* parent);

} // namespace nolk
