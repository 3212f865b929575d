// The document window.
#include "documents/fEditor.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <Qsci/qscilexer.h>
#include <Qsci/qsciscintilla.h>
#include <cstdlib>
#include <cstring>

#include "common/fMessage.h"
#include "common/iMainWindow.h"
#include "common/uAppUtils.h"
#include "common/uBusyGuard.h"
#include "common/uCommandList.h"
#include "common/uDocumentTabs.h"
#include "common/uErrorReport.h"
#include "common/uImages.h"
#include "common/uQtText.h"
#include "common/uStatusBar.h"
#include "common/uToolBar.h"
#include "core/settings/uCaretStore.h"
#include "core/settings/uEditorSettings.h"
#include "core/settings/uIniFile.h"
#include "core/settings/uSettingsKeys.h"
#include "core/shell/uText.h"
#include "core/shell/uUtils.h"
#include "documents/uGutter.h"
#include "documents/uLineEnds.h"
#include "documents/uRuler.h"
#include "documents/uStyleBytes.h"
#include "platform/uShell.h"
#include "search/uEditorSearch.h"
#include "highlighters/uCssOverlay.h"
#include "highlighters/uHighlighterLexers.h"
#include "highlighters/uHighlighters.h"
#include "highlighters/uStrikeOut.h"

namespace nolk {

namespace {
using Sci = QsciScintillaBase;

// Markers and indicators of the document window.
constexpr int kMarkSaved = 20;
// Builds a document window: an MDI sub-window holding a Scintilla control together with a gutter,
// line-end marks, strike-out and a ruler. Loading runs BeginLoad, then AppendLoaded (pieces
// gathered into chunks of kLoadChunk), then EndLoad. In between, undo collection and modification
// events are off and ALoading mutes the change handlers. Edits put the unsaved marker on the lines
// they touch, and MarkLinesSaved turns those into saved markers; bookmarks are line numbers kept
// in the document object and redrawn as a third marker. A highlighter may require copying the text
// into a document that has style bytes, and UseDocument carries the per-document settings over
// when the document is swapped.
constexpr int kMarkUnsaved = 21;
constexpr int kMarkBookmark = 22;
constexpr int kChangeMargin = 1;
constexpr int kOccurrenceIndicator = 8;
// Text goes into the editor this much at a time: each append costs it a pass over what it holds.
constexpr size_t kLoadChunk = 16 << 20;

// Keys that move the caret, with or without a modifier.
bool IsCaretMoveKey(int key) {
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

// Shown both when the copy is refused before it starts and when it runs out of memory part way.
QString NoMemoryForColoursMessage() {
    return QStringLiteral("Документ слишком велик для подсветки синтаксиса: не хватает памяти. "
                          "Он остается простым текстом.");
}

// The editor control of a document window. Input methods ask for the text around the caret
// whenever it moves, and the control answers with the caret's paragraph: in prose without blank
// lines that is the whole text, seconds and gigabytes after Ctrl+End in a big file. The caret's
// line, cut to a stretch either side of the caret, is enough for them.
class TEditorControl : public QsciScintilla {
public:
    using QsciScintilla::QsciScintilla;

protected:
    // Only the surrounding text and the two positions are narrowed; any other query goes to the
    // control as usual.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override {
        if (query != Qt::ImSurroundingText && query != Qt::ImCursorPosition &&
            query != Qt::ImAnchorPosition)
            return QsciScintilla::inputMethodQuery(query);
        // For example, a caret at byte 5000 on a line spanning bytes 0 to 10000 gives the stretch
        // 3976..6024.
        constexpr long kStretch = 1024; // bytes either side of the caret
        const long caret = SendScintilla(Sci::SCI_GETCURRENTPOS);
        const long line = SendScintilla(Sci::SCI_LINEFROMPOSITION, caret);
        const long lineStart = SendScintilla(Sci::SCI_POSITIONFROMLINE, line);
        const long lineEnd = SendScintilla(Sci::SCI_GETLINEENDPOSITION, line);
        long from = std::max(lineStart, caret - kStretch);
        long to = std::min(lineEnd, caret + kStretch);
        // Whole characters only.
        if (from > lineStart)
            from =
                SendScintilla(Sci::SCI_POSITIONAFTER, SendScintilla(Sci::SCI_POSITIONBEFORE, from));
        // Before then after moves a from inside a multi-byte UTF-8 character up to the start of
        // the next character. After then before moves a to inside one down to the start of its own
        // character. A position already on a boundary stays where it is.
        if (to < lineEnd)
            to = SendScintilla(Sci::SCI_POSITIONBEFORE, SendScintilla(Sci::SCI_POSITIONAFTER, to));
        // One byte more than the range, because GETTEXTRANGE writes a terminating null that chop
        // then removes. An end before from gives an empty string.
        const auto text = [this, from](long end) {
            QByteArray bytes(std::max(end - from, 0L) + 1, '\0');
            SendScintilla(Sci::SCI_GETTEXTRANGE, from, end, bytes.data());
            bytes.chop(1);
            return QString::fromUtf8(bytes);
        };
        if (query == Qt::ImSurroundingText)
            return text(to);
        const long anchor =
            query == Qt::ImAnchorPosition ? SendScintilla(Sci::SCI_GETANCHOR) : caret;
        // The positions are counted in UTF-16 units from the stretch's start. An anchor outside
        // the stretch is clamped to its edge, so a long selection reports 0 or the stretch's
        // length.
        return int(text(std::clamp(anchor, from, to)).size());
    }
};

// The control's own accessible object counts the characters from the start of the text to the
// caret whenever the caret moves: seconds a keystroke at the end of a big file. While no
// assistive technology listens, the editor is described as a plain widget instead.
QAccessibleInterface* EditorAccessible(const QString&, QObject* object) {
    // Returning nullptr lets Qt build the interface some other way, so a running screen reader
    // still gets the control's full accessible object.
    if (QAccessible::isActive())
        return nullptr;
    if (auto* editor = dynamic_cast<TEditorControl*>(object))
        return new QAccessibleWidget(editor, QAccessible::EditableText);
    return nullptr;
}

// For example, 0x0000FF gives pure red and 0xFF0000 gives pure blue.
QColor FromColorRef(int value) {
    // Stored colours are 0x00BBGGRR.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

} // namespace

TEditorFrm::TEditorFrm(IMainWindow* main, QWidget* parent) : QMdiSubWindow(parent), AMain(main) {
    setObjectName(QStringLiteral("EditorFrm"));
    // The window object is deleted once it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    // Documents fill the area; the tab strip is their only frame.
    setWindowFlags(Qt::FramelessWindowHint);
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // A function-local static, so the factory is installed once per process, by the first window
    // built.
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(EditorAccessible);
        return true;
    }();
    (void)accessibleInstalled;
    SynEdit = new TEditorControl(body);
    SynEdit->setObjectName(QStringLiteral("SynEdit"));
    SynEdit->setUtf8(true);
    // New line breaks are typed as a single LF.
    SynEdit->setEolMode(QsciScintilla::EolUnix);
    SynEdit->setAutoIndent(true);
    SynEdit->setMarginType(0, QsciScintilla::NumberMargin);
    SynEdit->setMarginSensitivity(0, true);
    SynEdit->setMarginType(kChangeMargin, QsciScintilla::SymbolMargin);
    // Margin 1 shows only the saved and unsaved markers, and margin 0 none at all, so bookmarks
    // appear only as a line background.
    SynEdit->setMarginMarkerMask(kChangeMargin, (1 << kMarkSaved) | (1 << kMarkUnsaved));
    SynEdit->setMarginSensitivity(kChangeMargin, true);
    SynEdit->markerDefine(QsciScintilla::FullRectangle, kMarkSaved);
    SynEdit->markerDefine(QsciScintilla::FullRectangle, kMarkUnsaved);
    SynEdit->markerDefine(QsciScintilla::Background, kMarkBookmark);
    SynEdit->setMarginMarkerMask(0, 0);
    SynEdit->setCaretLineVisible(true);
    // Lines on screen keep their layout, so finding the text under a point does not lay a long
    // line out again on every update.
    SynEdit->SendScintilla(Sci::SCI_SETLAYOUTCACHE, Sci::SC_CACHE_PAGE);
    SynEdit->setBraceMatching(QsciScintilla::NoBraceMatch); // brackets are ours: symbols only
    // The occurrence indicator is an opaque box drawn under the text; its colour comes from
    // ReadSetting.
    SynEdit->SendScintilla(Sci::SCI_INDICSETSTYLE, kOccurrenceIndicator, Sci::INDIC_STRAIGHTBOX);
    SynEdit->SendScintilla(Sci::SCI_INDICSETUNDER, kOccurrenceIndicator, 1L);
    SynEdit->SendScintilla(Sci::SCI_INDICSETALPHA, kOccurrenceIndicator, 255L);
    SynEdit->SendScintilla(Sci::SCI_INDICSETOUTLINEALPHA, kOccurrenceIndicator, 255L);
    // Right clicks raise customContextMenuRequested, which shows popupMenu below.
    SynEdit->setContextMenuPolicy(Qt::CustomContextMenu);
    // Mouse presses arrive at the viewport and key presses at the control, and eventFilter needs
    // both.
    SynEdit->viewport()->installEventFilter(this);
    SynEdit->installEventFilter(this);
    AGutter = new TGutter(SynEdit);
    AEolMarks = new TLineEndMarks(SynEdit);
    // Can only run here, after AEolMarks exists.
    ShowLineBreak();
    AStrikeOut = new TStrikeOut(SynEdit);
    pnlRuler = new TRulerPanel(SynEdit, body);
    connect(pnlRuler, &TRulerPanel::RightEdgeClicked, this,
            [this](int column) { RunGuarded(this, [&] { SetRightEdge(column); }); });
    layout->addWidget(pnlRuler);
    layout->addWidget(SynEdit);
    setWidget(body);
    BuildPopupMenu();

