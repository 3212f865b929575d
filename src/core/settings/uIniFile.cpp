// The INI store over the file system: read, edit one thing, write back through the safe writer.
#include "core/settings/uIniFile.h"

#include "core/settings/uSettingsText.h"
#include "core/shell/uSafeFile.h"

#include <optional>

namespace nolk {

TIniFile::TIniFile(std::string path) : fPath(std::move(path)) {}

TIniText TIniFile::Load() const {
    try {
        return LoadForWrite();
    } catch (const EIniFileException&) {
        return TIniText({});
    }
}

// A file that exists but cannot be read must not be replaced by the one key being written.
TIniText TIniFile::LoadForWrite() const {
    std::string bytes;
    try {
        ReadSettingsFile(fPath, bytes);
    } catch (const std::exception&) {
        throw EIniFileException(fPath);
    }
    return TIniText(DecodeSettingsText(bytes));
}

void TIniFile::Store(const TIniText& text) {
    try {
        WriteFileAtomic(fPath, text.Text());
    } catch (const std::exception&) {
        throw EIniFileException(fPath);
    }
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key,
                                 std::string_view def) const {
    return Load().Value(section, key).value_or(std::string(def));
}

int32_t TIniFile::ReadInteger(std::string_view section, std::string_view key, int32_t def) const {
    const auto text = Load().Value(section, key);
    return text ? ParseIniInteger(*text).value_or(def) : def;
}

bool TIniFile::ReadBool(std::string_view section, std::string_view key, bool def) const {
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void TIniFile::Update(const std::function<void(TIniText& text)>& edit) {
    TIniText text = LoadForWrite();
    edit(text);
    Store(text);
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    Update([&](TIniText& text) { text.SetValue(section, key, value); });
}

void TIniFile::WriteInteger(std::string_view section, std::string_view key, int32_t value) {
    WriteString(section, key, std::to_string(value));
}

void TIniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

void TIniFile::WriteValues(std::string_view section, const TIniValues& values) {
    Update([&](TIniText& text) {
        for (const auto& [key, value] : values)
            text.SetValue(section, key, value);
    });
}

bool TIniFile::ValueExists(std::string_view section, std::string_view key) const {
    return Load().Value(section, key).has_value();
}

bool TIniFile::SectionExists(std::string_view section) const {
    return Load().HasSection(section);
}

std::vector<std::string> TIniFile::ReadSection(std::string_view section) const {
    return Load().Keys(section);
}

TIniValues TIniFile::ReadSectionValues(std::string_view section) const {
    return Load().Values(section);
}

std::vector<std::string> TIniFile::ReadSections() const {
    return Load().Sections();
}

void TIniFile::EraseSection(std::string_view section) {
    Update([&](TIniText& text) { text.EraseSection(section); });
}

void TIniFile::DeleteKey(std::string_view section, std::string_view key) {
    Update([&](TIniText& text) { text.DeleteKey(section, key); });
}

} // namespace nolk
