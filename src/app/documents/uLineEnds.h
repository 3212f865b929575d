// Line-end marks among the special characters, as the document will be saved.
#pragma once

#include <QColor>
#include <QObject>
#include <QString>

class QWidget;
class QsciScintilla;

namespace nolk {

// The editor holds every line end as LF and would mark each one "LF" whatever the document
// writes. The editor keeps room for the mark of the document's line break ("CR LF", "LF",
// "CR"), and each time it paints, the mark is written into that room.
class TLineEndMarks : public QObject {
    Q_OBJECT
public:
    explicit TLineEndMarks(QsciScintilla* editor);

    // Marks on or off, with the editor's own line-end display.
    void SetShown(bool on);
    // The mark of a line-break name; the editor lays its lines out again only when it changes.
    void SetLineBreak(const QString& name);
    // Gives the mark again to an editor that forgot it (showing another document resets it).
    void Reapply();
    QString Mark() const { return AMark; }
    // A selected line end is marked in the selection's colours, as the editor does.
    void SetSelectionColours(const QColor& foreground, const QColor& background);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Paint(const QRect& area);

    QsciScintilla* AEditor;
    QWidget* AViewport; // watched; told apart without asking the editor, which may be going
    QString AMark;
    QColor ASelectionForeground;
    QColor ASelectionBackground;
    bool AShown = false;
    bool APainting = false;
};

} // namespace nolk
