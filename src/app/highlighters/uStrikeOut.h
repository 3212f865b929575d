// Strike-out of highlighter attributes: the editor control draws no struck-out font, so the
// styles whose font is struck out get a strike mark over the lines in view.
#pragma once

#include <QObject>
#include <array>
#include <vector>

#include "common/uAppUtils.h"

class QsciScintilla;

namespace nolk {

class TStrikeOut : public QObject {
    Q_OBJECT
public:
    explicit TStrikeOut(QsciScintilla* editor);

    static constexpr int kIndicator = 10;

    // Marks the lines in view again once control returns to the event loop: after the lexer
    // changed or any of its fonts, however many change at once.
    void Refresh();

private:
    void Remark();
    void Paint();

    QsciScintilla* AEditor;
    std::array<bool, 256> AStruck{}; // styles whose font is struck out
    bool AAny = false;
    bool ARefreshing = false;
    std::vector<TPositionSpan> ASpans; // the text marked last time
};

} // namespace nolk
