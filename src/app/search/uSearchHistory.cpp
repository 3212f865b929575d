// The find and replace histories of the search dialogs: Find.lst and Replace.lst in combo boxes.
#include "search/uSearchHistory.h"

#include <QComboBox>

#include "common/uAppUtils.h"
#include "common/uQtText.h"
#include "core/search/uSearchOptions.h"
#include "core/settings/uListFiles.h"
#include "core/settings/uSettingsKeys.h"

namespace nolk {

namespace {

// The list file of that name inside the settings folder.
std::string ListPath(std::string_view listName) {
    return SettingsPath(U8(GetSettingPath()), listName);
}

} // namespace

// Without a readable list file the combo stays as it was.
void LoadHistory(QComboBox* combo, std::string_view listName) {
    const auto lines = LoadListFile(ListPath(listName));
    if (!lines)
        return;
    // Adding items can replace an editable combo's text, so it is saved and put back.
    const QString text = combo->currentText();
    for (const std::string& line : *lines)
        combo->addItem(QString::fromStdString(line));
    combo->setEditText(text);
}

// Every entry, in the combo's order, so the top entry stays first in the file.
void SaveHistory(QComboBox* combo, std::string_view listName) {
    std::vector<std::string> lines;
    for (int i = 0; i < combo->count(); ++i)
        lines.push_back(U8(combo->itemText(i)));
    SaveListFile(ListPath(listName), lines);
}

// The core reorders a UTF-16 copy; the combo is then rebuilt from it.
void UpdateHistory(QComboBox* combo) {
    const QString text = combo->currentText();
    std::vector<std::u16string> entries;
    for (int i = 0; i < combo->count(); ++i)
        entries.push_back(U16(combo->itemText(i)));
    UpdateHistory(entries, U16(text));
    combo->clear();
    for (const std::u16string& entry : entries)
        combo->addItem(QStr(entry));
    // clear() wiped the edit text, so it is restored.
    combo->setEditText(text);
}

void ShowAllEntries(QComboBox* combo) {
    // An empty combo still gets one visible row, not zero.
    combo->setMaxVisibleItems(std::max(1, combo->count()));
}

} // namespace nolk
