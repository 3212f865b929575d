// nolk-text find: find in files without a window, printing what the results tree shows.
#pragma once

#include <string>
#include <vector>

#include "cli/uTextTool.h"

namespace nolk {

// find [--replace TEXT] [--case] [--words] [--escape] [--no-recurse] [--all-sizes] [--mask M]
//      DIR TEXT: each file's path, its result lines, then the final caption.
int RunFindCommand(const std::vector<std::string>& args, TToolIo& io);

} // namespace nolk
