// The document window: one editor and the per-document state the rest of the program reads.
#pragma once

#include <QKeySequence>
#include <QList>
#include <QMdiSubWindow>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "core/documents/uCodePageMenu.h"
#include "core/documents/uDocument.h"
#include "core/documents/uEditorRules.h"
#include "core/search/uSearchOptions.h"
#include "core/shell/uFileRange.h"

class QAction;
class QMenu;
class QsciScintilla;

namespace nolk {

class IMainWindow;
class TCssOverlay;
class TGutter;
class TLineEndMarks;
class TStrikeOut;
class TRulerPanel;
class THighlighter;

// The answers of the replace prompt.
enum class TReplaceAnswer { Replace, Skip, Cancel, ReplaceAll };

struct TBufferCoord {
    int Char = 0; // 1-based; 0 = none
    int Line = 0;
};

class TEditorFrm : public QMdiSubWindow {
    Q_OBJECT
public:
    // main may be nullptr: the document then stands alone, without the program's menus.
    explicit TEditorFrm(IMainWindow* main, QWidget* parent = nullptr);
    ~TEditorFrm() override;

    QsciScintilla* Editor() const { return SynEdit; }
    TRulerPanel* Ruler() const { return pnlRuler; }
    QMenu* PopupMenu() const { return popupMenu; }

    // Applies the editor settings of Main.ini; runs on every activation.
    void ReadSetting();
    int FontSize() const { return AFontSize; }
    void SetFontSize(int size);
    // The line-number switch of the gutter, kept until the settings are read again.
    void ShowLineNumbers(bool on);
    // Spaces, tabs and line ends shown; a line end is marked as the document writes it.
    void ShowSpecialChars(bool on);
    // Brings the line-end marks in step with ALineBreak (the idle update calls it).
    void ShowLineBreak();
    QString LineEndMark() const;
    bool IsModified() const;
    void SetModified(bool modified);
    bool FileExists() const;
    // The program's commands win over the editor's own key bindings.
    void ReleaseKeys(const QList<QKeySequence>& keys);

    // The document's highlighter: a lexer of its own that follows the shared component. Colours
    // in a document without style bytes need a copy of its text that has them; when memory is
    // short for it the user is told, and false is returned with the document unchanged.
    bool SetHighlighter(THighlighter* highlighter);
    THighlighter* Highlighter() const { return AHighlighter; }

    // Loads text without marking lines changed; the editor keeps no undo step for it. Plain text
    // of a big file goes into a document without style bytes (uStyleBytes).
    void LoadText(const QByteArray& utf8);
    // The same in pieces: BeginLoad, AppendLoaded for each piece, EndLoad.
    void BeginLoad(size_t expectedBytes);
    void AppendLoaded(std::string_view piece);
    void EndLoad();
    // Ends a load that failed half-way with an empty document, so no part of a file is taken
    // for the whole.
    void AbortLoad();
    // True once after the editor failed to find memory for text.
    bool TakeOutOfMemory();
    // Lines changed and unsaved become changed and saved (after a save).
    void MarkLinesSaved();
    // The lines of the byte positions from..to become changed and unsaved: a bulk change made
    // with the editor's notifications held back.
    void MarkLinesModified(long from, long to);
    enum TLineState { lsNormal = 0, lsSaved = 1, lsModified = 2 };
    TLineState LineState(int line) const; // 0-based line

    void ReadCaretXY();
    void WriteCaretXY();

    // Occurrences of a text over the visible lines; the one under the caret is not painted.
    void FindItem(const QString& text);
    const std::vector<TOccurrence>& FoundItems() const { return AFoundItems; }
    void ClearFoundItems();

    // Bookmarks and the last place of editing.
    void AddMark();
    void GotoNextMark();
    void RemoveMarkAt(int line); // 1-based
    const std::vector<int>& Marks() const { return ADocument.Bookmarks(); }
    bool IsLineBookmarked(int line) const; // 1-based, as painted
    TBufferCoord LastModified() const { return ALastModified; }
    void GotoLastModified();

    // Caret position, 1-based, column in UTF-16 units.
    TBufferCoord CaretXY() const;
    void SetCaretXY(TBufferCoord caret);