    connect(SynEdit, &QsciScintillaBase::SCN_UPDATEUI, this, &TEditorFrm::OnUpdateUI);
    // Typing is undone a line at a time: the group ends after a typed line break (and the
    // indentation the editor adds to it).
    connect(SynEdit, &QsciScintillaBase::SCN_CHARADDED, this, [this](int character) {
        if (character == '\n' || character == '\r')
            EndTypingGroup();
    });
    // Of the notification's fields only position, type and linesAdded are used.
    connect(SynEdit, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int type, const char*, int, int linesAdded, int, int, int, int,
                   int) { OnModified(position, type, linesAdded); });
    connect(SynEdit, &QsciScintilla::textChanged, this, &TEditorFrm::OnTextChangeOrClick);
    connect(SynEdit, &QsciScintilla::cursorPositionChanged, this, [this] {
        NoteLastModified();
        PaintOccurrences();
        ShowCaretLine();
    });
    connect(SynEdit, &QsciScintillaBase::SCN_DOUBLECLICK, this, [this] {
        // The word is selected once the click has been handled.
        QTimer::singleShot(0, this, [this] {
            const QString selected = SynEdit->selectedText();
            // Only selections longer than three characters are searched, so a word such as "int"
            // highlights nothing.
            if (selected.size() > 3) {
                FindItem(selected);
                if (AMain)
                    AMain->Search().FindText = selected;
            }
        });
    });
    connect(SynEdit, &QsciScintilla::marginClicked, this,
            [this](int, int line, Qt::KeyboardModifiers) { RemoveMarkAt(line + 1); });
    connect(SynEdit, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        PreparePopupMenu();
        popupMenu->exec(SynEdit->mapToGlobal(pos));
        // Hidden again once the menu closes; PreparePopupMenu decides each time whether it shows.
        mGoToLink->setVisible(false);
    });
    ApplyFont();
}

void TEditorFrm::BuildPopupMenu() {
    popupMenu = new QMenu(this);
    popupMenu->setObjectName(QStringLiteral("popupMenu"));
    // Its text and tooltip are set in PreparePopupMenu; the tooltip holds the link that triggering
    // opens.
    mGoToLink = popupMenu->addAction(QString());
    mGoToLink->setObjectName(QStringLiteral("mGoToLink"));
    mGoToLink->setVisible(false);
    connect(mGoToLink, &QAction::triggered, this, [this] {
        MarkLinkVisited(mGoToLink->toolTip());
        ShellOpen(mGoToLink->toolTip());
    });
    popupMenu->addSeparator();
    IMainWindow* main = AMain;
    // Without a main window the menu holds only the link entry and a separator.
    if (!main)
        return;
    for (const char* command :
         {"actEditCut", "actEditCopy", "actEditPaste", "actEditDelete", "actEditSelectAll"})
        popupMenu->addAction(main->Commands().Action(command));
    popupMenu->addSeparator();
    const std::pair<const char*, int> subMenus[] = {
        {"btnFormat", 48}, {"btnLine", 38}, {"btnSnippets", 39}};
    for (const auto& [name, image] : subMenus)
        if (QMenu* menu = main->ToolBarItems()->DropDownMenu(QString::fromLatin1(name))) {
            QAction* entry = popupMenu->addMenu(menu);
            entry->setIcon(MainIcon(image));
        }
    popupMenu->addSeparator();
    popupMenu->addAction(main->Commands().Action("actEditCodePage"));
    popupMenu->addSeparator();
    mTabSetBlocked = popupMenu->addAction(QStringLiteral("Блокировать от закрытия"));
    mTabSetBlocked->setObjectName(QStringLiteral("mTabSetBlocked"));
    mTabSetBlocked->setCheckable(true);
    connect(mTabSetBlocked, &QAction::triggered, this, &TEditorFrm::ToggleBlocked);
    popupMenu->addSeparator();
    popupMenu->addAction(main->Commands().Action("actEditMarks"));
}

