// The INI store: one object per use, every call reads or rewrites the file at once.
#pragma once

#include "core/settings/uIniText.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace nolk {

// A write the file system refused; what() is "Не удалось записать файл настроек "<path>"".
class EIniFileException : public std::runtime_error {
public:
    explicit EIniFileException(const std::string& path)
        : std::runtime_error("Не удалось записать файл настроек \"" + path + "\"") {}
};

// Strings are UTF-8. Every read sees the file as it is now: a value written is seen by the next
// read of any object, and a file changed by someone else is read afresh. A file is parsed once
// while it stays the same (the same file, size and times), not once per key. Section and key
// names match without regard to case. Files are read as UTF-8 (with or without mark), UTF-16
// with mark or Windows-1251 and always written as UTF-8 without mark with CR LF line ends, other
// lines kept as they were. A missing or unreadable file reads as empty; reads never throw. A file
// that is not text or absurdly large is moved aside and reads as missing (ReadSettingsText). A
// missing file is created by the first write; a write that fails throws EIniFileException and
// leaves the file as it was.
class TIniFile {
public:
    // How many times a settings file has been read and parsed in this process (for tests).
    static uint64_t Parses();

    explicit TIniFile(std::string path);
    const std::string& FileName() const { return fPath; }

    // The rest of the line after the first "=".
    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view def) const;
    // Decimal, optionally signed, or hexadecimal after "0x"; anything else gives def.
    int32_t ReadInteger(std::string_view section, std::string_view key, int32_t def) const;
    // An integer, non-zero meaning true.
    bool ReadBool(std::string_view section, std::string_view key, bool def) const;

    // Line breaks inside a value are written as spaces: a value is one line.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, int32_t value);
    void WriteBool(std::string_view section, std::string_view key, bool value);
    // Several keys of one section in one rewrite of the file, in the order given.
    void WriteValues(std::string_view section, const TIniValues& values);
    // Any edits in one rewrite of the file: all of them reach the disk or none.
    void Update(const std::function<void(TIniText& text)>& edit);

    bool ValueExists(std::string_view section, std::string_view key) const;
    bool SectionExists(std::string_view section) const;
    // Key names in file order, each name once.
    std::vector<std::string> ReadSection(std::string_view section) const;
    // Keys with their values in file order, in one read of the file.
    TIniValues ReadSectionValues(std::string_view section) const;
    std::vector<std::string> ReadSections() const;

    void EraseSection(std::string_view section);
    void DeleteKey(std::string_view section, std::string_view key);

private:
    std::shared_ptr<const TIniText> Load() const;
    TIniText LoadForWrite() const;
    void Store(TIniText text);

    std::string fPath;
};

} // namespace nolk
