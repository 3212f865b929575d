// The safe writer's own temporary and backup files: names that fit beside any file name, the
// removal of what a killed writer left, and the backups a cut-off rewrite leaves for the user.
#pragma once

#include <ctime>
#include <string>
#include <vector>

namespace nolk {

enum class TOwnKind { Temp, Backup };
// Beside the file, or in the user's cache folder when the file's folder cannot be written.
enum class TOwnPlace { Beside, Cache };

std::string FolderOf(const std::string& path);

// The file a chain of symbolic links ends at (which need not exist yet). Throws ESystemError.
std::string FollowLinks(const std::string& path);

// The program's folder in the user's cache folder ($XDG_CACHE_HOME/nolk, else ~/.cache/nolk),
// made private when missing. Throws ESystemError when it cannot be made.
std::string CacheFolder();

// A name of this process's own, new at each call, for a temporary file or backup of target:
// "." + name + ".nolk-PID-N.tmp" beside it, or name + "." + hash of its path + ".nolk-PID-N.bak"
// in the cache folder. A name that would pass the folder's name limit is shortened, cut at a
// character's edge and marked with a hash of the whole name. The cache folder is made.
std::string OwnFilePath(const std::string& target, TOwnKind kind, TOwnPlace place);

// The folder's last change time; zero when it cannot be read.
timespec FolderTime(const std::string& folder);

// Removes the program's own temporary files in folder whose writers no longer run. A folder is
// listed again only when something else changed it: `before`, when given, is its time before
// this process's own change, which leaves no file of its own behind.
void RemoveStaleTemps(const std::string& folder, const timespec* before = nullptr);

// The backups that rewrites of path cut off by a crash left behind, each the file's whole old
// content; one equal to the file tells nothing and is removed instead.
std::vector<std::string> FindLeftBackups(const std::string& path);

// The notice that a rewrite was cut off: fileName as the caller shows it, the backup in full.
std::string LeftBackupMessage(const std::string& fileName, const std::string& backup);

} // namespace nolk
