// Reloading a document's file in a chosen code page, and the dialog that chooses it.
#include "documents/fReloadFile.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QVBoxLayout>
#include <Qsci/qsciscintilla.h>
#include <stdexcept>

#include "common/fMessage.h"
#include "common/iMainWindow.h"
#include "common/uAppUtils.h"
#include "common/uCommandList.h"
#include "common/uErrorReport.h"
#include "common/uQtText.h"
#include "core/documents/uEncConverter.h"
#include "core/documents/uEncoding.h"
#include "core/settings/uIniFile.h"
#include "core/settings/uSettingsKeys.h"
#include "core/shell/uFileRange.h"
#include "core/shell/uUtils.h"
#include "documents/fEditor.h"
#include "common/uDialogResponder.h"

namespace nolk {
namespace {

// Shared by each row's size hint and the list height, so the two agree: with 12 categories a list
// is 12 * 18 + 4 = 220 pixels tall.
constexpr int kRowHeight = 18;

// Both lists get the height that fits the category count. A category with more code pages than
// there are categories therefore scrolls in lstCodePage.
QListWidget* MakeList(QWidget* parent, const char* name, int width) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setUniformItemSizes(true);
    // Every category in view without scrolling.
    list->setFixedSize(width, int(CodePageCategories().size()) * kRowHeight + 4);
    return list;
}

// The tag is kept under Qt::UserRole. In lstCategory it is the category's index; in lstCodePage it
// is the code page number that CodePage() reads back. A width of 0 leaves the width to the list.
void AddRow(QListWidget* list, std::string_view caption, int tag) {
    auto* item = new QListWidgetItem(QStr(caption), list);
    item->setData(Qt::UserRole, tag);
    item->setSizeHint(QSize(0, kRowHeight));
}

// Painting stays off while the text is replaced, and comes back on every path.
class TUpdateBracket {
public:
    // The widget must outlive the bracket; it is not checked for null.
    explicit TUpdateBracket(QWidget* widget) : AWidget(widget) {
        AWidget->setUpdatesEnabled(false);
    }
    // Painting is turned back on, not restored to its earlier state, so a widget that was already
    // frozen ends up unfrozen.
    ~TUpdateBracket() { AWidget->setUpdatesEnabled(true); }
    // With a copy, the first copy to be destroyed would turn painting back on while the other
    // still held it.
    TUpdateBracket(const TUpdateBracket&) = delete;
    TUpdateBracket& operator=(const TUpdateBracket&) = delete;

private:
    QWidget* AWidget;
};

// The part of the file the document stands for; the whole file to its end whatever size it
// tells, a pipe or a device refused, not waited on. Throws EFileRead.
std::string ReadPart(const QString& fileName, TFilePart part) {
    if (part.Whole())
        return ReadRegularFile(U8(fileName));
    // Any other part is read as the offset and byte count that PartRangeOfFile gives for it.
    const auto [offset, count] = PartRangeOfFile(U8(fileName), part);
    TFileRange file(U8(fileName), offset, count);
    const TByteReader read = file.Reader();
    // The buffer is sized to the expected count, then cut to what the reader returned. A file that
    // turns out shorter gives fewer bytes, not trailing zeros.
    std::string bytes(size_t(count), '\0');
    bytes.resize(read(bytes.data(), bytes.size()));
    return bytes;
}

} // namespace

