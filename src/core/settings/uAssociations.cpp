// Desktop entry, mimeapps.list and MIME packages: the texts, then the files of one user.
#include "core/settings/uAssociations.h"

#include "core/settings/uIniFile.h"
#include "core/settings/uListFiles.h"
#include "core/settings/uSettingsKeys.h"
#include "core/shell/uFd.h"
#include "core/shell/uFileRange.h"
#include "core/shell/uSafeFile.h"
#include "core/shell/uSysError.h"
#include "core/shell/uText.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>

namespace nolk {
namespace {

namespace fs = std::filesystem;

// The two mimeapps.list groups edited here: the default list, whose first item opens the type, and
// the added list, which offers the program among the type's applications.
constexpr std::string_view kDefaultGroup = "Default Applications";
constexpr std::string_view kAddedGroup = "Added Associations";
// Always listed in the desktop entry's MimeType, appended last when the caller did not give it.
constexpr std::string_view kTextPlain = "text/plain";
// Prefix of the type made for an extension no glob claims, e.g. ".LOG" becomes "text/x-nolk-log"
// through OwnMimeType and TypeSafe.
constexpr std::string_view kOwnTypePrefix = "text/x-nolk-";
// Cap for ReadUserFile: a larger mimeapps.list or other user file throws instead of being read in
// part and then rewritten from that part.
constexpr size_t kMaxMimeAppsList = 4 * 1024 * 1024;

// The keys the installed entry (dist/nolk.desktop) has besides Exec, TryExec, Icon and MimeType.
constexpr std::string_view kEntryHead =
    "[Desktop Entry]\n"
    "Type=Application\n"
    "Name=NOLK\n"
    "Name[ru]=NOLK\n"
    "GenericName=Text Editor\n"
    "GenericName[ru]=Текстовый редактор\n"
    "Comment=Edit plain text files in any code page, with "
    "tabs, search in files and text functions\n"
    "Comment[ru]=Правка текстовых файлов в любой кодировке: "
    "вкладки, поиск в файлах, функции текста\n"
    "Keywords=text;editor;encoding;codepage;cyrillic;plain;\n"
    "Keywords[ru]=текст;редактор;кодировка;кириллица;блокнот;\n";
// Written after Icon and before MimeType, so MimeType is the entry's last line.
constexpr std::string_view kEntryTail = "Terminal=false\n"
                                        "StartupNotify=true\n"
                                        "StartupWMClass=nolk\n"
                                        "Categories=Utility;TextEditor;\n";

// A string value of a desktop entry: backslashes doubled; a line break cannot be written.
std::string EntryString(std::string_view value) {
    // A desktop entry value ends at its line end, so a break would start a new key; it throws
    // std::invalid_argument. Example: a\b becomes a\\b.
    if (value.find_first_of("\r\n") != std::string_view::npos)
        throw std::invalid_argument("a line break in a desktop entry value");
    std::string out;
    for (const char c : value) {
        if (c == '\\')
            out += '\\';
        out += c;
    }
    return out;
}

// One Exec argument: quoted when it holds a reserved character, "%" doubled.
std::string ExecArgument(std::string_view argument) {
    // Characters that force double quotes. Inside quotes '"', '`', '$' and '\' get a backslash,
    // and '%' is doubled in every case so it is not read as a field code. Example: "/opt/my
    // app/nolk" gives "\"/opt/my app/nolk\""; "/a%b" gives "/a%%b".
    constexpr std::string_view kReserved = " \t\"'\\><~|&;$*?#()`";
    std::string quoted;
    const bool quote = argument.find_first_of(kReserved) != std::string_view::npos;
    for (const char c : argument) {
        if (quote && (c == '"' || c == '`' || c == '$' || c == '\\'))
            quoted += '\\';
        quoted += c;
        if (c == '%')
            quoted += '%';
    }
    return quote ? '"' + quoted + '"' : quoted;
}

// Only a trailing '\r' is stripped, so the lines of a CRLF file compare like those of an LF file.
std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Splits on '\n'. A final line without '\n' is still kept, and a trailing '\n' adds no empty line:
// "a\nb" gives {"a","b"}, and JoinLines turns that into "a\nb\n". An empty text gives no lines.
std::vector<std::string> TextLines(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        lines.emplace_back(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return lines;
}

// Every line, the last included, is followed by "\n".
std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text.append(line).append("\n");
    return text;
}

// Any line that starts with '[' after trimming ends the group before it, whatever follows the
// bracket.
bool IsHeader(std::string_view line) {
    return Trimmed(line).starts_with('[');
}

// The group's header line and the line after its last line.
std::optional<std::pair<size_t, size_t>> FindGroup(const std::vector<std::string>& lines,
                                                   std::string_view group) {
    // The header is compared exactly after trimming, and only the first matching group counts; a
    // later group with the same name is never read or changed.
    const std::string header = "[" + std::string(group) + "]";
    for (size_t i = 0; i < lines.size(); ++i) {
        if (Trimmed(lines[i]) != header)
            continue;
        size_t end = i + 1;
        while (end < lines.size() && !IsHeader(lines[end]))
            ++end;
        return std::pair{i, end};
    }
    return std::nullopt;
}

// Searches [begin, end) for the first line with '=' that is not a '#' comment and whose trimmed
// key equals the type as EqualsIgnoringCase decides; a '#' line is skipped even when it holds '='.
std::optional<size_t> FindKey(const std::vector<std::string>& lines, size_t begin, size_t end,
                              std::string_view key) {
    for (size_t i = begin; i < end; ++i) {
        const std::string_view line = Trimmed(lines[i]);
        const size_t equals = line.find('=');
        if (equals != std::string_view::npos && !line.starts_with('#') &&
            EqualsIgnoringCase(Trimmed(line.substr(0, equals)), key))
            return i;
    }
    return std::nullopt;
}

// Items are trimmed and empty ones dropped: "a.desktop; ;b.desktop" gives
// {"a.desktop","b.desktop"}.
std::vector<std::string> SplitList(std::string_view value) {
    std::vector<std::string> items;
    while (!value.empty()) {
        const size_t end = value.find(';');
        if (const std::string_view item = Trimmed(value.substr(0, end)); !item.empty())
            items.emplace_back(item);
        value = end == std::string_view::npos ? std::string_view() : value.substr(end + 1);
    }
    return items;
}

// Each item gets a trailing ';': {"nolk.desktop"} gives "nolk.desktop;", and no items give "".
std::string JoinList(const std::vector<std::string>& items) {
    std::string value;
    for (const std::string& item : items)
        value.append(item).append(";");
    return value;
}

// Lower-case letters, digits and "+._-" as they are; any other byte as "_" and two hex digits.
std::string TypeSafe(std::string_view text) {
    // ASCII letters are lower-cased first; bytes from 0x80 are never lower-cased and are always
    // escaped. Example: "C#" gives "c_23", since '#' is 0x23.
    constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        const char lower = u < 0x80 ? static_cast<char>(std::tolower(u)) : c;
        if ((lower >= 'a' && lower <= 'z') || (lower >= '0' && lower <= '9') ||
            std::string_view("+.-").find(lower) != std::string_view::npos)
            out += lower;
        else
            out.append("_").append(1, kHex[u >> 4]).append(1, kHex[u & 15]);
    }
    return out;
}

// Enough for both the double-quoted attributes and the element text of MimePackageText.
std::string XmlEscaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// A file of the user's that may be missing (empty then); one that cannot be read whole is never
// rewritten.
std::string ReadUserFile(const std::string& path) {
    // A missing file reads as empty, so the first association starts from an empty mimeapps.list;
    // any other open failure throws with errno.
    const int fd = OpenRegularFile(path);
    if (fd < 0) {
        if (errno == ENOENT)
            return {};
        throw ESystemError("cannot read " + path, errno);
    }
    const TFd guard(fd);
    std::string bytes;
    // Over kMaxMimeAppsList throws, so no caller builds a rewrite from a partial text.
    if (!ReadToEnd(fd, bytes, kMaxMimeAppsList))
        throw std::runtime_error(path + " is too large");
    return bytes;
}

void WriteUserFile(const std::string& path, std::string_view bytes) {
    // Makes the whole parent chain first, e.g. MimeFolder/packages for a package; a failure throws
    // std::filesystem::filesystem_error before anything is written.
    fs::create_directories(fs::path(path).parent_path());
    WriteFileAtomic(path, bytes);
}

// Expects the extension with its leading dot, as AssociationExtension gives it: ".log" gives
// MimeFolder + "/packages/nolk-log.xml".
std::string OwnPackagePath(const TAssocPaths& paths, std::string_view extension) {
    return paths.MimeFolder + "/packages/nolk-" + TypeSafe(extension.substr(1)) + ".xml";
}

// Looks up a made-up name such as "file.log", so the type comes from the extension alone.
std::string GlobType(const TXdgFolders& xdg, std::string_view extension) {
    return MimeTypeForFileName(ReadMimeGlobs(xdg), "file" + std::string(extension));
}

// When nolk.desktop is absent it goes first and the rest keep their order: "a.desktop;" gives
// "nolk.desktop;a.desktop;". When present it stays where it is.
std::string WithDesktopId(const std::optional<std::string>& list) {
    std::vector<std::string> items = SplitList(list.value_or(std::string()));
    if (std::find(items.begin(), items.end(), kDesktopId) == items.end())
        items.insert(items.begin(), std::string(kDesktopId));
    return JoinList(items);
}

// Every copy goes. An empty result is nullopt, so SetMimeAppsValue removes the key instead of
// leaving "type=".
std::optional<std::string> WithoutDesktopId(const std::optional<std::string>& list) {
    std::vector<std::string> items = SplitList(list.value_or(std::string()));
    std::erase(items, std::string(kDesktopId));
    return items.empty() ? std::nullopt : std::optional(JoinList(items));
}

} // namespace

