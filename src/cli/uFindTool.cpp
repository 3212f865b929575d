// nolk-text find: the run of find in files with no pause, its events printed as they come.
#include "cli/uFindTool.h"

#include <ostream>
#include <sys/stat.h>

#include "core/search/uFindRun.h"
#include "core/search/uSearch.h"
#include "core/shell/uText.h"

namespace nolk {

namespace {

struct TFindArgs {
    TFindParams Params;
    bool Escape = false;
    // Operands holds what is not an option: the folder, then the search text.
    std::vector<std::string> Operands;
};

TFindArgs ParseFindArgs(const std::vector<std::string>& args) {
    TFindArgs parsed;
    TFindParams& p = parsed.Params;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // This check comes before the branches, so a trailing "--mask" is a usage error rather
        // than a read past the end of args.
        const bool valued = arg == "--replace" || arg == "--mask";
        if (valued && i + 1 >= args.size())
            throw EToolUsage("не указано значение параметра " + arg);
        if (arg == "--replace") {
            p.Replace = true;
            // Escapes are never expanded in the replace text, even with --escape.
            p.ReplaceText = Utf8ToUtf16(args[++i]);
        } else if (arg == "--mask") {
            p.Mask = args[++i];
        } else if (arg == "--case") {
            p.CaseSensitive = true;
        } else if (arg == "--words") {
            p.WholeWords = true;
        } else if (arg == "--escape") {
            parsed.Escape = true;
        } else if (arg == "--no-recurse") {
            p.Recurse = false;
        } else if (arg == "--all-sizes") {
            p.SkipBigFiles = false;
        } else if (arg.size() > 1 && arg.starts_with("-")) {
            throw EToolUsage("неизвестный параметр \"" + arg + "\"");
        } else {
            parsed.Operands.push_back(arg);
        }
    }
    // Exactly two operands are needed; a missing text or an extra word both fail here.
    if (parsed.Operands.size() != 2)
        throw EToolUsage("нужны каталог и текст поиска");
    return parsed;
}

} // namespace

int RunFindCommand(const std::vector<std::string>& args, TToolIo& io) {
    TFindArgs parsed = ParseFindArgs(args);
    TFindParams& params = parsed.Params;
    params.Dir = parsed.Operands[0];
    const std::u16string text = Utf8ToUtf16(parsed.Operands[1]);
    // The replace text is used as typed, as the dialog does.
    params.FindText = parsed.Escape ? ExpandEscapes(text) : text;
    // PauseMs of 0 means the run never pauses.
    params.PauseMs = 0;
    // The emptiness check comes after escape expansion, so it tests the text that will actually be
    // searched.
    if (params.FindText.empty())
        throw EToolUsage("пустой текст поиска");
    struct stat st {};
    // A path that fails stat, or one that is not a folder, counts as an I/O failure rather than a
    // usage fault.
    if (::stat(params.Dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        throw EToolIo("Каталог \"" + params.Dir + "\" не найден");
    int code = kExitOk;
    TFindEvents events;
    events.Caption = [&](const std::u16string& caption) {
        // Only the running caption "Идет поиск" is dropped; any other caption, such as the final
        // one, is printed.
        if (caption != u"Идет поиск")
            io.Out << Utf16ToUtf8(caption) << '\n';
    };
    events.FileNode = [&](const std::string& path) { io.Out << path << '\n'; };
    events.ResultLine = [&](const std::string&, const std::u16string& line) {
        io.Out << Utf16ToUtf8(line) << '\n';
    };
    events.Error = [&](const std::u16string& message) {
        io.Err << "nolk-text: " << Utf16ToUtf8(message) << '\n';
        // Once set, kExitIoError stays, because NotWritten only changes a code that is still
        // kExitOk.
        code = kExitIoError;
    };
    // Shown as the panel shows it, and on stderr: a refusal unless an I/O failure came too.
    events.NotWritten = [&](const std::string& path, const std::u16string& reason) {
        const std::string text = Utf16ToUtf8(reason);
        io.Out << path << '\n' << text << '\n';
        io.Err << "nolk-text: " << path << ": " << text << '\n';
        // kExitIoError wins in either order: NotWritten never lowers it, and a later Error raises
        // kExitUsage to it.
        if (code == kExitOk)
            code = kExitUsage;
    };
    // The callbacks capture io and code by reference, so the returned code reflects every event
    // they received.
    RunFind(params, events);
    return code;
}

} // namespace nolk
