// The edit commands and zoom.
#pragma once

namespace nolk {

class TMainFrm;

void RegisterEditCommands(TMainFrm& main);

inline constexpr int kMinZoomFontSize = 8;
inline constexpr int kMaxZoomFontSize = 19;

} // namespace nolk
