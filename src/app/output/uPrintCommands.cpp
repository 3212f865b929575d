// Opening the print window.
#include "output/uPrintCommands.h"

#include "common/iMainWindow.h"
#include "common/uCommandList.h"
#include "output/fPrintPreview.h"

namespace nolk {

void RegisterPrintCommands(IMainWindow& main) {
    main.Commands().OnExecute("actFilePrintPreview", [&main](QAction*) {
        if (!main.ActiveDocument())
            return;
        // Without an active document nothing opens; otherwise the form is modal, so exec returns
        // only when it closes and the stack form is then destroyed.
        TPrintPreviewFrm form(main);
        form.exec();
    });
}

} // namespace nolk
