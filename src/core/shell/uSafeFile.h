// Crash-safe file writing: a file is either its old content or its new one, never a torn mix.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace nolk {

// Writes bytes to path so that a crash or full disk never leaves it truncated: a temporary file
// in the same folder is written, flushed with fsync and renamed over the target. Permission bits
// are kept; a symbolic link is followed and its target written. Where a rename would change what
// the file is (several hard links, another owner or group), the old content is first copied to
// "<name>.bak" beside it, the file is rewritten in place and the backup is removed afterwards.
// Throws std::runtime_error on any failure; the old file is then unchanged.
void WriteFileAtomic(const std::string& path, std::string_view bytes);

// Test hook: when set, called after the temporary file is written and before the rename;
// throwing from it simulates a crash at that point. An empty function removes the hook.
void SetAtomicWriteHook(std::function<void(const std::string& tempPath)> hook);

} // namespace nolk
