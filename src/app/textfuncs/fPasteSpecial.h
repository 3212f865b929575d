// "Расширенная вставка": clipboard text, edited, inserted with or without a quote before each line.
#pragma once

#include <QDialog>
#include <string>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QsciScintilla;

namespace nolk {

class TPasteSpecialFrm : public QDialog {
    Q_OBJECT
public:
    // Takes the clipboard's text and the stored quote settings.
    explicit TPasteSpecialFrm(QWidget* parent);
    // What OK inserts: the editor's lines joined by CR LF, quoted when asked.
    std::u16string PastedText() const;

    QsciScintilla* SynEdit;
    QLineEdit* txtQuoteChar;
    QCheckBox* chkPasteQuote;
    QPushButton* btnOK;
    QPushButton* btnCancel;

public slots:
    // Stores the quote settings and closes with OK.
    void btnOKClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace nolk
