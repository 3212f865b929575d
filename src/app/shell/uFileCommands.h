// The file commands of the main window.
#pragma once

#include <QString>

namespace nolk {

class TMainFrm;

void RegisterFileCommands(TMainFrm& main);
// "Name|*.a;*.b|Other|*.c|" as the open dialog's filter list.
QString DialogFilter(const QString& filter);

} // namespace nolk
