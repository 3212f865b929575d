// The document window: one editor and the per-document state the rest of the program reads.
#pragma once

#include <QMdiSubWindow>
#include <QString>
#include <cstdint>

#include "core/documents/uCodePageMenu.h"

class QsciScintilla;

namespace nolk {

class TRulerPanel;

class TEditorFrm : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit TEditorFrm(QWidget* parent = nullptr);

    QsciScintilla* Editor() const { return SynEdit; }
    TRulerPanel* Ruler() const { return pnlRuler; }

    // Applies the editor settings of Main.ini; runs on every activation.
    void ReadSetting();
    int FontSize() const { return AFontSize; }
    void SetFontSize(int size);
    bool IsModified() const;
    void SetModified(bool modified);
    bool FileExists() const;
    // The program's commands win over the editor's own key bindings.
    void ReleaseKeys(const QList<QKeySequence>& keys);

    int Tag = 0;
    QString AFileName;
    int AIconIndex = 0;
    int ACodePage = cpDefault;
    QString ALineBreak = QStringLiteral("DOS");
    uint64_t ADateTime = 0;

signals:
    void Closed(int tag);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ApplyFont();

    TRulerPanel* pnlRuler;
    QsciScintilla* SynEdit;
    QString AFontName = QStringLiteral("Courier New");
    int AFontSize = 10;
    // The editor control can only clear its modified flag; a changed line break or code page
    // sets this one.
    bool AMarkedModified = false;
};

} // namespace nolk
