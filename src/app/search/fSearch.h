// The find dialog: find, or find and replace, in the active document.
#pragma once

#include <QDialog>
#include <functional>

#include "core/search/uSearchOptions.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class QToolButton;
class QWidget;
class QsciScintilla;

namespace nolk {

class TSearchFrm : public QDialog {
    Q_OBJECT
public:
    // The word at the editor's caret is what to find; the selection, where to.
    explicit TSearchFrm(QWidget* parent = nullptr, QsciScintilla* editor = nullptr);

    // Tabs of tbMain.
    static constexpr int tabFind = 0;
    static constexpr int tabFindReplace = 1;

    // The check boxes that make the option byte.
    TSearchChecks Checks() const;

    QTabWidget* tbMain;
    QWidget* sheetFind;
    QWidget* sheetFindReplace;
    QLabel* lblFindText;
    QComboBox* cboFindText;
    QToolButton* btnFindMacro;
    QLabel* lblReplaceText;
    QComboBox* cboReplaceText;
    QToolButton* btnReplaceMacro;
    QCheckBox* chkCaseSensitive;
    QCheckBox* chkWholeWordsOnly;
    QCheckBox* chkFromCursor;
    QCheckBox* chkSelectedText;
    QCheckBox* chkRegularExpression;
    QCheckBox* chkEscapeSequ;
    QPushButton* btnFind;
    QPushButton* btnReplace;
    QPushButton* btnReplaceAll;
    QPushButton* btnCancel;
    QMenu* menuRegExp;
    QMenu* menuEscapeSequ;

public slots:
    void btnFindClick() { done(srFind); }
    void btnReplaceClick() { done(srReplace); }
    void btnReplaceAllClick() { done(srReplaceAll); }
    void btnCancelClick() { done(srCancel); }
    void tbMainActiveTabChange(int index);
    // The piece of the menu item with this tag goes into the find or the replace text.
    void menuRegExpClick(int tag);
    void menuEscapeSequClick(int tag);
    // Closing by any way stores the three remembered check boxes; Esc is "Отмена".
    void done(int result) override;
    void reject() override { done(srCancel); }

private:
    void BuildControls();
    void BuildLayout();
    void BuildMenus();
    void FormCreate(QsciScintilla* editor);

    QWidget* pnlBody = nullptr;
};

// Shows the dialog modally and returns how it was closed; tests answer it through
// SetDialogResponder<TSearchFrm>.
int ExecSearchDialog(TSearchFrm& dialog);

} // namespace nolk
