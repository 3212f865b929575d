// Searching one file's bytes for find in files: on the bytes where the encoding allows, else on
// the decoded lines; in replace mode the file's new content.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/search/uByteSearch.h"
#include "core/search/uSearch.h"
#include "core/search/uSearchFile.h"

namespace nolk {

struct TSearchOptions {
    std::u16string FindText;
    std::u16string ReplaceText;
    bool Replace = false;
    bool CaseSensitive = false;
    bool WholeWords = false;
};

struct TFileResult {
    enum TKind { Searched, Empty, Binary };
    TKind Kind = Searched; // only a searched file counts
    std::vector<TMatch> Matches;
    std::optional<TTextFile> Replaced; // replace mode, something replaced: what to write back
};

class TFileSearch {
public:
    explicit TFileSearch(const TSearchOptions& options);

    // The file's bytes; byteSearch false decodes every file (the reference for the byte search).
    TFileResult Search(std::string_view bytes, bool byteSearch = true);

private:
    TFileResult SearchText(std::string_view bytes);
    TFileResult SearchBytes(std::string_view text);

    TSearchOptions fOptions;
    TSearch fSearch;
    bool fNeverFound = false; // empty or holding a line break: no line can hold it
    bool fBytesFit = false;   // the byte search gives the engine's results
    std::optional<TByteFinder> fUtf8Finder;
    std::optional<TByteFinder> fAnsiFinder; // none when the page lacks a character of the text
    bool fSameBytes = false;                // the text is ASCII: both finders look for the same
    std::vector<size_t> fUtf8Starts, fAnsiStarts;
};

} // namespace nolk