// Types keep the order they first appear in, with empties and duplicates dropped. Exec is escaped
// twice, first as an Exec argument and then as a string value, while TryExec gets the bare path
// with only string escaping. %F asks the launcher for the opened files as a list.
std::string DesktopEntryText(std::string_view programPath, std::span<const std::string> mimeTypes,
                             std::string_view icon) {
    if (!programPath.starts_with('/'))
        throw std::invalid_argument("the program's path is not absolute");
    std::vector<std::string> types;
    for (const std::string& type : mimeTypes)
        if (!type.empty() && std::find(types.begin(), types.end(), type) == types.end())
            types.push_back(type);
    if (std::find(types.begin(), types.end(), kTextPlain) == types.end())
        types.emplace_back(kTextPlain);
    std::string text(kEntryHead);
    text.append("Exec=").append(EntryString(ExecArgument(programPath))).append(" %F\n");
    text.append("TryExec=").append(EntryString(programPath)).append("\n");
    text.append("Icon=").append(EntryString(icon)).append("\n");
    text.append(kEntryTail);
    text.append("MimeType=").append(EntryString(JoinList(types))).append("\n");
    return text;
}

// Returns the text after the first '=', trimmed. A missing group or key gives nullopt; a key with
// an empty value gives "".
std::optional<std::string> MimeAppsValue(std::string_view text, std::string_view group,
                                         std::string_view mimeType) {
    const std::vector<std::string> lines = TextLines(text);
    const auto range = FindGroup(lines, group);
    if (!range)
        return std::nullopt;
    const auto key = FindKey(lines, range->first + 1, range->second, mimeType);
    if (!key)
        return std::nullopt;
    const std::string_view line = lines[*key];
    return std::string(Trimmed(line.substr(line.find('=') + 1)));
}

