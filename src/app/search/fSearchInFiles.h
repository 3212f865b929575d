// The find-in-files dialog: what to find, where, and how; starting a run closes it.
#pragma once

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;

namespace nolk {

class IMainWindow;

class TSearchInFilesFrm : public QDialog {
    Q_OBJECT
public:
    explicit TSearchInFilesFrm(IMainWindow& main);

    bool AFindReplace = false;

    QComboBox* cboFindText;
    QToolButton* btnMenuEscape;
    QComboBox* cboReplaceText;
    QLineEdit* txtFileTypes;
    QLineEdit* txtInFolder;
    QToolButton* btnInFolder;
    QCheckBox* chkCaseSensitive;
    QCheckBox* chkWholeWordsOnly;
    QCheckBox* chkSkipBigFile;
    QCheckBox* chkEscapeSequ;
    QCheckBox* chkRecurse;
    QPushButton* btnFind;
    QPushButton* btnReplace;
    QPushButton* btnCancel;
    QMenu* menuEscapeSequ;

public slots:
    void btnFindClick();
    void btnReplaceClick();
    void txtInFolderSubEditButton0Click();
    // Inserts the escape piece of the menu item with this tag into the find text.
    void mBackslashClick(int tag);

protected:
    void done(int result) override;

private:
    void FormCreate();
    void StartRun();
    void BuildEscapeMenu();

    IMainWindow& AMain;
};

// The command: the dialog, then the typed find text becomes the one F3 repeats.
void FindInFiles(IMainWindow& main);

// Tests answer the dialog through SetDialogResponder<TSearchInFilesFrm>, its folder picker
// through SetChoiceResponder<QFileDialog>.

} // namespace nolk
