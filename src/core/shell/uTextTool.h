// nolk-text's command table and dispatch, kept in the core so tests can drive it.
#pragma once

#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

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

// One command: args are what follows its name. Returns an exit code or throws the above.
using TToolRun = int (*)(const std::vector<std::string>& args, TToolIo& io);

struct TToolCommand {
    std::string_view Name;
    std::string_view Usage;   // parameters after the name, for the help text
    std::string_view Summary; // one line of help
    TToolRun Run;
};

const std::vector<TToolCommand>& ToolCommands();
std::string TextToolUsage();

// args excludes the program name. Everything written goes to io; the result is the exit code.
int RunTextTool(const std::vector<std::string>& args, TToolIo& io);

} // namespace nolk
