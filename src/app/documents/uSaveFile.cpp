// Saving the active document: SaveFile, the save and save-as commands, the documents' dialogs.
#include "documents/uSaveFile.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <Qsci/qsciscintilla.h>
#include <exception>

#include "common/fMessage.h"
#include "common/iMainWindow.h"
#include "common/uCommandList.h"
#include "common/uDialogResponder.h"
#include "common/uDocumentTabs.h"
#include "common/uQtText.h"
#include "core/documents/uEncoding.h"
#include "core/documents/uFileName.h"
#include "core/documents/uSaveText.h"
#include "core/settings/uIniFile.h"
#include "core/settings/uSettingsKeys.h"
#include "core/shell/uSysError.h"
#include "documents/fChangeCodePage.h"
#include "documents/fDetectCharSet.h"
#include "documents/fEditor.h"
#include "documents/fReloadFile.h"
#include "platform/uShell.h"
#include "highlighters/uHighlighters.h"

namespace nolk {
namespace {

// The wait cursor for as long as a save runs, whichever way it ends.
class TWaitCursor {
public:
    // Pushes the override cursor here and pops it in the destructor, so an exception thrown inside
    // SaveFile still restores the cursor. Copying is deleted so each push pairs with exactly one
    // pop.
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};

// The editor's own UTF-8 buffer, read in place: a large document is not copied to be saved.
std::string_view EditorText(QsciScintilla* editor) {
    // SCI_GETLENGTH counts bytes. An empty document returns an empty view without asking for the
    // character pointer.
    const auto length = size_t(editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
    if (length == 0)
        return {};
    // SCI_GETCHARACTERPOINTER returns the editor's buffer as one contiguous block. The view points
    // into that buffer, so SaveFile writes it before anything else can edit the text.
    const auto* text = reinterpret_cast<const char*>(
        editor->SendScintilla(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
    return {text, length};
}

// Asks for a Unicode code page when the text does not fit the document's own.
void AskCharSetIfLossy(IMainWindow& main, TEditorFrm& document, std::string_view text) {
    // Empty text, or text the current code page can represent, is saved as it is with no question
    // asked.
    if (text.empty() || IsRepresentable(text, document.CodePage()))
        return;
    TDetectCharSetFrm dialog(main.Window());
    // The last answer from the ini file becomes the dialog's default. The answer is written back
    // whether or not the dialog was accepted, but only an accepted dialog changes the code page.
    TIniFile ini = MainIniFile();
    dialog.SetAnswer(ReadSetting(ini, keys::DetectCharSet));
    const bool accepted = ExecDialog(dialog) == QDialog::Accepted;
    WriteSetting(ini, keys::DetectCharSet, dialog.Answer());
    if (accepted)
        document.SetCodePage(CharSetAnswerCodePage(dialog.Answer()));
}

QString SaveDialogFilter(const TEditorFrm& document) {
    QString filter;
    if (const THighlighter* highlighter = document.Highlighter())
        filter = highlighter->Filter();
    // Trailing bars are removed so that exactly one separator joins the highlighter's filter to
    // the all-files entry. With no highlighter, or an empty filter, only the all-files entry
    // remains.
    while (filter.endsWith('|'))
        filter.chop(1);
    if (!filter.isEmpty())
        filter += '|';
    return DialogFilter(filter + QStringLiteral("Все файлы | *.*"));
}

QString AskSavePath(IMainWindow& main, const TEditorFrm& document) {
    const bool fromLine = ReadSetting(MainIniFile(), keys::MainFileNameFromTextLine);
    QFileDialog dialog(main.Window());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite); // the program asks in its own words
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    // The filter that DialogFilter returns is split on ";;" into one Qt name filter per entry.
    dialog.setNameFilters(SaveDialogFilter(document).split(QStringLiteral(";;")));
    // Only a name containing '/' is treated as a path. A new document's "Новый N" name has none,
    // so the dialog keeps its own starting directory.
    if (document.FileName().contains('/'))
        dialog.setDirectory(QFileInfo(document.FileName()).absolutePath());
    dialog.selectFile(ProposedFileName(document, fromLine));
    // Tests choose through SetChoiceResponder<QFileDialog>.
    return ExecChoice(dialog, [&dialog] { return dialog.selectedFiles().value(0); });
}

// The document takes the new name: icon and caption of its window and its tab.
void Rename(IMainWindow& main, TEditorFrm& document, const QString& path) {
    document.SetFileName(path);
    document.AIconIndex = GetShellIconIndex(path, 0);
    const QIcon icon = FileIconByIndex(document.AIconIndex);
    const QString caption = QStr(ShortFileName(U16(path), 25));
    document.setWindowIcon(icon);
    document.setWindowTitle(caption);
    TDocumentTabBar* tabs = main.Tabs();
    // The tab is found by the document's Tag. A document with no tab still gets its window icon
    // and caption, and the bar is repainted either way.
    const int index = tabs->IndexOfTag(document.Tag);
    if (index >= 0) {
        tabs->setTabIcon(index, icon);
        tabs->setTabText(index, caption);
    }
    tabs->update();
}

void FileSaveAs(IMainWindow& main) {
    TEditorFrm* document = main.ActiveDocument();
    if (!document)
        return;
    // An empty choice means the dialog was cancelled and ends the command. Refusing to replace an
    // existing file asks for a path again rather than giving up.
    for (;;) {
        const QString chosen = AskSavePath(main, *document);
        if (chosen.isEmpty())
            return;
        // A relative choice is resolved against the process's current directory before the
        // existence check and the rename.
        const QString path = QFileInfo(chosen).absoluteFilePath();
        if (QFileInfo::exists(path)) {
            const QString question = QStringLiteral("Файл \"%1\" уже существует. Заменить?")
                                         .arg(QStr(ShortFileName(U16(path), 25)));
            if (ShowMessageFrm(question, miQuestion, mbYesNo) != mrYes)
                continue;
        }
        // The document takes the new name before it is written, so a failed write leaves it under
        // the new name and still modified. The part bounds and the whole-file flag are reset only
        // after a successful write.
        Rename(main, *document, path);
        if (SaveFile(main, path)) {
            document->Document().SetPart({});
            document->Document().SetWholeFile(true);
        }
        return;
    }
}

void FileSave(IMainWindow& main) {
    TEditorFrm* document = main.ActiveDocument();
    if (!document)
        return;
    // A document holding less than its file writes over it only when the user chooses so.
    if (document->FileExists() && document->Document().WholeFile())
        SaveFile(main, document->FileName());
    else
        FileSaveAs(main);
}

} // namespace

// The plain message. The overload below passes it and the exception to WithReason to add the
// system's reason.
QString WriteErrorText() {
    return QStringLiteral("Ошибка записи файла. Возможно защищен от записи или используется "
                          "другой программой");
}

QString WriteErrorText(const std::exception& error) {
    return QStr(WithReason(U8(WriteErrorText()), error));
}

bool SaveFile(IMainWindow& main, const QString& fileName) {
    TEditorFrm* document = main.ActiveDocument();
    // With no active document, false is returned before the wait cursor is shown.
    if (!document)
        return false;
    TWaitCursor wait;
    try {
        const std::string_view text = EditorText(document->Editor());
        // The code page is settled before SaveText, so a code page chosen in the dialog is the one
        // written. Any std::exception from here on shows the message, refreshes the actions and
        // returns false, leaving the modified flag and the saved-line marks untouched.
        AskCharSetIfLossy(main, *document, text);
        SaveText(U8(fileName), text, document->CodePage(), U8(document->LineBreak()));
        // The file time is read back from the file just written.
        document->SetFileTime(GetFileLastWrite(U8(fileName)));
    } catch (const std::exception& error) {
        ShowMessageFrm(WriteErrorText(error), miError, mbOK);
        main.actListUpdate();
        return false;
    }
    // The modified flag is cleared and the lines are marked saved only once the write and the time
    // read have both succeeded.
    document->SetModified(false);
    document->MarkLinesSaved();
    main.actListUpdate();
    return true;
}

QString ProposedFileName(const TEditorFrm& document, bool fromTextLine) {
    // text(0) is the first line, and the part before any '\n' is kept. A name is taken from this
    // line only when the setting asks for it, the line is not empty and the document has no file
    // on disk; otherwise the 25-character short name is used.
    const QString firstLine = document.Editor()->text(0).section('\n', 0, 0);
    if (fromTextLine && !firstLine.isEmpty() && !document.FileExists())
        return QStr(FileNameFromLine(U16(firstLine)));
    return QStr(ShortFileName(U16(document.FileName()), 25));
}

void RegisterSaveCommands(IMainWindow& main) {
    TCommandList& commands = main.Commands();
    // Each lambda captures main by reference, so main must outlive the command list that holds
    // them.
    commands.OnExecute("actFileSave", [&main](QAction*) { FileSave(main); });
    commands.OnExecute("actFileSaveAs", [&main](QAction*) { FileSaveAs(main); });
    commands.OnExecute("actFileReload", [&main](QAction*) { FileReload(main); });
    commands.OnExecute("actEditCodePage", [&main](QAction*) { EditCodePage(main); });
}

} // namespace nolk