void TEditorFrm::ApplyFont() {
    QFont font(AFontName);
    font.setStyleHint(QFont::Monospace);
    font.setPointSize(AFontSize);
    SynEdit->setFont(font);
    // A lexer keeps its own font and colours, so they are set on it as well as on the control.
    if (QsciLexer* lexer = SynEdit->lexer())
        SetLexerBase(lexer, font, AForeground, ABackground);
    SynEdit->setMarginsFont(font);
    pnlRuler->update();
}

void TEditorFrm::SetFontSize(int size) {
    AFontSize = size;
    // The number margin is measured in this font, so its width is worked out again.
    ApplyFont();
    ApplyLineNumbers();
}

void TEditorFrm::ReadSetting() {
    const TEditorSettings settings = ReadEditorSettings(MainIniFile(), TSettingReader::Document);
    AFontName = QStr(settings.Font);
    AFontSize = settings.FontSize;
    SynEdit->setTabWidth(settings.TabWidth);
    SynEdit->setIndentationsUseTabs(!settings.TabsToSpaces);
    SynEdit->setTabIndents(settings.TabIndent);
    SynEdit->setBackspaceUnindents(settings.SmartTabsDelete);
    ASmartTabs = settings.SmartTabs;
    ShowSpecialChars(settings.ShowSpecialChars);
    AShowBracket = settings.ShowBracket;
    ASaveCaretXY = settings.SaveCaretXY;
    AFindItem = settings.SelectedFindItem;
    SynEdit->setWrapMode(settings.WordWrap ? QsciScintilla::WrapWord : QsciScintilla::WrapNone);
    // Inverted: true keeps the caret within the text of a line.
    SynEdit->SendScintilla(
        Sci::SCI_SETVIRTUALSPACEOPTIONS,
        settings.ScrollPastEol ? 0UL : static_cast<unsigned long>(Sci::SCVS_USERACCESSIBLE));
    // The change margin is 4 pixels wide, or hidden.
    SynEdit->setMarginWidth(kChangeMargin, settings.GutterModifiedLines ? 4 : 0);
    SynEdit->setMarkerBackgroundColor(FromColorRef(settings.GutterNormalColor), kMarkSaved);
    SynEdit->setMarkerForegroundColor(FromColorRef(settings.GutterNormalColor), kMarkSaved);
    SynEdit->setMarkerBackgroundColor(FromColorRef(settings.GutterModifiedColor), kMarkUnsaved);
    SynEdit->setMarkerForegroundColor(FromColorRef(settings.GutterModifiedColor), kMarkUnsaved);
    SynEdit->setEdgeMode(QsciScintilla::EdgeLine);
    SynEdit->setEdgeColumn(settings.RightEdge);
    SynEdit->setEdgeColor(FromColorRef(settings.RightEdgeColor));
    SynEdit->setFoldMarginColors(FromColorRef(settings.GutterBorder),
                                 FromColorRef(settings.GutterBorder));
    ABackground = FromColorRef(settings.BG);
    AForeground = FromColorRef(settings.FG);
    SynEdit->setPaper(ABackground);
    SynEdit->setColor(AForeground);
    SynEdit->setSelectionBackgroundColor(FromColorRef(settings.SelectedBG));
    SynEdit->setSelectionForegroundColor(FromColorRef(settings.SelectedFG));
    AEolMarks->SetSelectionColours(FromColorRef(settings.SelectedFG),
                                   FromColorRef(settings.SelectedBG));
    ShowLineBreak();
    SynEdit->setCaretLineBackgroundColor(FromColorRef(settings.ActiveLineBG));
    ABracketColor = settings.BracketBG;
    AFindColor = settings.FindBG;
    ABookmarkColor = settings.HighLineBG;
    SynEdit->setMarkerBackgroundColor(FromColorRef(ABookmarkColor), kMarkBookmark);
    // The occurrence indicator takes the find colour.
    SynEdit->SendScintilla(Sci::SCI_INDICSETFORE, kOccurrenceIndicator, FromColorRef(AFindColor));
    ApplyBracketStyle();
    pnlRuler->setVisible(settings.Ruler);
    // Comes after the colours are read, because ApplyFont passes AForeground and ABackground to
    // the lexer.
    ApplyFont();
    AShowLineNumbers = settings.GutterShowLineNumbers;
    AGutterWidth = settings.GutterWidth;
    // Inverted: numbering every line turns the stepped numbering off.
    AGutter->Apply(settings.GutterAllLine, settings.GutterGradient, FromColorRef(settings.GutterFG),
                   FromColorRef(settings.GutterBG), FromColorRef(settings.GutterGradientBegin),
                   FromColorRef(settings.GutterGradientEnd));
    // Last, once AShowLineNumbers, AGutterWidth and the font are all set.
    ApplyLineNumbers();
}

void TEditorFrm::ShowSpecialChars(bool on) {
    SynEdit->setWhitespaceVisibility(on ? QsciScintilla::WsVisible : QsciScintilla::WsInvisible);
    // The line-end marks are shown or hidden together with the whitespace dots.
    AEolMarks->SetShown(on);
}

void TEditorFrm::ShowLineBreak() {
    AEolMarks->SetLineBreak(LineBreak());
}

QString TEditorFrm::LineEndMark() const {
    return AEolMarks->Mark();
}

void TEditorFrm::ApplyBracketStyle() {
    SynEdit->SendScintilla(Sci::SCI_STYLESETBACK, Sci::STYLE_BRACELIGHT,
                           FromColorRef(ABracketColor));
    // The text gets the complementary colour. For example, a blue background 0xFF0000 leaves
    // 0x00FFFF, which is yellow.
    SynEdit->SendScintilla(Sci::SCI_STYLESETFORE, Sci::STYLE_BRACELIGHT,
                           FromColorRef(0xFFFFFF - ABracketColor));
}

void TEditorFrm::ShowLineNumbers(bool on) {
    AShowLineNumbers = on;
    ApplyLineNumbers();
}

