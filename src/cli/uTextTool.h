// nolk-text's command table and dispatch, a library so tests can drive it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/shell/uToolIo.h"

namespace nolk {

// One command: args are what follows its name. Returns an exit code or throws EToolUsage or EToolIo.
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
