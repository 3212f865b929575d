// The commands of the submenu "Вставка".
#include <QMdiArea>
#include <QMenu>
#include <QPointer>
#include <QStringList>
#include <Qsci/qsciscintilla.h>
#include <ctime>
#include <langinfo.h>
#include <pwd.h>
#include <unistd.h>

#include "common/fMessage.h"
#include "common/iMainWindow.h"
#include "common/uAppUtils.h"
#include "common/uBusyGuard.h"
#include "common/uCommandList.h"
#include "common/uQtText.h"
#include "common/uToolBar.h"
#include "core/settings/uEditorSettings.h"
#include "core/settings/uIniFile.h"
#include "core/shell/uFileRange.h"
#include "core/textfuncs/uPasteFuncs.h"
#include "documents/fEditor.h"
#include "common/uDialogResponder.h"
#include "textfuncs/fPasteCharsTable.h"
#include "textfuncs/fPasteScreenColor.h"
#include "textfuncs/fPasteSpecial.h"
#include "textfuncs/uEditorText.h"
#include "textfuncs/uTextCommands.h"
#include "textfuncs/uTextDialogs.h"

namespace nolk {

namespace {

// localtime_r writes into the local struct rather than a shared static one.
std::tm Now() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

// The C library's formats of the user's locale stand for the system's short date and long time.
QString LocaleTime(nl_item format) {
    // nl_langinfo returns the format string of the C locale's current LC_TIME category.
    return QStr(FormatTime(nl_langinfo(format), Now()));
}

QString DateTimeNow() {
    // Only the separators come from the locale's date and time formats; DateTimeStamp builds the
    // rest.
    return QStr(
        DateTimeStamp(Now(), DateSeparator(nl_langinfo(D_FMT)), TimeSeparator(nl_langinfo(T_FMT))));
}

// The account name, not the machine's.
QString UserName() {
    // The effective user's account entry is used first, then the USER variable; the result is
    // empty when neither exists.
    if (const passwd* entry = ::getpwuid(::geteuid()))
        return QString::fromLocal8Bit(entry->pw_name);
    return qEnvironmentVariable("USER");
}

QString CurrentFileName(IMainWindow& main) {
    TEditorFrm* document = main.ActiveDocument();
    // Without an active document the text is empty.
    return document ? document->FileName() : QString();
}

QString FileText(IMainWindow& main) {
    const QString path = ChooseOpenFile(main.Window());
    // A cancelled file dialog gives an empty path and empty text.
    if (path.isEmpty())
        return {};
    // The document settings decide whether DOS and KOI encodings are auto-detected.
    const TEditorSettings settings = ReadEditorSettings(MainIniFile(), TSettingReader::Document);
    try {
        return QStr(ReadFileText(U8(path), {settings.AutoDetectDos, settings.AutoDetectKoi}));
    } catch (const EFileRead&) {
        // A read failure shows a message and gives empty text.
        ShowMessageFrm(FileReadMessage(path), miError, mbOK);
        return {};
    }
}

QString ColourCode(IMainWindow& main) {
    // A cancelled colour dialog gives an invalid colour and so an empty code.
    const QColor colour(ChooseColour(main.Window()));
    return colour.isValid() ? QStr(HtmlColour(colour.red(), colour.green(), colour.blue()))
                            : QString();
}

void PasteDir(IMainWindow& main) {
    const QString folder = ChooseFolder(main.Window());
    QsciScintilla* editor = ActiveEditor(main);
    // The folder dialog is shown even with no editor; the result is discarded in that case.
    if (folder.isEmpty() || !editor)
        return;
    // The busy state covers the document area while the folder is listed; each path becomes one
    // line, appended as one undo step.
    TBusyGuard busy(main.DocumentArea());
    QStringList paths;
    for (const std::string& path : ListFolderFiles(U8(folder)))
        paths.append(QString::fromStdString(path));
    AppendLines(editor, paths);
}

QString PasteSpecial(IMainWindow& main) {
    TPasteSpecialFrm dialog(main.Window());
    // Cancelling gives empty text.
    if (ExecDialog(dialog) != QDialog::Accepted)
        return {};
    return QStr(dialog.PastedText());
}

// The picker stands alone on the desktop while the main window is out of the way.
void PickScreenColor(IMainWindow& main) {
    // The main window is hidden for the whole time the picker runs.
    main.Window()->hide();
    {
        // The inner scope destroys the picker and its timer before the main window comes back.
        TPasteScreenColorFrm picker;
        ExecDialog(picker);
    }
    main.Window()->show();
}

// One character table for the life of the program, owned by the main window.
void ShowCharsTable(IMainWindow& main) {
    // Only a direct child of the main window is searched, so the table created by an earlier call
    // is found again and reused.
    auto* table =
        main.Window()->findChild<TPasteCharsTableFrm*>(QString(), Qt::FindDirectChildrenOnly);
    if (!table)
        table = new TPasteCharsTableFrm(main);
    // Showing, raising and activating bring an existing table to the front as well.
    table->show();
    table->raise();
    table->activateWindow();
}

} // namespace

void RegisterPasteCommands(IMainWindow& main) {
    // The date and time come from the locale's own formats.
    OnInsert(main, "actFuncPasteDate", [] { return LocaleTime(D_FMT); });
    OnInsert(main, "actFuncPasteTime", [] { return LocaleTime(T_FMT); });
    OnInsert(main, "actFuncPasteDateTime", DateTimeNow);
    OnInsert(main, "actFuncPasteUserName", UserName);
    OnInsert(main, "actFuncPasteFileName", [&main] { return ChooseOpenFile(main.Window()); });
    OnInsert(main, "actFuncPasteCurrentFileName", [&main] { return CurrentFileName(main); });
    OnCommand(main, "actFuncPasteDir", PasteDir);
    OnInsert(main, "actFuncPasteFromFile", [&main] { return FileText(main); });
    OnInsert(main, "actFuncPasteColor", [&main] { return ColourCode(main); });
    OnCommand(main, "actFuncPasteScreenColor", PickScreenColor);
    OnCommand(main, "actFuncPasteCharsTable", ShowCharsTable);
    OnInsert(main, "actFuncPasteSpecial", [&main] { return PasteSpecial(main); });

    // The drop-down under btnPasteLine lists the commands in this order.
    AddCommands(main, main.ToolBarItems()->DropDownMenu(QStringLiteral("btnPasteLine")),
                {"actFuncPasteDate", "actFuncPasteTime", "actFuncPasteDateTime",
                 "actFuncPasteUserName", nullptr, "actFuncPasteFileName",
                 "actFuncPasteCurrentFileName", "actFuncPasteDir", "actFuncPasteFromFile", nullptr,
                 "actFuncPasteColor", "actFuncPasteScreenColor", "actFuncPasteCharsTable", nullptr,
                 "actFuncPasteSpecial"});
}

} // namespace nolk
