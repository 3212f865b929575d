// Program and data folders: a portable folder beside the binary, or an installed prefix.
#include "platform/uPlatformPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <unistd.h>

namespace nolk {

namespace {
QString& Override() {
    static QString folder;
    return folder;
}

QString WithSlash(QString path) {
    if (!path.endsWith('/'))
        path += '/';
    return path;
}

// <prefix>/share/nolk/ for a program in <prefix>/bin/.
QString InstalledShareFolder() {
    return WithSlash(QDir::cleanPath(ProgramFolder() + QStringLiteral("../share/nolk")));
}

// Installed: the shipped folders are not beside the binary but in the prefix's share folder.
// Such a program never writes beside itself, even where it could (root, a prefix in $HOME).
bool IsInstalled() {
    const QString program = ProgramFolder();
    for (const char* name : {"skins", "snippets", "styles"})
        if (QFileInfo(program + QLatin1String(name)).isDir())
            return false;
    return QFileInfo(InstalledShareFolder()).isDir();
}
} // namespace

void SetProgramFolderOverride(const QString& folder) {
    Override() = folder;
}

QString ProgramFolder() {
    if (!Override().isEmpty())
        return WithSlash(Override());
    return WithSlash(QCoreApplication::applicationDirPath());
}

QString DataFolder() {
    const QString program = ProgramFolder();
    if (!IsInstalled() && access(QFile::encodeName(program).constData(), W_OK) == 0)
        return program;
    return WithSlash(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                     QStringLiteral("/nolk"));
}

QString ShippedFolder(const QString& name) {
    return (IsInstalled() ? InstalledShareFolder() : ProgramFolder()) + name + '/';
}

} // namespace nolk
