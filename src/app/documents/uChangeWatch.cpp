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

bool gAsking = false;

// New documents and deleted files carry no time and are not watched.
bool IsWatched(const TEditorFrm& document) {
    return (document.ADateTime >> 32) != 0 && (document.ADateTime & 0xFFFFFFFFu) != 0;
}

class TAskingFlag {
public:
    TAskingFlag() { gAsking = true; }
    ~TAskingFlag() { gAsking = false; }
    TAskingFlag(const TAskingFlag&) = delete;
    TAskingFlag& operator=(const TAskingFlag&) = delete;
};

void AskToReload(QPointer<TEditorFrm> document, uint64_t fileTime) {
    const QString question =
        QStringLiteral("Файл \"%1\" был изменен внешней программой. Обновить файл?")
            .arg(QStr(ShortFileName(U16(document->AFileName), 25)));
    const int answer = ShowMessageFrm(question, miQuestion, mbYesNo);
    if (!document)
        return;
    if (answer == mrYes)
        ReloadFile(*document, document->AFileName, document->ACodePage);
    const uint64_t now = GetFileLastWrite(U8(document->AFileName));
    document->ADateTime = now != 0 ? now : fileTime;
}

} // namespace

void CheckOutsideChange(IMainWindow& main) {
    TEditorFrm* document = main.ActiveDocument();
    if (gAsking || !main.WatchesFileChanges() || !document || !IsWatched(*document))
        return;
    TAskingFlag asking;
    if (document->FileExists()) {
        const uint64_t fileTime = GetFileLastWrite(U8(document->AFileName));
        if (!SameFileTime(fileTime, document->ADateTime))
            AskToReload(document, fileTime);
        return;
    }
    QPointer<TEditorFrm> watched(document);
    ShowMessageFrm(QStringLiteral("Файл \"%1\" был удален или переименован внешней программой")
                       .arg(QStr(ShortFileName(U16(document->AFileName), 25))),
                   miInformation, mbOK);
    if (watched)
        watched->ADateTime = 0;
}

} // namespace nolk
