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
// A file without write permission for this process is refused, not replaced.
// Throws std::runtime_error on any failure; the old file is then unchanged.
void WriteFileAtomic(const std::string& path, std::string_view bytes);

// Receives the bytes of a file piece by piece, in order.
using TByteWriter = std::function<void(std::string_view piece)>;
// Hands every byte of the new content to the writer; may throw to abandon the write. It may be
// called a second time when the first way of writing turns out not to fit the file.
using TByteProducer = std::function<void(const TByteWriter& write)>;

// The same, with the content made while it is written, so a large file needs no second buffer
// in memory (only the rare in-place rewrite collects it first).
void WriteFileAtomic(const std::string& path, const TByteProducer& produce);

// Test hook: when set, called after the temporary file is written and before the rename;
// throwing from it simulates a crash at that point. An empty function removes the hook.
void SetAtomicWriteHook(std::function<void(const std::string& tempPath)> hook);

} // namespace nolk
