// Settings files read within bounds; damaged ones moved aside and noted for the user.
#include "core/settings/uSettingsFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <stdexcept>
#include <unistd.h>
#include <utility>

#include "core/settings/uSettingsText.h"
#include "core/shell/uFileRange.h"

namespace nolk {

namespace {

// Guards gNotices and gNoted, which Note and TakeSettingsNotices share.
std::mutex gNoticeGuard;
std::vector<TSettingsNotice> gNotices;
// This set is never cleared, so a path is reported once per run even after TakeSettingsNotices has
// emptied gNotices.
std::set<std::string> gNoted;

void Note(const std::string& path, const std::string& movedTo) {
    const std::lock_guard lock(gNoticeGuard);
    if (gNoted.insert(path).second)
        gNotices.push_back({path, movedTo});
}

// Appends the local time to the full path, e.g. "/x/Main.ini.damaged-YYYYMMDD-HHMMSS"; two moves
// in the same second get the same stamp, and MoveAside then numbers the second.
std::string DatedName(const std::string& path) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return path + ".damaged-" + stamp;
}

// Renames path to a dated name that nothing has yet; the new name, or empty when it failed.
std::string MoveAside(const std::string& path) {
    const std::string dated = DatedName(path);
    // Tries the plain dated name, then the names ending "-2" up to "-99"; EEXIST moves on to the
    // next name, while any other failure, or running out of names, gives empty.
    for (int n = 1; n < 100; ++n) {
        const std::string target = n == 1 ? dated : dated + "-" + std::to_string(n);
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
            return target;
        if (errno == EEXIST)
            continue;
        // A file system without the exclusive rename: a new link never replaces anything.
        if (errno != EINVAL || ::link(path.c_str(), target.c_str()) != 0) {
            if (errno == EEXIST)
                continue;
            return {};
        }
        ::unlink(path.c_str());
        return target;
    }
    return {};
}

// LF and CR are counted separately, so a CRLF file is judged once by its line count; a file of
// only CRs is also caught.
bool IsTooLong(std::string_view text) {
    return size_t(std::count(text.begin(), text.end(), '\n')) > kMaxSettingsFileLines ||
           size_t(std::count(text.begin(), text.end(), '\r')) > kMaxSettingsFileLines;
}

} // namespace

std::optional<std::string> ReadSettingsText(const std::string& path) {
    const int fd = OpenRegularFile(path);
    if (fd < 0) {
        // A missing file reads as nothing; any other failure to open throws.
        if (errno == ENOENT)
            return std::nullopt;
        throw std::runtime_error("Not a readable file: " + path);
    }
    std::string bytes;
    bool whole = false;
    try {
        // ReadToEnd returning false means the file is larger than kMaxSettingsFileSize; fd is
        // closed on both paths before the text is judged.
        whole = ReadToEnd(fd, bytes, kMaxSettingsFileSize);
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::close(fd);
    std::string text = whole ? DecodeSettingsText(bytes) : std::string();
    // Oversized text, text holding a NUL and text with too many lines all count as damaged.
    if (whole && text.find('\0') == std::string::npos && !IsTooLong(text))
        return text;
    const std::string movedTo = MoveAside(path);
    Note(path, movedTo);
    // The notice was recorded even though the move failed, so the user still hears of it; the
    // throw stops callers from writing over the file.
    if (movedTo.empty())
        throw std::runtime_error("Not a settings file: " + path);
    return std::nullopt;
}

std::vector<TSettingsNotice> TakeSettingsNotices() {
    const std::lock_guard lock(gNoticeGuard);
    return std::exchange(gNotices, {});
}

std::string SettingsNoticeText(const TSettingsNotice& notice) {
    // When there is no slash, rfind gives npos, and npos + 1 wraps to 0, so a bare name is kept
    // whole.
    auto name = [](const std::string& path) { return path.substr(path.rfind('/') + 1); };
    std::string text = "Файл настроек \"" + name(notice.Path) + "\" поврежден";
    if (notice.MovedTo.empty())
        return text + ", и перенести его не удалось. Вместо него действуют настройки по "
                      "умолчанию, а сам он не изменяется.";
    return text + " и перенесен в \"" + name(notice.MovedTo) +
           "\". Вместо него действуют настройки по умолчанию.";
}

} // namespace nolk
