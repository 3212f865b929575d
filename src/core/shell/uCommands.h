// The command catalogue: every user command with its texts, image, default shortcut and rule.
#pragma once

#include <string_view>
#include <vector>

#include "core/shell/uShortcut.h"

namespace nolk {

// What the idle update looks at to enable (or, for view toggles, check) a command.
enum class TStateRule {
    None,
    Modified,
    FileExists,
    MultipleDocuments,
    CanUndo,
    CanRedo,
    Selection,
    ClipboardText,
    OneCharSelected,
    SearchTextStored,
    HasLastEdit,
    HasBookmark,
    ShowsSpecialChars,
    ShowsGutter,
    WrapsLines,
    ShowsRuler,
    ReadOnly,
    FileTreeVisible
};

struct TCommandDef {
    std::string_view Name, Category, Caption, Hint; // UTF-8; Category "" for uncategorised
    int ImageIndex;                                 // -1 when none
    TShortCut ShortCut;                             // default shortcut
    int Tag;
    TStateRule Rule;
    bool Checks; // the rule sets Checked (view toggles) rather than Enabled
    bool DisabledAtFirst;
};

// All 74, in list order: the order of the key-binding page and of conflict look-ups.
const std::vector<TCommandDef>& CommandCatalogue();
const TCommandDef* FindCommand(std::string_view name);
int CommandIndex(std::string_view name); // -1 when unknown
// Indices in list order; category names compared without regard to case.
std::vector<int> CommandsOfCategory(std::string_view category);

// Catalogue commands that are shown but not built yet: the only ones allowed no handler.
const std::vector<std::string_view>& CommandsNotYetBuilt();

// The default shortcuts, index for index with CommandCatalogue().
std::vector<TShortCut> DefaultShortCuts();

struct TCommandCategory {
    std::string_view Label, Category;
};
// The 7 categories of the key-binding page, in its order.
const std::vector<TCommandCategory>& KeyBindingCategories();

// First command in list order whose current shortcut equals word (current[i] belongs to
// command i); -1 when none. Word 0 means "no shortcut" and never names a command.
int FindCommandByShortCut(const std::vector<TShortCut>& current, TShortCut word);

} // namespace nolk
