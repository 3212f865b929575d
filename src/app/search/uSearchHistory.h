// The find and replace histories of the search dialogs: Find.lst and Replace.lst in combo boxes.
#pragma once

#include <QString>
#include <string_view>

class QComboBox;

namespace nolk {

// Entries of the list file in the settings folder, when it exists.
void LoadHistory(QComboBox* combo, std::string_view listName);
// All entries written back; a refused write is reported by the caller's guard.
void SaveHistory(QComboBox* combo, std::string_view listName);
// The combo's text moves to the top of its entries; 15 remain at most; the text stays.
void UpdateHistory(QComboBox* combo);
// The drop-down shows every entry.
void ShowAllEntries(QComboBox* combo);

} // namespace nolk
