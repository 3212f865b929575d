// List files (Find.lst, Replace.lst, Favourite.lst, Extension.lst): one entry per line, whole.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nolk {

// folder + "/" + name, without doubling a slash the folder already ends with.
std::string SettingsPath(std::string_view folder, std::string_view name);

// All lines, decoded like the INI files; nullopt when the file is missing or cannot be read.
std::optional<std::vector<std::string>> LoadListFile(const std::string& path);
// All lines as UTF-8, CR LF after each, written safely; throws EIniFileException when refused.
void SaveListFile(const std::string& path, const std::vector<std::string>& lines);

// Extension.lst: its lines, or the built-in list when it is missing; sorted without regard to case.
std::vector<std::string> LoadExtensionList(const std::string& path);
void SaveExtensionList(const std::string& path, std::vector<std::string> extensions);
void SortExtensions(std::vector<std::string>& extensions);

// The names of the files of one extension (".skn", ".ini") in a folder, cut at the last dot, in
// the order the file system lists them, folders skipped; nullopt when the folder is missing.
std::optional<std::vector<std::string>> ListNamedFiles(const std::string& folder,
                                                       std::string_view extension);

} // namespace nolk
