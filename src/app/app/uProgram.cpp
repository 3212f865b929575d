// Start-up in its fixed order, and the receiving end of the hand-off.
#include "app/uProgram.h"

#include <QFileInfo>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocalSocket>
#include <QTranslator>

#include "app/fSplash.h"
#include "common/uErrorReport.h"
#include "common/uImages.h"
#include "common/uQtText.h"
#include "core/settings/uIniFile.h"
#include "core/settings/uSettingsKeys.h"
#include "core/shell/uSafeFile.h"
#include "output/uExportCommands.h"
#include "platform/uSingleInstance.h"
#include "settings/uSkins.h"
#include "shell/fMain.h"

namespace nolk {

namespace {
// The program speaks Russian whatever the system locale, and so do the toolkit's own texts
// (file dialogs, edit-box menus, the editor control's menu). A missing catalogue leaves English.
void LoadToolkitTranslations(QCoreApplication& app) {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char* catalogue : {"qtbase_ru", "qscintilla_ru"}) {
        auto* translator = new QTranslator(&app);
        if (translator->load(QLatin1String(catalogue), folder))
            QCoreApplication::installTranslator(translator);
        else
            delete translator;
    }
}
} // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("nolk"));
    setApplicationVersion(QStringLiteral("5.0.1.2"));
    // Ties the windows to the installed nolk.desktop (Wayland app id, task bar grouping).
    setDesktopFileName(QStringLiteral("nolk"));
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("Adwaita"));
    setStyle(CreateSkinStyle());
    LoadToolkitTranslations(*this);
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ApplicationException(receiver, error);
    } catch (...) {
        ApplicationException(receiver, QStringLiteral("Неизвестная ошибка"));
    }
    return false;
}

namespace {
bool IsExistingFile(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isFile();
}

// The desktop hands every selected file at once (Exec=nolk %F): each existing one counts.
QStringList ExistingFiles(const QStringList& arguments) {
    QStringList files;
    for (const QString& argument : arguments)
        if (IsExistingFile(argument))
            files << QFileInfo(argument).absoluteFilePath();
    return files;
}
} // namespace

void OpenAtStart(TMainFrm& main, const QStringList& arguments, int historyOpenFiles) {
    const QStringList files = ExistingFiles(arguments);
    if (!files.isEmpty()) {
        // One file failing to open does not keep the others shut.
        for (const QString& file : files)
            RunGuarded(&main, [&] { main.OpenFile(file); });
        if (main.Documents().isEmpty())
            main.Commands().Action("actFileNew")->trigger();
        return;
    }
    if (historyOpenFiles > 0) {
        // Positions below the limit only; a missing file is skipped, not replaced.
        const std::vector<std::string> recent = main.RecentFiles().Items();
        for (int position = 0; position < int(recent.size()) && position < historyOpenFiles;
             ++position) {
            const QString path = QStr(recent[size_t(position)]);
            if (IsExistingFile(path))
                RunGuarded(&main, [&] { main.OpenFile(path); });
        }
        if (!main.Documents().isEmpty())
            return;
    }
    main.Commands().Action("actFileNew")->trigger();
}

namespace {
void ReceiveHandOff(TMainFrm& main, TSingleInstance& instance, const QString& path,
                    QLocalSocket* socket) {
    RunGuarded(&main, [&] { main.OpenFile(path); });
    main.setWindowState((main.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    main.show();
    main.raise();
    main.activateWindow();
    instance.Answer(socket);
}
} // namespace

int RunProgram(int argc, char** argv) {
    IgnoreFileSizeSignal();
    // An export from the command line starts no window and leaves a running editor alone.
    if (argc > 1 && QByteArrayView(argv[1]) == "--export")
        return RunExportCommandLine(argc, argv);
    TApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);

    TSingleInstance instance;
    if (!instance.TryBecomeFirst()) {
        // A second start hands its existing files over and ends; anything else just ends.
        for (const QString& file : ExistingFiles(arguments))
            if (!instance.SendToRunning(file))
                break;
        return 0;
    }
    TMainFrm* main = nullptr;
    QList<std::pair<QString, QLocalSocket*>> early;
    QObject::connect(&instance, &TSingleInstance::FileReceived, &app,
                     [&](const QString& path, QLocalSocket* socket) {
                         if (main)
                             ReceiveHandOff(*main, instance, path, socket);
                         else
                             early.append({path, socket});
                     });
    // Listening only once a hand-off has a receiver: the splash below runs the event loop, and a
    // file handed over then was lost, its sender waiting for ever.
    instance.Listen();

    const int historyOpenFiles = ReadSetting(MainIniFile(), keys::MainHistoryOpenFiles);

    auto* splash = new TSplashFrm();
    SetSplash(splash);
    splash->show();
    splash->repaint();
    QApplication::processEvents();

    try {
        main = new TMainFrm();
        OpenAtStart(*main, arguments, historyOpenFiles);
    } catch (...) {
        SetSplash(nullptr);
        delete splash;
        throw;
    }
    SetSplash(nullptr);
    splash->hide();
    delete splash;
    main->show();
    // The keyboard goes to the window at once: the first keys typed reach the document.
    main->activateWindow();
    for (const auto& [path, socket] : early)
        ReceiveHandOff(*main, instance, path, socket);
    const int result = app.exec();
    delete main;
    return result;
}

} // namespace nolk
