// Parsing globs2 and matching names against it.
#include "core/settings/uMimeGlobs.h"

#include "core/settings/uSettingsKeys.h"
#include "core/settings/uSettingsText.h"
#include "core/shell/uFd.h"
#include "core/shell/uFileRange.h"

#include <charconv>
#include <cstdlib>
#include <fnmatch.h>
#include <set>

namespace nolk {
namespace {

// A glob with this pattern matches no name; it marks its type as cleared for the folders that
// follow in MimeTypeForFileName.
constexpr std::string_view kNoGlobs = "__NOGLOBS__";
// A globs2 file larger than this limit reads as empty, so its folder adds no globs.
constexpr size_t kMaxGlobsFile = 16 * 1024 * 1024;

// Uses the variable only when it is set and starts with '/'; an unset, empty or relative value
// such as "config" gives fallback.
std::string AbsoluteEnv(const char* name, std::string fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] == '/' ? std::string(value) : fallback;
}

std::string ReadGlobsFile(const std::string& path) {
    const int fd = OpenRegularFile(path);
    if (fd < 0)
        return {};
    const TFd guard(fd);
    std::string bytes;
    // A read that fails or throws leaves an empty string, and ParseGlobs2 turns that into an empty
    // table, the same as for a missing file.
    try {
        if (!ReadToEnd(fd, bytes, kMaxGlobsFile))
            bytes.clear();
    } catch (const std::exception&) {
        bytes.clear();
    }
    return bytes;
}

bool Matches(const TMimeGlob& glob, const std::string& name) {
    // fnmatch runs without FNM_PATHNAME, so '*' also matches '/' in the name; case folding is on
    // unless the glob carries cs.
    const int flags = glob.CaseSensitive ? 0 : FNM_CASEFOLD;
    return ::fnmatch(glob.Pattern.c_str(), name.c_str(), flags) == 0;
}

} // namespace

TXdgFolders XdgFolders() {
    const std::string home = HomeFolder();
    TXdgFolders xdg{AbsoluteEnv("XDG_CONFIG_HOME", home + "/.config"),
                    AbsoluteEnv("XDG_DATA_HOME", home + "/.local/share"),
                    {}};
    const char* dirs = std::getenv("XDG_DATA_DIRS");
    std::string_view rest = dirs != nullptr && *dirs ? dirs : "/usr/local/share:/usr/share";
    // Splits on ':' and keeps only absolute entries: "/opt/share::rel:/usr/share" yields
    // "/opt/share" and "/usr/share".
    while (!rest.empty()) {
        const size_t colon = rest.find(':');
        const std::string_view dir = rest.substr(0, colon);
        if (dir.starts_with('/'))
            xdg.DataDirs.emplace_back(dir);
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
    return xdg;
}

std::vector<TMimeGlob> ParseGlobs2(std::string_view text) {
    std::vector<TMimeGlob> globs;
    // A line without two colons, with a weight that is not a number, or with an empty type or
    // pattern, is skipped.
    for (std::string_view line : SplitLines(text)) {
        if (line.empty() || line.front() == '#')
            continue;
        const size_t first = line.find(':');
        const size_t second = line.find(':', first + 1);
        if (first == std::string_view::npos || second == std::string_view::npos)
            continue;
        TMimeGlob glob;
        const std::string_view weight = line.substr(0, first);
        if (std::from_chars(weight.data(), weight.data() + weight.size(), glob.Weight).ec !=
            std::errc())
            continue;
        // "50:text/plain:*.txt" gives weight 50, type "text/plain" and pattern "*.txt";
        // "50:text/x-c:*.C:cs" also sets CaseSensitive and cuts ":cs" from the pattern.
        glob.Type = line.substr(first + 1, second - first - 1);
        std::string_view pattern = line.substr(second + 1);
        // Flags follow the pattern after a colon; a pattern may hold colons only without flags.
        if (const size_t flags = pattern.rfind(':'); flags != std::string_view::npos) {
            const std::string_view list = pattern.substr(flags + 1);
            // cs is found alone, first, or later in a comma list: "cs", "cs,x" and "x,cs" all set
            // the flag.
            if (list == "cs" || list.starts_with("cs,") || list.find(",cs") != list.npos)
                glob.CaseSensitive = true;
            pattern = pattern.substr(0, flags);
        }
        glob.Pattern = pattern;
        if (!glob.Type.empty() && !glob.Pattern.empty())
            globs.push_back(std::move(glob));
    }
    return globs;
}

std::string MimeTypeForFileName(std::span<const std::vector<TMimeGlob>> folders,
                                std::string_view fileName) {
    const std::string name(fileName);
    std::set<std::string> hidden; // types whose lower globs a higher folder cleared
    const TMimeGlob* best = nullptr;
    for (const std::vector<TMimeGlob>& globs : folders) {
        // Clearings join hidden only after the whole folder is scanned, so the clearing folder's
        // own globs for that type still compete and only later folders' globs for it are skipped.
        std::set<std::string> cleared;
        for (const TMimeGlob& glob : globs) {
            if (glob.Pattern == kNoGlobs) {
                cleared.insert(glob.Type);
                continue;
            }
            if (hidden.contains(glob.Type) || !Matches(glob, name))
                continue;
            // Only strictly greater replaces best, so ties keep the earlier glob; weight 60 in a
            // later folder still beats weight 50 in the first.
            if (best == nullptr || glob.Weight > best->Weight ||
                (glob.Weight == best->Weight && glob.Pattern.size() > best->Pattern.size()))
                best = &glob;
        }
        hidden.merge(cleared);
    }
    return best != nullptr ? best->Type : std::string();
}

std::vector<std::vector<TMimeGlob>> ReadMimeGlobs(const TXdgFolders& xdg) {
    std::vector<std::vector<TMimeGlob>> folders;
    // The data home is read first, so it clears types for the system folders and wins ties against
    // them.
    folders.push_back(ParseGlobs2(ReadGlobsFile(xdg.DataHome + "/mime/globs2")));
    for (const std::string& dir : xdg.DataDirs)
        folders.push_back(ParseGlobs2(ReadGlobsFile(dir + "/mime/globs2")));
    return folders;
}

} // namespace nolk
