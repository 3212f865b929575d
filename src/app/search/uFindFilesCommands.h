// Find in files: the command and the results tree in the bottom panel.
#pragma once

namespace nolk {

class IMainWindow;

void RegisterFindFilesCommands(IMainWindow& main);

} // namespace nolk
