// Loading and applying skins.
#include "settings/uSkins.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include "core/settings/uSettingsKeys.h"
#include "platform/uPlatformPaths.h"
#include "shell/uQtText.h"

namespace nolk {

namespace {
TSkin& Current() {
    static TSkin skin;
    return skin;
}

const char kBuiltIn[] = R"(@Button = #3c3f45
@TabBackground = #2d2f33
@Text = #f0f0f0
@Accent = #f2b53c
#pnlMain, #pnlTabsAndButton, #tbDocuments { background: @Button; }
QToolBar#tbMain { background: @Button; border: none; }
QToolBar#tbMain QToolButton { color: @Text; }
#tabDocuments { background: @TabBackground; }
#tabDocuments::tab { background: @Button; color: @Text; padding: 4px 10px; border: 1px solid @TabBackground; }
#tabDocuments::tab:selected { background: #f4f4f4; color: #000000; border-bottom: 2px solid @Accent; }
#sbMain { background: @Button; color: @Text; }
#sbMain QLabel, #sbMain QToolButton { color: @Text; }
)";
} // namespace

TSkin ParseSkin(const QString& text) {
    TSkin skin;
    QHash<QString, QString> colours;
    QString sheet;
    static const QRegularExpression definition(
        QStringLiteral("^@(\\w+)\\s*=\\s*(#[0-9A-Fa-f]{6})\\s*$"));
    for (const QString& line : text.split('\n')) {
        const QRegularExpressionMatch match = definition.match(line.trimmed());
        if (match.hasMatch())
            colours.insert(match.captured(1), match.captured(2));
        else
            sheet += line + '\n';
    }
    // Longer names first, so @ButtonText is not eaten by @Button.
    QStringList names = colours.keys();
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });
    for (const QString& name : names)
        sheet.replace('@' + name, colours.value(name));
    skin.StyleSheet = sheet;
    skin.Button = QColor(colours.value(QStringLiteral("Button"), QStringLiteral("#f0f0f0")));
    skin.TabBackground =
        QColor(colours.value(QStringLiteral("TabBackground"), QStringLiteral("#e0e0e0")));
    return skin;
}

QString LoadSkin(const QString& name) {
    QFile file(ShippedFolder(QStr(kSkinsFolder)) + name + QStr(kSkinExt));
    QString applied = name;
    if (!name.isEmpty() && file.open(QIODevice::ReadOnly)) {
        Current() = ParseSkin(QString::fromUtf8(file.readAll()));
    } else {
        Current() = ParseSkin(QString::fromLatin1(kBuiltIn));
        applied = QStr(kBuiltInSkin);
    }
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        app->setStyleSheet(Current().StyleSheet);
    return applied;
}

QColor SkinButtonColor() {
    return Current().Button.isValid() ? Current().Button : QColor(0xf0, 0xf0, 0xf0);
}

QColor SkinTabBackgroundColor() {
    return Current().TabBackground.isValid() ? Current().TabBackground : QColor(0xe0, 0xe0, 0xe0);
}

} // namespace nolk