void TEditorFrm::ApplyLineNumbers() {
    SynEdit->setMarginLineNumbers(0, AShowLineNumbers);
    // Room for the widest line number of this document, at least the stored gutter width.
    ANumberDigits = int(QString::number(SynEdit->lines()).size());
    const QString widest = QString(ANumberDigits + 1, '9');
    const int numbers = AShowLineNumbers
                            ? int(SynEdit->SendScintilla(Sci::SCI_TEXTWIDTH, Sci::STYLE_LINENUMBER,
                                                         widest.toLatin1().constData()))
                            : 0;
    // Hidden numbers give width 0; otherwise the measured width or the stored gutter width,
    // whichever is larger.
    SynEdit->setMarginWidth(0, std::max(numbers, AShowLineNumbers ? AGutterWidth : 0));
    AGutter->SetNumbers(AShowLineNumbers);
}

void TEditorFrm::ReleaseKeys(const QList<QKeySequence>& keys) {
    QsciCommandSet* commands = SynEdit->standardCommands();
    for (const QKeySequence& sequence : keys) {
        if (sequence.isEmpty())
            continue;
        // Only the first key of a multi-key sequence is taken from the control.
        const int key = sequence[0].toCombined();
        // Tab and Shift+Tab stay: the block commands that take them are disabled without a
        // selection, and the keys must then indent as typed.
        if ((key & ~Qt::SHIFT) == Qt::Key_Tab)
            continue;
        // A key may be the main key of one command and the alternate key of another, so bindings
        // are cleared until boundTo finds none left.
        while (QsciCommand* command = commands->boundTo(key)) {
            if (command->key() == key)
                command->setKey(0);
            else
                command->setAlternateKey(0);
        }
    }
}

void TEditorFrm::LoadText(const QByteArray& utf8) {
    // A whole text in memory is a load with a single piece.
    BeginLoad(size_t(utf8.size()));
    AppendLoaded(std::string_view(utf8.constData(), size_t(utf8.size())));
    EndLoad();
}

void TEditorFrm::BeginLoad(size_t expectedBytes) {
    ALoading = true;
    // Chosen before the text comes in, while changing the document costs nothing.
    const bool styled = WantsStyleBytes(AHighlighter, expectedBytes);
    // The document is swapped only when its having style bytes differs from what is wanted.
    if (styled != HasStyleBytes(*SynEdit))
        ReplaceDocument(styled);
    PrepareLoad(expectedBytes);
}

void TEditorFrm::PrepareLoad(size_t expectedBytes) {
    // Set here too, because CopyIntoStyledDocument calls PrepareLoad without BeginLoad.
    ALoading = true;
    // Loaded text is no undo step and marks no line as changed.
    SynEdit->SendScintilla(Sci::SCI_SETUNDOCOLLECTION, 0UL);
    SynEdit->SendScintilla(Sci::SCI_CLEARALL);
    // A little room beyond the text: a buffer filled to the last byte is moved whole the first
    // time saving asks for the text in place.
    SynEdit->SendScintilla(Sci::SCI_ALLOCATE, static_cast<unsigned long>(expectedBytes + 4096));
    // Each insert notification makes the toolkit copy the inserted text into a QString for
    // accessibility: a second copy of the whole file while loading.
    ALoadEventMask = SynEdit->SendScintilla(Sci::SCI_GETMODEVENTMASK);
    SynEdit->SendScintilla(Sci::SCI_SETMODEVENTMASK, 0UL);
}

void TEditorFrm::AppendLoaded(std::string_view piece) {
    // Small pieces are gathered.
    if (ALoadBuffer.empty() && piece.size() >= kLoadChunk / 2) {
        AppendToEditor(piece);
        return;
    }
    ALoadBuffer.append(piece);
    if (ALoadBuffer.size() >= kLoadChunk)
        FlushLoaded();
}

void TEditorFrm::FlushLoaded() {
    if (ALoadBuffer.empty())
        return;
    AppendToEditor(ALoadBuffer);
    ALoadBuffer.clear();
}

void TEditorFrm::AppendToEditor(std::string_view text) {
    SynEdit->SendScintilla(Sci::SCI_APPENDTEXT, static_cast<unsigned long>(text.size()),
                           text.data());
}

bool TEditorFrm::TakeOutOfMemory() {
    // The editor reports running out of memory only through its status.
    if (SynEdit->SendScintilla(Sci::SCI_GETSTATUS) != Sci::SC_STATUS_BADALLOC)
        return false;
    // The status is cleared so the next check sees only a new failure.
    SynEdit->SendScintilla(Sci::SCI_SETSTATUS, 0UL);
    return true;
}

void TEditorFrm::AbortLoad() {
    // Outside a load, BeginLoad(0) comes first so EndLoad has a saved event mask to restore and a
    // document suited to no text.
    if (!ALoading)
        BeginLoad(0);
    // Swapping with an empty string frees the buffer's memory, which clear would keep.
    std::string().swap(ALoadBuffer);
    SynEdit->SendScintilla(Sci::SCI_CLEARALL);
    EndLoad();
}

void TEditorFrm::EndLoad() {
    // Nothing to finish unless a load is running.
    if (!ALoading)
        return;
    // The last buffered text goes in while undo collection is still off.
    FlushLoaded();
    ALoadBuffer.shrink_to_fit();
    SynEdit->SendScintilla(Sci::SCI_SETMODEVENTMASK, static_cast<unsigned long>(ALoadEventMask));
    SynEdit->SendScintilla(Sci::SCI_SETUNDOCOLLECTION, 1UL);
    // Loaded text leaves no undo steps and counts as unmodified.
    SynEdit->SendScintilla(Sci::SCI_EMPTYUNDOBUFFER);
    SynEdit->SendScintilla(Sci::SCI_SETSAVEPOINT);
    SynEdit->SendScintilla(Sci::SCI_GOTOPOS, 0UL);
    ApplyLineNumbers();
    ALoading = false;
    AMarkedModified = false;
}

bool TEditorFrm::IsModified() const {
    // AMarkedModified marks the window modified without any edit; SetModified(false) clears both
    // flags.
    return AMarkedModified || SynEdit->isModified();
}

void TEditorFrm::SetModified(bool modified) {
    AMarkedModified = modified;
    if (!modified)
        SynEdit->setModified(false);
}

bool TEditorFrm::FileExists() const {
    // A bare name (a deleted file, a new document) names no file.
    return FileName().contains('/') && QFileInfo(FileName()).isFile();
}

// The line is zero-based. The unsaved marker wins over the saved one, and a negative line counts
// as normal.
TEditorFrm::TLineState TEditorFrm::LineState(int line) const {
    if (line < 0)
        return lsNormal;
    const unsigned markers = unsigned(SynEdit->markersAtLine(line));
    if (markers & (1u << kMarkUnsaved))
        return lsModified;
    if (markers & (1u << kMarkSaved))
        return lsSaved;
    return lsNormal;
}

