// Reading and writing the caret store and the ClosedFiles list that bounds it.
#include "core/settings/uCaretStore.h"

#include "core/settings/uIniFile.h"
#include "core/settings/uSettingsKeys.h"
#include "core/settings/uSettingsText.h"

#include <algorithm>
#include <vector>

namespace nolk {
namespace {

void SetNumber(TIniText& text, std::string_view section, const TSetting<int32_t>& setting,
               int32_t value) {
    text.SetValue(section, setting.key.name, SettingText(value));
}

// A damaged negative count counts as none.
int32_t ClosedCount(const TIniText& text) {
    const int32_t def = keys::ClosedFilesCount.key.number;
    const auto value = text.Value(kSectionClosedFiles, keys::ClosedFilesCount.key.name);
    return std::max(value ? ParseIniInteger(*value).value_or(def) : def, 0);
}

// The entries 1..count and one more, each defaulting to the closing file, so the key after the
// last yields the closing file; the oldest is dropped with its section. A count that a damaged
// file sets above the limit is taken as the limit.
void DropOldest(TIniText& text, const std::string& fileName, int32_t count) {
    count = std::min(count, kClosedFilesMax);
    std::vector<std::string> entries;
    for (int32_t i = 1; i <= count + 1; ++i)
        entries.push_back(text.Value(kSectionClosedFiles, std::to_string(i)).value_or(fileName));
    text.EraseSection(entries.front());
    entries.erase(entries.begin());
    for (size_t i = 0; i < entries.size(); ++i)
        text.SetValue(kSectionClosedFiles, std::to_string(i + 1), entries[i]);
    SetNumber(text, kSectionClosedFiles, keys::ClosedFilesCount,
              static_cast<int32_t>(entries.size()));
}

} // namespace

TCaretPlace ReadCaretPlace(const TIniFile& ini, const std::string& fileName,
                           const TCaretPlace& current) {
    return {ReadSetting(ini, fileName, keys::CaretX, current.caretX),
            ReadSetting(ini, fileName, keys::CaretY, current.caretY),
            ReadSetting(ini, fileName, keys::CaretTopLine, current.topLine),
            ReadSetting(ini, fileName, keys::CaretLeftChar, current.leftChar)};
}

void WriteCaretPlace(TIniFile& ini, const std::string& fileName, const TCaretPlace& place) {
    ini.Update([&](TIniText& text) {
        SetNumber(text, fileName, keys::CaretX, place.caretX);
        SetNumber(text, fileName, keys::CaretY, place.caretY);
        SetNumber(text, fileName, keys::CaretTopLine, place.topLine);
        SetNumber(text, fileName, keys::CaretLeftChar, place.leftChar);
        const int32_t count = ClosedCount(text);
        if (count < kClosedFilesMax) {
            SetNumber(text, kSectionClosedFiles, keys::ClosedFilesCount, count + 1);
            text.SetValue(kSectionClosedFiles, std::to_string(count + 1), fileName);
        } else {
            DropOldest(text, fileName, count);
        }
    });
}

} // namespace nolk
