// The save-time question: which Unicode code page keeps characters the document's page lacks.
#include "documents/fDetectCharSet.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/uDialogResponder.h"

namespace nolk {

// Builds a dialog with a wrapped explanation and four radio buttons, one for each Unicode saving
// choice. The answer is a number from 1 to 4 in the order the buttons are added. SetAnswer checks
// the matching button, and Answer returns the position of the checked one; the constructor starts
// with UTF-8 BOM checked.
TDetectCharSetFrm::TDetectCharSetFrm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Сохранение"));
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(QStringLiteral("Текущий документ содержит символы, которые после "
                                           "сохранения будут утеряны, если кодировку оставить "
                                           "без изменения"),
                            this);
    text->setWordWrap(true);
    text->setFixedWidth(320);
    layout->addWidget(text);
    auto makeButton = [this, layout](QRadioButton*& button, const char* name, const QString& text) {
        button = new QRadioButton(text, this);
        button->setObjectName(QString::fromLatin1(name));
        layout->addWidget(button);
    };
    makeButton(rbUTF16LE, "rbUTF16LE", QStringLiteral("UTF-16 LE"));
    makeButton(rbUTF16BE, "rbUTF16BE", QStringLiteral("UTF-16 BE"));
    makeButton(rbUTF8BOM, "rbUTF8BOM", QStringLiteral("UTF-8 BOM"));
    makeButton(rbUTF8, "rbUTF8", QStringLiteral("UTF-8"));
    QDialogButtonBox* buttons = OkCancelButtons(*this);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    SetAnswer(3);
}

void TDetectCharSetFrm::SetAnswer(int answer) {
    QRadioButton* buttons[] = {rbUTF16LE, rbUTF16BE, rbUTF8BOM, rbUTF8};
    // The answer is one-based, so 1 picks buttons[0] (UTF-16 LE). Anything outside 1..4, such as 0
    // or 5, picks index 2, UTF-8 BOM.
    buttons[answer >= 1 && answer <= 4 ? answer - 1 : 2]->setChecked(true);
}

int TDetectCharSetFrm::Answer() const {
    const QRadioButton* buttons[] = {rbUTF16LE, rbUTF16BE, rbUTF8BOM, rbUTF8};
    for (int i = 0; i < 4; ++i)
        if (buttons[i]->isChecked())
            return i + 1;
    // Returned if no button is checked, which gives the same default as SetAnswer.
    return 3;
}

} // namespace nolk
