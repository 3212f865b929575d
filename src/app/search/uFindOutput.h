// The results tree of find in files: file nodes with their result lines, opened by double click.
#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QTreeWidget>

class QDockWidget;

namespace nolk {

class IMainWindow;
class TFindThread;

// Where a result line points: the file and the 1-based line and column (-1 when not a number).
struct TResultPlace {
    QString FileName;
    int Line = -1;
    int Col = -1;
};
// Parses "<path>: (<line>, <col>) <text>"; false for a file node or anything else.
bool ParseResultLine(const QString& text, TResultPlace& place);

class TFindOutput : public QTreeWidget {
    Q_OBJECT
public:
    TFindOutput(IMainWindow& main, QDockWidget* panel);
    ~TFindOutput() override;

    // 1 while the last mouse release happened over a node.
    int Tag = 0;

    int BeginRun(TFindThread* thread);
    void EndRun(int run);
    void SetCaption(const QString& caption);
    void AddFileNode(int run, const QString& path);
    // Result lines of the current file, added at once.
    void AddResultLines(int run, const QStringList& texts);
    // A file replacing left as it was: its node with the reason under it, marked as a warning.
    void AddNotWritten(int run, const QString& path, const QString& reason);
    void ShowError(const QString& message);
    // Stops every run still going and waits for it.
    void StopRuns();
    // Runs still going.
    int RunCount() const { return int(ARuns.size()); }

public slots:
    void tvFindOutputDblClick();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    IMainWindow& AMain;
    QDockWidget* APanel;
    int ANextRun = 1;
    QHash<int, QPointer<TFindThread>> ARuns;
    QHash<int, QTreeWidgetItem*> ACurrentNode;
};

} // namespace nolk
