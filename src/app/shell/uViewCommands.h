// View toggles, stay on top, window synchronisation and tab scrolling.
#pragma once

namespace nolk {

class TMainFrm;

void RegisterViewCommands(TMainFrm& main);
// Floats the window above others while it is inactive and stay-on-top is checked.
void ApplyStayOnTop(TMainFrm& main);

} // namespace nolk
