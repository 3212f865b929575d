// Program and data folders: a portable folder beside the binary, or the user's config folder.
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
    if (access(QFile::encodeName(program).constData(), W_OK) == 0)
        return program;
    return WithSlash(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                     QStringLiteral("/nolk"));
}

} // namespace nolk
