// The text functions: line, formatting and paste commands, their submenus and the snippet menu.
#pragma once

#include <QString>
#include <functional>
#include <string>
#include <string_view>

class QMenu;

namespace nolk {

class IMainWindow;

// Connects every text-function command, fills the submenus "Форматирование", "Строка",
// "Вставка" and builds "Сниппеты" from the snippet folder.
void RegisterTextFuncCommands(IMainWindow& main);

void RegisterLineCommands(IMainWindow& main);
void RegisterFormatCommands(IMainWindow& main);
void RegisterPasteCommands(IMainWindow& main);
void BuildSnippetMenu(IMainWindow& main);

// A command that replaces the selection of the active editor by f of it; nothing without one.
using TTextFunction = std::function<std::u16string(std::u16string_view)>;
void OnSelection(IMainWindow& main, const char* command, TTextFunction f);
// A command that inserts what text gives in place of the selection; an empty result (a
// cancelled dialog) changes nothing.
void OnInsert(IMainWindow& main, const char* command, std::function<QString()> text);

// A command whose handler gets the main window; the command states are brought up to date after.
void OnCommand(IMainWindow& main, const char* command, void (*handler)(IMainWindow&));

// Adds the commands to a menu in order; a null name stands for a separator.
void AddCommands(IMainWindow& main, QMenu* menu, std::initializer_list<const char*> commands);

} // namespace nolk
