// The file commands of the main window.
#pragma once

#include <QString>

namespace nolk {

class TMainFrm;

void RegisterFileCommands(TMainFrm& main);

} // namespace nolk
