// Reading and writing the list files whole.
#include "core/settings/uListFiles.h"

#include "core/settings/uIniFile.h"
#include "core/settings/uSettingsFiles.h"
#include "core/settings/uSettingsKeys.h"
#include "core/settings/uSettingsText.h"
#include "core/shell/uSafeFile.h"
#include "core/shell/uText.h"

#include <algorithm>
#include <filesystem>

namespace nolk {

namespace {
// The UTF-8 encoding of U+FEFF, the byte order mark.
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
} // namespace

// ("/cfg", "Main.ini") gives "/cfg/Main.ini"; an empty folder gives the name alone, with no
// leading slash.
std::string SettingsPath(std::string_view folder, std::string_view name) {
    std::string path(folder);
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path.append(name);
}

std::optional<std::vector<std::string>> LoadListFile(const std::string& path) {
    std::optional<std::string> text;
    // Any exception while reading is swallowed, so callers see nullopt and this function never
    // throws.
    try {
        text = ReadSettingsText(path);
    } catch (const std::exception&) {
    }
    if (!text)
        return std::nullopt;
    std::vector<std::string> lines;
    for (const std::string_view line : SplitLines(*text))
        lines.emplace_back(line);
    return lines;
}

void SaveListFile(const std::string& path, const std::vector<std::string>& lines) {
    // Reading drops a mark at the start: a first entry starting with U+FEFF gets one before it.
    std::string text(!lines.empty() && lines.front().starts_with(kUtf8Mark) ? kUtf8Mark : "");
    // The last line also ends with CR LF; an empty list writes an empty file.
    for (const std::string& line : lines)
        text.append(line).append("\r\n");
    try {
        WriteFileAtomic(path, text);
    } catch (const std::exception&) {
        throw EIniFileException(path);
    }
}

void SortExtensions(std::vector<std::string>& extensions) {
    // Each name is folded once, not at every comparison.
    std::vector<std::pair<std::string, size_t>> keys;
    keys.reserve(extensions.size());
    for (size_t i = 0; i < extensions.size(); ++i)
        keys.emplace_back(FoldCase(extensions[i]), i);
    // Stable sorting keeps names that fold alike, such as "TXT" and "txt", in their input order;
    // folded names compare bytewise.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> sorted;
    sorted.reserve(extensions.size());
    // The originals are moved across, so each entry keeps its own spelling.
    for (const auto& key : keys)
        sorted.push_back(std::move(extensions[key.second]));
    extensions = std::move(sorted);
}

std::vector<std::string> LoadExtensionList(const std::string& path) {
    // The built-in list is used only when the file gives nullopt; a file that was read replaces it
    // even when it holds no entries.
    std::vector<std::string> extensions = LoadListFile(path).value_or(
        std::vector<std::string>(kBuiltInExtensions.begin(), kBuiltInExtensions.end()));
    SortExtensions(extensions);
    return extensions;
}

void SaveExtensionList(const std::string& path, std::vector<std::string> extensions) {
    // Sorts the caller's copy, taken by value, so the argument is left as it was.
    SortExtensions(extensions);
    SaveListFile(path, extensions);
}

std::optional<std::vector<std::string>> ListNamedFiles(const std::string& folder,
                                                       std::string_view extension) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::directory_iterator entries(folder, ec);
    if (ec)
        return std::nullopt;
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : entries) {
        std::error_code kind;
        // An error while checking the entry's type is caught in kind, and the entry then counts as
        // a file.
        if (entry.is_directory(kind))
            continue;
        // extension() includes the dot, so "Dark.SKN" matches ".skn" and is listed as "Dark".
        if (EqualsIgnoringCase(entry.path().extension().string(), extension))
            names.push_back(entry.path().stem().string());
    }
    return names;
}

} // namespace nolk
