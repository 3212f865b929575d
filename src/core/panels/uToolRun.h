// Running a tool of the menu box: its parameter line made into the program's arguments.
#pragma once

#include "core/settings/uTools.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nolk {

// The arguments of a tool's parameter line for a document: the line is split into words as a
// POSIX shell splits them (blanks; '…' and "…" quoting; backslash escapes) but nothing else of a
// shell happens, and the macros, matched without regard to case, give their values wherever they
// stand, quoted or not:
//   %FileName%      the document's file name with its extension
//   %ShortPathName% the document's full path (there is no short form here)
//   %PathFileName%  the document's folder with its trailing "/"
// A value is always literal text inside its word, so a file name with blanks, quotes or a
// macro's name in it reaches the tool as it is, in one argument. An unclosed quote runs to the
// end of the line.
std::vector<std::string> ToolArguments(std::string_view params, std::string_view documentPath);

// What QProcess::startDetached is given.
struct TToolLaunch {
    std::string Program;
    std::vector<std::string> Arguments;
    std::string WorkingFolder;
    bool operator==(const TToolLaunch&) const = default;
};

// The start of a tool for the active document, in the program's folder; nothing when the
// document is not a file on disk (never saved, deleted since) or the tool names no program.
std::optional<TToolLaunch> PrepareToolRun(const TTool& tool, const std::string& documentPath,
                                          const std::string& programFolder);

} // namespace nolk
