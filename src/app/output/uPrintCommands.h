// The print command.
#pragma once

namespace nolk {

class IMainWindow;

// actFilePrintPreview opens "Печать и просмотр" for the active document.
void RegisterPrintCommands(IMainWindow& main);

} // namespace nolk
