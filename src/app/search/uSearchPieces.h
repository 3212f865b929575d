// What the two search dialogs share: the insert menus' pieces and the word at the caret.
#pragma once

#include <QString>
#include <functional>
#include <span>

class QComboBox;
class QMenu;
class QsciScintilla;

namespace nolk {

// A menu item: what it inserts and how far the caret then steps back; no name is a separator.
struct TPiece {
    const char* Name;
    const char* Caption;
    const char* Text;
    int Back;
};

std::span<const TPiece> RegExpPieces();
std::span<const TPiece> EscapePieces();
// The piece of the tag-th item (separators not counted), or nullptr.
const TPiece* PieceOf(std::span<const TPiece> pieces, int tag);
// One item per piece, its text shown where a shortcut would; click gets the item's tag.
void FillPieceMenu(QMenu* menu, std::span<const TPiece> pieces, std::function<void(int)> click);
// Inserts the piece at the combo's caret, over its selection, and steps the caret back.
void InsertPiece(QComboBox* combo, const TPiece& piece);

QString WordAtCaret(QsciScintilla* editor);

} // namespace nolk
