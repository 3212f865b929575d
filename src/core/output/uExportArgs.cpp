// Reading `nolk --export`'s arguments.
#include "core/output/uExportArgs.h"

#include <optional>

#include "core/shell/uText.h"
#include "core/shell/uToolIo.h"

namespace nolk {

TExportArgs ParseExportArgs(const std::vector<std::string>& args) {
    if (args.empty())
        throw EToolUsage("не указан формат экспорта (html или rtf)");
    TExportArgs parsed;
    if (!ExportFormatByName(args.front(), parsed.Format))
        throw EToolUsage("неизвестный формат экспорта \"" + args.front() + "\" (html или rtf)");
    std::optional<std::string> title;
    std::vector<std::string> files;
    // Index 0 is the format, so options and files are read from index 1. Options may come before,
    // between or after the two files.
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next argument as the option's value and moves i past it, so that value is
        // never also read as a file.
        const auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size())
                throw EToolUsage("не указано значение параметра " + arg);
            return args[++i];
        };
        // If an option is repeated, its last value is kept.
        if (arg == "--highlighter")
            parsed.Highlighter = value();
        else if (arg == "--title")
            title = value();
        else if (arg.size() > 1 && arg.starts_with("-"))
            throw EToolUsage("неизвестный параметр \"" + arg + "\"");
        else
            files.push_back(arg);
    }
    if (files.size() != 2)
        throw EToolUsage("нужны два файла: ВХОД и ВЫХОД");
    parsed.In = files[0];
    parsed.Out = files[1];
    // Without --title, the title is the input's file name without folder or extension, so
    // "src/a.cpp" gives "a".
    parsed.Title = title ? Utf8ToUtf16(*title) : ExportFileName(Utf8ToUtf16(parsed.In));
    return parsed;
}

} // namespace nolk
