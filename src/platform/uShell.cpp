// Desktop services through Qt: default handlers and the file icon cache.
#include "platform/uShell.h"

#include <QDesktopServices>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QUrl>
#include <vector>

namespace nolk {

bool ShellOpen(const QString& target) {
    const QUrl url = QUrl::fromUserInput(target);
    return QDesktopServices::openUrl(url);
}

namespace {
struct IconCache {
    std::vector<QString> keys;
    std::vector<QIcon> icons;
};
IconCache& Cache() {
    static IconCache cache;
    return cache;
}

int CacheIcon(const QString& key, const QIcon& icon) {
    IconCache& cache = Cache();
    for (size_t i = 0; i < cache.keys.size(); ++i)
        if (cache.keys[i] == key)
            return int(i);
    cache.keys.push_back(key);
    cache.icons.push_back(icon);
    return int(cache.keys.size() - 1);
}
} // namespace

int FileIconIndex(const QString& path) {
    // A file that does not exist yet still gets the icon of its type, by name.
    const QMimeType type =
        QFileInfo::exists(path)
            ? QMimeDatabase().mimeTypeForFile(path)
            : QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension);
    QIcon icon = QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName()));
    if (icon.isNull())
        icon = QFileIconProvider().icon(QFileIconProvider::File);
    return CacheIcon(type.name(), icon);
}

QIcon FileIconByIndex(int index) {
    const IconCache& cache = Cache();
    if (index < 0 || size_t(index) >= cache.icons.size())
        return {};
    return cache.icons[size_t(index)];
}

} // namespace nolk
