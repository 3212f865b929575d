// The find commands: the find dialog on the active document and repeating the last search.
#include "search/uSearchCommands.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMdiArea>
#include <QTabWidget>
#include <exception>
#include <optional>

#include "core/search/uSearch.h"
#include "core/settings/uSettingsKeys.h"
#include "documents/fEditor.h"
#include "search/fSearch.h"
#include "search/uEditorSearch.h"
#include "search/uSearchHistory.h"
#include "shell/fMain.h"
#include "shell/fMessage.h"
#include "shell/uBusyGuard.h"
#include "shell/uQtText.h"

namespace nolk {

namespace {

// The count found or replaced, or nothing after the error message.
std::optional<int> Search(TMainFrm& main, TEditorFrm& document, const QString& find,
                          const QString& replace, unsigned char options) {
    try {
        // Replacing everything is long and needs no look at the document meanwhile.
        std::optional<TBusyGuard> busy;
        if (options & ssoReplaceAll && !(options & ssoPrompt))
            busy.emplace(main.DocumentArea());
        return SearchReplace(document, find, replace, options);
    } catch (const std::exception&) {
        ShowMessageFrm(QStringLiteral("Ошибка в параметре поиска"), miError, mbOK);
        return std::nullopt;
    }
}

void FindText(TMainFrm& main, int tag) {
    if (!main.ActiveDocument())
        return;
    TSearchFrm dialog(&main);
    if (tag == 2)
        dialog.tbMain->setCurrentWidget(dialog.sheetFindReplace);
    const int result = ExecSearchDialog(dialog);
    RunDialogSearch(main, dialog, result);
}

} // namespace

void RunDialogSearch(TMainFrm& main, TSearchFrm& dialog, int result) {
    const QString find = dialog.cboFindText->currentText();
    TEditorFrm* document = main.ActiveDocument();
    if ((result != srFind && result != srReplace && result != srReplaceAll) || find.isEmpty() ||
        !document)
        return;
    main.AFindReplaceOptions = DialogSearchOptions(dialog.Checks(), result);
    if (dialog.chkEscapeSequ->isChecked())
        dialog.cboReplaceText->setEditText(
            QStr(ExpandEscapes(U16(dialog.cboReplaceText->currentText()))));
    const QString replace = dialog.cboReplaceText->currentText();
    document->ASearchEngine =
        dialog.chkRegularExpression->isChecked() ? TSearchEngine::RegExp : TSearchEngine::Plain;
    const std::optional<int> count =
        Search(main, *document, find, replace, main.AFindReplaceOptions);
    if (!count)
        return;
    if (*count == 0) {
        ShowMessageFrm(QStringLiteral("Текст \"%1\" не найден").arg(find), miInformation, mbOK);
        return;
    }
    main.AFindText = find;
    main.AReplaceText = replace;
    UpdateHistory(dialog.cboFindText);
    UpdateHistory(dialog.cboReplaceText);
    SaveHistory(dialog.cboFindText, kFindLst);
    SaveHistory(dialog.cboReplaceText, kReplaceLst);
    document->FindItem(find);
    main.actListUpdate();
}

void RepeatSearch(TMainFrm& main, int tag) {
    TEditorFrm* document = main.ActiveDocument();
    if (!document)
        return;
    main.AFindReplaceOptions = RepeatSearchOptions(main.AFindReplaceOptions, tag);
    const std::optional<int> count =
        Search(main, *document, main.AFindText, main.AReplaceText, main.AFindReplaceOptions);
    if (!count)
        return;
    if (*count > 0 || !main.AReplaceText.isEmpty()) {
        document->FindItem(main.AFindText);
        return;
    }
    const QString question =
        QStringLiteral("Текст \"%1\" не найден.\r\nВыполнить поиск с начала?").arg(main.AFindText);
    if (ShowMessageFrm(question, miInformation, mbYesNo) == mrYes)
        RepeatSearch(main, 0);
}

void RegisterSearchCommands(TMainFrm& main) {
    TCommandList& commands = main.Commands();
    for (const char* name : {"actFindText", "actFindReplace"})
        commands.OnExecute(name,
                           [&main](QAction* action) { FindText(main, action->data().toInt()); });
    for (const char* name : {"actFindUp", "actFindDown"})
        commands.OnExecute(
            name, [&main](QAction* action) { RepeatSearch(main, action->data().toInt()); });
}

} // namespace nolk