// Every text that reaches JoinLines comes back with a newline after its last line. The new line is
// written as "type=value" without spaces.
std::string SetMimeAppsValue(std::string_view text, std::string_view group,
                             std::string_view mimeType, const std::optional<std::string>& value) {
    std::vector<std::string> lines = TextLines(text);
    const std::string line = std::string(mimeType) + "=" + value.value_or(std::string());
    const auto range = FindGroup(lines, group);
    if (!range) {
        // Removing from a missing group returns the text exactly as given.
        if (!value)
            return std::string(text);
        // A blank line separates the new group, which goes at the end, from a non-blank last line.
        if (!lines.empty() && !Trimmed(lines.back()).empty())
            lines.emplace_back();
        lines.push_back("[" + std::string(group) + "]");
        lines.push_back(line);
        return JoinLines(lines);
    }
    const auto [header, end] = *range;
    if (const auto key = FindKey(lines, header + 1, end, mimeType)) {
        if (value)
            lines[*key] = line;
        else
            lines.erase(lines.begin() + static_cast<ptrdiff_t>(*key));
    } else if (value) {
        // Inserted after the group's last non-blank line, so the blank line before the next header
        // stays after it: {"[A]","x=1","","[B]"} has end 3, at steps back to 2, and gives
        // {"[A]","x=1","t=v","","[B]"}.
        size_t at = end;
        while (at > header + 1 && Trimmed(lines[at - 1]).empty())
            --at;
        lines.insert(lines.begin() + static_cast<ptrdiff_t>(at), line);
    }
    return JoinLines(lines);
}

