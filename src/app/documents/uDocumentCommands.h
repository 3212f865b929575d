// Creating document windows: new documents and files.
#pragma once

namespace nolk {

class IMainWindow;

void RegisterDocumentCommands(IMainWindow& main);

} // namespace nolk
