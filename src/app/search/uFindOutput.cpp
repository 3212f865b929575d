// The results tree of find in files: nodes appended run after run, a result line opens its file.
#include "search/uFindOutput.h"

#include <Qsci/qsciscintilla.h>

#include <QDockWidget>
#include <QFileInfo>
#include <QHeaderView>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QStyle>

#include "common/fMessage.h"
#include "common/iMainWindow.h"
#include "common/uCommandList.h"
#include "documents/fEditor.h"
#include "platform/uShell.h"
#include "search/uThread.h"

namespace nolk {

namespace {

using Sci = QsciScintillaBase;

// The result pattern: a file name without the characters Windows forbids, then "(line, col)".
const QRegularExpression& ResultPattern() {
    // Built once on first use and shared by every parse. Group 1 is the path with its optional
    // drive, groups 3 and 4 the line and column, and only the start is anchored, so "C:\a.txt:
    // (12, 5) foo" gives "C:\a.txt", 12 and 5 and the text after ")" is ignored; a path holding a
    // comma, semicolon or plus does not match.
    static const QRegularExpression pattern(
        QStringLiteral(R"(^(([a-zA-Z]:)?[^\*\?="<>|:,;\+\^]+): \((\d+), (\d+)\))"));
    return pattern;
}

// The fallback also covers digits too long for an int: with "99999999999" toInt fails and the
// caller gets -1.
int NumberOr(const QString& text, int fallback) {
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : fallback;
}

// TBufferCoord takes the column first. The word is sought only among word characters around the
// caret, so a caret between other characters gives start equal to end and an empty selection.
void SelectWordAt(TEditorFrm& document, int line, int col) {
    document.SetCaretXY(TBufferCoord{col, line});
    QsciScintilla* editor = document.Editor();
    const long pos = editor->SendScintilla(Sci::SCI_GETCURRENTPOS);
    const long start = editor->SendScintilla(Sci::SCI_WORDSTARTPOSITION, pos, 1L);
    const long end = editor->SendScintilla(Sci::SCI_WORDENDPOSITION, pos, 1L);
    editor->SendScintilla(Sci::SCI_SETSEL, start, end);
}

} // namespace

// On no match the place is left untouched and false returned, so callers stop before using it.
bool ParseResultLine(const QString& text, TResultPlace& place) {
    const QRegularExpressionMatch match = ResultPattern().match(text);
    if (!match.hasMatch())
        return false;
    place.FileName = match.captured(1);
    place.Line = NumberOr(match.captured(3), -1);
    place.Col = NumberOr(match.captured(4), -1);
    return true;
}

// Column sized to its contents without stretching: long result lines widen the tree and scroll
// sideways instead of being cut off.
TFindOutput::TFindOutput(IMainWindow& main, QDockWidget* panel)
    : QTreeWidget(panel), AMain(main), APanel(panel) {
    setObjectName(QStringLiteral("tvFindOutput"));
    setHeaderHidden(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformRowHeights(true);
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    header()->setStretchLastSection(false);
    connect(this, &QTreeWidget::itemDoubleClicked, this, &TFindOutput::tvFindOutputDblClick);
}

// Workers post to this tree, so each is stopped and waited for before the tree goes.
TFindOutput::~TFindOutput() {
    StopRuns();
}

// Run numbers start at 1 and only grow. The current node starts null, so result lines sent before
// the run's first file node are dropped by AddResultLines.
int TFindOutput::BeginRun(TFindThread* thread) {
    const int run = ANextRun++;
    ARuns.insert(run, thread);
    ACurrentNode.insert(run, nullptr);
    return run;
}

// Only the run's bookkeeping goes; its nodes stay in the tree.
void TFindOutput::EndRun(int run) {
    ARuns.remove(run);
    ACurrentNode.remove(run);
}

void TFindOutput::StopRuns() {
    // A null QPointer is a worker already finished and deleted, so it is skipped.
    for (const QPointer<TFindThread>& thread : std::as_const(ARuns)) {
        if (thread) {
            thread->Stop();
            thread->wait();
        }
    }
    // Emptied so RunCount reads 0 afterwards.
    ARuns.clear();
}

void TFindOutput::SetCaption(const QString& caption) {
    APanel->setWindowTitle(caption);
}

void TFindOutput::AddFileNode(int run, const QString& path) {
    auto* node = new QTreeWidgetItem(this, QStringList{path});
    node->setIcon(0, FileIconByIndex(FileIconIndex(path)));
    node->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    node->setExpanded(true);
    // Each run keeps its own current node, so two runs going at once still put their lines under
    // their own files.
    ACurrentNode[run] = node;
}

void TFindOutput::AddResultLines(int run, const QStringList& texts) {
    QTreeWidgetItem* node = ACurrentNode.value(run);
    // Unknown run or no file node yet: the lines are dropped.
    if (node == nullptr)
        return;
    QList<QTreeWidgetItem*> items;
    items.reserve(texts.size());
    for (const QString& text : texts)
        items << new QTreeWidgetItem(QStringList{text});
    node->addChildren(items);
}

void TFindOutput::AddNotWritten(int run, const QString& path, const QString& reason) {
    AddFileNode(run, path);
    // Placed under the node just made, since AddFileNode set it as the run's current node.
    auto* line = new QTreeWidgetItem(ACurrentNode.value(run), QStringList{reason});
    line->setIcon(0, style()->standardIcon(QStyle::SP_MessageBoxWarning));
}

void TFindOutput::ShowError(const QString& message) {
    ShowMessageFrm(message, miError, mbOK);
}

void TFindOutput::mouseReleaseEvent(QMouseEvent* event) {
    // Recorded for the double-click handler, which opens nothing unless the release was over a
    // node.
    Tag = itemAt(event->position().toPoint()) != nullptr ? 1 : 0;
    QTreeWidget::mouseReleaseEvent(event);
}

void TFindOutput::tvFindOutputDblClick() {
    QTreeWidgetItem* item = currentItem();
    if (Tag != 1 || item == nullptr)
        return;
    TResultPlace place;
    const QString text = item->text(0);
    // The parent node holds the whole path, so names the pattern cannot take still open.
    QTreeWidgetItem* fileNode = item->parent();
    if (fileNode != nullptr && text.startsWith(fileNode->text(0) + QStringLiteral(": ("))) {
        const QString rest = QStringLiteral("x") + text.mid(fileNode->text(0).size());
        if (!ParseResultLine(rest, place))
            return;
        place.FileName = fileNode->text(0);
    } else if (!ParseResultLine(text, place)) {
        return;
    }
    const QFileInfo file(place.FileName);
    // A file gone since the search is ignored without a message.
    if (!file.exists())
        return;
    TEditorFrm* document = AMain.OpenFile(file.absoluteFilePath());
    if (document == nullptr)
        return;
    SelectWordAt(*document, place.Line, place.Col);
    // The word just selected goes to the document's FindItem, as after a dialog search.
    document->FindItem(document->Editor()->selectedText());
}

} // namespace nolk
