// Skins: a few named colours over the program's style sheet, from skins/<name>.skn or built in.
#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

class QStyle;

namespace nolk {

// Applies <name>.skn of the shipped skins folder; the built-in skin when that file is missing.
// Returns the name of the skin in effect.
QString LoadSkin(const QString& name);

QColor SkinButtonColor();        // strips behind buttons and tabs
QColor SkinTabBackgroundColor(); // the tab set's background
QColor SkinTextColor();          // captions on those strips
// A one-colour glyph of the platform style (the toolbar's chevron) in the skin's text colour: as
// the style draws it, it would vanish on a dark skin.
QIcon SkinGlyph(const QIcon& glyph);

// A skin text: "@Name = #rrggbb" lines name colours, the other lines are style-sheet rules added
// after the program's own. Every widget of the main window is coloured from Button,
// TabBackground and Text; Hover, Pressed, Border, DisabledText, TabSelected, TabSelectedText and
// Accent may be named too, else they are mixed from the first three.
struct TSkin {
    QString StyleSheet;
    QColor Button;
    QColor TabBackground;
    QColor Text;
};
TSkin ParseSkin(const QString& text);

// The application's style: the platform's own, except that a disabled icon is a faded grey copy
// of the icon, which stays dimmer than the enabled one on a dark skin as on a light one.
QStyle* CreateSkinStyle();

} // namespace nolk
