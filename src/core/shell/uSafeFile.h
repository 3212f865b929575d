// Crash-safe writing: old content or new, and a whole backup while a file is rewritten in place.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace nolk {

// Writes bytes to path so that a crash or full disk never leaves it truncated: a temporary file
// in the same folder is written, flushed with fsync and renamed over the target. Permission bits
// are kept; a symbolic link is followed and its target written. Where a rename would change what
// the file is (several hard links, another owner or group) or the folder cannot be written, the
// old content is first copied to a backup of the program's own name (beside the file, else in
// the user's cache folder) with the file's mode and owner and flushed; then the file is
// rewritten in place and the backup removed once the file is flushed. A crash in between leaves
// the backup for FindLeftBackups. Stale temporary files of killed writers in the folder go.
// A file without write permission for this process is refused, not replaced.
// Throws on any failure (ESystemError with the system's error number where it has one); the old
// file is then unchanged.
void WriteFileAtomic(const std::string& path, std::string_view bytes);

// Receives the bytes of a file piece by piece, in order.
using TByteWriter = std::function<void(std::string_view piece)>;
// Hands every byte of the new content to the writer; may throw to abandon the write. It must give
// the same bytes each time: it is called more than once when the first way of writing turns out
// not to fit the file, and the in-place rewrite measures the content before it writes it.
using TByteProducer = std::function<void(const TByteWriter& write)>;

// The same, with the content made while it is written, so a large file needs no second buffer
// in memory.
void WriteFileAtomic(const std::string& path, const TByteProducer& produce);

// Test hook: when set, called after the temporary file is written and before the rename;
// throwing from it simulates a crash at that point. An empty function removes the hook.
void SetAtomicWriteHook(std::function<void(const std::string& tempPath)> hook);

// A write past the file-size limit (ulimit -f) then fails with its error, which the writers
// report with the old file kept, instead of ending the process and the user's unsaved work with
// it. Called once at the start of each executable.
void IgnoreFileSizeSignal();

} // namespace nolk
