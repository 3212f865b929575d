// The tab strip of the documents: a tab per document bound by Tag, the new-document button last.
#pragma once

#include <QSet>
#include <QTabBar>

namespace nolk {

class TDocumentTabBar : public QTabBar {
    Q_OBJECT
public:
    explicit TDocumentTabBar(QWidget* parent = nullptr);

    // Adds a document's tab before the new-document button and makes it current.
    int AddDocument(int tag, const QString& caption, const QIcon& icon);
    void RemoveDocument(int tag);
    int IndexOfTag(int tag) const;
    int TagAt(int index) const; // 0 for the new-document button
    int NewButtonIndex() const { return count() - 1; }
    int DocumentCount() const { return count() - 1; }
    void SetCurrentTag(int tag);

    // A bold tab is blocked against closing from its close button.
    void SetBlocked(int tag, bool blocked);
    bool IsBlocked(int tag) const { return ABlocked.contains(tag); }

    // Scrolls the strip one step; QTabBar has the buttons but no call for it.
    void ScrollStep(bool right);

signals:
    void NewRequested();
    void CloseRequested(int tag);
    void ActiveTagChanged(int tag);

protected:
    void paintEvent(QPaintEvent* event) override;
    QSize tabSizeHint(int index) const override;

private:
    void OnCurrentChanged(int index);
    void OnMoved(int from, int to);
    QWidget* MakeCloseButton();

    QSet<int> ABlocked;
    int ALastIndex = -1;
    bool AFixing = false;
};

} // namespace nolk
