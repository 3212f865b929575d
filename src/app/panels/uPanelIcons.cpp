// File icons of the panels.
#include "panels/uPanelIcons.h"

#include <QApplication>
#include <QFileInfo>
#include <QHash>
#include <QMimeDatabase>
#include <QStyle>

#include "common/uImages.h"

namespace nolk {

// Looks up an "icon|generic" pair in the desktop theme, the first name before the second, with the
// style's plain file icon as the last fallback; the result is cached for the whole run, keyed by
// the full pair string.
QIcon MimeIcon(const QString& names) {
    static QHash<QString, QIcon> cache;
    if (const auto found = cache.constFind(names); found != cache.constEnd())
        return *found;
    const QIcon icon = QIcon::fromTheme(
        names.section('|', 0, 0),
        QIcon::fromTheme(names.section('|', 1, 1),
                         QApplication::style()->standardIcon(QStyle::SP_FileIcon)));
    cache.insert(names, icon);
    return icon;
}

QIcon FileIcon(const QString& path) {
    // A missing path or a folder gets the program's own icon rather than a MIME icon.
    if (!QFileInfo(path).isFile())
        return MainIcon(0);
    // MatchExtension picks the type from the name alone, so the file's content is never read.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension);
    return MimeIcon(type.iconName() + '|' + type.genericIconName());
}

} // namespace nolk
