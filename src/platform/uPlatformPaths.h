// Where the program keeps its files on this platform.
#pragma once

#include <QString>

namespace nolk {

// The folder of the executable, with a trailing '/'.
QString ProgramFolder();
// The folder that holds setting/ and error.log: the program folder of a portable copy when it
// can be written, else $XDG_CONFIG_HOME/nolk/. Ends with '/'.
QString DataFolder();
// A shipped folder (skins, styles, snippets): beside the program in a portable copy, else
// <prefix>/share/nolk/<name> of an installed one. Ends with '/'.
QString ShippedFolder(const QString& name);
// Test hook: pretend the program lives in folder (empty to undo).
void SetProgramFolderOverride(const QString& folder);

} // namespace nolk