void TEditorFrm::OnModified(int position, int type, int linesAdded) {
    // Loaded text and changes other than inserts and deletes mark nothing.
    if (ALoading || !(type & (Sci::SC_MOD_INSERTTEXT | Sci::SC_MOD_DELETETEXT)))
        return;
    const int first = int(SynEdit->SendScintilla(Sci::SCI_LINEFROMPOSITION, position));
    MarkLines(first, first + std::max(linesAdded, 0));
}

void TEditorFrm::MarkLinesModified(long from, long to) {
    MarkLines(int(SynEdit->SendScintilla(Sci::SCI_LINEFROMPOSITION, from)),
              int(SynEdit->SendScintilla(Sci::SCI_LINEFROMPOSITION, to)));
}

void TEditorFrm::MarkLines(int first, int last) {
    // The marks are read once a line: a replace all over a big text marks millions of lines.
    for (int line = first; line <= last; ++line) {
        const unsigned marks = SynEdit->markersAtLine(line);
        // A saved marker gives way to the unsaved one, which is added only once.
        if (marks & (1u << kMarkSaved))
            SynEdit->markerDelete(line, kMarkSaved);
        if (!(marks & (1u << kMarkUnsaved)))
            SynEdit->markerAdd(line, kMarkUnsaved);
    }
    NoteLastModified();
}

void TEditorFrm::MarkLinesSaved() {
    // Each search starts on the line after the previous hit, so every unsaved line is visited
    // once.
    for (int line = SynEdit->markerFindNext(0, 1 << kMarkUnsaved); line >= 0;
         line = SynEdit->markerFindNext(line + 1, 1 << kMarkUnsaved)) {
        SynEdit->markerDelete(line, kMarkUnsaved);
        SynEdit->markerAdd(line, kMarkSaved);
    }
}

TBufferCoord TEditorFrm::CaretXY() const {
    const long position = SynEdit->SendScintilla(Sci::SCI_GETCURRENTPOS);
    const long line = SynEdit->SendScintilla(Sci::SCI_LINEFROMPOSITION, position);
    const long start = SynEdit->SendScintilla(Sci::SCI_POSITIONFROMLINE, line);
    // Columns count UTF-16 units, as a QString would, and both values are one-based.
    const long column = SynEdit->SendScintilla(Sci::SCI_COUNTCODEUNITS, start, position);
    return {int(column) + 1, int(line) + 1};
}

void TEditorFrm::SetCaretXY(TBufferCoord caret) {
    const int lines = SynEdit->lines();
    const long line = std::clamp(caret.Line, 1, std::max(lines, 1)) - 1;
    const long start = SynEdit->SendScintilla(Sci::SCI_POSITIONFROMLINE, line);
    const long end = SynEdit->SendScintilla(Sci::SCI_GETLINEENDPOSITION, line);
    long position = SynEdit->SendScintilla(Sci::SCI_POSITIONRELATIVECODEUNITS, start,
                                           long(std::max(caret.Char - 1, 0)));
    // A column past the end of the document yields 0, and the caret then goes to the line's end.
    if (position <= 0 && caret.Char > 1)
        position = end;
    // Keeps the caret within the line. For example, a column past a short line's end that lands in
    // a later line is pulled back to this line's end.
    SynEdit->SendScintilla(Sci::SCI_GOTOPOS, std::min(std::max(position, start), end));
}

void TEditorFrm::ReadCaretXY() {
    const TBufferCoord caret = CaretXY();
    // One-based like the stored values; the lines after ReadCaretPlace take the one back off.
    const int top = int(SynEdit->SendScintilla(Sci::SCI_GETFIRSTVISIBLELINE)) + 1;
    const int left = int(SynEdit->SendScintilla(Sci::SCI_GETXOFFSET)) + 1;
    const TCaretPlace place = ReadCaretPlace(MainIniFile(), U8(FileName()),
                                             TCaretPlace{caret.Char, caret.Line, top, left});
    SetCaretXY({place.caretX, place.caretY});
    SynEdit->SendScintilla(Sci::SCI_SETFIRSTVISIBLELINE, std::max(place.topLine - 1, 0));
    SynEdit->SendScintilla(Sci::SCI_SETXOFFSET, std::max(place.leftChar - 1, 0));
}

void TEditorFrm::WriteCaretXY() {
    // Nothing is stored unless the setting is on and the document is an existing file.
    if (!ASaveCaretXY || !FileExists())
        return;
    const TBufferCoord caret = CaretXY();
    TIniFile ini = MainIniFile();
    WriteCaretPlace(ini, U8(FileName()),
                    TCaretPlace{caret.Char, caret.Line,
                                int(SynEdit->SendScintilla(Sci::SCI_GETFIRSTVISIBLELINE)) + 1,
                                int(SynEdit->SendScintilla(Sci::SCI_GETXOFFSET)) + 1});
}

void TEditorFrm::FindItem(const QString& text) {
    if (!AFindItem || !CanHighlightOccurrences(U16(text)))
        return;
    AFoundItems.clear();
    // Only the lines on screen are searched; a vertical scroll runs the search again from
    // OnUpdateUI.
    const auto [top, last] = VisibleLines(*SynEdit);
    std::vector<TByteRange> lines;
    for (int line = top; line <= last; ++line)
        lines.push_back({SynEdit->SendScintilla(Sci::SCI_POSITIONFROMLINE, line),
                         SynEdit->SendScintilla(Sci::SCI_GETLINEENDPOSITION, line)});
    try {
        for (const TByteRange& match : FindAllInRanges(
                 *SynEdit, lines, text, Document().SearchOptions(), Document().SearchEngine())) {
            const long line = SynEdit->SendScintilla(Sci::SCI_LINEFROMPOSITION, match.Start);
            const long start = SynEdit->SendScintilla(Sci::SCI_POSITIONFROMLINE, line);
            // Stored as one-based column and line with a length in UTF-16 units; PaintOccurrences
            // turns them back into positions.
            AFoundItems.push_back(
                {int(SynEdit->SendScintilla(Sci::SCI_COUNTCODEUNITS, start, match.Start)) + 1,
                 int(line) + 1,
                 int(SynEdit->SendScintilla(Sci::SCI_COUNTCODEUNITS, match.Start, match.End))});
        }
    } catch (const std::exception&) {
        // An expression the engine refuses highlights nothing.
    }
    PaintOccurrences();
}

void TEditorFrm::ClearFoundItems() {
    if (AFoundItems.empty())
        return;
    AFoundItems.clear();
    PaintOccurrences();
}

