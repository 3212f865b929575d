// The watch for changes other programs make to the active document's file.
#include "documents/uChangeWatch.h"

#include <QPointer>

#include "common/fMessage.h"
#include "common/iMainWindow.h"
#include "common/uCommandList.h"
#include "common/uQtText.h"
#include "core/shell/uUtils.h"
#include "documents/fEditor.h"
#include "documents/fReloadFile.h"

namespace nolk {
namespace {

// Set while CheckOutsideChange has a message open. A call made during that time returns at once
// instead of opening a second one.
bool gAsking = false;

class TAskingFlag {
public:
    TAskingFlag() { gAsking = true; }
    ~TAskingFlag() { gAsking = false; }
    TAskingFlag(const TAskingFlag&) = delete;
    TAskingFlag& operator=(const TAskingFlag&) = delete;
};

// The document is held by QPointer because it can be closed while the question is open. It is
// checked again once the answer comes back.
void AskToReload(QPointer<TEditorFrm> document, uint64_t fileTime) {
    const QString question =
        QStringLiteral("Файл \"%1\" был изменен внешней программой. Обновить файл?")
            .arg(QStr(ShortFileName(U16(document->FileName()), 25)));
    const int answer = ShowMessageFrm(question, miQuestion, mbYesNo);
    if (!document)
        return;
    if (answer == mrYes)
        ReloadFile(*document, document->FileName(), document->CodePage());
    const uint64_t now = GetFileLastWrite(U8(document->FileName()));
    // If the time cannot be read now (0), the time seen before asking is kept, so the same change
    // is not asked about twice.
    document->SetFileTime(now != 0 ? now : fileTime);
}

} // namespace

void CheckOutsideChange(IMainWindow& main) {
    TEditorFrm* document = main.ActiveDocument();
    if (gAsking || !main.WatchesFileChanges() || !document || !document->Document().Watched())
        return;
    // The flag stays set until this call returns, on every path.
    TAskingFlag asking;
    if (document->FileExists()) {
        const uint64_t fileTime = GetFileLastWrite(U8(document->FileName()));
        if (!SameFileTime(fileTime, document->FileTime()))
            AskToReload(document, fileTime);
        return;
    }
    // The message may outlast the document, so the pointer is checked before the file time is
    // cleared.
    QPointer<TEditorFrm> watched(document);
    ShowMessageFrm(QStringLiteral("Файл \"%1\" был удален или переименован внешней программой")
                       .arg(QStr(ShortFileName(U16(document->FileName()), 25))),
                   miInformation, mbOK);
    if (watched)
        watched->SetFileTime(0);
}

} // namespace nolk
