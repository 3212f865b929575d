// Re-encoding the selection from one 8-bit code page to another, and the dialog that picks them.
#pragma once

#include <QDialog>

class QComboBox;

namespace nolk {

class IMainWindow;

class TChangeCodePageFrm : public QDialog {
    Q_OBJECT
public:
    explicit TChangeCodePageFrm(QWidget* parent = nullptr);

    // The source side on the entry holding codePage; else the first category's first entry.
    void PresetSource(int codePage);
    // The target category at index (first one when out of range) with its first entry.
    void SetTargetCategory(int index);
    int TargetCategory() const;
    int SourceCodePage() const;
    int TargetCodePage() const;

    QComboBox* cboCategoryFrom;
    QComboBox* cboCodePageFrom;
    QComboBox* cboCategoryTo;
    QComboBox* cboCodePageTo;
};

// The re-encode command: the dialog, then the selection (or all the text) re-encoded as one
// undoable edit. An unsupported code page reaches the program-wide report with the text as it was.
void EditCodePage(IMainWindow& main);

} // namespace nolk
