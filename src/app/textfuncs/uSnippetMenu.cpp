// The submenu "Сниппеты": built once from the snippet folder; a click puts a snippet around the
// selection.
#include <QFileInfo>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <Qsci/qsciscintilla.h>

#include "core/settings/uSettingsKeys.h"
#include "core/textfuncs/uSnippets.h"
#include "platform/uPlatformPaths.h"
#include "shell/fMain.h"
#include "shell/fMessage.h"
#include "shell/uErrorReport.h"
#include "shell/uQtText.h"
#include "shell/uToolBar.h"
#include "textfuncs/uEditorText.h"
#include "textfuncs/uTextCommands.h"

namespace nolk {

namespace {

// The file is read afresh at every click, so an edited snippet needs no restart.
void InsertSnippet(TMainFrm& main, const QString& path) {
    QsciScintilla* editor = ActiveEditor();
    if (!editor)
        return;
    const std::optional<TSnippet> snippet = ReadSnippet(U8(path));
    if (!snippet) {
        ShowMessageFrm(QStringLiteral("Файл сниппет \"%1\" не найден").arg(path), miError, mbOK);
        return;
    }
    ReplaceSelectionKeepStart(editor, snippet->Before + SelectedText(editor) + snippet->After);
    main.actListUpdate();
}

void AddItems(TMainFrm& main, QMenu* menu, const std::vector<TSnippetItem>& items) {
    for (const TSnippetItem& item : items) {
        const QString caption = QStr(item.Caption).replace(u'&', QStringLiteral("&&"));
        if (item.Folder) {
            AddItems(main, menu->addMenu(caption), item.Items);
            continue;
        }
        QAction* entry = menu->addAction(caption);
        const QString path = QString::fromStdString(item.Path);
        entry->setToolTip(path);
        entry->setStatusTip(path);
        QObject::connect(entry, &QAction::triggered, &main, [&main, entry] {
            RunGuarded(entry, [&] { InsertSnippet(main, entry->toolTip()); });
        });
    }
    menu->setToolTipsVisible(true);
}

} // namespace

void BuildSnippetMenu(TMainFrm& main) {
    QMenu* menu = main.ToolBarItems()->DropDownMenu(QStringLiteral("btnSnippets"));
    if (!menu)
        return;
    const QString folder = ShippedFolder(QStr(kSnippetsFolder));
    const auto items = ScanSnippetFolder(U8(folder));
    if (!items) {
        // Without the folder there is nothing to offer, here or in the editor's menu.
        menu->menuAction()->setEnabled(false);
        if (auto* button =
                main.MainToolBar()->findChild<QToolButton*>(QStringLiteral("btnSnippets")))
            button->setEnabled(false);
        return;
    }
    AddItems(main, menu, *items);
}

} // namespace nolk
