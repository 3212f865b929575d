// The window placement kept within the screen.
#include "core/shell/uWindowPlace.h"

#include <algorithm>

namespace nolk {

TWindowBounds FitToScreen(const TWindowBounds& stored, const TWindowBounds& screen,
                          const TFrameMargins& frame) {
    // The room for the window's own area once the frame is drawn around it.
    const int roomLeft = screen.Left + frame.Left;
    const int roomTop = screen.Top + frame.Top;
    const int roomWidth = std::max(screen.Width - frame.Left - frame.Right, 1);
    const int roomHeight = std::max(screen.Height - frame.Top - frame.Bottom, 1);
    TWindowBounds fitted;
    fitted.Width = std::min(stored.Width, roomWidth);
    fitted.Height = std::min(stored.Height, roomHeight);
    fitted.Left = std::clamp(stored.Left, roomLeft, roomLeft + roomWidth - fitted.Width);
    fitted.Top = std::clamp(stored.Top, roomTop, roomTop + roomHeight - fitted.Height);
    return fitted;
}

} // namespace nolk
