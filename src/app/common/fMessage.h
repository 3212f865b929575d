// The program's own message box: four icon kinds, four button sets.
#pragma once

#include <QDialog>
#include <QIcon>
#include <functional>

class QLabel;
class QPushButton;

namespace nolk {

class IMainWindow;

enum TMessageIcon { miInformation = 0, miExclamation = 1, miQuestion = 2, miError = 3 };
enum TMessageButtons { mbOK = 1, mbYesNo = 2, mbYesNoCancel = 3, mbYesNoCancelAll = 4 };
enum TMessageResult { mrCancel = 2, mrYes = 6, mrNo = 7, mrYesToAll = 10 };

class TMessageFrm : public QDialog {
    Q_OBJECT
public:
    explicit TMessageFrm(QWidget* parent = nullptr);
    void Setup(const QString& text, int icon, int buttons);
    // The message as it was given; the label shows it with one line break per CR/LF pair.
    const QString& Text() const { return AText; }

    QLabel* imgIcon;
    QLabel* lblMessage;
    QPushButton* btn1;
    QPushButton* btn2;
    QPushButton* btn3;
    QPushButton* btn4;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static constexpr int kBoxWidth = 467, kBoxHeight = 118;
    static constexpr int kMessageWidth = 369, kMessageHeight = 65;
    static constexpr int kStripTop = 80, kButtonTop = 88;
    int fButtonTop = kButtonTop;
    QString AText;
};

int ShowMessageFrm(const QString& text, int icon, int buttons, bool nearCaret = false);

// The main window: a box goes over it when no window of the program is active, and near its
// active editor's caret when asked to.
void SetMessageOwner(IMainWindow* owner);
IMainWindow* MessageOwner();

// The box runs through ExecDialog: tests answer it with SetDialogResponder<TMessageFrm>, which
// gets the laid-out box once it is shown and closes it as a user would (a button's click(),
// reject() for Escape).

// The icons of the four kinds; ico_*.cdi in the settings folder replace the built-in ones.
void LoadMessageIcons(const QString& settingPath);
QIcon MessageIcon(int kind);

} // namespace nolk
