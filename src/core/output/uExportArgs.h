// The arguments of `nolk --export html|rtf [--highlighter NAME] [--title T] IN OUT`, read without
// a window so the program can refuse bad usage before it starts one.
#pragma once

#include <string>
#include <vector>

#include "core/output/uExport.h"

namespace nolk {

struct TExportArgs {
    TExportFormat Format = TExportFormat::RTF;
    std::string Highlighter; // the language's name in the highlighter list; empty: by extension
    std::u16string Title;    // the export dialog's title unless given: ExportFileName(In)
    std::string In, Out;
};

// args are what follows "--export". Throws EToolUsage (exit 2, the Russian message on stderr)
// for an unknown format or option, a missing value, or not exactly two files.
TExportArgs ParseExportArgs(const std::vector<std::string>& args);

} // namespace nolk
