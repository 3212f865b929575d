// Reading and writing MRU.ini.
#include "core/settings/uMruFiles.h"

#include "core/settings/uIniFile.h"
#include "core/settings/uSettingsKeys.h"
#include "core/settings/uSettingsText.h"

#include <algorithm>

namespace nolk {
namespace {

// The number of an MRU key within 1..count. Only keys present are looked at, so a damaged
// FileHistory of a billion costs nothing.
std::optional<int32_t> MruNumber(std::string_view key, int32_t count) {
    const auto number = NumberedKey(key, "");
    return number && *number >= 1 && *number <= count ? number : std::nullopt;
}

} // namespace

std::vector<std::string> ReadMruFiles(const TIniFile& ini, int32_t count) {
    std::vector<std::pair<int32_t, std::string>> numbered;
    for (auto& [key, value] : ini.ReadSectionValues(kSectionMRUFiles))
        if (const auto number = MruNumber(key, count); number && !value.empty())
            numbered.emplace_back(*number, std::move(value));
    std::sort(numbered.begin(), numbered.end());
    std::vector<std::string> files;
    for (auto& [number, file] : numbered)
        files.push_back(std::move(file));
    return files;
}

void WriteMruFiles(TIniFile& ini, const std::vector<std::string>& files, int32_t count) {
    ini.Update([&](TIniText& text) {
        for (const std::string& key : text.Keys(kSectionMRUFiles))
            if (const auto number = MruNumber(key, count); number && *number > std::ssize(files))
                text.DeleteKey(kSectionMRUFiles, key);
        for (int32_t i = 1; i <= count && i <= std::ssize(files); ++i)
            text.SetValue(kSectionMRUFiles, std::to_string(i), files[static_cast<size_t>(i - 1)]);
    });
}

} // namespace nolk
