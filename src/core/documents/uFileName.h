// A file name proposed from a line of text, and the space clean-up it relies on.
#pragma once

#include <string>
#include <string_view>

namespace nolk {

// Tabs become spaces, white space is trimmed at both ends and every run of spaces becomes one.
std::u16string DeleteUselessSpaces(std::u16string_view text);

// The name Save As proposes for a new document: the characters a file name may not hold
// (\ / : * ? " < > |) removed, the text cut before the first of ! , - . ; and the spaces
// cleaned up. «Отчёт, версия 2» gives «Отчёт».
std::u16string FileNameFromLine(std::u16string_view text);

} // namespace nolk
