// Shared routines of the windows.
#include "common/uAppUtils.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLocale>
#include <QScreen>
#include <Qsci/qsciscintilla.h>
#include <algorithm>

#include "common/iMainWindow.h"
#include "common/uQtText.h"
#include "core/highlighters/uHighlighterTable.h"
#include "core/settings/uIniFile.h"
#include "core/settings/uSettingsKeys.h"
#include "core/shell/uFileRange.h"
#include "core/shell/uVersion.h"
#include "documents/fEditor.h"
#include "platform/uPlatformPaths.h"
#include "platform/uShell.h"

namespace nolk {

QString GetProgramPath() {
    return ProgramFolder();
}
QString GetSettingPath() {
    // DataFolder() is joined directly with "setting/", so the result is a folder path only while
    // DataFolder() ends with a separator.
    return DataFolder() + QStringLiteral("setting/");
}
QString GetErrorLogPath() {
    return DataFolder() + QStringLiteral("error.log");
}
TIniFile MainIniFile() {
    // Builds a new TIniFile by value on every call, from the settings folder joined with kMainIni.
    return TIniFile(U8(GetSettingPath() + QStr(kMainIni)));
}

QsciScintilla* ActiveEditor(const IMainWindow& main) {
    // With no active document the result is null, so each caller must check it before using the
    // editor.
    TEditorFrm* document = main.ActiveDocument();
    return document ? document->Editor() : nullptr;
}

QString FileReadMessage(const QString& path) {
    // The path is first cut down by ShortFileName with a limit of 25 before FileReadError wraps it
    // in the message text.
    return QStr(FileReadError(U8(QStr(ShortFileName(U16(path), 25)))));
}

// Reads the input as caption|pattern pairs. Example: "Name|*.a;*.b|Other|*.c|" splits into five
// parts, the last one empty. It yields "Name (*.a *.b);;Other (*.c)".
QString DialogFilter(const QString& filter) {
    const QStringList parts = filter.split('|');
    QStringList entries;
    // The test i + 1 < size drops a trailing part with no partner, such as the empty one after a
    // final '|'.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString pattern = parts[i + 1].trimmed();
        // A caption whose pattern is blank produces no entry at all.
        if (pattern.isEmpty())
            continue;
        entries.append(
            QStringLiteral("%1 (%2)").arg(parts[i].trimmed(), QString(pattern).replace(';', ' ')));
    }
    // ";;" is the separator QFileDialog expects between filters. Empty input gives an empty
    // string.
    return entries.join(QStringLiteral(";;"));
}

QWidget* ShowCenteredHint(QWidget* form, const QString& text) {
    // Qt::ToolTip makes the label a separate popup window. It is still parented to form, so it
    // goes away with form if never hidden.
    auto* hint = new QLabel(text, form, Qt::ToolTip | Qt::FramelessWindowHint);
    hint->setObjectName(QStringLiteral("CenteredHint"));
    QFont font = hint->font();
    font.setPointSize(9);
    hint->setFont(font);
    hint->setMargin(6);
    hint->setFrameShape(QFrame::Box);
    hint->setAutoFillBackground(true);
    hint->setMaximumWidth(form->width());
    hint->setWordWrap(false);
    // adjustSize runs after the font and margin are set, so the size fits the final text.
    hint->adjustSize();
    // For a top-level form frameGeometry is in screen coordinates, which move() of a popup window
    // also uses.
    const QRect frame = form->frameGeometry();
    // Example: a frame at (100,50) sized 800x600 and a hint of 200x30 put the hint at (400,335).
    hint->move(frame.left() + (frame.width() - hint->width()) / 2,
               frame.top() + (frame.height() - hint->height()) / 2);
    hint->show();
    // repaint paints at once instead of waiting for the event loop, so the hint is visible even
    // when the caller then blocks with long work.
    hint->repaint();
    return hint;
}

void HideCenteredHint(QWidget* hint) {
    // A null hint is ignored, so a hint that was never shown can be passed here.
    if (!hint)
        return;
    hint->hide();
    // deleteLater defers destruction to the event loop, so the pointer stays usable until control
    // returns there.
    hint->deleteLater();
}

void FillHighlighters(THighlighterList& list, const THighlighterList& components) {
    // Walks the components from last to first. Names already in list keep their entry. Among
    // duplicates within components, the last one wins, because it is appended first and the others
    // then find it present.
    for (auto it = components.crbegin(); it != components.crend(); ++it) {
        const bool present =
            std::any_of(list.cbegin(), list.cend(), [&](const THighlighterItem& item) {
                return item.Name.compare(it->Name, Qt::CaseInsensitive) == 0;
            });
        if (!present)
            list.append(*it);
    }
    // The sort is stable, so entries that CompareHighlighterNames ranks equal keep the order they
    // were added in.
    std::stable_sort(list.begin(), list.end(),
                     [](const THighlighterItem& a, const THighlighterItem& b) {
                         return CompareHighlighterNames(U16(a.Name), U16(b.Name)) < 0;
                     });
}

