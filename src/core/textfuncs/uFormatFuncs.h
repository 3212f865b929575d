// The formatting functions: alignment within the right margin, space clean-up, hard wrapping.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// DeleteUselessSpaces lives beside FileNameFromLine, which relies on it.
#include "core/documents/uFileName.h"

namespace nolk {

// Lengths and columns are UTF-16 code units (a TAB counts as one); rightEdge is the editor's RE.

// The refusal of alignment when a line is longer than the margin.
inline constexpr std::u16string_view kTextBeyondEdge = u"Текст выходит за граничащую полосу";

// True when no line of text is longer than rightEdge (a final line break starts no line).
bool FitsRightEdge(std::u16string_view text, int rightEdge);

// text right-trimmed and widened to width at its gaps, the extra spaces of an uneven share going
// to the rightmost gaps; one word (or a text already width long) comes back right-trimmed only.
std::u16string JustifyLine(std::u16string_view text, int width);

// The tags of the four alignment commands.
enum class TAlignment { Left = 1, Right = 2, Center = 3, Justify = 4 };

// Every non-blank line trimmed and aligned to rightEdge (blank lines kept as they were), the
// lines joined by CR LF and the whole right-trimmed. Nothing when a line does not fit: the
// caller shows kTextBeyondEdge and changes nothing.
std::optional<std::u16string> AlignText(std::u16string_view text, TAlignment alignment,
                                        int rightEdge);

// "Перенос строк": CR LF inserted after the last TAB, space or hyphen once a line reaches
// rightEdge columns, never inside '...' or "..." and never doubling a line break; a stretch
// without a break point stays whole. A surrogate pair takes one column. Existing CR LF stay.
std::u16string WrapText(std::u16string_view text, int rightEdge);

} // namespace nolk
