// Between Qt's keys and the stored shortcut words (Windows virtual-key codes plus modifier bits).
#pragma once

#include <QKeySequence>

#include "core/shell/uShortcut.h"

class QKeyEvent;

namespace nolk {

// The virtual-key code of a Qt key; 0 when it has none. Cyrillic letters give the Latin key of
// the same place, so bindings do not depend on the keyboard layout.
int VirtualKeyOfQtKey(int qtKey);
int QtKeyOfVirtualKey(int vk);

QKeySequence ShortCutToKeySequence(TShortCut word);
// The word of a key press; 0 for a lone Shift, Ctrl or Alt.
TShortCut ShortCutOfKeyEvent(const QKeyEvent& event);

} // namespace nolk
