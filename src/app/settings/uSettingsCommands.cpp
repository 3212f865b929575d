// Opening the settings dialog; handing changed keys from the editors to the commands.
#include "settings/uSettingsCommands.h"

#include "common/iMainWindow.h"
#include "common/uCommandList.h"
#include "documents/fEditor.h"
#include "settings/fSetting.h"

namespace nolk {

void RegisterSettingsCommands(IMainWindow& main) {
    main.Commands().OnExecute("actViewSetting", [&main](QAction*) {
        // Each opening reads the current state afresh.
        TSettingFrm dialog(main);
        dialog.exec();
    });
}

void ReleaseCommandKeys(IMainWindow& main) {
    const QList<QKeySequence> used = main.Commands().KeySequences();
    for (TEditorFrm* document : main.Documents())
        document->ReleaseKeys(used);
}

} // namespace nolk
