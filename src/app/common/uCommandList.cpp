// Building the commands from the catalogue.
#include "common/uCommandList.h"

#include <QWidget>
#include <algorithm>

#include "common/uErrorReport.h"
#include "common/uImages.h"
#include "common/uKeyMap.h"
#include "common/uQtText.h"

namespace nolk {

// Each action is parented to owner rather than to the list, and added to owner so its
// Qt::WindowShortcut shortcut works anywhere in that window. AActions is in catalogue order, which
// Action, Def and SetShortCut rely on.
TCommandList::TCommandList(QWidget* owner) : QObject(owner) {
    const auto& catalogue = CommandCatalogue();
    // The vectors are sized before the loop because SetShortCut(int) writes into them by index.
    AShortCuts.resize(catalogue.size(), 0);
    AHandled.resize(catalogue.size(), false);
    for (size_t i = 0; i < catalogue.size(); ++i) {
        const TCommandDef& def = catalogue[i];
        auto* action = new QAction(QStr(def.Caption), owner);
        action->setObjectName(QStr(def.Name));
        // The tooltip falls back to the caption when there is no hint; the status tip may stay
        // empty.
        action->setToolTip(def.Hint.empty() ? QStr(def.Caption) : QStr(def.Hint));
        action->setStatusTip(QStr(def.Hint));
        action->setData(def.Tag);
        if (def.ImageIndex >= 0)
            action->setIcon(MainIcon(def.ImageIndex));
        action->setCheckable(def.Checks);
        action->setEnabled(!def.DisabledAtFirst);
        action->setShortcutContext(Qt::WindowShortcut);
        owner->addAction(action);
        AActions.append(action);
        SetShortCut(int(i), def.ShortCut);
    }
}

QAction* TCommandList::Action(std::string_view name) const {
    const int index = CommandIndex(name);
    // An unknown name gives a negative index, and so null.
    return index < 0 ? nullptr : AActions[index];
}

void TCommandList::OnExecute(std::string_view name, std::function<void(QAction*)> handler) {
    QAction* action = Action(name);
    if (!action)
        return;
    // Marks the command for Unhandled. Calling this twice connects a second handler, and both run.
    AHandled[size_t(CommandIndex(name))] = true;
    // The handler is moved into the lambda, and RunGuarded runs it for each trigger.
    connect(action, &QAction::triggered, this, [action, handler = std::move(handler)] {
        RunGuarded(action, [&] { handler(action); });
    });
}

void TCommandList::ActsByCheckedState(std::string_view name) {
    if (QAction* action = Action(name)) {
        action->setCheckable(true);
        AHandled[size_t(CommandIndex(name))] = true;
    }
}

QStringList TCommandList::Unhandled() const {
    QStringList names;
    const auto& catalogue = CommandCatalogue();
    // A command counts as missing only if it has no handler and is not on CommandsNotYetBuilt.
    for (size_t i = 0; i < catalogue.size(); ++i)
        if (!AHandled[i] && std::ranges::find(CommandsNotYetBuilt(), catalogue[i].Name) ==
                                CommandsNotYetBuilt().end())
            names.append(QStr(catalogue[i].Name));
    return names;
}

void TCommandList::SetShortCut(int index, TShortCut word) {
    // The index is not checked here; the name overload below checks it for >= 0 before calling
    // this one.
    AShortCuts[size_t(index)] = word;
    AActions[index]->setShortcut(ShortCutToKeySequence(word));
}

void TCommandList::SetShortCut(std::string_view name, TShortCut word) {
    const int index = CommandIndex(name);
    if (index >= 0)
        SetShortCut(index, word);
}

QList<QKeySequence> TCommandList::KeySequences() const {
    QList<QKeySequence> keys;
    // Actions with an empty shortcut are left out, so the list can be shorter than the catalogue.
    for (const QAction* action : AActions)
        if (!action->shortcut().isEmpty())
            keys.append(action->shortcut());
    return keys;
}

void TCommandList::Update(const std::function<bool(TStateRule)>& evaluate) {
    const auto& catalogue = CommandCatalogue();
    for (size_t i = 0; i < catalogue.size(); ++i) {
        const TCommandDef& def = catalogue[i];
        // Commands with no rule keep whatever state the handlers give them.
        if (def.Rule == TStateRule::None)
            continue;
        // evaluate is called once per ruled command. Checkable commands get its result as Checked,
        // all others as Enabled.
        const bool state = evaluate(def.Rule);
        if (def.Checks)
            AActions[int(i)]->setChecked(state);
        else
            AActions[int(i)]->setEnabled(state);
    }
}

} // namespace nolk