    // Asks before a replacement, near the caret.
    TReplaceAnswer AskReplace(const QString& found, const QString& replacement);

    // The context menu's link entry for the caret position; empty when there is none.
    QString LinkUnderCaret() const;
    void PreparePopupMenu();
    void SetRightEdge(int column);
    void ToggleBlocked();

    // The model: file, code page, line break, file time, part, bookmarks, search.
    TDocument& Document() { return ADocument; }
    const TDocument& Document() const { return ADocument; }
    // The model's file name, code page and line break as the windows show them.
    QString FileName() const { return QString::fromStdString(ADocument.FileName()); }
    void SetFileName(const QString& name) { ADocument.SetFileName(name.toStdString()); }
    int CodePage() const { return ADocument.CodePage(); }
    void SetCodePage(int codePage) { ADocument.SetCodePage(codePage); }
    QString LineBreak() const { return QString::fromStdString(ADocument.LineBreak()); }
    void SetLineBreak(const QString& name) { ADocument.SetLineBreak(name.toStdString()); }
    uint64_t FileTime() const { return ADocument.FileTime(); }
    void SetFileTime(uint64_t time) { ADocument.SetFileTime(time); }

    int Tag = 0;
    int AIconIndex = 0;
    bool AShowBracket = true;
    bool ASaveCaretXY = true;
    bool AFindItem = true;
    int ABracketColor = 0x80FF80;
    int AFindColor = 0x99FFFF;
    int ABookmarkColor = 0x00FFFF;

    QAction* mGoToLink = nullptr;
    QAction* mTabSetBlocked = nullptr;

signals:
    void Closed(int tag);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplyFont();
    void ApplyLineNumbers();
    void ApplyHighlighter(THighlighter* highlighter);
    // Shows another document of the editor, with this window's settings of the document kept.
    void UseDocument(void* document);
    // A new empty document with or without style bytes in place of the one shown.
    void ReplaceDocument(bool styled);
    // The text, caret and line marks copied into a document with style bytes; the undo steps
    // are lost. False when memory was short: the document stays as it was.
    bool CopyIntoStyledDocument();
    void ApplyBracketStyle();
    void BuildPopupMenu();
    void OnModified(int position, int type, int linesAdded);
    void MarkLines(int first, int last); // 0-based, both included
    void OnUpdateUI(int updated);
    void OnTextChangeOrClick();
    void NoteLastModified();
    // Empties the editor for a load of about this many bytes: no undo, no notifications.
    void PrepareLoad(size_t expectedBytes);
    void FlushLoaded();
    void AppendToEditor(std::string_view text);
    void PaintOccurrences();
    void PaintBookmarks();
    void ShowCaretLine();
    void HighlightBracket();
    void ScrollInStep();
    bool IsSymbolAt(long position) const;
    // Ends the editor's typing group: what is typed next is undone apart from what went before.
    void EndTypingGroup();
    // Tab under smart tabs: spaces up to the next word of the line above; false when none.
    bool SmartTab();

    IMainWindow* AMain = nullptr;
    TDocument ADocument;
    TRulerPanel* pnlRuler = nullptr;
    TGutter* AGutter = nullptr;
    TLineEndMarks* AEolMarks = nullptr;
    TCssOverlay* ACssOverlay = nullptr;
    TStrikeOut* AStrikeOut = nullptr;
    bool ASmartTabs = false;
    bool AShowLineNumbers = true;
    int AGutterWidth = 30;
    int ANumberDigits = 0; // of the line count the number margin was sized for
    QsciScintilla* SynEdit = nullptr;
    QMenu* popupMenu = nullptr;
    THighlighter* AHighlighter = nullptr;
    QColor AForeground = Qt::black;
    QColor ABackground = Qt::white;
    QString AFontName = QStringLiteral("Courier New");
    int AFontSize = 10;
    // The editor control can only clear its modified flag; a changed line break or code page
    // sets this one.
    bool AMarkedModified = false;
    bool ALoading = false;
    std::string ALoadBuffer;
    long ALoadEventMask = 0;
    std::vector<TOccurrence> AFoundItems;
    TBufferCoord ALastModified;
    int AFirstVisibleLine = -1;
    int AXOffset = -1;
};

} // namespace nolk
