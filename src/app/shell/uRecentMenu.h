// The recent-files drop-down of the open button.
#pragma once

namespace nolk {

class TMainFrm;

// Rebuilds the entries from the list, then "Удалить не существующие" and "Очистить".
void BuildRecentMenu(TMainFrm& main);

} // namespace nolk
