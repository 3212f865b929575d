// Routines every window uses: folders, the active document, the centred notice, highlighter lists.
#pragma once

#include <QList>
#include <QString>
#include <vector>

#include "core/shell/uUtils.h"

class QWidget;
class QObject;
class QsciScintilla;

namespace nolk {

class TIniFile;

QString GetProgramPath();  // the folder of the program, ending with '/'
QString GetSettingPath();  // setting/ in the data folder, ending with '/'
QString GetErrorLogPath(); // error.log in the data folder
// Main.ini in the settings folder, opened for one use.
TIniFile MainIniFile();

// The document lines shown in an editor (0-based, both included), wrapped or folded lines
// counted as the editor shows them.
struct TLineSpan {
    int First = 0;
    int Last = 0;
};
TLineSpan VisibleLines(QsciScintilla& editor);

// The width of all of an editor's margins together, where its text area begins.
int MarginsWidth(QsciScintilla& editor);

// The text on screen as byte positions [From, To), row by row, joined where rows follow each other
// in the document: the part of a long line scrolled out of view is left out.
struct TPositionSpan {
    long From = 0;
    long To = 0;
    bool operator==(const TPositionSpan&) const = default;
};
std::vector<TPositionSpan> VisibleText(QsciScintilla& editor);

// The message for a file that cannot be read, with the short name a window shows.
QString FileReadMessage(const QString& path);

// A small notice centred on form; the caller hides it with HideCenteredHint.
QWidget* ShowCenteredHint(QWidget* form, const QString& text);
void HideCenteredHint(QWidget* hint);

// One entry of a highlighter list: the language name, its open-dialog filter and its object.
struct THighlighterItem {
    QString Name;
    QString Filter;
    QObject* Highlighter = nullptr;
};
using THighlighterList = QList<THighlighterItem>;

// Adds every component, last to first, unless its name is already there (case ignored); sorts.
void FillHighlighters(THighlighterList& list, const THighlighterList& components);
QString GetHighlighterFilter(const THighlighterList& list);
// "Name|*.a;*.b|Other|*.c|" as a file dialog's filter list.
QString DialogFilter(const QString& filter);

int GetShellIconIndex(const QString& path, int kind);
QString GetFileVersionValue(const QString& file, const QString& key);

// The number separators of the user's locale, for FormatFileSize.
TNumberFormat LocaleNumberFormat();
QString FormatFileSizeQ(qint64 size);

} // namespace nolk
