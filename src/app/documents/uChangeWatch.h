// The watch for changes other programs make to the active document's file.
#pragma once

namespace nolk {

class TMainFrm;

// Run by the main window's idle update. Asks once per change whether to reload a file changed
// on disk, tells once that it was deleted (and stops watching it until the next save); while
// its question is open it does not ask again.
void CheckOutsideChange(TMainFrm& main);

} // namespace nolk
