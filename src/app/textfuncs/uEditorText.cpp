// Selection text in and out of the editor, which holds UTF-8 with LF line ends.
#include "textfuncs/uEditorText.h"

#include <QStringList>
#include <Qsci/qsciscintilla.h>

#include "common/uQtText.h"

namespace nolk {

namespace {
using Sci = QsciScintillaBase;

std::u16string WithCrLf(const QString& text) {
    std::u16string out;
    out.reserve(size_t(text.size()) + size_t(text.size()) / 16);
    for (QChar c : text) {
        if (c == u'\n')
            out += u'\r';
        out += char16_t(c.unicode());
    }
    return out;
}

QByteArray EditorBytes(std::u16string_view text) {
    std::u16string lf;
    lf.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r') {
            lf += u'\n';
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            continue;
        }
        lf += text[i];
    }
    return QStr(lf).toUtf8();
}

// The caret in view, and the starts of the lines too where the caret allows: a long line turned
// into short ones would otherwise leave the view scrolled to the right.
void ScrollToCaret(QsciScintilla* editor) {
    const long offset = editor->SendScintilla(Sci::SCI_GETXOFFSET);
    if (offset > 0) {
        const long caret = editor->SendScintilla(Sci::SCI_GETCURRENTPOS);
        const long x = editor->SendScintilla(Sci::SCI_POINTXFROMPOSITION, 0UL, caret) + offset;
        const long room = editor->SendScintilla(Sci::SCI_TEXTWIDTH, Sci::STYLE_DEFAULT, "MM");
        if (x + room < editor->viewport()->width())
            editor->SendScintilla(Sci::SCI_SETXOFFSET, 0L);
    }
    editor->SendScintilla(Sci::SCI_SCROLLCARET);
}
} // namespace

std::u16string SelectedText(QsciScintilla* editor) {
    return WithCrLf(editor->selectedText());
}

std::u16string WholeText(QsciScintilla* editor) {
    return WithCrLf(editor->text());
}

void ReplaceSelection(QsciScintilla* editor, std::u16string_view text) {
    const QByteArray bytes = EditorBytes(text);
    editor->SendScintilla(Sci::SCI_BEGINUNDOACTION);
    // The selection goes first so the new text never takes its place in a rectangle.
    editor->SendScintilla(Sci::SCI_TARGETFROMSELECTION);
    editor->SendScintilla(Sci::SCI_REPLACETARGET, static_cast<unsigned long>(bytes.size()),
                          bytes.constData());
    editor->SendScintilla(Sci::SCI_ENDUNDOACTION);
    const long end = editor->SendScintilla(Sci::SCI_GETTARGETEND);
    editor->SendScintilla(Sci::SCI_SETEMPTYSELECTION, end);
    ScrollToCaret(editor);
}

void ReplaceSelectionKeepStart(QsciScintilla* editor, std::u16string_view text) {
    const long start = editor->SendScintilla(Sci::SCI_GETSELECTIONSTART);
    ReplaceSelection(editor, text);
    editor->SendScintilla(Sci::SCI_SETEMPTYSELECTION, start);
}

void AppendLines(QsciScintilla* editor, const QStringList& lines) {
    if (lines.isEmpty())
        return;
    const long length = editor->SendScintilla(Sci::SCI_GETLENGTH);
    // An empty document has no line yet for the first path to follow.
    const QByteArray bytes =
        ((length > 0 ? QStringLiteral("\n") : QString()) + lines.join(QLatin1Char('\n'))).toUtf8();
    editor->SendScintilla(Sci::SCI_BEGINUNDOACTION);
    editor->SendScintilla(Sci::SCI_APPENDTEXT, static_cast<unsigned long>(bytes.size()),
                          bytes.constData());
    editor->SendScintilla(Sci::SCI_ENDUNDOACTION);
}

} // namespace nolk
