// Runs nolk-text through its dispatch with the given standard input, capturing both outputs.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cli/uTextTool.h"

namespace nolk {

struct TToolResult {
    int Code;
    std::string Out, Err;
};

inline TToolResult RunTool(const std::vector<std::string>& args, const std::string& input = {}) {
    std::istringstream in(input);
    std::ostringstream out, err;
    TToolIo io{in, out, err};
    const int code = RunTextTool(args, io);
    return {code, out.str(), err.str()};
}

} // namespace nolk
