// The submenu "Сниппеты": built once from the snippet folder; a click puts a snippet around the
// selection.
#include <QFileInfo>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <Qsci/qsciscintilla.h>

#include "common/fMessage.h"
#include "common/iMainWindow.h"
#include "common/uCommandList.h"
#include "common/uErrorReport.h"
#include "common/uQtText.h"
#include "common/uToolBar.h"
#include "core/settings/uSettingsKeys.h"
#include "core/textfuncs/uSnippets.h"
#include "platform/uPlatformPaths.h"
#include "textfuncs/uEditorText.h"
#include "textfuncs/uTextCommands.h"

namespace nolk {

namespace {

// The file is read afresh at every click, so an edited snippet needs no restart.
void InsertSnippet(IMainWindow& main, const QString& path) {
    QsciScintilla* editor = ActiveEditor(main);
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

void AddItems(IMainWindow& main, QMenu* menu, const std::vector<TSnippetItem>& items) {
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
        QObject::connect(entry, &QAction::triggered, main.Window(), [&main, entry] {
            RunGuarded(entry, [&] { InsertSnippet(main, entry->toolTip()); });
        });
    }
    menu->setToolTipsVisible(true);
}

} // namespace

void BuildSnippetMenu(IMainWindow& main) {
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
