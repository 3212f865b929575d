// The program's version and build date, compiled in where a version resource would be.
#pragma once

#include <string>
#include <string_view>

namespace nolk {

inline constexpr std::string_view kProgramVersion = "5.0.1.2";
inline constexpr std::string_view kBuildDate = "24.12.2011";

// The version compiled into the program stands in for a version resource: for the program's own
// file (file names ownFile) key "FileVersion" (any case) gives kProgramVersion; anything else "".
std::string GetFileVersionValue(const std::string& file, std::string_view key,
                                const std::string& ownFile);

} // namespace nolk
