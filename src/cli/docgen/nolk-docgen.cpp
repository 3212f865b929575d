// nolk-docgen TEMPLATE OUTPUT [NAME=VALUE...]: fills the completion, manual and desktop templates
// from the core's own tables, so the commands, options, functions and code pages they list are the
// ones nolk-text accepts. NAME=VALUE adds @NAME@ (the version, the install folders).
//   @COMMANDS@            command names            @OPTIONS:NAME@   options of one command
//   @VALUED_OPTIONS@      options taking a value   @CHOICES:OPT@    fixed values of an option
//   @FUNCS@               func names               @CODEPAGES@      code page numbers
//   @CODEPAGE_LIST@       "number (caption)" pairs, comma-separated, in menu order
//   @HIGHLIGHTER_GLOBS@   the file masks the highlighters are chosen by ("*.css *.htm ...")
#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/documents/uCodePageMenu.h"
#include "core/highlighters/uHighlighterTable.h"
#include "core/shell/uText.h"
#include "cli/uTextTool.h"
#include "cli/uFuncTool.h"

namespace {

using nolk::ToolCommands;

struct TOption {
    std::string Name;
    std::string Value; // the placeholder after it in the usage line; empty for a switch
};

// The options of a usage line such as "[--from КП] --to КП [--linebreak DOS|UNIX|MAC] [--lossy]".
std::vector<TOption> UsageOptions(std::string_view usage) {
    std::vector<TOption> options;
    std::istringstream words{std::string(usage)};
    std::vector<std::string> tokens{std::istream_iterator<std::string>(words), {}};
    for (size_t i = 0; i < tokens.size(); ++i) {
        std::string token = tokens[i];
        const bool closed = token.ends_with(']');
        while (!token.empty() && (token.front() == '[' || token.back() == ']'))
            token.erase(token.front() == '[' ? 0 : token.size() - 1, 1);
        if (!token.starts_with("--"))
            continue;
        TOption option{token, {}};
        if (!closed && i + 1 < tokens.size() && !tokens[i + 1].starts_with('[') &&
            !tokens[i + 1].starts_with('-')) {
            option.Value = tokens[i + 1];
            if (option.Value.ends_with(']'))
                option.Value.pop_back();
        }
        options.push_back(option);
    }
    return options;
}

std::string Join(const std::vector<std::string>& items, const std::string& separator = " ") {
    std::string text;
    for (const std::string& item : items)
        text += (text.empty() ? "" : separator) + item;
    return text;
}

std::map<std::string, std::string> Tokens() {
    std::map<std::string, std::string> tokens;
    std::vector<std::string> commands, valued;
    std::map<std::string, std::vector<std::string>> choices;
    for (const nolk::TToolCommand& command : ToolCommands()) {
        commands.emplace_back(command.Name);
        std::vector<std::string> names;
        for (const TOption& option : UsageOptions(command.Usage)) {
            names.push_back(option.Name);
            if (option.Value.empty())
                continue;
            valued.push_back(option.Name);
            // DOS|UNIX|MAC: fixed values; a placeholder word has no '|'.
            if (option.Value.find('|') != std::string::npos) {
                std::string values = option.Value;
                for (char& c : values)
                    c = c == '|' ? ' ' : c;
                tokens["CHOICES:" + option.Name] = values;
            }
        }
        tokens["OPTIONS:" + std::string(command.Name)] = Join(names);
    }
    tokens["COMMANDS"] = Join(commands);
    tokens["VALUED_OPTIONS"] = Join(valued);
    std::vector<std::string> funcs;
    for (std::string_view name : nolk::TextFuncNames())
        funcs.emplace_back(name);
    tokens["FUNCS"] = Join(funcs);
    std::vector<std::string> numbers, pairs;
    auto add = [&](const nolk::TCodePageEntry& entry) {
        const std::string number = std::to_string(entry.CodePage);
        for (const std::string& known : numbers)
            if (known == number)
                return;
        numbers.push_back(number);
        pairs.push_back(number + " (" + std::string(entry.Caption) + ")");
    };
    for (const nolk::TCodePageEntry& entry : nolk::UnicodeCodePages())
        add(entry);
    for (const nolk::TCodePageCategory& category : nolk::CodePageCategories())
        for (const nolk::TCodePageEntry& entry : category.Entries)
            add(entry);
    std::vector<std::string> globs;
    for (const nolk::THighlighterDef& def : nolk::HighlighterDefs()) {
        const std::string filter = nolk::Utf16ToUtf8(def.filter);
        std::istringstream masks(filter.substr(filter.find('|') + 1));
        for (std::string mask; std::getline(masks, mask, ';');)
            if (!mask.empty() && std::find(globs.begin(), globs.end(), mask) == globs.end())
                globs.push_back(mask);
    }
    tokens["HIGHLIGHTER_GLOBS"] = Join(globs);
    tokens["CODEPAGES"] = Join(numbers);
    tokens["CODEPAGE_LIST"] = Join(pairs, ", ");
    return tokens;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::cerr << "usage: nolk-docgen TEMPLATE OUTPUT [NAME=VALUE...]\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    if (!in.good() && !in.eof()) {
        std::cerr << "nolk-docgen: cannot read " << argv[1] << '\n';
        return 1;
    }
    std::map<std::string, std::string> tokens = Tokens();
    for (int i = 3; i < argc; ++i) {
        const std::string definition = argv[i];
        const size_t equals = definition.find('=');
        if (equals != std::string::npos)
            tokens[definition.substr(0, equals)] = definition.substr(equals + 1);
    }
    std::string out;
    for (size_t at = 0; at < text.size();) {
        const size_t open = text.find('@', at);
        const size_t close = open == std::string::npos ? open : text.find('@', open + 1);
        if (close == std::string::npos) {
            out += text.substr(at);
            break;
        }
        const auto token = tokens.find(text.substr(open + 1, close - open - 1));
        if (token == tokens.end()) {
            // Not ours (an e-mail address, a shell array): kept, and the scan goes on after it.
            out += text.substr(at, open + 1 - at);
            at = open + 1;
            continue;
        }
        out += text.substr(at, open - at) + token->second;
        at = close + 1;
    }
    std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
    file << out;
    file.close();
    if (!file) {
        std::cerr << "nolk-docgen: cannot write " << argv[2] << '\n';
        return 1;
    }
    return 0;
}
