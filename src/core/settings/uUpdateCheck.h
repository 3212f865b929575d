// The update check's decisions: one run downloads update.ini, the next announces it and deletes
// it. The download itself (HTTP, proxy, the worker) is the window layer's.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace nolk {

inline constexpr std::string_view kOwnReleaseDate = "24.12.2011";
inline constexpr std::string_view kUpdateUserAgent = "NOLK Update Info";
inline constexpr int kUpdateTimerInterval = 25000; // ms after start, once per run
// A broken or hostile server must not fill the disk: the body is cut here.
inline constexpr size_t kUpdateBodyLimit = 64 * 1024;
inline constexpr std::u16string_view kUpdateErrorText = u"Ошибка обновления. Проверьте соединение";

// update.ini lives beside setting/: in the program folder of a portable copy that can be
// written, else in the settings fallback folder (both are the window layer's data folder).
std::string UpdateIniPath(const std::string& dataFolder);

// The download page: the address without its final "/update.ini" (the address itself when it
// does not end so).
std::string HomePageOf(std::string_view updateUrl);

// A newer (or simply other) release named by update.ini.
struct TUpdateNotice {
    std::string Version;
    std::string Date;
    bool operator==(const TUpdateNotice&) const = default;
};

// Section Update of the file's text: a notice when Date is not empty and differs from the own
// release date (texts compared exactly); an error page or any other text gives none.
std::optional<TUpdateNotice> UpdateNoticeOf(std::string_view updateIniBytes);

// "Доступна новая версия <Version> от <Date>\n\rПерейти на страницу загрузки?"
std::u16string UpdateQuestionText(const TUpdateNotice& notice);

// What one tick of the update timer does.
struct TUpdateTick {
    bool Download = false;               // no update.ini: start the download
    std::optional<TUpdateNotice> Notice; // ask the question; open the home page on "Да"
};
// Reads update.ini (its first kUpdateBodyLimit bytes) when it exists and deletes it, whatever it
// held; otherwise asks for the download.
TUpdateTick UpdateTimerTick(const std::string& updateIniPath);

// The body of the download as it arrives; at most kUpdateBodyLimit bytes are kept.
class TUpdateBody {
public:
    // False once more arrived than the limit holds: the rest need not be fetched.
    bool Append(std::string_view piece);
    const std::string& Bytes() const { return fBytes; }
    bool Capped() const { return fCapped; }
    // Writes what was kept to path through the safe write, so a failed or cut download never
    // leaves half a file in place of a whole one. Throws when the write is refused.
    void Save(const std::string& path) const;

private:
    std::string fBytes;
    bool fCapped = false;
};

} // namespace nolk
