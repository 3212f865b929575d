// Loading and applying skins.
#include "settings/uSkins.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QRegularExpression>

#include "common/uQtText.h"
#include "core/settings/uSettingsKeys.h"
#include "platform/uPlatformPaths.h"

namespace nolk {

namespace {
// One skin for the whole application; until LoadSkin runs its colours are invalid, which the
// Skin*Color functions replace with their defaults.
TSkin& Current() {
    static TSkin skin;
    return skin;
}

// Every widget of the main window in every state it takes: a skin only names colours. Without
// its own rules for hover, pressed, checked and disabled a button would be drawn by the platform
// style in its light colours under the skin's text colour.
const char kBaseSheet[] = R"(
#pnlMain, #pnlTabsAndButton { background: @Button; }
QToolBar#tbMain, QToolBar#tbDocuments { background: @Button; border: none; spacing: 1px; }
QToolBar#tbMain::separator { background: @Border; width: 1px; margin: 5px 4px; }
#tbMain QToolButton, #tbDocuments QToolButton, #sbMain QToolButton, QToolButton#btnMenu,
#tabDocuments QToolButton#btnTabClose {
    color: @Text; background: transparent; border: 1px solid transparent; border-radius: 3px;
    padding: 2px;
}
#tbMain QToolButton:hover, #tbDocuments QToolButton:hover, #sbMain QToolButton:hover,
QToolButton#btnMenu:hover, #tabDocuments QToolButton#btnTabClose:hover {
    background: @Hover; border-color: @Border;
}
#tbMain QToolButton:pressed, #tbDocuments QToolButton:pressed, #sbMain QToolButton:pressed,
QToolButton#btnMenu:pressed, #tabDocuments QToolButton#btnTabClose:pressed,
#tbMain QToolButton:checked, #tbDocuments QToolButton:checked, #sbMain QToolButton:checked {
    background: @Pressed; border-color: @Border;
}
#tbMain QToolButton:disabled, #tbDocuments QToolButton:disabled, #sbMain QToolButton:disabled {
    color: @DisabledText;
}
#tbMain QToolButton[popupMode="1"] { padding-right: 13px; }
#tbMain QToolButton::menu-button {
    border: 1px solid transparent; border-top-right-radius: 3px; border-bottom-right-radius: 3px;
    width: 11px;
}
#tbMain QToolButton::menu-button:hover { background: @Hover; border-color: @Border; }
#tbMain QToolButton::menu-button:pressed { background: @Pressed; border-color: @Border; }
#tabDocuments { background: @TabBackground; qproperty-drawBase: 0; }
#tabDocuments::tab {
    background: @Button; color: @Text; padding: 4px 10px; border: 1px solid @TabBackground;
}
#tabDocuments::tab:hover:!selected { background: @Hover; }
#tabDocuments::tab:selected {
    background: @TabSelected; color: @TabSelectedText; border-bottom: 2px solid @Accent;
}
#tabDocuments QToolButton { background: @Button; color: @Text; border: none; }
#sbMain { background: @Button; color: @Text; }
#sbMain::item { border: none; }
#sbMain QLabel { color: @Text; }
)";

// The skin used when no file is named or found; names it leaves out are mixed or defaulted in
// ParseSkin.
const char kBuiltIn[] = R"(@Button = #3c3f45
@TabBackground = #2d2f33
@Text = #f0f0f0
@Accent = #f2b53c
)";

// Straight-line blend per channel: share 0 gives from, 1 gives to. Button #f0f0f0 and Text black
// at 0.15 give 240 - 240 * 0.15 = 204, so #cccccc.
QColor Mix(const QColor& from, const QColor& to, double share) {
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * share),
                            float(from.greenF() + (to.greenF() - from.greenF()) * share),
                            float(from.blueF() + (to.blueF() - from.blueF()) * share));
}

// Grey and faint: dimmer than the icon itself on any background.
QPixmap FadedIcon(const QPixmap& pixmap) {
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int grey = qGray(line[x]);
            // Alpha is cut to two fifths, 255 becoming 102; the straight ARGB32 format lets the
            // grey and the alpha be set apart.
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) * 2 / 5);
        }
    }
    QPixmap faded = QPixmap::fromImage(image);
    // Keeps the device pixel ratio, so on a high-DPI screen the faded copy is drawn at the
    // original's size.
    faded.setDevicePixelRatio(pixmap.devicePixelRatio());
    return faded;
}

