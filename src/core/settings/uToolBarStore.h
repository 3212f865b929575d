// ToolBar.ini: the window's dock and toolbar layout and each panel's visibility.
#pragma once

#include <string_view>

#include "core/settings/uSettingsKeys.h"

namespace nolk::keys {

// The layout blob of the main window, base64 of the toolkit's own state.
inline constexpr auto ToolBarLayout = StringKey("MainFrm", "State", "", kToolBarIni);
// One section per panel, named by the panel; hidden unless stored visible.
inline constexpr std::string_view kPanelVisibleKey = "Visible";

} // namespace nolk::keys
