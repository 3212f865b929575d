// The whole program's main window for the benchmarks: a private program folder (its settings
// are the defaults), big files read whole without asking, the window shown.
#pragma once

#include <QApplication>
#include <QTemporaryDir>

#include "common/uDialogResponder.h"
#include "documents/fOpenBigFile.h"
#include "platform/uPlatformPaths.h"
#include "shell/fMain.h"

namespace nolk::bench {

// Set before the window exists: it reads its settings as it is made.
struct TBenchFolder {
    TBenchFolder() {
        SetProgramFolderOverride(Folder.path());
        SetDialogResponder<TOpenBigFileFrm>([](TOpenBigFileFrm& dialog) {
            dialog.SetBeginPosition(0);
            dialog.btnOKClick();
        });
    }
    QTemporaryDir Folder;
};

struct TBenchWindow {
    TBenchWindow() {
        Main.show();
        QApplication::processEvents();
    }
    TBenchFolder Program; // before the window
    TMainFrm Main;
};

} // namespace nolk::bench
