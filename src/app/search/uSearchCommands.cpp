// The find commands: the find dialog on the active document and repeating the last search.
#include "search/uSearchCommands.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMdiArea>
#include <QTabWidget>
#include <exception>
#include <optional>

#include "common/fMessage.h"
#include "common/iMainWindow.h"
#include "common/uBusyGuard.h"
#include "common/uCommandList.h"
#include "common/uQtText.h"
#include "core/search/uSearch.h"
#include "core/settings/uSettingsKeys.h"
#include "documents/fEditor.h"
#include "search/fSearch.h"
#include "search/uEditorSearch.h"
#include "search/uSearchHistory.h"

namespace nolk {

namespace {

// The count found or replaced, or nothing after the error message or a stop (the status bar
// tells of it).
std::optional<int> Search(IMainWindow& main, TEditorFrm& document, const QString& find,
                          const QString& replace, unsigned char options) {
    // Any std::exception from the search ends up here, so the callers never need their own error
    // handling.
    try {
        // Replacing everything is long and needs no look at the document meanwhile.
        std::optional<TBusyGuard> busy;
        // The busy guard lives only until this function returns, and also ends when an exception
        // leaves the try block. Prompting needs the document visible, so prompted replacing goes
        // without it.
        if (options & ssoReplaceAll && !(options & ssoPrompt))
            busy.emplace(main.DocumentArea());
        bool stopped = false;
        const int count = SearchReplace(document, find, replace, options, &stopped);
        // Returning no count keeps the callers from adding a "not found" message after the stop.
        if (stopped)
            return std::nullopt;
        return count;
    } catch (const std::exception&) {
        ShowMessageFrm(QStringLiteral("Ошибка в параметре поиска"), miError, mbOK);
        return std::nullopt;
    }
}

// Without an active document the dialog is never shown. Tag 2 opens it on the replace sheet; any
// other tag keeps the sheet it starts on.
void FindText(IMainWindow& main, int tag) {
    if (!main.ActiveDocument())
        return;
    TSearchFrm dialog(main.Window(), ActiveEditor(main));
    if (tag == 2)
        dialog.tbMain->setCurrentWidget(dialog.sheetFindReplace);
    const int result = ExecSearchDialog(dialog);
    RunDialogSearch(main, dialog, result);
}

} // namespace

void RunDialogSearch(IMainWindow& main, TSearchFrm& dialog, int result) {
    const QString find = dialog.cboFindText->currentText();
    TEditorFrm* document = main.ActiveDocument();
    // Cancelling, an empty find text or no document: nothing is stored and no search runs.
    if ((result != srFind && result != srReplace && result != srReplaceAll) || find.isEmpty() ||
        !document)
        return;
    // The options are stored before searching, so they stay even when nothing is found.
    main.Search().Options = DialogSearchOptions(dialog.Checks(), result);
    // The expanded text is written back into the combo, so the history saves it expanded.
    if (dialog.chkEscapeSequ->isChecked())
        dialog.cboReplaceText->setEditText(
            QStr(ExpandEscapes(U16(dialog.cboReplaceText->currentText()))));
    const QString replace = dialog.cboReplaceText->currentText();
    // Set on the document because SearchReplace(TEditorFrm&) searches with the document's own
    // engine.
    document->Document().SetSearchEngine(
        dialog.chkRegularExpression->isChecked() ? TSearchEngine::RegExp : TSearchEngine::Plain);
    const std::optional<int> count = Search(main, *document, find, replace, main.Search().Options);
    if (!count)
        return;
    // Returning before the stores below keeps the previous successful search for F3 and leaves the
    // history unchanged.
    if (*count == 0) {
        ShowMessageFrm(QStringLiteral("Текст \"%1\" не найден").arg(find), miInformation, mbOK);
        return;
    }
    main.Search().FindText = find;
    main.Search().ReplaceText = replace;
    // Reordered first, then saved, so the files keep the newest entry on top.
    UpdateHistory(dialog.cboFindText);
    UpdateHistory(dialog.cboReplaceText);
    SaveHistory(dialog.cboFindText, kFindLst);
    SaveHistory(dialog.cboReplaceText, kReplaceLst);
    document->FindItem(find);
    main.actListUpdate();
}

void RepeatSearch(IMainWindow& main, int tag) {
    TEditorFrm* document = main.ActiveDocument();
    if (!document)
        return;
    main.Search().Options = RepeatSearchOptions(main.Search().Options, tag);
    const std::optional<int> count = Search(main, *document, main.Search().FindText,
                                            main.Search().ReplaceText, main.Search().Options);
    if (!count)
        return;
    // With a replacement text set, a count of zero does not offer to start again.
    if (*count > 0 || !main.Search().ReplaceText.isEmpty()) {
        document->FindItem(main.Search().FindText);
        return;
    }
    const QString question = QStringLiteral("Текст \"%1\" не найден.\r\nВыполнить поиск с начала?")
                                 .arg(main.Search().FindText);
    // Answering yes searches the whole scope with tag 0; if that finds nothing, the question comes
    // again until the answer is no.
    if (ShowMessageFrm(question, miInformation, mbYesNo) == mrYes)
        RepeatSearch(main, 0);
}

// The action's data is the tag. The handlers hold main by reference, so it must outlive the
// command list.
void RegisterSearchCommands(IMainWindow& main) {
    TCommandList& commands = main.Commands();
    for (const char* name : {"actFindText", "actFindReplace"})
        commands.OnExecute(name,
                           [&main](QAction* action) { FindText(main, action->data().toInt()); });
    for (const char* name : {"actFindUp", "actFindDown"})
        commands.OnExecute(
            name, [&main](QAction* action) { RepeatSearch(main, action->data().toInt()); });
}

} // namespace nolk
