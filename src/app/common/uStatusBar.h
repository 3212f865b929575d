// The status bar: caret, modified flag, line-break, code-page and highlighter menus, file name.
#pragma once

#include <QStatusBar>

class QLabel;
class QMenu;
class QToolButton;

namespace nolk {

class TEditorFrm;
class IMainWindow;

class TStatusBar : public QStatusBar {
    Q_OBJECT
public:
    TStatusBar(IMainWindow* main, QWidget* parent);

    // Shows the state of a document; nullptr leaves the items as they are.
    void Refresh(TEditorFrm* document);
    // Adds the highlighter entries (sorted names; a separator goes before the last one).
    void SetHighlighterNames(const QStringList& names);
    // A command's hint in the free room after the file name; empty removes it.
    void ShowHint(const QString& hint);

    QLabel* sbCaretXY;
    QLabel* sbModified;
    QToolButton* sbLineBreak;
    QToolButton* sbCodePage;
    QToolButton* sbHighlighters;
    QToolButton* sbFileName;
    QLabel* sbHint;

signals:
    void HighlighterChosen(const QString& name);

private:
    void BuildLineBreakMenu();
    void BuildCodePageMenu();
    void CheckByCaption(QMenu* menu, const QString& caption);
    void CheckCodePage();
    void ChooseLineBreak(const QString& name);
    void ChooseCodePage(int codePage);

    IMainWindow* AMain;
    QMenu* ALineBreakMenu;
    QMenu* ACodePageMenu;
    QMenu* AHighlighterMenu;
};

} // namespace nolk
