// The command list: one QAction per catalogue entry, guarded handlers, idle state rules.
#pragma once

#include <QAction>
#include <QList>
#include <QObject>
#include <QStringList>
#include <functional>
#include <string_view>
#include <vector>

#include "core/shell/uCommands.h"

class QWidget;

namespace nolk {

class TCommandList : public QObject {
    Q_OBJECT
public:
    // Builds every command and adds it to owner, so its shortcut works anywhere in the window.
    explicit TCommandList(QWidget* owner);

    QAction* Action(std::string_view name) const;
    const QList<QAction*>& Actions() const { return AActions; }
    const TCommandDef& Def(int index) const { return CommandCatalogue()[size_t(index)]; }

    // Connects a handler; whatever it throws reaches the program-wide report.
    void OnExecute(std::string_view name, std::function<void(QAction*)> handler);
    // Makes a command a check mark whose state is read where it matters; it needs no handler.
    void ActsByCheckedState(std::string_view name);
    // Catalogue commands with no handler that are not on the not-yet-built list.
    QStringList Unhandled() const;

    TShortCut ShortCut(int index) const { return AShortCuts[size_t(index)]; }
    void SetShortCut(int index, TShortCut word);
    void SetShortCut(std::string_view name, TShortCut word);
    const std::vector<TShortCut>& ShortCuts() const { return AShortCuts; }
    // The key sequences the commands use now, for editors to give up.
    QList<QKeySequence> KeySequences() const;

    // Sets Enabled or Checked of every command that has a rule.
    void Update(const std::function<bool(TStateRule)>& evaluate);

private:
    QList<QAction*> AActions;
    std::vector<TShortCut> AShortCuts;
    std::vector<bool> AHandled;
};

} // namespace nolk
