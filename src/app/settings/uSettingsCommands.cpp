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
    QList<QKeySequence> used;
    for (const QAction* command : main.Commands().Actions())
        if (!command->shortcut().isEmpty())
            used.append(command->shortcut());
    for (TEditorFrm* document : main.Documents())
        document->ReleaseKeys(used);
}

} // namespace nolk
