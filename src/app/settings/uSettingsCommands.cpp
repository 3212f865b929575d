// Opening the settings dialog; handing changed keys from the editors to the commands.
#include "settings/uSettingsCommands.h"

#include "documents/fEditor.h"
#include "settings/fSetting.h"
#include "shell/fMain.h"

namespace nolk {

void RegisterSettingsCommands(TMainFrm& main) {
    main.Commands().OnExecute("actViewSetting", [&main](QAction*) {
        // Each opening reads the current state afresh.
        TSettingFrm dialog(main);
        dialog.exec();
    });
}

void ReleaseCommandKeys(TMainFrm& main) {
    const QList<QKeySequence> used = main.Commands().KeySequences();
    for (TEditorFrm* document : main.Documents())
        document->ReleaseKeys(used);
}

} // namespace nolk
