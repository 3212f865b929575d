// nolk-text detect and convert: a file's code page and line break as opening finds them, and
// re-encoding a file as saving writes it.
#pragma once

#include <string>
#include <vector>

#include "cli/uTextTool.h"

namespace nolk {

// detect [--dos] [--koi] FILE...: PATH<TAB>CODEPAGE<TAB>LINEBREAK per file.
int RunDetectCommand(const std::vector<std::string>& args, TToolIo& io);

// convert [--from CP] --to CP [--linebreak DOS|UNIX|MAC] [--lossy] IN OUT.
int RunConvertCommand(const std::vector<std::string>& args, TToolIo& io);

} // namespace nolk
