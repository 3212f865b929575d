// The recent-files list: most recent first, bounded, stored in MRU.ini.
#pragma once

#include "core/settings/uSettingsKeys.h"

#include <functional>
#include <string>
#include <vector>

namespace nolk {

class TIniFile;

class TRecentFiles {
public:
    // Lowering the maximum drops the oldest entries.
    void SetMaxCount(int count);
    int MaxCount() const { return fMaxCount; }

    // Puts path on top; an equal path (compared case-sensitively) moves there instead of
    // repeating. An empty path is ignored.
    void Add(const std::string& path);
    void Remove(int index);
    void RemoveMissing(const std::function<bool(const std::string&)>& exists);
    void Clear();
    const std::vector<std::string>& Items() const { return fItems; }

    // "&" + number + " " + the full path or the bare file name; an "&" inside the name is
    // doubled so that a menu shows it instead of taking it for an accelerator.
    std::string Caption(int index, bool showPath) const;

    // Replaces the list by MRU.ini's keys "1".."MaxCount", "1" ending on top.
    void Load(const TIniFile& ini);
    // Keys "1".."MaxCount" receive the entries; those beyond the list are deleted.
    void Save(TIniFile& ini) const;

private:
    int fMaxCount = keys::MainFileHistory.key.number;
    std::vector<std::string> fItems;
};

} // namespace nolk
