// User key bindings in Shortcuts.ini.
#pragma once

#include <QString>

namespace nolk {

class TCommandList;

// Each command with a key in section Shortcuts takes its low 16 bits; others keep their default.
void ApplyStoredShortcuts(TCommandList& commands, const QString& shortcutsIni);
// Writes every command's current shortcut.
void WriteShortcuts(const TCommandList& commands, const QString& shortcutsIni);

} // namespace nolk
