// Page "Подсветка" of the settings dialog: the colours and styles of each highlighter's elements.
// Edits change the shared components at once and are saved to their colour files at once.
#pragma once

#include <QColor>
#include <QToolButton>

#include "settings/uSettingPage.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QsciScintilla;

namespace nolk {

class TCssOverlay;
class THighlighter;

// A colour box: a swatch with the colour as #RRGGBB; a click opens the colour picker.
class TColourButton : public QToolButton {
    Q_OBJECT
public:
    explicit TColourButton(QWidget* parent = nullptr);

    QColor Colour() const { return AColour; }
    // Shows a colour without reporting a change; an invalid colour shows "нет".
    void SetColour(const QColor& colour);
    // What picking a colour does: shows it and reports the change.
    void ChooseColour(const QColor& colour);

signals:
    void ColourChanged(const QColor& colour);

private:
    void Pick();

    QColor AColour;
};

class THighlighterPage : public TFilePage {
    Q_OBJECT
public:
    THighlighterPage(IMainWindow& main, QWidget* parent);

    // Fills the highlighter box and shows its last entry.
    void LoadPage() override;

    // The component shown, or none before LoadPage.
    THighlighter* SelectedHighlighter() const { return AHighlighter; }

    // Writes every component's colours and the editor colours to a style file; true when the file
    // lies in a styles folder, so the style box lists it (it is then added to a style box of the
    // dialog at once).
    bool SaveStyle(const QString& styleFile);

    QComboBox* cboHighlighters;
    QComboBox* cboElements;
    TColourButton* ceHighlighterBG;
    TColourButton* ceHighlighterFG;
    QCheckBox* chkBold;
    QCheckBox* chkItalic;
    QCheckBox* chkUnderline;
    QPushButton* btnApplyAllHighlighterBG;
    QPushButton* btnSaveStyle;
    QsciScintilla* SynEdit;

signals:
    // A style file was written in a styles folder; name is the style box's entry for it.
    void StyleSaved(const QString& name);

public slots:
    void cboHighlightersChange();
    void cboElementsChange();
    void ceHighlighterBGChange(const QColor& colour);
    void ceHighlighterFGChange(const QColor& colour);
    void chkStyleClick();
    void btnApplyAllHighlighterBGClick();
    void btnSaveStyleClick();

private:
    void SaveColours();
    void SetElementColour(bool background, const QColor& colour);
    void ShowSample();

    IMainWindow& AMain;
    THighlighter* AHighlighter = nullptr;
    TCssOverlay* ACssOverlay = nullptr;
    bool AShowing = false; // the controls are being filled, not edited
};

// The styles folders: the user's own first (written when the shipped one cannot be), then the
// shipped one; each once.
QStringList ColourStyleFolders();

} // namespace nolk
