// The settings command, and the editors giving way to the commands' keys.
#pragma once

namespace nolk {

class IMainWindow;

// actViewSetting opens the settings dialog modally.
void RegisterSettingsCommands(IMainWindow& main);
// Every open document's editor lets go of the keys the commands use now, so they reach the
// commands; needed after any shortcut changes.
void ReleaseCommandKeys(IMainWindow& main);

} // namespace nolk
