// The column ruler above the text.
#pragma once

#include <QWidget>

class QsciScintilla;

namespace nolk {

class TEditorFrm;

class TRulerPanel : public QWidget {
    Q_OBJECT
public:
    TRulerPanel(QsciScintilla* editor, QWidget* parent);

    // Where column 0 of the view starts, one column's width, and the first visible column.
    int TextLeft() const;
    double CharWidth() const;
    int FirstColumn() const;

signals:
    // A left click asks for the right margin at a column.
    void RightEdgeClicked(int column);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QsciScintilla* AEditor;
};

} // namespace nolk