// "a.desktop;b.desktop;" gives "a.desktop"; a missing key or an empty list gives "".
std::string DefaultApplication(std::string_view mimeAppsText, std::string_view mimeType) {
    const auto items = SplitList(MimeAppsValue(mimeAppsText, kDefaultGroup, mimeType).value_or(""));
    return items.empty() ? std::string() : items.front();
}

// An entry of fewer than two characters gives "", which the callers take as no extension.
std::string AssociationExtension(std::string_view entry) {
    if (entry.size() < 2)
        return {};
    return "." + std::string(entry.substr(1));
}

// The leading dot is optional: "log" and ".log" give the same type.
std::string OwnMimeType(std::string_view extension) {
    if (extension.starts_with('.'))
        extension.remove_prefix(1);
    return std::string(kOwnTypePrefix) + TypeSafe(extension);
}

// The comments use the extension without its dot and the glob uses it with the dot: ".log" gives
// the type text/x-nolk-log, the comment "log file" and the glob "*.log". The type is declared a
// subclass of text/plain.
std::string MimePackageText(std::string_view extension) {
    const std::string name = XmlEscaped(extension.substr(extension.starts_with('.') ? 1 : 0));
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
           "  <mime-type type=\"" +
           XmlEscaped(OwnMimeType(extension)) +
           "\">\n"
           "    <comment>" +
           name +
           " file</comment>\n"
           "    <comment xml:lang=\"ru\">Файл " +
           name +
           "</comment>\n"
           "    <sub-class-of type=\"text/plain\"/>\n"
           "    <glob pattern=\"*" +
           XmlEscaped(extension) +
           "\"/>\n"
           "  </mime-type>\n"
           "</mime-info>\n";
}

// The order follows the fields of TAssocPaths: MimeAppsList, Applications, MimeFolder,
// KeptDefaults.
TAssocPaths AssocPaths(const TXdgFolders& xdg, const std::string& settingFolder) {
    return {xdg.ConfigHome + "/mimeapps.list", xdg.DataHome + "/applications",
            xdg.DataHome + "/mime", SettingsPath(settingFolder, kAssociationsIni)};
}

std::string DesktopEntryPath(const TAssocPaths& paths) {
    return paths.Applications + "/" + std::string(kDesktopId);
}

bool DesktopEntryExists(const TAssocPaths& paths) {
    // With the error_code overload an unreadable status counts as no entry instead of throwing.
    std::error_code ec;
    return fs::is_regular_file(DesktopEntryPath(paths), ec);
}

void WriteDesktopEntry(const TAssocPaths& paths, std::string_view programPath,
                       std::span<const std::string> mimeTypes, std::string_view icon) {
    WriteUserFile(DesktopEntryPath(paths), DesktopEntryText(programPath, mimeTypes, icon));
}

void RemoveDesktopEntry(const TAssocPaths& paths) {
    const std::string path = DesktopEntryPath(paths);
    // A missing file is not an error, so removing twice succeeds.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        throw ESystemError("cannot remove " + path, errno);
}

std::string AssociationMimeType(const TAssocPaths& paths, const TXdgFolders& xdg,
                                std::string_view entry) {
    const std::string extension = AssociationExtension(entry);
    if (extension.empty())
        return {};
    // The system globs come first; the package of our own is looked at only when no glob claims
    // the extension, and an error checking for it counts as none.
    if (std::string type = GlobType(xdg, extension); !type.empty())
        return type;
    std::error_code ec;
    return fs::exists(OwnPackagePath(paths, extension), ec) ? OwnMimeType(extension)
                                                            : std::string();
}

bool IsAssociated(const TAssocPaths& paths, const TXdgFolders& xdg, std::string_view entry) {
    const std::string one(entry);
    // Goes through CheckedMimeTypes with a one-element span, so an unreadable mimeapps.list also
    // counts as not associated here.
    return !CheckedMimeTypes(paths, xdg, std::span(&one, 1)).empty();
}

