// File icons of the panels: the desktop theme's icon of a MIME type, cached.
#pragma once

#include <QIcon>
#include <QString>

namespace nolk {

// "icon|generic" names of a MIME type, as the file tree's worker gives them.
QIcon MimeIcon(const QString& names);
// The icon of a file by its type, the program's document icon for a missing one.
QIcon FileIcon(const QString& path);

} // namespace nolk
