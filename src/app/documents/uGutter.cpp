// Labels are set only on the lines in view, so numbering in steps costs the same for any size.
#include "documents/uGutter.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <Qsci/qsciscintilla.h>

#include "common/uAppUtils.h"
#include "common/uQtText.h"
#include "core/documents/uEditorRules.h"

namespace nolk {
namespace {

using Sci = QsciScintillaBase;

// Lays the gradient under what the editor drew in the gutter. Dark numbers are drawn on white
// and the gradient multiplied over them; light numbers on black with the gradient screened over
// them. Either way the background turns into the gradient itself and the numbers keep their
// colour over it: multiplying over light numbers would sink them into a dark gradient.
class TGutterShade : public QWidget {
public:
    explicit TGutterShade(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setObjectName(QStringLiteral("pnlGutterShade"));
    }
    QColor Begin, End;
    bool LightNumbers = false;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setCompositionMode(LightNumbers ? QPainter::CompositionMode_Screen
                                                : QPainter::CompositionMode_Multiply);
        QLinearGradient gradient(0, 0, width(), 0);
        gradient.setColorAt(0, Begin);
        gradient.setColorAt(1, End);
        painter.fillRect(rect(), gradient);
    }
};

} // namespace

bool TGutter::IsLight(const QColor& colour) {
    return colour.lightnessF() > 0.5;
}

TGutter::TGutter(QsciScintilla* editor)
    : QObject(editor), AEditor(editor), AViewport(editor->viewport()),
      AShade(new TGutterShade(AViewport)) {
    AShade->hide();
    AViewport->installEventFilter(this);
    connect(editor, &QsciScintillaBase::SCN_UPDATEUI, this, [this] {
        Relabel();
        PlaceShade();
    });
    // Labels belong to lines: once lines come or go, the ones in view carry wrong numbers until
    // the next update relabels them.
    connect(editor, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int, int, const char*, int, int linesAdded) {
                if (linesAdded != 0)
                    ALastLabel = -1;
            });
}

void TGutter::Refresh() {
    ALastLabel = -1;
    Relabel();
}

void TGutter::Apply(bool allLines, bool gradient, QColor numbers, QColor background, QColor begin,
                    QColor end) {
    AAllLines = allLines;
    auto* shade = static_cast<TGutterShade*>(AShade);
    shade->Begin = begin;
    shade->End = end;
    ANumbers = numbers;
    shade->LightNumbers = IsLight(numbers);
    ABackground = !gradient             ? background
                  : shade->LightNumbers ? QColor(Qt::black)
                                        : QColor(Qt::white);
    Recolour();
    AShade->setVisible(gradient);
    PlaceShade();
    AShade->update();
}

void TGutter::Recolour() {
    AEditor->setMarginsForegroundColor(ANumbers);
    AEditor->setMarginsBackgroundColor(ABackground);
}

void TGutter::SetNumbers(bool on) {
    const bool stepped = on && !AAllLines;
    if (stepped)
        AEditor->setMarginType(0, QsciScintilla::TextMarginRightJustified);
    if (stepped != AStepped) {
        AStepped = stepped;
        AEditor->SendScintilla(Sci::SCI_MARGINTEXTCLEARALL);
        ACaretLine = -1;
    }
    Refresh();
    PlaceShade();
}

void TGutter::Relabel() {
    if (!AStepped)
        return;
    const auto [top, bottom] = VisibleLines(*AEditor);
    int caretLine = 0, index = 0;
    AEditor->getCursorPosition(&caretLine, &index);
    // Changes made with notifications held back (loading, replacing all) still change the count.
    const int lineCount = int(AEditor->SendScintilla(Sci::SCI_GETLINECOUNT));
    if (top == AFirstLabel && bottom == ALastLabel && caretLine == ACaretLine &&
        lineCount == ALineCount)
        return;
    ALineCount = lineCount;
    const int previousCaret = ACaretLine;
    AFirstLabel = top;
    ALastLabel = bottom;
    ACaretLine = caretLine;
    auto label = [this, caretLine](int line) {
        const QByteArray text = QStr(GutterLabel(line + 1, caretLine + 1, false)).toUtf8();
        AEditor->SendScintilla(Sci::SCI_MARGINSETTEXT, line, text.constData());
        AEditor->SendScintilla(Sci::SCI_MARGINSETSTYLE, line, long(Sci::STYLE_LINENUMBER));
    };
    for (int line = top; line <= bottom; ++line)
        label(line);
    // The line the caret left keeps no number when it comes into view again.
    if (previousCaret >= 0 && (previousCaret < top || previousCaret > bottom))
        label(previousCaret);
}

void TGutter::PlaceShade() {
    const QRect place(0, 0, MarginsWidth(*AEditor), AEditor->viewport()->height());
    if (AShade->geometry() != place)
        AShade->setGeometry(place);
}

bool TGutter::eventFilter(QObject* watched, QEvent* event) {
    if (watched == AViewport && event->type() == QEvent::Resize)
        PlaceShade();
    return QObject::eventFilter(watched, event);
}

} // namespace nolk