void TEditorFrm::PaintOccurrences() {
    SynEdit->SendScintilla(Sci::SCI_SETINDICATORCURRENT, kOccurrenceIndicator);
    // The indicator is cleared over the whole text before the current list is painted.
    SynEdit->SendScintilla(Sci::SCI_INDICATORCLEARRANGE, 0UL,
                           SynEdit->SendScintilla(Sci::SCI_GETLENGTH));
    const TBufferCoord caret = CaretXY();
    for (const TOccurrence& item : AFoundItems) {
        // The occurrence under the caret is left unpainted.
        if (OccurrenceUnderCaret(item, caret.Line, caret.Char))
            continue;
        const long start = SynEdit->SendScintilla(Sci::SCI_POSITIONFROMLINE, item.Line - 1);
        const long from =
            SynEdit->SendScintilla(Sci::SCI_POSITIONRELATIVECODEUNITS, start, long(item.Char - 1));
        const long to =
            SynEdit->SendScintilla(Sci::SCI_POSITIONRELATIVECODEUNITS, from, long(item.Length));
        SynEdit->SendScintilla(Sci::SCI_INDICATORFILLRANGE, from, to - from);
    }
}

void TEditorFrm::NoteLastModified() {
    const TBufferCoord caret = CaretXY();
    // Recorded only when the caret's line carries the unsaved marker; LineState counts lines from
    // zero.
    if (LineState(caret.Line - 1) == lsModified)
        ALastModified = caret;
}

bool TEditorFrm::IsLineBookmarked(int line) const {
    // The line is one-based.
    return SynEdit->markersAtLine(line - 1) & (1 << kMarkBookmark);
}

void TEditorFrm::OnTextChangeOrClick() {
    if (ALoading)
        return;
    NoteLastModified();
    // Any change may move the text under stored occurrences, so they are dropped.
    ClearFoundItems();
    pnlRuler->update();
    PaintBookmarks();
}

void TEditorFrm::AddMark() {
    ADocument.AddBookmark(CaretXY().Line);
    PaintBookmarks();
}

void TEditorFrm::GotoNextMark() {
    const int line = ADocument.NextBookmark(CaretXY().Line);
    // A result of 0 or less means there is no bookmark to go to; the caret keeps its column.
    if (line > 0)
        SetCaretXY({CaretXY().Char, line});
}

void TEditorFrm::RemoveMarkAt(int line) {
    if (ADocument.RemoveBookmark(line))
        PaintBookmarks();
}

void TEditorFrm::PaintBookmarks() {
    // Bookmarks are line numbers: they stay on their number while text moves.
    SynEdit->markerDeleteAll(kMarkBookmark);
    const int lines = SynEdit->lines();
    for (const int line : ADocument.Bookmarks()) {
        // Bookmarks beyond the last line are kept but not drawn.
        if (line >= 1 && line <= lines)
            SynEdit->markerAdd(line - 1, kMarkBookmark);
    }
    ShowCaretLine();
}

void TEditorFrm::ShowCaretLine() {
    // The editor paints the active line over a marker's background; a bookmarked line shows its
    // own colour instead, so Ctrl+F2 is seen at once. Switched only on a change: the editor lays
    // its lines out again each time.
    const bool visible = !IsLineBookmarked(CaretXY().Line);
    if (bool(SynEdit->SendScintilla(Sci::SCI_GETCARETLINEVISIBLE)) != visible)
        SynEdit->setCaretLineVisible(visible);
}

void TEditorFrm::GotoLastModified() {
    if (ALastModified.Char != 0 && ALastModified.Line != 0)
        SetCaretXY(ALastModified);
}

bool TEditorFrm::IsSymbolAt(long position) const {
    // Plain text has no symbol attribute, so its brackets are never highlighted.
    QsciLexer* lexer = SynEdit->lexer();
    if (!lexer)
        return false;
    const int style = int(SynEdit->SendScintilla(Sci::SCI_GETSTYLEAT, position));
    return AttributeNameOfStyle(lexer, style) == QLatin1String("Symbol");
}

bool TEditorFrm::SetHighlighter(THighlighter* highlighter) {
    // Outside a load, a non-plain highlighter needs style bytes. If the copy into a styled
    // document fails, the highlighter stays as it was and false is returned.
    if (!ALoading && !IsPlainText(highlighter) && !HasStyleBytes(*SynEdit) &&
        !CopyIntoStyledDocument())
        return false;
    ApplyHighlighter(highlighter);
    return true;
}

void TEditorFrm::ApplyHighlighter(THighlighter* highlighter) {
    // The old lexer is deleted only after the new one is set.
    QsciLexer* old = SynEdit->lexer();
    AHighlighter = highlighter;
    if (!highlighter) {
        SynEdit->setLexer(nullptr);
    } else {
        QsciLexer* lexer = highlighter->CreateLexer(SynEdit);
        SynEdit->setLexer(lexer);
    }
    delete old;
    // Leaving a lexer resets the editor's own styles: the gutter and the bracket keep the
    // settings' colours.
    AGutter->Recolour();
    ApplyBracketStyle();
    // The CSS overlay is rebuilt on every highlighter change.
    if (ACssOverlay) {
        ACssOverlay->Clear();
        delete ACssOverlay;
        ACssOverlay = nullptr;
    }
    // The multi-highlighter's CSS scheme: its highlighter colours the style blocks.
    if (highlighter && highlighter->Id() == THighlighterId::Multi &&
        highlighter->Schemes().size() > 1)
        ACssOverlay = new TCssOverlay(SynEdit, highlighter->Schemes()[1]->CreateLexer());
    ApplyFont();
    AStrikeOut->Refresh();
}

void TEditorFrm::UseDocument(void* document) {
    // What the editor keeps in a document rather than in itself, as this window set it.
    const unsigned messages[][2] = {
        {Sci::SCI_GETCODEPAGE, Sci::SCI_SETCODEPAGE},
        {Sci::SCI_GETEOLMODE, Sci::SCI_SETEOLMODE},
        {Sci::SCI_GETTABWIDTH, Sci::SCI_SETTABWIDTH},
        {Sci::SCI_GETINDENT, Sci::SCI_SETINDENT},
        {Sci::SCI_GETUSETABS, Sci::SCI_SETUSETABS},
        {Sci::SCI_GETTABINDENTS, Sci::SCI_SETTABINDENTS},
        {Sci::SCI_GETBACKSPACEUNINDENTS, Sci::SCI_SETBACKSPACEUNINDENTS},
        {Sci::SCI_GETREADONLY, Sci::SCI_SETREADONLY},
    };
    // Read from the current document before the switch, then written to the new one.
    long values[std::size(messages)];
    for (size_t i = 0; i < std::size(messages); ++i)
        values[i] = SynEdit->SendScintilla(messages[i][0]);
    SynEdit->SendScintilla(Sci::SCI_SETDOCPOINTER, 0UL, document);
    for (size_t i = 0; i < std::size(messages); ++i)
        SynEdit->SendScintilla(messages[i][1], static_cast<unsigned long>(values[i]));
    AEolMarks->Reapply();
    // The lexer's state lives in the document too.
    ApplyHighlighter(AHighlighter);
}

