// "Таблица символов": a grid of characters of one set, inserted one after another.
#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QToolButton;

namespace nolk {

class IMainWindow;

class TPasteCharsTableFrm : public QDialog {
    Q_OBJECT
public:
    explicit TPasteCharsTableFrm(IMainWindow& main);

    QComboBox* cboSymbolType;
    QLabel* lblSymbol;
    QLineEdit* txtUnicode;
    QLineEdit* txtHTML;
    QLineEdit* txtCode;
    QWidget* pnlBorder;
    QScrollArea* pgScroller;
    QPushButton* btnPaste;
    QPushButton* btnCancel;

    static constexpr int kColumns = 19;
    static constexpr int kCell = 25;
    // The character buttons of the grid in code order.
    QList<QToolButton*> CharButtons() const;

public slots:
    void cboSymbolTypeChange();
    // A character button was clicked: its codes in the boxes, and it becomes what is pasted.
    void CharClick(int code);
    // Inserts the last clicked character into the active document.
    void btnPasteClick();
    void btnCancelClick();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildGrid(int first, int last);
    QWidget* AGrid = nullptr;
    IMainWindow& AMain;
};

} // namespace nolk
