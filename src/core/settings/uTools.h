// Tools.lst: the menu box's external tools, an INI file despite its name.
#pragma once

#include <string>
#include <vector>

namespace nolk {

class TIniFile;

struct TTool {
    std::string name;
    std::string path;
    std::string params;
    bool operator==(const TTool&) const = default;
};

// The tools of the numbers 0..Count in order; a number whose three values are all empty (index 0
// is never written, gaps) is skipped.
std::vector<TTool> ReadTools(const TIniFile& ini);
// Count, then Name, Path and Params of 1..Count, in one rewrite; keys of higher numbers stay
// (Count bounds them), those of number 0 are removed.
void WriteTools(TIniFile& ini, const std::vector<TTool>& tools);

} // namespace nolk
