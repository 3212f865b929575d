// nolk-text entry point: hands the arguments and the standard streams to the core's dispatch.
#include <iostream>
#include <string>
#include <vector>

#include "core/shell/uSafeFile.h"
#include "cli/uTextTool.h"

int main(int argc, char* argv[]) {
    std::ios::sync_with_stdio(false);
    nolk::IgnoreFileSizeSignal();
    const std::vector<std::string> args(argv + 1, argv + argc);
    nolk::TToolIo io{std::cin, std::cout, std::cerr};
    return nolk::RunTextTool(args, io);
}
