// The export command, and the export from the command line without a window.
#pragma once

namespace nolk {

class IMainWindow;

// actFileExport opens the export dialog on the active document.
void RegisterExportCommands(IMainWindow& main);

// `nolk --export html|rtf [--highlighter NAME] [--title T] IN OUT`: IN opened as the editor
// opens it, written as the export dialog writes it, on the offscreen platform, never handed to
// a running instance. Exit 0 when written, 1 when IN cannot be read or OUT written, 2 for bad
// usage or nothing to export; messages in Russian on stderr.
int RunExportCommandLine(int argc, char** argv);

} // namespace nolk
