// Skins: a Qt style sheet with a few named colours, from skins/<name>.skn or built in.
#pragma once

#include <QColor>
#include <QString>

namespace nolk {

// Applies <name>.skn of the shipped skins folder; the built-in skin when that file is missing.
// Returns the name of the skin in effect.
QString LoadSkin(const QString& name);

QColor SkinButtonColor();        // strips behind buttons and tabs
QColor SkinTabBackgroundColor(); // the tab set's background

// Parses a skin text: "@Name = #rrggbb" lines define colours, the rest is the style sheet in
// which "@Name" stands for the colour.
struct TSkin {
    QString StyleSheet;
    QColor Button;
    QColor TabBackground;
};
TSkin ParseSkin(const QString& text);

} // namespace nolk
