// The recent-files list and its captions.
#include "core/shell/uRecentFiles.h"

#include "core/settings/uMruFiles.h"

#include <algorithm>

namespace nolk {
namespace {

// Doubles each ampersand: "a&b" becomes "a&&b".
std::string DoubleAmpersands(const std::string& text) {
    std::string doubled;
    for (const char c : text) {
        if (c == '&')
            doubled += '&';
        doubled += c;
    }
    return doubled;
}

} // namespace

void TRecentFiles::SetMaxCount(int count) {
    // A negative count counts as 0. A list already within the maximum is left as it is.
    fMaxCount = std::max(count, 0);
    if (std::ssize(fItems) > fMaxCount)
        fItems.resize(static_cast<size_t>(fMaxCount));
}

void TRecentFiles::Add(const std::string& path) {
    if (path.empty() || fMaxCount == 0)
        return;
    // Removes any equal entry first, then cuts the list to the maximum, so the oldest entry drops
    // off.
    std::erase(fItems, path);
    fItems.insert(fItems.begin(), path);
    SetMaxCount(fMaxCount);
}

void TRecentFiles::Remove(int index) {
    if (index >= 0 && index < std::ssize(fItems))
        fItems.erase(fItems.begin() + index);
}

void TRecentFiles::RemoveMissing(const std::function<bool(const std::string&)>& exists) {
    std::erase_if(fItems, [&](const std::string& path) { return !exists(path); });
}

void TRecentFiles::Clear() {
    fItems.clear();
}

std::string TRecentFiles::Caption(int index, bool showPath) const {
    if (index < 0 || index >= std::ssize(fItems))
        return {};
    const std::string& path = fItems[static_cast<size_t>(index)];
    // With no '/', find_last_of gives npos, and npos + 1 wraps to 0, so the whole path stays.
    const std::string name = showPath ? path : path.substr(path.find_last_of('/') + 1);
    // Index 2 holding "/x/a&b", shown without its path, gives "&3 a&&b".
    return "&" + std::to_string(index + 1) + " " + DoubleAmpersands(name);
}

void TRecentFiles::Load(const TIniFile& ini) {
    const std::vector<std::string> stored = ReadMruFiles(ini, fMaxCount);
    Clear();
    // Adds from the last stored entry to the first, so stored[0] ends on top. Add also drops
    // duplicates.
    for (auto path = stored.rbegin(); path != stored.rend(); ++path)
        Add(*path);
}

void TRecentFiles::Save(TIniFile& ini) const {
    WriteMruFiles(ini, fItems, fMaxCount);
}

} // namespace nolk
