// Find in files: the command and the results tree in the bottom panel.
#include "search/uFindFilesCommands.h"

#include <QDockWidget>

#include "common/iMainWindow.h"
#include "common/uCommandList.h"
#include "search/fSearchInFiles.h"
#include "search/uFindOutput.h"

namespace nolk {

void RegisterFindFilesCommands(IMainWindow& main) {
    QDockWidget* panel = main.FindOutputPanel();
    QWidget* placeholder = panel->widget();
    panel->setWidget(new TFindOutput(main, panel));
    delete placeholder;
    main.Commands().OnExecute("actFindFiles", [&main](QAction*) { FindInFiles(main); });
}

} // namespace nolk