class TSkinStyle : public QProxyStyle {
public:
    QPixmap generatedIconPixmap(QIcon::Mode mode, const QPixmap& pixmap,
                                const QStyleOption* option) const override {
        // Qt asks the style for this pixmap when an icon has no image of its own for the mode;
        // other modes keep the platform's handling.
        if (mode == QIcon::Disabled)
            return FadedIcon(pixmap);
        return QProxyStyle::generatedIconPixmap(mode, pixmap, option);
    }
};
} // namespace

TSkin ParseSkin(const QString& text) {
    QHash<QString, QColor> colours;
    QString rules;
    static const QRegularExpression definition(
        QStringLiteral("^@(\\w+)\\s*=\\s*(#[0-9A-Fa-f]{6})\\s*$"));
    for (const QString& line : text.split('\n')) {
        // Lines are trimmed before matching, so indented definitions count; a line that does not
        // match, including a malformed colour, goes into the style sheet as it stands.
        const QRegularExpressionMatch match = definition.match(line.trimmed());
        if (match.hasMatch())
            colours.insert(match.captured(1), QColor(match.captured(2)));
        else
            rules += line + '\n';
    }
    // Inserts the default only for a name the skin did not define, so the skin's own value wins,
    // and returns whichever value is in the map.
    auto named = [&colours](const char* name, const QColor& otherwise) {
        const QString key = QString::fromLatin1(name);
        if (!colours.contains(key))
            colours.insert(key, otherwise);
        return colours.value(key);
    };
    TSkin skin;
    skin.Button = named("Button", QColor(0xf0, 0xf0, 0xf0));
    skin.TabBackground = named("TabBackground", QColor(0xe0, 0xe0, 0xe0));
    skin.Text = named("Text", QColor(0x00, 0x00, 0x00));
    // The state colours are mixed from the resolved Button and Text, so a skin that names only
    // those two still gets hover, pressed and border shades that suit it.
    named("Hover", Mix(skin.Button, skin.Text, 0.15));
    named("Pressed", Mix(skin.Button, skin.Text, 0.28));
    named("Border", Mix(skin.Button, skin.Text, 0.4));
    named("DisabledText", Mix(skin.Button, skin.Text, 0.45));
    named("TabSelected", QColor(0xf4, 0xf4, 0xf4));
    named("TabSelectedText", QColor(0x00, 0x00, 0x00));
    named("Accent", skin.Text);
    // The skin's rules follow the program's sheet, so a skin rule of equal selector weight
    // overrides the base one, and @names inside skin rules are replaced too.
    QString sheet = QString::fromLatin1(kBaseSheet) + rules;
    // Longer names first, so @ButtonText is not eaten by @Button.
    QStringList names = colours.keys();
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });
    for (const QString& name : names)
        sheet.replace('@' + name, colours.value(name).name());
    skin.StyleSheet = sheet;
    return skin;
}

QString LoadSkin(const QString& name) {
    QFile file(ShippedFolder(QStr(kSkinsFolder)) + name + QStr(kSkinExt));
    QString applied = name;
    // An empty name, or a file that cannot be opened, falls back to the built-in skin, whose name
    // is then returned.
    if (!name.isEmpty() && file.open(QIODevice::ReadOnly)) {
        Current() = ParseSkin(QString::fromUtf8(file.readAll()));
    } else {
        Current() = ParseSkin(QString::fromLatin1(kBuiltIn));
        applied = QStr(kBuiltInSkin);
    }
    // Without a QApplication (no GUI) the skin is still parsed and its colours answered, but no
    // style sheet is set.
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

QColor SkinTextColor() {
    return Current().Text.isValid() ? Current().Text : QColor(Qt::black);
}

QIcon SkinGlyph(const QIcon& glyph) {
    QIcon tinted;
    for (const int size : {16, 24, 32}) {
        QPixmap pixmap = glyph.pixmap(size, size);
        if (pixmap.isNull())
            continue;
        QPainter painter(&pixmap);
        // SourceIn keeps each pixel's alpha and replaces its colour, so the glyph keeps its shape
        // and takes the text colour.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(pixmap.rect(), SkinTextColor());
        painter.end();
        // Sizes the glyph cannot give are skipped, so an empty glyph yields an empty icon.
        tinted.addPixmap(pixmap);
    }
    return tinted;
}

QStyle* CreateSkinStyle() {
    return new TSkinStyle;
}

} // namespace nolk
