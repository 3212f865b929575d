// Creating document windows: new documents and files.
#pragma once

namespace nolk {

class TMainFrm;

void RegisterDocumentCommands(TMainFrm& main);

} // namespace nolk
