// The desktop's services: opening links and files, file icons.
#pragma once

#include <QIcon>
#include <QString>
#include <utility>

namespace nolk {

// What the program asks of the desktop, behind one small interface: this desktop's
// implementation runs unless a test puts in a fake.
class IShell {
public:
    virtual ~IShell() = default;
    // Opens a link or a file with the desktop's default handler.
    virtual bool Open(const QString& target) = 0;
    // The name of a file's type and its icon; a file that does not exist yet goes by its name.
    virtual std::pair<QString, QIcon> TypeIcon(const QString& path) = 0;
};

// This desktop's services.
IShell& DesktopShell();
// The services in use; nullptr puts this desktop's back.
IShell& Shell();
void SetShell(IShell* shell);

// Opens a link or a file through Shell().
bool ShellOpen(const QString& target);

// Icons of files kept in one cache, addressed by index (stands in for the system image list).
int FileIconIndex(const QString& path);
QIcon FileIconByIndex(int index);

} // namespace nolk
