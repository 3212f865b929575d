// The navigation panels in the main window: the file tree dock and the menu box, with their
// commands (actViewFileTree, actMenuBox).
#pragma once

namespace nolk {

class IMainWindow;
class iPanelHost;
class TFileTreeView;
class TMenuFrm;

// Called once from the main window's set-up, after its commands exist.
void InstallPanels(IMainWindow& main);
// Builds the panels over any host (the main window's adapter, or a test's).
void InstallPanels(iPanelHost& host);

TFileTreeView* FileTreeView(const iPanelHost& host);
TMenuFrm* MenuBox(const iPanelHost& host);

} // namespace nolk
