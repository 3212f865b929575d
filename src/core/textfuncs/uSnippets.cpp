// Snippet files and the snippet folder.
#include "core/textfuncs/uSnippets.h"

#include <filesystem>
#include <stdexcept>

#include "core/shell/uText.h"
#include "core/textfuncs/uLineFuncs.h"
#include "core/textfuncs/uPasteFuncs.h"

namespace nolk {

namespace {

bool IsWhite(char16_t c) {
    // Every code up to 32 counts as white, so control characters are trimmed along with the space.
    return c <= 32;
}

std::u16string_view Trimmed(std::u16string_view text) {
    while (!text.empty() && IsWhite(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsWhite(text.back()))
        text.remove_suffix(1);
    return text;
}

// items ordered by name as the line sort orders lines. The order comes as indices, so a name with
// a line break in it (the file system allows one) keeps its entry.
void SortByName(std::vector<TSnippetItem>& items, const std::vector<std::u16string>& names) {
    // SortLineOrder returns indices into keys. Because items and names are filled in step, each
    // index picks the item that carries that name.
    const std::vector<std::u16string_view> keys(names.begin(), names.end());
    std::vector<TSnippetItem> ordered;
    ordered.reserve(items.size());
    for (const uint32_t i : SortLineOrder(keys, TSortOptions{}, UserCollationLocale()))
        ordered.push_back(std::move(items[i]));
    items = std::move(ordered);
}

std::vector<TSnippetItem> ScanFolder(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::vector<TSnippetItem> items;
    std::vector<std::u16string> names;
    std::error_code error;
    // Errors end the listing quietly, so a folder that cannot be read gives an empty or partial
    // list instead of failing.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        TSnippetItem item;
        item.Path = it->path().string();
        const std::u16string name = Utf8ToUtf16(it->path().filename().string());
        std::error_code kind;
        item.Folder = it->is_directory(kind);
        if (item.Folder) {
            item.Caption = name;
            // Sub-folders are scanned recursively, and each one is sorted on its own.
            item.Items = ScanFolder(it->path());
        } else {
            const std::optional<TSnippet> snippet = ReadSnippet(item.Path);
            // A file that cannot be read, or whose first line is empty, falls back to its file
            // name. The sort still uses the file name, not the caption.
            item.Caption = snippet && !snippet->Caption.empty() ? snippet->Caption : name;
        }
        items.push_back(std::move(item));
        names.push_back(name);
    }
    SortByName(items, names);
    return items;
}

} // namespace

TSnippet ParseSnippet(std::u16string_view text) {
    const std::vector<std::u16string_view> lines = SplitLines(text);
    TSnippet snippet;
    // Empty text gives a snippet with all three fields empty.
    if (lines.empty())
        return snippet;
    snippet.Caption = lines.front();
    std::u16string body;
    for (size_t i = 1; i < lines.size(); ++i) {
        if (i > 1)
            body += u"\r\n";
        body += lines[i];
    }
    // Trimming applies to the body as a whole, not to each field. For example, "Bold\n <b> |
    // </b>\n" gives Before "<b> " and After " </b>".
    const std::u16string_view fields = Trimmed(body);
    const size_t bar = fields.find(u'|');
    snippet.Before = fields.substr(0, bar);
    // Without a '|', the whole trimmed body becomes Before and After stays empty.
    if (bar != std::u16string_view::npos) {
        const std::u16string_view rest = fields.substr(bar + 1);
        snippet.After = rest.substr(0, rest.find(u'|'));
    }
    return snippet;
}

std::optional<TSnippet> ReadSnippet(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return std::nullopt;
    // Only std::runtime_error, which ReadFileText throws for a file it cannot read, is turned into
    // nothing; other exceptions pass on.
    try {
        return ParseSnippet(ReadFileText(path));
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

std::optional<std::vector<TSnippetItem>> ScanSnippetFolder(const std::string& folder) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        return std::nullopt;
    return ScanFolder(folder);
}

} // namespace nolk
