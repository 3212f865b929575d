// The watch for changes other programs make to the active document's file.
#pragma once

namespace nolk {

class IMainWindow;

// A step of the main window's idle tick. Asks once per change whether to reload a file changed
// on disk, tells once that it was deleted (and stops watching it until the next save); while
// its question is open it does not ask again.
void CheckOutsideChange(IMainWindow& main);

} // namespace nolk