void TEditorFrm::ReplaceDocument(bool styled) {
    // Without styling, the document has no style bytes and takes the large-text option.
    const long options =
        styled ? Sci::SC_DOCUMENTOPTION_DEFAULT
               : Sci::SC_DOCUMENTOPTION_STYLES_NONE | Sci::SC_DOCUMENTOPTION_TEXT_LARGE;
    void* document =
        reinterpret_cast<void*>(SynEdit->SendScintilla(Sci::SCI_CREATEDOCUMENT, 0UL, options));
    UseDocument(document);
    // The editor holds a reference of its own now: the document goes with the editor.
    SynEdit->SendScintilla(Sci::SCI_RELEASEDOCUMENT, 0UL, document);
}

bool TEditorFrm::CopyIntoStyledDocument() {
    const long length = SynEdit->SendScintilla(Sci::SCI_GETLENGTH);
    if (!CanAffordStyleBytes(uint64_t(length))) {
        ShowMessageFrm(NoMemoryForColoursMessage(), miError, mbOK);
        return false;
    }
    const TBusyGuard busy(nullptr); // a gigabyte takes seconds
    // Modified state, selection and scroll are read now, because the new document starts without
    // them.
    const bool modified = IsModified();
    const bool hadUndo = SynEdit->isUndoAvailable();
    const long anchor = SynEdit->SendScintilla(Sci::SCI_GETANCHOR);
    const long caret = SynEdit->SendScintilla(Sci::SCI_GETCURRENTPOS);
    const long top = SynEdit->SendScintilla(Sci::SCI_GETFIRSTVISIBLELINE);
    const long left = SynEdit->SendScintilla(Sci::SCI_GETXOFFSET);
    std::vector<int> lines[2];
    const int marks[2] = {kMarkSaved, kMarkUnsaved};
    // Line numbers of both change markers are recorded so they can be put back on the copy.
    for (int i = 0; i < 2; ++i)
        for (int line = SynEdit->markerFindNext(0, 1 << marks[i]); line >= 0;
             line = SynEdit->markerFindNext(line + 1, 1 << marks[i]))
            lines[i].push_back(line);
    // The old document stays alive, its text read in place, until the copy is whole.
    void* old = reinterpret_cast<void*>(SynEdit->SendScintilla(Sci::SCI_GETDOCPOINTER));
    // The extra reference keeps the old text alive while the document is replaced.
    // GETCHARACTERPOINTER gives it as one contiguous block.
    SynEdit->SendScintilla(Sci::SCI_ADDREFDOCUMENT, 0UL, old);
    const char* text =
        reinterpret_cast<const char*>(SynEdit->SendScintilla(Sci::SCI_GETCHARACTERPOINTER));
    // Stops OnModified from marking every copied line as changed.
    ALoading = true;
    ReplaceDocument(true);
    PrepareLoad(size_t(length));
    // The copy stops at the first out-of-memory report; the length check then catches a partial
    // copy.
    for (long from = 0; from < length && !TakeOutOfMemory(); from += long(kLoadChunk))
        AppendToEditor({text + from, size_t(std::min(long(kLoadChunk), length - from))});
    const bool copied = SynEdit->SendScintilla(Sci::SCI_GETLENGTH) == length;
    // On failure the editor goes back to the old document, with its text, undo steps and
    // highlighter.
    if (!copied)
        UseDocument(old);
    // Drops the reference added above. After a successful copy this frees the old document; after
    // a failure the editor still holds it.
    SynEdit->SendScintilla(Sci::SCI_RELEASEDOCUMENT, 0UL, old);
    if (copied) {
        // EndLoad clears undo and sets a save point, so the markers and the modified flag are put
        // back afterwards.
        EndLoad();
        for (int i = 0; i < 2; ++i)
            for (const int line : lines[i])
                SynEdit->markerAdd(line, marks[i]);
        AMarkedModified = modified;
    } else {
        // The old document kept its own undo steps and save point.
        SynEdit->SendScintilla(Sci::SCI_SETMODEVENTMASK,
                               static_cast<unsigned long>(ALoadEventMask));
        ALoading = false;
    }
    SynEdit->SendScintilla(Sci::SCI_SETSEL, anchor, caret);
    SynEdit->SendScintilla(Sci::SCI_SETFIRSTVISIBLELINE, top);
    SynEdit->SendScintilla(Sci::SCI_SETXOFFSET, left);
    SynEdit->SendScintilla(Sci::SCI_SCROLLCARET);
    PaintBookmarks();
    PaintOccurrences();
    if (!copied) {
        ShowMessageFrm(NoMemoryForColoursMessage(), miError, mbOK);
        return false;
    }
    // The hint appears only when there were undo steps to lose.
    if (hadUndo && AMain)
        AMain->StatusBar()->ShowHint(
            QStringLiteral("Подсветка включена; прежние правки больше не отменить"));
    return true;
}

void TEditorFrm::HighlightBracket() {
    // Positions of -1 clear any earlier bracket highlight.
    SynEdit->SendScintilla(Sci::SCI_BRACEHIGHLIGHT, -1L, -1L);
    if (!AShowBracket || SynEdit->hasSelectedText())
        return;
    const long position = SynEdit->SendScintilla(Sci::SCI_GETCURRENTPOS);
    const char c = char(SynEdit->SendScintilla(Sci::SCI_GETCHARAT, position));
    // strchr also finds the string's own terminating null, which is why c == 0 is ruled out
    // separately.
    if (!std::strchr("{}[]()<>", c) || c == 0 || !IsSymbolAt(position))
        return;
    const long match = SynEdit->SendScintilla(Sci::SCI_BRACEMATCH, position, 0L);
    SynEdit->SendScintilla(Sci::SCI_BRACEHIGHLIGHT, position, match);
}

void TEditorFrm::OnUpdateUI(int updated) {
    HighlightBracket();
    // The number margin grows with the line count's digits.
    if ((updated & Sci::SC_UPDATE_CONTENT) &&
        int(QString::number(SynEdit->lines()).size()) != ANumberDigits)
        ApplyLineNumbers();
    if (updated & (Sci::SC_UPDATE_V_SCROLL | Sci::SC_UPDATE_H_SCROLL)) {
        pnlRuler->update();
        // Lines scrolled into view get occurrences of the selection found for them.
        if ((updated & Sci::SC_UPDATE_V_SCROLL) && SynEdit->hasSelectedText())
            FindItem(SynEdit->selectedText());
        ScrollInStep();
    }
}

