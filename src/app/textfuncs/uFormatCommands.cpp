// The commands of the submenu "Форматирование".
#include <QMenu>
#include <Qsci/qsciscintilla.h>

#include "common/fMessage.h"
#include "common/iMainWindow.h"
#include "common/uCommandList.h"
#include "common/uQtText.h"
#include "common/uToolBar.h"
#include "core/documents/uFileName.h"
#include "core/textfuncs/uFormatFuncs.h"
#include "textfuncs/uEditorText.h"
#include "textfuncs/uTextCommands.h"

namespace nolk {

namespace {

// Every line the selection touches, one indentation step; a selection that ends at the start of
// a line leaves that line alone.
void ShiftBlock(QsciScintilla* editor, bool right) {
    // Without a selection nothing is shifted.
    if (!editor || !editor->hasSelectedText())
        return;
    int lineFrom, indexFrom, lineTo, indexTo;
    editor->getSelection(&lineFrom, &indexFrom, &lineTo, &indexTo);
    if (indexTo == 0 && lineTo > lineFrom)
        --lineTo;
    // All lines shift as one undo step.
    editor->beginUndoAction();
    for (int line = lineFrom; line <= lineTo; ++line) {
        if (right)
            editor->indent(line);
        else
            editor->unindent(line);
    }
    editor->endUndoAction();
}

void Align(QsciScintilla* editor, QAction* action) {
    // The alignment comes from the action's data tag and the width from the editor's edge column.
    if (!editor || !editor->hasSelectedText())
        return;
    const auto aligned =
        AlignText(SelectedText(editor), TAlignment(action->data().toInt()), editor->edgeColumn());
    // When AlignText yields nothing, a message is shown and the selection is left untouched.
    if (!aligned) {
        ShowMessageFrm(QStr(kTextBeyondEdge), miInformation, mbOK);
        return;
    }
    ReplaceSelection(editor, *aligned);
}

} // namespace

void RegisterFormatCommands(IMainWindow& main) {
    // right is captured by value, so each of the two handlers keeps its own direction.
    for (bool right : {false, true})
        main.Commands().OnExecute(right ? "actFormatBlockRight" : "actFormatBlockLeft",
                                  [&main, right](QAction*) {
                                      ShiftBlock(ActiveEditor(main), right);
                                      // The actions' enabled states are refreshed after every run.
                                      main.actListUpdate();
                                  });
    // One handler for the four, told apart by their tags.
    for (const char* command :
         {"actFormatLeft", "actFormatRight", "actFormatCenter", "actFormatJustify"})
        main.Commands().OnExecute(command, [&main](QAction* action) {
            Align(ActiveEditor(main), action);
            main.actListUpdate();
        });
    OnSelection(main, "actFormatDeleteUselessSpaces", DeleteUselessSpaces);
    OnSelection(main, "actFormatWordWrap", [&main](std::u16string_view text) {
        QsciScintilla* editor = ActiveEditor(main);
        // Wrapping uses the edge column, or 109 when no editor is active.
        return WrapText(text, editor ? editor->edgeColumn() : 109);
    });

    // The drop-down under btnFormat lists the commands in this order.
    AddCommands(main, main.ToolBarItems()->DropDownMenu(QStringLiteral("btnFormat")),
                {"actFormatBlockLeft", "actFormatBlockRight", nullptr, "actFormatLeft",
                 "actFormatRight", "actFormatCenter", "actFormatJustify", nullptr,
                 "actFormatDeleteUselessSpaces", "actFormatWordWrap"});
}

} // namespace nolk
