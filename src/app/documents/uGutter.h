// The gutter's numbering in steps and its gradient, which the editor control does not draw.
#pragma once

#include <QColor>
#include <QObject>

class QsciScintilla;
class QWidget;

namespace nolk {

// Watches the editor's viewport, so its owner deletes it before the editor goes: no event of the
// editor's teardown may reach it while the editor is half destroyed.
class TGutter : public QObject {
    Q_OBJECT
public:
    explicit TGutter(QsciScintilla* editor);

    // allLines: a number on every line, else on the first, every tenth and the caret's line.
    // gradient: drawn left to right from begin to end beneath the numbers, in place of the
    // gutter's colour background.
    void Apply(bool allLines, bool gradient, QColor numbers, QColor background, QColor begin,
               QColor end);
    // Numbers this light are laid on black and the gradient screened over them.
    static bool IsLight(const QColor& colour);
    // Gives the margins their colours again: a new lexer resets the editor's styles.
    void Recolour();
    // Whether margin 0 shows numbers at all; the caller has just made it a number margin or none.
    void SetNumbers(bool on);
    // Labels the lines in view again (after a load, which tells of no lines added).
    void Refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Relabel();
    void PlaceShade();

    QsciScintilla* AEditor;
    QWidget* AViewport; // watched; told apart without asking the editor, which may be going
    QWidget* AShade;
    QColor ANumbers = Qt::black;
    QColor ABackground = Qt::white; // under the gradient: white or black, see TGutterShade
    bool AAllLines = true;          // asked for every line numbered
    bool AStepped = false;          // margin 0 carries the stepped labels now
    int ACaretLine = -1;
    int ALineCount = 0;
    int AFirstLabel = 0, ALastLabel = -1; // lines labelled last time, 0-based
};

} // namespace nolk
