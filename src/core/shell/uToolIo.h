// What a command-line command reads and writes, and how it fails: shared by nolk-text's commands
// and the program's own "--export".
#pragma once

#include <iosfwd>
#include <stdexcept>

namespace nolk {

inline constexpr int kExitOk = 0, kExitIoError = 1, kExitUsage = 2;

struct TToolIo {
    std::istream& In;
    std::ostream& Out;
    std::ostream& Err;
};

// Thrown by a command: bad usage or a refused operation (exit 2), or a failed read/write (exit 1).
// The message is the Russian text shown on stderr.
struct EToolUsage : std::runtime_error {
    using std::runtime_error::runtime_error;
};
struct EToolIo : std::runtime_error {
    using std::runtime_error::runtime_error;
};

} // namespace nolk
