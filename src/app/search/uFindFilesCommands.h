// Find in files: the command and the results tree in the bottom panel.
#pragma once

namespace nolk {

class TMainFrm;

void RegisterFindFilesCommands(TMainFrm& main);

} // namespace nolk
