// The gutter's numbering in steps and its gradient, which the editor control does not draw.
#pragma once

#include <QColor>
#include <QObject>

class QsciScintilla;
class QWidget;

namespace nolk {

class TGutter : public QObject {
    Q_OBJECT
public:
    explicit TGutter(QsciScintilla* editor);

    // allLines: a number on every line, else on the first, every tenth and the caret's line.
    // gradient: drawn left to right from begin to end over the gutter's colour background.
    void Apply(bool allLines, bool gradient, QColor background, QColor begin, QColor end);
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
    QWidget* AViewport; // the editor's, kept for its event filter
    QWidget* AShade;
    bool AAllLines = true; // asked for every line numbered
    bool AStepped = false; // margin 0 carries the stepped labels now
    int ACaretLine = -1;
    int ALineCount = 0;
    int AFirstLabel = 0, ALastLabel = -1; // lines labelled last time, 0-based
};

} // namespace nolk
