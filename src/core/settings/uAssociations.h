// File associations the freedesktop way: the program's desktop entry in the user's applications
// folder, and per extension the default application of its MIME type in the user's
// mimeapps.list, the previous default kept aside to come back when the association goes.
#pragma once

#include "core/settings/uMimeGlobs.h"

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace nolk {

inline constexpr std::string_view kDesktopId = "nolk.desktop";
// What the page shows when a step of an association cannot be written.
inline constexpr std::u16string_view kAssocErrorText = u"Необходимы права администратора";

// ---- Pure text functions ----

// The user's desktop entry: the program's absolute path quoted for Exec with %F, the icon, the
// MIME types given (each once) and text/plain; every other key as the installed entry has it.
// Throws std::invalid_argument for a path that is not absolute or holds a line break.
std::string DesktopEntryText(std::string_view programPath, std::span<const std::string> mimeTypes,
                             std::string_view icon = "nolk");

// mimeapps.list: the value of a type's key in a group ("Default Applications", "Added
// Associations"), nullopt when the key is not there.
std::optional<std::string> MimeAppsValue(std::string_view text, std::string_view group,
                                         std::string_view mimeType);
// The text with that key set (nullopt removes it); the group is made when missing; every other
// line stays as it was.
std::string SetMimeAppsValue(std::string_view text, std::string_view group,
                             std::string_view mimeType, const std::optional<std::string>& value);
// The first application of the type's default list, or empty.
std::string DefaultApplication(std::string_view mimeAppsText, std::string_view mimeType);

// The extension an entry of the page stands for: the entry without its first character, after a
// dot (".txt" → ".txt", "txt" → ".xt"); empty when nothing is left.
std::string AssociationExtension(std::string_view entry);
// The type of our own for an extension no type claims, and its MIME package.
std::string OwnMimeType(std::string_view extension);
std::string MimePackageText(std::string_view extension);

// ---- The files of one user ----

struct TAssocPaths {
    std::string MimeAppsList; // $XDG_CONFIG_HOME/mimeapps.list
    std::string Applications; // $XDG_DATA_HOME/applications
    std::string MimeFolder;   // $XDG_DATA_HOME/mime
    std::string KeptDefaults; // Associations.ini in the settings folder: the previous defaults
};
TAssocPaths AssocPaths(const TXdgFolders& xdg, const std::string& settingFolder);

std::string DesktopEntryPath(const TAssocPaths& paths);
// chkRegisterShellExt: checked while the user's entry exists.
bool DesktopEntryExists(const TAssocPaths& paths);
// Writes the entry through the safe write, making the folder when missing; then the caller runs
// update-desktop-database on paths.Applications when the tool exists.
void WriteDesktopEntry(const TAssocPaths& paths, std::string_view programPath,
                       std::span<const std::string> mimeTypes, std::string_view icon = "nolk");
void RemoveDesktopEntry(const TAssocPaths& paths);

// The MIME type of an entry of the page: the globs' type of its extension, else the type of our
// own package when one was written; empty when neither.
std::string AssociationMimeType(const TAssocPaths& paths, const TXdgFolders& xdg,
                                std::string_view entry);
// Checked: the current default of the entry's type is nolk.desktop.
bool IsAssociated(const TAssocPaths& paths, const TXdgFolders& xdg, std::string_view entry);

// The types the desktop entry lists: those of the entries shown checked, each once.
std::vector<std::string> CheckedMimeTypes(const TAssocPaths& paths, const TXdgFolders& xdg,
                                          std::span<const std::string> entries);

struct TAssocResult {
    std::string MimeType;
    bool MimePackageWritten = false; // run update-mime-database on paths.MimeFolder
};
// Makes nolk.desktop the default of the entry's type, in order: a MIME package of our own when
// no type claims the extension; the previous default kept aside unless one is kept already or
// it is ours; mimeapps.list. A failure throws at its step; what was written stays.
TAssocResult Associate(const TAssocPaths& paths, const TXdgFolders& xdg, std::string_view entry);
// Undoes it: where nolk.desktop is still the default, the kept default comes back (or the key
// goes, so the system's default rules again); the kept value is dropped either way.
TAssocResult RemoveAssociation(const TAssocPaths& paths, const TXdgFolders& xdg,
                               std::string_view entry);

} // namespace nolk