// Builds input for DialogFilter. Example: "Pascal|*.pas" and "C|*.c|" give "Pascal|*.pas|C|*.c|".
// The missing '|' is added, and entries with empty filters are skipped.
QString GetHighlighterFilter(const THighlighterList& list) {
    QString result;
    for (const THighlighterItem& item : list) {
        if (item.Filter.isEmpty())
            continue;
        result += item.Filter;
        if (!item.Filter.endsWith('|'))
            result += '|';
    }
    return result;
}

// kind is not used: the same index is returned whatever size is asked for.
int GetShellIconIndex(const QString& path, int /*kind: one cache serves both sizes*/) {
    return FileIconIndex(path);
}

QString GetFileVersionValue(const QString& file, const QString& key) {
    // The qualified call selects the core overload, which also gets the running executable's path.
    return QStr(
        nolk::GetFileVersionValue(U8(file), U8(key), U8(QCoreApplication::applicationFilePath())));
}

TNumberFormat LocaleNumberFormat() {
    // A default QLocale is the application's default locale. Only the first UTF-16 unit of each
    // separator string is kept.
    const QLocale locale;
    return TNumberFormat{char16_t(locale.groupSeparator().at(0).unicode()),
                         char16_t(locale.decimalPoint().at(0).unicode())};
}

QString FormatFileSizeQ(qint64 size) {
    return QStr(FormatFileSize(size, LocaleNumberFormat()));
}

TLineSpan VisibleLines(QsciScintilla& editor) {
    using Sci = QsciScintillaBase;
    // Counts in display lines, so wrapped and folded text is counted as shown on screen.
    const long first = editor.SendScintilla(Sci::SCI_GETFIRSTVISIBLELINE);
    // SCI_LINESONSCREEN counts only whole rows; the +1 includes the partly shown row at the
    // bottom.
    const long shown = editor.SendScintilla(Sci::SCI_LINESONSCREEN) + 1;
    // Below the text the editor names the line after the last one.
    const int last = std::max(editor.lines() - 1, 0);
    return {std::min(int(editor.SendScintilla(Sci::SCI_DOCLINEFROMVISIBLE, first)), last),
            std::min(int(editor.SendScintilla(Sci::SCI_DOCLINEFROMVISIBLE, first + shown)), last)};
}

int MarginsWidth(QsciScintilla& editor) {
    using Sci = QsciScintillaBase;
    long width = 0;
    // The margin widths are in pixels, and a hidden margin has width 0, so it adds nothing.
    const long margins = editor.SendScintilla(Sci::SCI_GETMARGINS);
    for (long margin = 0; margin < margins; ++margin)
        width += editor.SendScintilla(Sci::SCI_GETMARGINWIDTHN, margin);
    return int(width);
}

std::vector<TPositionSpan> VisibleText(QsciScintilla& editor) {
    using Sci = QsciScintillaBase;
    // Rows that follow each other closer than this are taken as one stretch.
    constexpr long kJoin = 512;
    const int rowHeight = std::max(int(editor.SendScintilla(Sci::SCI_TEXTHEIGHT, 0L)), 1);
    const long rows = editor.SendScintilla(Sci::SCI_LINESONSCREEN) + 1;
    const long textLeft = MarginsWidth(editor);
    const long right = editor.viewport()->width();
    std::vector<TPositionSpan> spans;
    for (long row = 0; row < rows; ++row) {
        // Probes the middle of each row. Example: a row height of 16 gives y = 40 for row 2.
        const long y = row * rowHeight + rowHeight / 2;
        // SCI_POSITIONFROMPOINT returns the nearest position even outside the text. So rows below
        // the end of the document give the end position and fold into the last span.
        const long from = editor.SendScintilla(Sci::SCI_POSITIONFROMPOINT, textLeft, y);
        const long last = editor.SendScintilla(Sci::SCI_POSITIONFROMPOINT, right, y);
        // The character cut by the right edge is shown too.
        const long to = editor.SendScintilla(Sci::SCI_POSITIONAFTER, last);
        // A row starting inside the last span or up to kJoin bytes after its end extends that
        // span. Example: after [100,180), a row from 185 joins it; a row from 900, past a
        // scrolled-out part of a long line, starts a new span.
        if (!spans.empty() && from >= spans.back().From && from <= spans.back().To + kJoin)
            spans.back().To = std::max(spans.back().To, to);
        else
            spans.push_back({from, std::max(from, to)});
    }
    return spans;
}

} // namespace nolk
