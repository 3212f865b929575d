// The two-run update cycle over update.ini.
#include "core/settings/uUpdateCheck.h"

#include "core/settings/uIniText.h"
#include "core/settings/uListFiles.h"
#include "core/settings/uSettingsKeys.h"
#include "core/settings/uSettingsText.h"
#include "core/shell/uFd.h"
#include "core/shell/uFileRange.h"
#include "core/shell/uSafeFile.h"
#include "core/shell/uText.h"

#include <filesystem>

namespace nolk {
namespace {

constexpr std::string_view kUpdateIniSuffix = "/update.ini";

// The first limit bytes of a regular file; never waits on a pipe put in its place.
std::optional<std::string> ReadHead(const std::string& path, size_t limit) {
    // OpenRegularFile opens without blocking and refuses anything but a regular file, so a FIFO at
    // this path fails here instead of stalling the timer tick.
    const int fd = OpenRegularFile(path);
    if (fd < 0)
        return std::nullopt;
    // The guard closes the descriptor on both the normal return and the catch path below.
    const TFd guard(fd);
    std::string bytes;
    try {
        // The result, false when the file was cut at limit, is ignored: a long file still yields
        // its first limit bytes, and only a read error gives nullopt.
        ReadToEnd(fd, bytes, limit);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return bytes;
}

} // namespace

std::string UpdateIniPath(const std::string& dataFolder) {
    return SettingsPath(dataFolder, kUpdateIni);
}

std::string HomePageOf(std::string_view updateUrl) {
    // Example: "a/b/update.ini" becomes "a/b"; only one trailing occurrence is removed, and
    // "a/b/update.ini.bak" is returned unchanged.
    if (updateUrl.ends_with(kUpdateIniSuffix))
        updateUrl.remove_suffix(kUpdateIniSuffix.size());
    return std::string(updateUrl);
}

std::optional<TUpdateNotice> UpdateNoticeOf(std::string_view updateIniBytes) {
    const TIniText ini(DecodeSettingsText(updateIniBytes));
    const auto& date = keys::UpdateDate.key;
    const auto& version = keys::UpdateVersion.key;
    TUpdateNotice notice{ini.Value(version.section, version.name).value_or(std::string()),
                         ini.Value(date.section, date.name).value_or(std::string())};
    // An empty Date covers a missing key, a missing section and text that is not INI at all, such
    // as an error page; Version may still be empty when Date is set.
    if (notice.Date.empty() || notice.Date == kOwnReleaseDate)
        return std::nullopt;
    return notice;
}

std::u16string UpdateQuestionText(const TUpdateNotice& notice) {
    return u"Доступна новая версия " + Utf8ToUtf16(notice.Version) + u" от " +
           Utf8ToUtf16(notice.Date) + u"\n\rПерейти на страницу загрузки?";
}

TUpdateTick UpdateTimerTick(const std::string& updateIniPath) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link counts as existing and is removed
    // rather than downloaded over; a status error makes exists false and asks for a download.
    if (!fs::exists(fs::symlink_status(updateIniPath, ec)))
        return {.Download = true, .Notice = std::nullopt};
    TUpdateTick tick;
    if (const auto bytes = ReadHead(updateIniPath, kUpdateBodyLimit))
        tick.Notice = UpdateNoticeOf(*bytes);
    // The removal runs whether the read failed, found nothing or gave a notice, so the next run
    // downloads afresh.
    fs::remove(updateIniPath, ec); // a file that cannot go is read again next run
    return tick;
}

bool TUpdateBody::Append(std::string_view piece) {
    // fBytes never grows past the limit, so this subtraction cannot wrap.
    const size_t room = kUpdateBodyLimit - fBytes.size();
    // Once capped, room is 0 and every later piece adds nothing. Example: with 65,000 bytes kept
    // and a 1,000-byte piece, room is 536, those 536 are kept and false is returned.
    if (fCapped || piece.size() > room) {
        fBytes.append(piece.substr(0, room));
        fCapped = true;
        return false;
    }
    fBytes.append(piece);
    return true;
}

void TUpdateBody::Save(const std::string& path) const {
    WriteFileAtomic(path, fBytes);
}

} // namespace nolk
