// Where the program keeps its files on this platform.
#pragma once

#include <QString>

namespace nolk {

// The folder of the executable, with a trailing '/'.
QString ProgramFolder();
// The folder that holds setting/ and error.log: the program folder when it can be written, else
// $XDG_CONFIG_HOME/nolk/. Ends with '/'.
QString DataFolder();
// Test hook: pretend the program lives in folder (empty to undo).
void SetProgramFolderOverride(const QString& folder);

} // namespace nolk
