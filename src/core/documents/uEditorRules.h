// Pure rules of the document window: bookmarks, links under the caret, occurrences, the ruler.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nolk {

// The link around column x (0-based, the caret stands before character x) of a line, or "".
std::u16string LinkAtCaret(std::u16string_view line, int x);

// A text can be highlighted in the visible lines when it has neither a space nor a tab.
bool CanHighlightOccurrences(std::u16string_view text);

struct TOccurrence {
    int Char; // 1-based column
    int Line; // 1-based
    int Length;
};
// The occurrence under the caret is not painted: caret column anywhere from its first character
// to just after its last (1-based caret column and line).
bool OccurrenceUnderCaret(const TOccurrence& occurrence, int caretLine, int caretColumn);

// Ruler: the tick height of a column and whether it gets a number.
int RulerTickHeight(int column);
bool RulerHasNumber(int column);
// The right margin a click on the ruler sets; 0 when it changes nothing (column 9 or less).
int RulerClickColumn(int x, int textLeft, double charWidth, int firstColumn);

// Smart tabs: the column (0-based, tabs expanded to tabWidth) a Tab at column moves to, taken
// from the line above that reaches past column: the start of the next word after the one at
// column there. -1 when that line has no such word, and the Tab is an ordinary one.
int SmartTabColumn(std::u16string_view lineAbove, int column, int tabWidth);

// The gutter numbers every line, or (numbering in steps) only the first line, every tenth one
// and the caret's line; the others get kGutterStepMark. Lines are 1-based.
inline constexpr std::u16string_view kGutterStepMark = u"·";
std::u16string GutterLabel(int line, int caretLine, bool allLines);

} // namespace nolk