TReloadFileFrm::TReloadFileFrm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Обновить файл"));
    lstCategory = MakeList(this, "lstCategory", 210);
    lstCodePage = MakeList(this, "lstCodePage", 170);
    const auto& categories = CodePageCategories();
    for (size_t i = 0; i < categories.size(); ++i)
        AddRow(lstCategory, categories[i].Caption, int(i));
    // Each change of category refills the code page list and selects its first entry.
    connect(lstCategory, &QListWidget::currentRowChanged, this, &TReloadFileFrm::FillCodePages);
    // A double-click makes that entry current first, so accepting reads it through CodePage().
    connect(lstCodePage, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

    auto* lists = new QHBoxLayout;
    lists->addWidget(lstCategory);
    lists->addWidget(lstCodePage);
    QDialogButtonBox* buttons = OkCancelButtons(*this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addWidget(buttons);
    // The dialog takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// FillCodePages is called directly because setCurrentRow emits no currentRowChanged when the row
// does not change. For example, index -1 on a fresh dialog emits nothing, and the code page list
// must still be cleared.
void TReloadFileFrm::SetCategory(int index) {
    lstCategory->setCurrentRow(index >= 0 && index < lstCategory->count() ? index : -1);
    FillCodePages();
}

int TReloadFileFrm::Category() const {
    return lstCategory->currentRow();
}

// FileReload treats 0 as "nothing to reload".
int TReloadFileFrm::CodePage() const {
    const QListWidgetItem* item = lstCodePage->currentItem();
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

// With no category the list stays empty. A category with no entries also leaves no current item,
// so CodePage() returns 0.
void TReloadFileFrm::FillCodePages() {
    lstCodePage->clear();
    const int category = lstCategory->currentRow();
    if (category < 0)
        return;
    for (const TCodePageEntry& entry : CodePageCategories()[size_t(category)].Entries)
        AddRow(lstCodePage, entry.Caption, entry.CodePage);
    lstCodePage->setCurrentRow(0);
}

// Steps run in a fixed order: read, check the page, note the view, replace the text, then mark the
// document unmodified and record the file time.
bool ReloadFile(TEditorFrm& document, const QString& fileName, int codePage) {
    QsciScintilla* editor = document.Editor();
    try {
        // What can fail (reading, an unknown page) fails before the editor is touched.
        std::string bytes = ReadPart(fileName, document.Document().Part());
        if (!IsCodePageSupported(codePage))
            throw std::invalid_argument("Кодировка " + std::to_string(codePage) +
                                        " не поддерживается");
        // The caret and top line are taken before BeginLoad, because loading replaces the text
        // they refer to.
        const TBufferCoord caret = document.CaretXY();
        const long topLine = editor->SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
        {
            TUpdateBracket bracket(editor);
            document.BeginLoad(bytes.size());
            // The bytes are moved into the decoder. Each decoded piece goes straight into the
            // document, so no second full copy of the text is kept.
            const TDecodeInfo info =
                DecodeAsTo(std::move(bytes), codePage,
                           [&document](std::string_view piece) { document.AppendLoaded(piece); });
            document.EndLoad();
            document.SetLineBreak(QStr(info.LineBreak));
            // The top line is restored only after EndLoad, once the new lines exist.
            editor->SendScintilla(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, topLine);
            document.SetCaretXY(caret);
        }
        // This runs after the load, so the load's own changes leave the document unmodified.
        document.SetModified(false);
        document.Document().SetWholeFile(document.Document().Part().Whole());
        // The stored time becomes the current disk time, so CheckOutsideChange does not ask about
        // the version just read.
        document.SetFileTime(GetFileLastWrite(U8(fileName)));
        return true;
    } catch (const EFileRead&) {
        // Told as opening tells it: the file is at fault, not the program.
        document.EndLoad();
        ShowMessageFrm(FileReadMessage(fileName), miError, mbOK);
        return false;
    } catch (const std::exception& error) {
        document.EndLoad(); // the editor stays usable whatever stopped the load
        ApplicationException(&document, error);
        return false;
    }
}

// Nothing happens without an active document or when its file is not on disk.
void FileReload(IMainWindow& main) {
    TEditorFrm* document = main.ActiveDocument();
    if (!document || !document->FileExists())
        return;
    TReloadFileFrm dialog(main.Window());
    TIniFile ini = MainIniFile();
    dialog.SetCategory(ReadSetting(ini, keys::ReloadFileCategory));
    const bool accepted = ExecDialog(dialog) == QDialog::Accepted;
    // The category is saved even when the dialog is cancelled.
    WriteSetting(ini, keys::ReloadFileCategory, dialog.Category());
    // A cancel, or no selected code page, leaves the document untouched.
    if (accepted && dialog.CodePage() != 0)
        ReloadFile(*document, document->FileName(), dialog.CodePage());
    // The command list is updated whether or not a reload took place.
    main.actListUpdate();
}

} // namespace nolk
