// Reading and writing Tools.lst.
#include "core/settings/uTools.h"

#include "core/settings/uIniFile.h"
#include "core/settings/uIniText.h"
#include "core/settings/uSettingsKeys.h"
#include "core/settings/uSettingsText.h"

#include <map>

namespace nolk {
namespace {

using TToolField = std::string TTool::*;

struct TToolKey {
    std::string_view prefix;
    TToolField field;
};

constexpr TToolKey kToolKeys[] = {{kToolNamePrefix, &TTool::name},
                                  {kToolPathPrefix, &TTool::path},
                                  {kToolParamsPrefix, &TTool::params}};

} // namespace

// Only numbers that have keys can yield a tool, so the keys present are walked instead of every
// number up to Count, which a damaged file may set to billions.
std::vector<TTool> ReadTools(const TIniFile& ini) {
    const int32_t count = ReadSetting(ini, keys::ToolsCount);
    std::map<int32_t, TTool> numbered;
    for (auto& [key, value] : ini.ReadSectionValues(kSectionTools)) {
        for (const TToolKey& toolKey : kToolKeys) {
            const auto number = NumberedKey(key, toolKey.prefix);
            if (number && *number <= count)
                numbered[*number].*toolKey.field = std::move(value);
        }
    }
    std::vector<TTool> tools;
    for (auto& [number, tool] : numbered)
        if (!tool.name.empty() || !tool.path.empty() || !tool.params.empty())
            tools.push_back(std::move(tool));
    return tools;
}

void WriteTools(TIniFile& ini, const std::vector<TTool>& tools) {
    TIniValues values{
        {std::string(keys::ToolsCount.key.name), SettingText(static_cast<int32_t>(tools.size()))}};
    for (size_t i = 0; i < tools.size(); ++i)
        for (const TToolKey& toolKey : kToolKeys)
            values.emplace_back(std::string(toolKey.prefix) + std::to_string(i + 1),
                                tools[i].*toolKey.field);
    // Number 0 is read but never written: its keys go, or a deleted tool 0 would come back.
    ini.Update([&](TIniText& text) {
        for (const auto& [key, value] : values)
            text.SetValue(kSectionTools, key, value);
        for (const TToolKey& toolKey : kToolKeys)
            text.DeleteKey(kSectionTools, std::string(toolKey.prefix) + "0");
    });
}

} // namespace nolk
