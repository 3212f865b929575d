// The find commands: the find dialog on the active document and repeating the last search.
#pragma once

namespace nolk {

class IMainWindow;
class TSearchFrm;

// actFindText, actFindReplace, actFindUp (Alt+F3, backwards) and actFindDown (F3, forwards).
void RegisterSearchCommands(IMainWindow& main);

// After the dialog closed with result: the search it asked for, then the main window's last
// search, the history and the highlighting, or the message why nothing happened.
void RunDialogSearch(IMainWindow& main, TSearchFrm& dialog, int result);

// The last search again: tag 1 backwards and tag 2 forwards from the caret, any other tag over
// the whole scope. Not found, it offers to start again from the beginning.
void RepeatSearch(IMainWindow& main, int tag);

} // namespace nolk
