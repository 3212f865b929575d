// Fitting a stored window placement to the screen the window opens on.
#pragma once

namespace nolk {

struct TWindowBounds {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool operator==(const TWindowBounds&) const = default;
};

// The frame a window manager draws around the window's own area.
struct TFrameMargins {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

// The stored bounds of the window's own area, cut to what the screen's free area holds with the
// frame around them and moved inside that area; bounds that already fit are kept as they are.
// Bounds stored at another scale or on a larger screen would otherwise put the status bar out of
// reach.
TWindowBounds FitToScreen(const TWindowBounds& stored, const TWindowBounds& screen,
                          const TFrameMargins& frame = {});

} // namespace nolk
