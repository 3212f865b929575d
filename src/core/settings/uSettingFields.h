// Binding of a settings struct's fields to their keys, so one list drives loading and saving.
#pragma once

#include "core/settings/uIniFile.h"
#include "core/settings/uSettingsKeys.h"

#include <span>
#include <variant>

namespace nolk {

template <typename S> struct TSettingField {
    template <typename T> using TBinding = std::pair<const TSetting<T>*, T S::*>;
    std::variant<TBinding<int32_t>, TBinding<bool>, TBinding<std::string>> binding;
};

template <typename S, typename T>
constexpr TSettingField<S> Field(const TSetting<T>& setting, T S::*member) {
    return {std::pair{&setting, member}};
}

template <typename S>
void ReadFields(const TIniFile& ini, std::span<const TSettingField<S>> fields,
                const TSettingContext& context, S& settings) {
    for (const auto& field : fields)
        std::visit([&](const auto& b) { settings.*b.second = ReadSetting(ini, *b.first, context); },
                   field.binding);
}

// All fields of one section into an INI text being edited, in the order of the list.
template <typename S>
void WriteFields(TIniText& text, std::string_view section, std::span<const TSettingField<S>> fields,
                 const S& settings) {
    for (const auto& field : fields)
        std::visit(
            [&](const auto& b) {
                text.SetValue(section, b.first->key.name, SettingText(settings.*b.second));
            },
            field.binding);
}

// All fields of one section in one rewrite of the file, in the order of the list.
template <typename S>
void WriteFields(TIniFile& ini, std::string_view section, std::span<const TSettingField<S>> fields,
                 const S& settings) {
    ini.Update([&](TIniText& text) { WriteFields<S>(text, section, fields, settings); });
}

} // namespace nolk
