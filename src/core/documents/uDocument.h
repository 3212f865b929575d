// A document apart from its view: its file, how that file is written, how much of it the
// document holds, its bookmarks and the search that marks its occurrences.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/documents/uCodePageMenu.h"
#include "core/documents/uLineBreak.h"
#include "core/search/uSearchOptions.h"
#include "core/shell/uFileRange.h"

namespace nolk {

class TDocument {
public:
    // The canonical path of its file, or "Новый N" for a new document (UTF-8).
    const std::string& FileName() const { return fFileName; }
    void SetFileName(std::string name) { fFileName = std::move(name); }

    int CodePage() const { return fCodePage; }
    void SetCodePage(int codePage) { fCodePage = codePage; }
    // "DOS", "UNIX", "MAC", or "???" for a file without a line break.
    const std::string& LineBreak() const { return fLineBreak; }
    void SetLineBreak(std::string_view name) { fLineBreak = name; }

    // The file's last write time as it was read or saved; 0 when it is not watched (a new
    // document, a file deleted from under it).
    uint64_t FileTime() const { return fFileTime; }
    void SetFileTime(uint64_t time) { fFileTime = time; }
    bool Watched() const { return (fFileTime >> 32) != 0 && (fFileTime & 0xFFFFFFFFu) != 0; }

    // The part of its file the document stands for; reading the file again reads that part.
    const TFilePart& Part() const { return fPart; }
    void SetPart(const TFilePart& part) { fPart = part; }
    // False while the document holds less than its file (a part, or nothing after a failed
    // reading): saving then writes over the file only when the user chooses it again.
    bool WholeFile() const { return fWholeFile; }
    void SetWholeFile(bool whole) { fWholeFile = whole; }

    // Bookmarks are line numbers (1-based), kept in order; a line may be marked twice.
    const std::vector<int>& Bookmarks() const { return fBookmarks; }
    void AddBookmark(int line);
    // Removes every mark of the line; false when it had none.
    bool RemoveBookmark(int line);
    bool HasBookmark(int line) const;
    // The first mark after the caret's line; -1 when none (no wrap to the top).
    int NextBookmark(int caretLine) const;

    // The engine the find dialog chose for this document, and the options of its last search:
    // occurrence highlighting follows both.
    TSearchEngine SearchEngine() const { return fSearchEngine; }
    unsigned char SearchOptions() const { return fSearchOptions; }
    void SetSearchEngine(TSearchEngine engine) { fSearchEngine = engine; }
    void SetSearchOptions(unsigned char options) { fSearchOptions = options; }

private:
    std::string fFileName;
    int fCodePage = cpDefault;
    std::string fLineBreak{lbDos};
    uint64_t fFileTime = 0;
    TFilePart fPart;
    bool fWholeFile = true;
    std::vector<int> fBookmarks;
    TSearchEngine fSearchEngine = TSearchEngine::Plain;
    unsigned char fSearchOptions = 0;
};

} // namespace nolk
