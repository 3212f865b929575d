// The key-binding page of the settings dialog: the commands of a category and their keys.
#pragma once

#include <QLineEdit>
#include <QWidget>

class QComboBox;
class QListWidget;
class QPushButton;

namespace nolk {

class TCommandList;

// A read-only field showing the combination pressed in it. Lone Shift, Ctrl and Alt are
// swallowed; a bare Esc is left to the dialog, which closes.
class THotKeyEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit THotKeyEdit(QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

class TKeyBindingPage : public QWidget {
    Q_OBJECT
public:
    explicit TKeyBindingPage(TCommandList& commands, QWidget* parent = nullptr);

    // The catalogue index of the selected command; -1 when none is selected.
    int SelectedCommand() const;

    QComboBox* cboKBCategory;
    QListWidget* lstKBCommands;
    THotKeyEdit* txtHotKey;
    QPushButton* btnKBAssign;
    QPushButton* btnKBDefault;

signals:
    // A command's shortcut was changed; it is in effect already.
    void ShortCutsChanged();

public slots:
    void cboKBCategoryChange();
    void lstKBCommandsChange();
    void btnKBAssignClick();
    void btnKBDefaultClick();

private:
    TCommandList& ACommands;
};

} // namespace nolk
