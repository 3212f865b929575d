// The program entry: single instance, splash, main window, what to open.
#pragma once

#include <QApplication>

namespace nolk {

// The application object; a failure escaping any event handler reaches the program-wide report.
class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

class TMainFrm;

int RunProgram(int argc, char** argv);
// Opens each argument that names a file, else up to historyOpenFiles recent files, else a new
// document.
void OpenAtStart(TMainFrm& main, const QStringList& arguments, int historyOpenFiles);

} // namespace nolk
