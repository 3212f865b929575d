// Reloading a document's file in a chosen code page, and the dialog that chooses it.
#pragma once

#include <QDialog>

class QListWidget;

namespace nolk {

class IMainWindow;
class TEditorFrm;

class TReloadFileFrm : public QDialog {
    Q_OBJECT
public:
    explicit TReloadFileFrm(QWidget* parent = nullptr);

    // The category at index (out of range selects none) with its first code page.
    void SetCategory(int index);
    int Category() const;
    int CodePage() const; // of the selected entry; 0 when none

    QListWidget* lstCategory;
    QListWidget* lstCodePage;

private:
    void FillCodePages();
};

// Replaces the document's text with its file read in codePage (that page's own mark skipped),
// keeping the caret and top line; the line-break name is detected as opening does, the code
// page stays the document's. A file that cannot be read is reported and nothing changes.
bool ReloadFile(TEditorFrm& document, const QString& fileName, int codePage);

// The reload command: the dialog, then ReloadFile with the chosen code page.
void FileReload(IMainWindow& main);

} // namespace nolk