void TEditorFrm::ScrollInStep() {
    // Static and shared by all windows. Moving the other documents raises their own update
    // notifications, and the flag stops those from syncing in turn; the loop covers this window
    // too.
    static bool scrolling = false;
    IMainWindow* main = AMain;
    if (scrolling || !main || !main->Commands().Action("actViewSyncWindow")->isChecked())
        return;
    scrolling = true;
    const long top = SynEdit->SendScintilla(Sci::SCI_GETFIRSTVISIBLELINE);
    const long left = SynEdit->SendScintilla(Sci::SCI_GETXOFFSET);
    for (TEditorFrm* document : main->Documents()) {
        document->Editor()->SendScintilla(Sci::SCI_SETFIRSTVISIBLELINE, top);
        document->Editor()->SendScintilla(Sci::SCI_SETXOFFSET, left);
        document->Ruler()->update();
    }
    scrolling = false;
}

TReplaceAnswer TEditorFrm::AskReplace(const QString& found, const QString& replacement) {
    // An identical replacement is skipped without asking.
    if (found == replacement)
        return TReplaceAnswer::Skip;
    switch (ShowMessageFrm(QStringLiteral("Заменить слово \"%1\"?").arg(found), miQuestion,
                           mbYesNoCancelAll, true)) {
    case mrYes:
        return TReplaceAnswer::Replace;
    case mrNo:
        return TReplaceAnswer::Skip;
    case mrYesToAll:
        return TReplaceAnswer::ReplaceAll;
    // Any other answer, closing the message included, cancels.
    default:
        return TReplaceAnswer::Cancel;
    }
}

QString TEditorFrm::LinkUnderCaret() const {
    const TBufferCoord caret = CaretXY();
    QString line = SynEdit->text(caret.Line - 1);
    // Line ends are removed; caret.Char - 1 is the caret's zero-based index in the line.
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return QStr(LinkAtCaret(U16(line), caret.Char - 1));
}

void TEditorFrm::PreparePopupMenu() {
    const QString link = LinkUnderCaret();
    mGoToLink->setVisible(!link.isEmpty());
    mGoToLink->setText(QStringLiteral("Перейти: %1").arg(link));
    mGoToLink->setToolTip(link);
    if (AMain)
        mTabSetBlocked->setChecked(AMain->Tabs()->IsBlocked(Tag));
}

void TEditorFrm::ToggleBlocked() {
    if (AMain)
        AMain->Tabs()->SetBlocked(Tag, !AMain->Tabs()->IsBlocked(Tag));
}

void TEditorFrm::SetRightEdge(int column) {
    // Only columns from 10 up to the setting's maximum are accepted; for example, column 9 changes
    // nothing.
    if (column <= 9 || column > keys::EditorRightEdge.key.max)
        return;
    SynEdit->setEdgeColumn(column);
    TIniFile ini = MainIniFile();
    WriteSetting(ini, keys::EditorRightEdge, column);
    pnlRuler->update();
}

bool TEditorFrm::SmartTab() {
    if (!ASmartTabs || SynEdit->hasSelectedText())
        return false;
    const long position = SynEdit->SendScintilla(Sci::SCI_GETCURRENTPOS);
    const int column = int(SynEdit->SendScintilla(Sci::SCI_GETCOLUMN, position));
    const int line = int(SynEdit->SendScintilla(Sci::SCI_LINEFROMPOSITION, position));
    // The nearest line above that reaches past the caret decides; a few hundred are enough.
    for (int above = line - 1; above >= 0 && above >= line - 500; --above) {
        const long end = SynEdit->SendScintilla(Sci::SCI_GETLINEENDPOSITION, above);
        // A line ending at or before the caret's column cannot decide.
        if (SynEdit->SendScintilla(Sci::SCI_GETCOLUMN, end) <= column)
            continue;
        QString text = SynEdit->text(above);
        while (text.endsWith('\n') || text.endsWith('\r'))
            text.chop(1);
        const int target = SmartTabColumn(U16(text), column, SynEdit->tabWidth());
        // When no column is found, false lets the Tab key be handled as usual.
        if (target < 0)
            return false;
        // For example, the caret at column 4 with a target of 12 inserts 8 spaces at the caret.
        const QByteArray spaces(target - column, ' ');
        SynEdit->SendScintilla(Sci::SCI_ADDTEXT, static_cast<unsigned long>(spaces.size()),
                               spaces.constData());
        return true;
    }
    return false;
}

TEditorFrm::~TEditorFrm() {
    // The gutter watches the editor's viewport: it goes while the editor is whole.
    delete AGutter;
    AGutter = nullptr;
}

void TEditorFrm::EndTypingGroup() {
    // An empty group marks the boundary; it leaves the redo steps alone.
    SynEdit->SendScintilla(Sci::SCI_BEGINUNDOACTION);
    SynEdit->SendScintilla(Sci::SCI_ENDUNDOACTION);
}

bool TEditorFrm::eventFilter(QObject* watched, QEvent* event) {
    // A click ends the typing group and updates the window as a change does.
    if (SynEdit && watched == SynEdit->viewport() && event->type() == QEvent::MouseButtonPress) {
        EndTypingGroup(); // the user puts the caret elsewhere
        OnTextChangeOrClick();
    }
    if (SynEdit && watched == SynEdit && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (IsCaretMoveKey(key->key()))
            EndTypingGroup();
        // Only a plain Tab tries the smart tab; when it inserts, the key is consumed.
        if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier && SmartTab())
            return true;
    }
    return QMdiSubWindow::eventFilter(watched, event);
}

void TEditorFrm::closeEvent(QCloseEvent* event) {
    IMainWindow* main = AMain;
    if (IsModified()) {
        // The file name is shortened to 25 characters for the question.
        const QString name = QStr(ShortFileName(U16(FileName()), 25));
        const int answer = ShowMessageFrm(
            QStringLiteral("Файл \"%1\" был изменен. Сохранить изменения?").arg(name), miQuestion,
            mbYesNoCancel, false);
        if (answer == mrCancel) {
            event->ignore();
            return;
        }
        if (answer == mrYes && main) {
            // An existing file is saved in place; any other document asks for a name.
            main->Commands().Action(FileExists() ? "actFileSave" : "actFileSaveAs")->trigger();
            // A save that failed or was cancelled must not lose the text.
            if (IsModified()) {
                event->ignore();
                return;
            }
        }
    }
    // The caret place is stored before the window is accepted as closed.
    RunGuarded(this, [this] { WriteCaretXY(); });
    event->accept();
    // Tells listeners which tab's document closed.
    emit Closed(Tag);
    QMdiSubWindow::closeEvent(event);
}

} // namespace nolk
