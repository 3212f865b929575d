// Splitting a tool's parameter line and filling in its macros.
#include "core/panels/uToolRun.h"

#include "core/shell/uText.h"

#include <array>
#include <sys/stat.h>

namespace nolk {
namespace {

struct TMacro {
    std::string_view Name;
    std::string Value;
};

// The length of the macro at the start of text, or 0; ASCII names, so ASCII case-insensitivity.
size_t MacroAt(std::string_view text, std::string_view name) {
    return text.size() >= name.size() && EqualsIgnoringCase(text.substr(0, name.size()), name)
               ? name.size()
               : 0;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Inside double quotes a backslash escapes only these; before anything else it stays.
bool EscapableInDoubleQuotes(char c) {
    return c == '"' || c == '\\' || c == '$' || c == '`' || c == '\n';
}

} // namespace

std::vector<std::string> ToolArguments(std::string_view params, std::string_view documentPath) {
    const size_t slash = documentPath.rfind('/');
    const std::string_view folder =
        slash == std::string_view::npos ? std::string_view() : documentPath.substr(0, slash + 1);
    const std::array<TMacro, 3> macros = {{
        {"%FileName%", std::string(documentPath.substr(folder.size()))},
        {"%ShortPathName%", std::string(documentPath)},
        {"%PathFileName%", std::string(folder)},
    }};

    std::vector<std::string> arguments;
    std::string word;
    bool inWord = false; // quotes and macros start a word even when they add nothing to it
    char quote = 0;      // the open quote, or 0
    for (size_t i = 0; i < params.size();) {
        const char c = params[i];
        if (c == '%') {
            bool matched = false;
            for (const TMacro& macro : macros)
                if (const size_t length = MacroAt(params.substr(i), macro.Name)) {
                    word += macro.Value;
                    i += length;
                    inWord = matched = true;
                    break;
                }
            if (matched)
                continue;
        }
        if (quote == '\'') {
            if (c == '\'')
                quote = 0;
            else
                word += c;
            ++i;
        } else if (quote == '"') {
            if (c == '"') {
                quote = 0;
            } else if (c == '\\' && i + 1 < params.size() &&
                       EscapableInDoubleQuotes(params[i + 1])) {
                if (params[i + 1] != '\n')
                    word += params[i + 1];
                ++i;
            } else {
                word += c;
            }
            ++i;
        } else if (IsBlank(c)) {
            if (inWord)
                arguments.push_back(std::move(word));
            word.clear();
            inWord = false;
            ++i;
        } else if (c == '\'' || c == '"') {
            quote = c;
            inWord = true;
            ++i;
        } else if (c == '\\') {
            // A backslash keeps the next character; before a line break it joins the lines.
            if (i + 1 < params.size()) {
                if (params[i + 1] != '\n') {
                    word += params[i + 1];
                    inWord = true;
                }
                i += 2;
            } else {
                word += c;
                inWord = true;
                ++i;
            }
        } else {
            word += c;
            inWord = true;
            ++i;
        }
    }
    if (inWord)
        arguments.push_back(std::move(word));
    return arguments;
}

std::optional<TToolLaunch> PrepareToolRun(const TTool& tool, const std::string& documentPath,
                                          const std::string& programFolder) {
    struct stat st {};
    if (documentPath.empty() || tool.path.empty() || ::stat(documentPath.c_str(), &st) != 0 ||
        S_ISDIR(st.st_mode))
        return std::nullopt;
    return TToolLaunch{tool.path, ToolArguments(tool.params, documentPath), programFolder};
}

} // namespace nolk
