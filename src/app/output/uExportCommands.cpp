// The export command and `nolk --export`: one writer for both, so they give the same bytes.
#include "output/uExportCommands.h"

#include <QFileInfo>
#include <QObject>
#include <cstdio>
#include <string>
#include <vector>

#include "app/uProgram.h"
#include "common/fMessage.h"
#include "common/iMainWindow.h"
#include "common/uCommandList.h"
#include "common/uDialogResponder.h"
#include "common/uQtText.h"
#include "core/output/uExportArgs.h"
#include "core/settings/uEditorSettings.h"
#include "core/settings/uIniFile.h"
#include "core/settings/uMainSettings.h"
#include "core/shell/uToolIo.h"
#include "documents/fEditor.h"
#include "documents/uOpenFile.h"
#include "documents/uSaveFile.h"
#include "output/fExport.h"
#include "output/uExportDocument.h"
#include "highlighters/uHighlighters.h"

namespace nolk {

void RegisterExportCommands(IMainWindow& main) {
    main.Commands().OnExecute("actFileExport", [&main](QAction*) {
        if (!main.ActiveDocument())
            return;
        TExportFrm dialog(main);
        ExecDialog(dialog);
    });
}

namespace {

void Report(const std::string& message) {
    std::fprintf(stderr, "nolk: %s\n", message.c_str());
}

// A failure the command line reports with its exit code.
struct EExportFailed {
    int code;
    std::string message;
};

THighlighterList HighlighterList(QObject& owner) {
    CreateHighlighters(&owner);
    THighlighterList list;
    FillHighlighters(list, HighlighterItems(HighlighterComponents(&owner)));
    return list;
}

// IN as OpenFile reads it: the code page and line breaks detected, the highlighter of its
// extension (or of the no-type setting) with its stored colours.
void OpenAsEditor(TEditorFrm& window, const QString& path, const THighlighterList& highlighters) {
    const TIniFile ini = MainIniFile();
    TSettingContext context;
    context.highlighterCount = int(highlighters.size());
    const TMainSettings settings = ReadMainSettings(ini, context);
    const TEditorSettings editorSettings = ReadEditorSettings(ini, TSettingReader::Document);
    NameDocument(window, path, 1);
    window.ReadSetting();
    // The editor's messages (a file it cannot read) go to stderr instead of a box.
    QStringList messages;
    SetDialogResponder<TMessageFrm>([&messages](TMessageFrm& box) {
        messages.append(box.Text());
        box.reject();
    });
    LoadDocument(window, path, TFilePart(), highlighters, settings.HighlighterNoTypeFile,
                 editorSettings);
    SetDialogResponder<TMessageFrm>(nullptr);
    if (!messages.isEmpty())
        throw EExportFailed{kExitIoError, U8(messages.join('\n'))};
}

int ExportFromCommandLine(const TExportArgs& args, bool titleGiven) {
    const QString in = QStr(args.In);
    if (!QFileInfo(in).isFile())
        throw EExportFailed{kExitIoError, "файл \"" + args.In + "\" не найден"};
    QObject owner;
    const THighlighterList highlighters = HighlighterList(owner);
    THighlighter* named = nullptr;
    if (!args.Highlighter.empty()) {
        named = HighlighterByName(highlighters, QStr(args.Highlighter));
        if (!named)
            throw EExportFailed{kExitUsage, "неизвестная подсветка \"" + args.Highlighter + "\""};
    }
    TEditorFrm window(nullptr);
    const QString path = FileIdentity(in);
    OpenAsEditor(window, path, highlighters);
    if (named) {
        window.SetHighlighter(named);
        LoadHighlighter(named, GetSettingPath());
    }
    // The dialog's title: the document's name without its extension.
    const QString title = titleGiven ? QStr(args.Title) : QStr(ExportFileName(U16(path)));
    try {
        if (!ExportDocument(window, QStr(args.Out), args.Format, title))
            throw EExportFailed{kExitUsage, "документ пуст, файл не записан"};
    } catch (const std::exception& error) {
        throw EExportFailed{kExitIoError, U8(WriteErrorText(error))};
    }
    return kExitOk;
}

} // namespace

int RunExportCommandLine(int argc, char** argv) {
    const std::vector<std::string> rest(argv + 2, argv + argc);
    TExportArgs args;
    try {
        args = ParseExportArgs(rest);
    } catch (const EToolUsage& error) {
        Report(error.what());
        return kExitUsage;
    }
    bool titleGiven = false;
    for (const std::string& arg : rest)
        titleGiven = titleGiven || arg == "--title";
    // No window and no display: the toolkit is started on the offscreen platform, and with
    // none of the arguments, which are ours.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    TApplication app(qtArgc, argv);
    try {
        return ExportFromCommandLine(args, titleGiven);
    } catch (const EExportFailed& failure) {
        Report(failure.message);
        return failure.code;
    } catch (const std::exception& error) {
        Report(error.what());
        return kExitIoError;
    }
}

} // namespace nolk
