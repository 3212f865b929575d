// The caret store in Main.ini: where the caret was in each of the last files closed.
#pragma once

#include <cstdint>
#include <string>

namespace nolk {

class TIniFile;

struct TCaretPlace {
    int32_t caretX = 1; // column, 1-based
    int32_t caretY = 1; // line, 1-based
    int32_t topLine = 1;
    int32_t leftChar = 1;
    bool operator==(const TCaretPlace&) const = default;
};

// The place stored for the file, each missing key taken from current.
TCaretPlace ReadCaretPlace(const TIniFile& ini, const std::string& fileName,
                           const TCaretPlace& current);

// Stores the place in the file's section, then records the file in ClosedFiles, oldest first:
// below 9 entries it is added; otherwise the oldest entry's section is erased and the entry
// dropped. No duplicate check: a file closed twice has two entries. One rewrite of the file.
void WriteCaretPlace(TIniFile& ini, const std::string& fileName, const TCaretPlace& place);

} // namespace nolk
