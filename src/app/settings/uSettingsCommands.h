// The settings command, and the editors giving way to the commands' keys.
#pragma once

namespace nolk {

class TMainFrm;

// actViewSetting opens the settings dialog modally.
void RegisterSettingsCommands(TMainFrm& main);
// Every open document's editor lets go of the keys the commands use now, so they reach the
// commands; needed after any shortcut changes.
void ReleaseCommandKeys(TMainFrm& main);

} // namespace nolk
