// Desktop services through Qt: default handlers and file type icons; the icon cache.
#include "platform/uShell.h"

#include <QDesktopServices>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QUrl>
#include <vector>

namespace nolk {

namespace {

class TDesktopShell : public IShell {
public:
    bool Open(const QString& target) override {
        // fromUserInput turns a local path or a bare address into a URL that the desktop can hand
        // to its default handler.
        return QDesktopServices::openUrl(QUrl::fromUserInput(target));
    }
    std::pair<QString, QIcon> TypeIcon(const QString& path) override {
        // A file that exists is matched by its content and name. A file not yet on disk is matched
        // by its extension only.
        const QMimeType type =
            QFileInfo::exists(path)
                ? QMimeDatabase().mimeTypeForFile(path)
                : QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension);
        // The type's own theme icon is tried first, then its generic icon, then the generic file
        // icon.
        QIcon icon = QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName()));
        if (icon.isNull())
            icon = QFileIconProvider().icon(QFileIconProvider::File);
        return {type.name(), icon};
    }
};

IShell* gShell = nullptr;

// The two vectors are parallel: keys holds type names, and icons holds the icon at the same index.
// Entries are never removed, so an index that was handed out stays valid.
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
    // Lookup is by type name only, so the first icon stored for a type is kept and later ones are
    // dropped.
    for (size_t i = 0; i < cache.keys.size(); ++i)
        if (cache.keys[i] == key)
            return int(i);
    cache.keys.push_back(key);
    cache.icons.push_back(icon);
    return int(cache.keys.size() - 1);
}
} // namespace

IShell& DesktopShell() {
    static TDesktopShell shell;
    return shell;
}

IShell& Shell() {
    return gShell ? *gShell : DesktopShell();
}

void SetShell(IShell* shell) {
    gShell = shell;
}

bool ShellOpen(const QString& target) {
    return Shell().Open(target);
}

int FileIconIndex(const QString& path) {
    const auto [type, icon] = Shell().TypeIcon(path);
    return CacheIcon(type, icon);
}

QIcon FileIconByIndex(int index) {
    const IconCache& cache = Cache();
    // An index out of range, negative ones included, gives a null icon.
    if (index < 0 || size_t(index) >= cache.icons.size())
        return {};
    return cache.icons[size_t(index)];
}

} // namespace nolk
