// The program's image list: images by index, from the desktop's icon theme.
#pragma once

#include <QIcon>

namespace nolk {

inline constexpr int imgNewDocument = 1;
inline constexpr int imgTabClose = 22;
inline constexpr int imgCategoryMarker = 37;

QIcon MainIcon(int index); // empty for an index without a picture
QIcon ApplicationIcon();

} // namespace nolk
