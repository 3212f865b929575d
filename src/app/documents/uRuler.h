// The column ruler above the text.
#pragma once

#include <QWidget>

class QsciScintilla;

namespace nolk {

class TRulerPanel : public QWidget {
    Q_OBJECT
public:
    TRulerPanel(QsciScintilla* editor, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QsciScintilla* AEditor;
};

} // namespace nolk
