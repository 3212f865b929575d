// The INI store over the file system: read, edit one thing, write back through the safe writer.
#include "core/settings/uIniFile.h"

#include "core/settings/uSettingsText.h"
#include "core/shell/uSafeFile.h"

#include <charconv>
#include <optional>

namespace nolk {
namespace {

template <typename T> std::optional<T> ParseWhole(std::string_view text, int base) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Decimal within the 32-bit range, or up to eight hexadecimal digits after "0x" taken as the
// bits of the number, so that 0xFFFFFFFF reads as -1.
std::optional<int32_t> ParseInteger(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+'))
        text.remove_prefix(1);
    if (text.empty() || text.front() == '-' || text.front() == '+')
        return std::nullopt;
    int64_t value = 0;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        const auto bits = ParseWhole<uint64_t>(text.substr(2), 16);
        if (!bits || *bits > 0xFFFFFFFFu)
            return std::nullopt;
        value = static_cast<int32_t>(static_cast<uint32_t>(*bits));
    } else {
        const auto decimal = ParseWhole<int64_t>(text, 10);
        if (!decimal)
            return std::nullopt;
        value = *decimal;
    }
    value = negative ? -value : value;
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<int32_t>(value);
}

} // namespace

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
    return text ? ParseInteger(*text).value_or(def) : def;
}

bool TIniFile::ReadBool(std::string_view section, std::string_view key, bool def) const {
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    TIniText text = LoadForWrite();
    text.SetValue(section, key, value);
    Store(text);
}

void TIniFile::WriteInteger(std::string_view section, std::string_view key, int32_t value) {
    WriteString(section, key, std::to_string(value));
}

void TIniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

void TIniFile::WriteValues(std::string_view section, const TIniValues& values) {
    TIniText text = LoadForWrite();
    for (const auto& [key, value] : values)
        text.SetValue(section, key, value);
    Store(text);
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
    TIniText text = LoadForWrite();
    text.EraseSection(section);
    Store(text);
}

void TIniFile::DeleteKey(std::string_view section, std::string_view key) {
    TIniText text = LoadForWrite();
    text.DeleteKey(section, key);
    Store(text);
}

} // namespace nolk
