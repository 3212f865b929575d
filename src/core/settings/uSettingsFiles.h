// Reading settings files whole, within bounds: a file that is not text or absurdly large is not
// ours, so it is moved aside under a dated name and the user is told once.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace nolk {

// Settings files larger than this, or of more lines, are not ours.
inline constexpr size_t kMaxSettingsFileSize = 4 * 1024 * 1024;
inline constexpr size_t kMaxSettingsFileLines = 65536;

// A damaged settings file met while reading, and where it went (empty: it could not be moved).
struct TSettingsNotice {
    std::string Path;
    std::string MovedTo;
    bool operator==(const TSettingsNotice&) const = default;
};

// The text of a settings file as UTF-8, or nothing when it does not exist. A file that is not
// text (it holds a NUL) or absurdly large is moved aside to "<name>.damaged-YYYYMMDD-HHMMSS" (with
// a number added when that name is taken), noted, and reads as missing. Throws
// std::runtime_error when the file cannot be read, or is damaged and could not be moved aside:
// such a file is never rewritten. Never waits on a pipe.
std::optional<std::string> ReadSettingsText(const std::string& path);

// The damaged files met since the last call, each path once a run.
std::vector<TSettingsNotice> TakeSettingsNotices();

// What the user is told of one, short enough for the message box: the file names, which lie
// side by side in the settings folder.
std::string SettingsNoticeText(const TSettingsNotice& notice);

} // namespace nolk