std::vector<std::string> CheckedMimeTypes(const TAssocPaths& paths, const TXdgFolders& xdg,
                                          std::span<const std::string> entries) {
    std::string list;
    try {
        list = ReadUserFile(paths.MimeAppsList);
    } catch (const std::exception&) {
        return {};
    }
    std::vector<std::string> types;
    for (const std::string& entry : entries) {
        const std::string type = AssociationMimeType(paths, xdg, entry);
        // Entries whose extensions map to one type add that type once.
        if (!type.empty() && DefaultApplication(list, type) == kDesktopId &&
            std::find(types.begin(), types.end(), type) == types.end())
            types.push_back(type);
    }
    return types;
}

TAssocResult Associate(const TAssocPaths& paths, const TXdgFolders& xdg, std::string_view entry) {
    const std::string extension = AssociationExtension(entry);
    // Unlike AssociationMimeType, an entry without an extension throws here.
    if (extension.empty())
        throw std::invalid_argument("an entry without an extension");
    TAssocResult result{AssociationMimeType(paths, xdg, entry), false};
    if (result.MimeType.empty()) {
        // Written only when neither the globs nor an existing package give a type, and before
        // mimeapps.list is touched, so a later failure leaves the package in place.
        WriteUserFile(OwnPackagePath(paths, extension), MimePackageText(extension));
        result.MimeType = OwnMimeType(extension);
        result.MimePackageWritten = true;
    }
    const std::string& type = result.MimeType;
    const std::string text = ReadUserFile(paths.MimeAppsList);
    const std::optional<std::string> current = MimeAppsValue(text, kDefaultGroup, type);
    TIniFile kept(paths.KeptDefaults);
    // The whole current value is kept, not only its first item. Nothing is kept when the key is
    // missing, when nolk.desktop already leads it, or when a value is already kept, so associating
    // twice never replaces the real previous default with ours.
    if (current && DefaultApplication(text, type) != kDesktopId &&
        !kept.ValueExists(kSectionDefaultsOld, type))
        kept.WriteString(kSectionDefaultsOld, type, *current);
    // The default list becomes "nolk.desktop;" alone, replacing every application it held.
    std::string next =
        SetMimeAppsValue(text, kDefaultGroup, type, JoinList({std::string(kDesktopId)}));
    // Read back from next, which the line before already changed, so both groups land in the one
    // text written below.
    next = SetMimeAppsValue(next, kAddedGroup, type,
                            WithDesktopId(MimeAppsValue(next, kAddedGroup, type)));
    // The only write of mimeapps.list, after every step that can throw.
    WriteUserFile(paths.MimeAppsList, next);
    return result;
}

TAssocResult RemoveAssociation(const TAssocPaths& paths, const TXdgFolders& xdg,
                               std::string_view entry) {
    TAssocResult result{AssociationMimeType(paths, xdg, entry), false};
    const std::string& type = result.MimeType;
    // An entry whose type cannot be found changes nothing and returns an empty MimeType.
    if (type.empty())
        return result;
    const std::string text = ReadUserFile(paths.MimeAppsList);
    TIniFile kept(paths.KeptDefaults);
    const bool hasKept = kept.ValueExists(kSectionDefaultsOld, type);
    std::string next = text;
    // The default is touched only while nolk.desktop still leads it, so a default the user chose
    // since then stays. With nothing kept, previous stays nullopt and the key is removed.
    if (DefaultApplication(text, type) == kDesktopId) {
        std::optional<std::string> previous;
        if (hasKept)
            previous = kept.ReadString(kSectionDefaultsOld, type, "");
        next = SetMimeAppsValue(next, kDefaultGroup, type, previous);
    }
    next = SetMimeAppsValue(next, kAddedGroup, type,
                            WithoutDesktopId(MimeAppsValue(next, kAddedGroup, type)));
    // Skips the write when neither group changed the text, which JoinLines may still do by adding
    // a final newline.
    if (next != text)
        WriteUserFile(paths.MimeAppsList, next);
    // Dropped even when the default was not ours any more, so a later Associate keeps the default
    // of that time. The package of our own is not removed, so AssociationMimeType still finds its
    // type and MimePackageWritten stays false.
    if (hasKept)
        kept.DeleteKey(kSectionDefaultsOld, type);
    return result;
}

} // namespace nolk
