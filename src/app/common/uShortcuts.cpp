// Reading and writing Shortcuts.ini.
#include "common/uShortcuts.h"

#include "common/uCommandList.h"
#include "common/uQtText.h"
#include "core/settings/uIniFile.h"
#include "core/settings/uSettingsKeys.h"
#include "core/settings/uSettingsText.h"
#include "core/shell/uText.h"

namespace nolk {

void ApplyStoredShortcuts(TCommandList& commands, const QString& shortcutsIni) {
    // One read of the section; key names match without regard to case, the first copy wins.
    const TIniValues values = TIniFile(U8(shortcutsIni)).ReadSectionValues(kSectionShortcuts);
    const auto& catalogue = CommandCatalogue();
    std::vector<bool> applied(catalogue.size(), false);
    for (const auto& [key, value] : values) {
        for (size_t i = 0; i < catalogue.size(); ++i) {
            if (applied[i] || !EqualsIgnoringCase(key, catalogue[i].Name))
                continue;
            applied[i] = true;
            // Text that is not a number means no shortcut; only the low 16 bits count.
            commands.SetShortCut(int(i), TShortCut(ParseIniInteger(value).value_or(0) & 0xFFFF));
        }
    }
}

void WriteShortcuts(const TCommandList& commands, const QString& shortcutsIni) {
    const auto& catalogue = CommandCatalogue();
    TIniValues values;
    for (size_t i = 0; i < catalogue.size(); ++i)
        values.emplace_back(std::string(catalogue[i].Name),
                            std::to_string(commands.ShortCut(int(i))));
    TIniFile ini(U8(shortcutsIni));
    ini.WriteValues(kSectionShortcuts, values);
}

} // namespace nolk
