// Reading and writing TBButton.ini.
#include "core/settings/uToolBarButtons.h"

#include "core/settings/uIniFile.h"
#include "core/settings/uSettingsKeys.h"

namespace nolk {

// Each item's key is read with default true, so a missing key or one the file never had leaves
// that item shown; result index i is item kToolBarItems[i].
TToolBarVisibility ReadToolBarButtons(const TIniFile& ini) {
    TToolBarVisibility visible{};
    for (size_t i = 0; i < kToolBarItems.size(); ++i)
        visible[i] = ini.ReadBool(kSectionToolBar, kToolBarItems[i], true);
    return visible;
}

// Every pair is collected before the single WriteValues call, and separators are written like
// buttons.
void WriteToolBarButtons(TIniFile& ini, const TToolBarVisibility& visible) {
    TIniValues values;
    for (size_t i = 0; i < kToolBarItems.size(); ++i)
        values.emplace_back(kToolBarItems[i], SettingText(visible[i]));
    ini.WriteValues(kSectionToolBar, values);
}

} // namespace nolk
