// Version look-up: only the program's own file carries a version here.
#include "core/shell/uVersion.h"

#include "core/shell/uText.h"

#include <filesystem>

namespace nolk {

namespace {

bool SameFile(const std::string& a, const std::string& b) {
    if (a == b)
        return !a.empty();
    std::error_code ec;
    return std::filesystem::equivalent(a, b, ec) && !ec;
}

} // namespace

std::string GetFileVersionValue(const std::string& file, std::string_view key,
                                const std::string& ownFile) {
    if (!EqualsIgnoringCase(key, "FileVersion") || !SameFile(file, ownFile))
        return {};
    return std::string(kProgramVersion);
}

} // namespace nolk
