// The commands of the submenu "Строка".
#include <QMenu>
#include <QSpinBox>
#include <Qsci/qsciscintilla.h>

#include "common/fMessage.h"
#include "common/iMainWindow.h"
#include "common/uCommandList.h"
#include "common/uQtText.h"
#include "common/uToolBar.h"
#include "core/textfuncs/uLineFuncs.h"
#include "documents/fEditor.h"
#include "common/uDialogResponder.h"
#include "textfuncs/fLineSelected.h"
#include "textfuncs/fLineSorted.h"
#include "textfuncs/fStat.h"
#include "textfuncs/uEditorText.h"
#include "textfuncs/uTextCommands.h"

namespace nolk {

namespace {
using Sci = QsciScintillaBase;

// The selection runs from the caret's line start or end to the caret, which stays put.
void SelectFromCaret(QsciScintilla* editor, bool toLineEnd) {
    // The anchor is the line's start or its end before the line break. SETSEL(anchor, caret) keeps
    // the caret where it was. For example, with the caret at 12 on a line starting at 5, positions
    // 5–12 are selected.
    if (!editor)
        return;
    const long caret = editor->SendScintilla(Sci::SCI_GETCURRENTPOS);
    const long line = editor->SendScintilla(Sci::SCI_LINEFROMPOSITION, caret);
    const long anchor = editor->SendScintilla(
        toLineEnd ? Sci::SCI_GETLINEENDPOSITION : Sci::SCI_POSITIONFROMLINE, line);
    editor->SendScintilla(Sci::SCI_SETSEL, anchor, caret);
}

void SelectLines(IMainWindow& main) {
    TEditorFrm* document = main.ActiveDocument();
    if (!document)
        return;
    QsciScintilla* editor = document->Editor();
    const int lines = editor->lines();
    // The dialog is given the line count and the caret's line to start from.
    TLineSelectedFrm dialog(main.Window(), lines, document->CaretXY().Line);
    if (ExecDialog(dialog) != QDialog::Accepted)
        return;
    const int first = dialog.spnLineBegin->value();
    const int last = dialog.spnLineEnd->value();
    // The dialog's numbers are 1-based; Scintilla's lines are 0-based, hence first − 1.
    const long start = editor->SendScintilla(Sci::SCI_POSITIONFROMLINE, long(first - 1));
    // Through the line break after the last line, or to the end of the text.
    const long end = last >= lines ? editor->SendScintilla(Sci::SCI_GETLENGTH)
                                   : editor->SendScintilla(Sci::SCI_POSITIONFROMLINE, long(last));
    // The anchor is set at the end, so the caret lands at the start of the first chosen line.
    editor->SendScintilla(Sci::SCI_SETSEL, end, start);
}

void DuplicateLine(QsciScintilla* editor) {
    if (!editor)
        return;
    const long line = editor->SendScintilla(Sci::SCI_LINEFROMPOSITION,
                                            editor->SendScintilla(Sci::SCI_GETCURRENTPOS));
    // Whatever line break the line has is stripped, so the copy never carries two.
    QString text = editor->text(int(line));
    while (text.endsWith(u'\n') || text.endsWith(u'\r'))
        text.chop(1);
    const QByteArray copy = (QStringLiteral("\n") + text).toUtf8();
    // "\n" plus the text is inserted before the line's break, so the caret stays on the original
    // and the copy appears below. This also works on a last line that has no break.
    editor->SendScintilla(Sci::SCI_INSERTTEXT,
                          editor->SendScintilla(Sci::SCI_GETLINEENDPOSITION, line),
                          copy.constData());
}

void ShowCodeChar(IMainWindow& main) {
    TEditorFrm* document = main.ActiveDocument();
    // A selection is required; the message uses the document's code page.
    if (!document || !document->Editor()->hasSelectedText())
        return;
    ShowMessageFrm(QStr(CodeCharMessage(SelectedText(document->Editor()), document->CodePage())),
                   miInformation, mbOK);
}

void SortSelection(IMainWindow& main) {
    QsciScintilla* editor = ActiveEditor(main);
    // Without a selection the sort dialog is not even shown.
    if (!editor || !editor->hasSelectedText())
        return;
    TLineSortedFrm dialog(main.Window());
    if (ExecDialog(dialog) != QDialog::Accepted)
        return;
    ReplaceSelection(editor,
                     SortLines(SelectedText(editor), dialog.Options(), UserCollationLocale()));
}

void ShowStat(IMainWindow& main) {
    QsciScintilla* editor = ActiveEditor(main);
    if (!editor)
        return;
    // With nothing selected, the figures cover the whole text, whose lines are joined by CR LF.
    const std::u16string text =
        editor->hasSelectedText() ? SelectedText(editor) : WholeText(editor);
    TStatFrm dialog(main.Window(), ComputeStat(text));
    ExecDialog(dialog);
}

} // namespace

void RegisterLineCommands(IMainWindow& main) {
    // OnSelection hands the function the selection to transform, while OnCommand gives the
    // function the main window to act on itself.
    OnSelection(main, "actFuncLineTranslit", Translit);
    OnSelection(main, "actFuncLineTransliter", Transliter);
    OnSelection(main, "actFuncLineRegistr", [](std::u16string_view text) { return Registr(text); });
    OnSelection(main, "actFuncLineTab", [&main](std::u16string_view text) {
        QsciScintilla* editor = ActiveEditor(main);
        // The tab width is the editor's, or 2 when no editor is active.
        return TabConvert(text, editor ? editor->tabWidth() : 2);
    });
    OnCommand(main, "actFuncLineToBOL",
              [](IMainWindow& m) { SelectFromCaret(ActiveEditor(m), false); });
    OnCommand(main, "actFuncLineToEOL",
              [](IMainWindow& m) { SelectFromCaret(ActiveEditor(m), true); });
    OnCommand(main, "actFuncLineSelected", SelectLines);
    OnSelection(main, "actFuncLineDeleteLineBreak", DeleteLineBreak);
    OnCommand(main, "actFuncLineDuplicate", [](IMainWindow& m) { DuplicateLine(ActiveEditor(m)); });
    OnCommand(main, "actFuncLineCodeChar", ShowCodeChar);
    OnCommand(main, "actFuncLineSort", SortSelection);
    OnCommand(main, "actFuncLineStat", ShowStat);

    // The drop-down under btnLine lists the commands in this order.
    AddCommands(main, main.ToolBarItems()->DropDownMenu(QStringLiteral("btnLine")),
                {"actFuncLineTranslit", "actFuncLineTransliter", "actFuncLineRegistr",
                 "actFuncLineTab", nullptr, "actFuncLineToBOL", "actFuncLineToEOL",
                 "actFuncLineSelected", "actFuncLineDeleteLineBreak", "actFuncLineDuplicate",
                 nullptr, "actFuncLineCodeChar", "actFuncLineSort", "actFuncLineStat"});
}

} // namespace nolk
