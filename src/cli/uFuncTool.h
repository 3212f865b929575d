// nolk-text func: one text function applied to stdin, the result on stdout.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/uTextTool.h"

namespace nolk {

// func NAME [--width N] [--edge N] [--desc] [--case] [--dedup]: stdin (UTF-8) is the selection,
// the result is written as is; stat prints its six figures as name=value lines. An alignment
// refused for a too long line exits 2 with the program's message.
int RunFuncCommand(const std::vector<std::string>& args, TToolIo& io);
// The function names func accepts.
std::vector<std::string_view> TextFuncNames();

} // namespace nolk
