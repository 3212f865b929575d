// The file mask of find in files: wildcards separated by ";".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nolk {

// "*" stands for any run of characters, "?" for one; a name is taken when any pattern matches
// all of it. Latin letters match regardless of case, as masks are typed on the platform the
// program comes from. "*.*", "*" and an empty mask take every file, names without a dot too.
class TFileMask {
public:
    explicit TFileMask(std::string_view mask);

    bool TakesAll() const { return fTakesAll; }
    bool Matches(std::string_view fileName) const;

private:
    std::vector<std::u16string> fPatterns;
    bool fTakesAll = false;
};

} // namespace nolk
