// The desktop's services: opening links and files, file icons.
#pragma once

#include <QIcon>
#include <QString>

namespace nolk {

// Opens a link or a file with the desktop's default handler.
bool ShellOpen(const QString& target);

// Icons of files kept in one cache, addressed by index (stands in for the system image list).
int FileIconIndex(const QString& path);
QIcon FileIconByIndex(int index);

} // namespace nolk
