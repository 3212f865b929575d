// Snippets: text files in the snippet folder, each a caption line and a body that goes around the
// selection.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nolk {

struct TSnippet {
    std::u16string Caption; // line 1
    std::u16string Before;  // the body's first field: put before the selection
    std::u16string After;   // its second field: put after it
};

// text: a snippet file's text with any line breaks. The body (lines 2 on) is joined by CR LF,
// trimmed of characters up to 32 at both ends and split at '|'; fields past the second are
// ignored, a missing field is empty. Quotes have no meaning.
TSnippet ParseSnippet(std::u16string_view text);

// The snippet in a file, read as opening reads text; nothing when the file cannot be read.
std::optional<TSnippet> ReadSnippet(const std::string& path);

// An entry of the snippet menu: a file, or a folder with its own entries.
struct TSnippetItem {
    std::u16string Caption; // the snippet's caption, or its file name when that is empty;
                            // a folder's name
    std::string Path;       // full path, UTF-8
    bool Folder = false;
    std::vector<TSnippetItem> Items;
};

// The menu of a snippet folder: files and folders interleaved, ordered by name in the user's
// collation ignoring case, so the order does not depend on how the file system lists them.
// Nothing when the folder is missing.
std::optional<std::vector<TSnippetItem>> ScanSnippetFolder(const std::string& folder);

} // namespace nolk
