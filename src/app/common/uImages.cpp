// Image indices mapped to freedesktop icon names, with Qt's standard icons as fallback.
#include "common/uImages.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QPainter>
#include <QStyle>

namespace nolk {

namespace {
// One row of the image list: index is the number passed to MainIcon, theme is the freedesktop icon
// name tried first, and fallback is the Qt style icon used when the theme lacks that name.
struct ImageName {
    int index;
    const char* theme;
    QStyle::StandardPixmap fallback;
};

// Rows are searched in order and the first with a matching index wins; the numbers have gaps (38
// to 40, 48) and some theme names serve several indices, as 7 and 13 both ask for edit-delete.
const ImageName kImages[] = {
    {0, "document-new", QStyle::SP_FileIcon},
    {1, "document-new", QStyle::SP_FileIcon},
    {2, "document-open", QStyle::SP_DialogOpenButton},
    {3, "document-save", QStyle::SP_DialogSaveButton},
    {4, "document-save-as", QStyle::SP_DialogSaveButton},
    {5, "document-print", QStyle::SP_FileIcon},
    {6, "document-properties", QStyle::SP_FileDialogInfoView},
    {7, "edit-delete", QStyle::SP_TrashIcon},
    {8, "edit-redo", QStyle::SP_ArrowForward},
    {9, "edit-undo", QStyle::SP_ArrowBack},
    {10, "edit-cut", QStyle::SP_FileIcon},
    {11, "edit-copy", QStyle::SP_FileIcon},
    {12, "edit-paste", QStyle::SP_FileIcon},
    {13, "edit-delete", QStyle::SP_DialogDiscardButton},
    {14, "format-indent-less", QStyle::SP_ArrowLeft},
    {15, "format-indent-more", QStyle::SP_ArrowRight},
    {16, "list-add", QStyle::SP_ArrowUp},
    {17, "list-remove", QStyle::SP_ArrowDown},
    {18, "bookmark-new", QStyle::SP_DialogApplyButton},
    {19, "edit-find", QStyle::SP_FileDialogContentsView},
    {20, "edit-find-replace", QStyle::SP_FileDialogContentsView},
    {21, "system-search", QStyle::SP_DirOpenIcon},
    {22, "window-close", QStyle::SP_TitleBarCloseButton},
    {23, "go-next", QStyle::SP_ArrowRight},
    {24, "go-previous", QStyle::SP_ArrowLeft},
    {25, "application-exit", QStyle::SP_DialogCloseButton},
    {26, "go-down", QStyle::SP_ArrowDown},
    {27, "go-up", QStyle::SP_ArrowUp},
    {28, "insert-text", QStyle::SP_FileDialogDetailedView},
    {29, "format-justify-left", QStyle::SP_FileDialogListView},
    {30, "format-justify-fill", QStyle::SP_FileDialogDetailedView},
    {31, "changes-prevent", QStyle::SP_MessageBoxWarning},
    {32, "system-file-manager", QStyle::SP_DirIcon},
    {33, "go-top", QStyle::SP_TitleBarShadeButton},
    {34, "object-select", QStyle::SP_DialogApplyButton},
    {35, "help-about", QStyle::SP_MessageBoxInformation},
    {36, "emblem-favorite", QStyle::SP_DirLinkIcon},
    {37, "emblem-default", QStyle::SP_DialogApplyButton},
    {41, "preferences-desktop-font", QStyle::SP_ToolBarHorizontalExtensionButton},
    {42, "appointment-new", QStyle::SP_FileIcon},
    {43, "accessories-character-map", QStyle::SP_FileIcon},
    {44, "applications-graphics", QStyle::SP_FileIcon},
    {45, "preferences-desktop-locale", QStyle::SP_FileIcon},
    {46, "view-sort-ascending", QStyle::SP_ArrowDown},
    {47, "view-refresh", QStyle::SP_BrowserReload},
    {49, "format-justify-left", QStyle::SP_FileIcon},
    {50, "format-justify-right", QStyle::SP_FileIcon},
    {51, "format-justify-center", QStyle::SP_FileIcon},
    {52, "format-justify-fill", QStyle::SP_FileIcon},
    {53, "accessories-calculator", QStyle::SP_FileIcon},
    {54, "format-text-bold", QStyle::SP_FileIcon},
};
} // namespace

QIcon MainIcon(int index) {
    // Holds every index ever asked for, null icons included, so each index is looked up in the
    // theme at most once per run.
    static QHash<int, QIcon> cache;
    if (const auto it = cache.constFind(index); it != cache.constEnd())
        return *it;
    QIcon icon;
    // Linear scan; an index with no row, such as 40, leaves icon null, and that null icon is
    // cached and returned like any other.
    for (const ImageName& image : kImages) {
        if (image.index != index)
            continue;
        icon = QIcon::fromTheme(QString::fromLatin1(image.theme));
        // Needs a QApplication to exist, since the fallback comes from the application's current
        // style.
        if (icon.isNull())
            icon = QApplication::style()->standardIcon(image.fallback);
        break;
    }
    cache.insert(index, icon);
    return icon;
}

QIcon ApplicationIcon() {
    // Built on the first call only: the bundled SVG resource if it is compiled in, else the
    // theme's text-editor icon, else the style's plain file icon.
    static QIcon icon = [] {
        const QString own = QStringLiteral(":/icons/nolk.svg");
        // QFile::exists on a ":/" path checks the Qt resource system, not the disk.
        if (QFile::exists(own))
            return QIcon(own);
        QIcon themed = QIcon::fromTheme(QStringLiteral("accessories-text-editor"));
        if (!themed.isNull())
            return themed;
        return QApplication::style()->standardIcon(QStyle::SP_FileIcon);
    }();
    return icon;
}

} // namespace nolk
