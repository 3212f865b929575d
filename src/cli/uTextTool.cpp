// nolk-text: the table of commands, the help text and the exit-code rules.
#include "cli/uTextTool.h"

#include <ostream>

#include "cli/uEncTool.h"
#include "cli/uFindTool.h"
#include "cli/uFuncTool.h"

namespace nolk {

namespace {

// Used as the prefix of every error line and in the help text, so renaming the tool changes both.
constexpr std::string_view kToolName = "nolk-text";

// Takes no parameters: "--help x" is a usage error naming "x", which exits 2 with the help hint
// instead of printing help.
int RunHelp(const std::vector<std::string>& args, TToolIo& io) {
    if (!args.empty())
        throw EToolUsage("лишний параметр \"" + args.front() + "\"");
    io.Out << TextToolUsage();
    return kExitOk;
}

// Searches in table order with an exact, case-sensitive match, so with duplicate names the first
// entry wins; the pointer refers into the static table and stays valid.
const TToolCommand* FindToolCommand(std::string_view name) {
    for (const TToolCommand& command : ToolCommands()) {
        if (command.Name == name)
            return &command;
    }
    return nullptr;
}

// Only usage faults add the second line that points at --help; the flush makes the message appear
// before the exit code is returned.
void ReportError(TToolIo& io, std::string_view message, bool withHelpHint) {
    io.Err << kToolName << ": " << message << '\n';
    if (withHelpHint)
        io.Err << "Справка: " << kToolName << " --help\n";
    io.Err.flush();
}

// The first argument picks the command and the rest, without its name, go to Run; a missing or
// unknown command throws EToolUsage, which RunTextTool turns into kExitUsage.
int Dispatch(const std::vector<std::string>& args, TToolIo& io) {
    if (args.empty())
        throw EToolUsage("не указана команда");
    const TToolCommand* command = FindToolCommand(args.front());
    if (command == nullptr)
        throw EToolUsage("неизвестная команда \"" + args.front() + "\"");
    return command->Run({args.begin() + 1, args.end()}, io);
}

} // namespace

// Built once on first call and shared afterwards; its order is both the help order and the lookup
// order, and "--help" is an entry like any other command.
const std::vector<TToolCommand>& ToolCommands() {
    static const std::vector<TToolCommand> commands = {
        {"--help", "", "показать эту справку", RunHelp},
        {"detect", "[--dos] [--koi] ФАЙЛ...",
         "кодировка и разрыв строки каждого файла, как их определяет открытие", RunDetectCommand},
        {"convert", "[--from КП] --to КП [--linebreak DOS|UNIX|MAC] [--lossy] ВХОД ВЫХОД",
         "прочитать файл, как при открытии (или в кодировке --from), и записать, как при "
         "сохранении",
         RunConvertCommand},
        {"find",
         "[--replace ТЕКСТ] [--case] [--words] [--escape] [--no-recurse] [--all-sizes] [--mask М] "
         "КАТАЛОГ ТЕКСТ",
         "поиск (и замена) текста в файлах каталога, с выводом "
         "как в отчете поиска",
         RunFindCommand},
        {"func", "ФУНКЦИЯ [--width N] [--edge N] [--desc] [--case] [--dedup] [--quote СТРОКА]",
         "функция текста над стандартным вводом: translit transliter registr tab deletelinebreak "
         "sort stat left right center justify spaces wrap escapes filename",
         RunFuncCommand},
    };
    return commands;
}

// Each command gets one line with its name and usage, then its summary indented below; an empty
// Usage adds no trailing space, so the help entry is just "  --help".
std::string TextToolUsage() {
    std::string text = "Использование: ";
    text += kToolName;
    text += " КОМАНДА [ПАРАМЕТРЫ]\n\nКоманды:\n";
    for (const TToolCommand& command : ToolCommands()) {
        text += "  ";
        text += command.Name;
        if (!command.Usage.empty()) {
            text += ' ';
            text += command.Usage;
        }
        text += "\n      ";
        text += command.Summary;
        text += '\n';
    }
    text += "\nКоды завершения: 0 - успешно, 1 - ошибка чтения или записи, 2 - неверный вызов.\n";
    return text;
}

// The EToolUsage handler must come before the std::exception one, so that usage faults get the
// hint and kExitUsage rather than kExitIoError.
int RunTextTool(const std::vector<std::string>& args, TToolIo& io) {
    int code = kExitOk;
    try {
        code = Dispatch(args, io);
    } catch (const EToolUsage& e) {
        ReportError(io, e.what(), true);
        return kExitUsage;
    } catch (const std::exception& e) {
        // EToolIo, stream failures and whatever else stopped the work: never a usage fault.
        ReportError(io, e.what(), false);
        return kExitIoError;
    }
    // Output is flushed and checked only after a run that threw nothing, so a failed write to
    // stdout turns even a successful command's code into kExitIoError.
    io.Out.flush();
    if (!io.Out) {
        ReportError(io, "ошибка записи в стандартный вывод", false);
        return kExitIoError;
    }
    return code;
}

} // namespace nolk
