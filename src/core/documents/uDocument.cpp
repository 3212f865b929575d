// Bookmarks of a document, as line numbers in order.
#include "core/documents/uDocument.h"

#include <algorithm>

namespace nolk {

// Lines below 1 are ignored. Inserting after equal marks keeps the order and allows duplicates:
// adding 5 to {3,5,8} gives {3,5,5,8}.
void TDocument::AddBookmark(int line) {
    if (line < 1)
        return;
    fBookmarks.insert(std::upper_bound(fBookmarks.begin(), fBookmarks.end(), line), line);
}

bool TDocument::RemoveBookmark(int line) {
    const auto [from, to] = std::equal_range(fBookmarks.begin(), fBookmarks.end(), line);
    if (from == to)
        return false;
    fBookmarks.erase(from, to);
    return true;
}

bool TDocument::HasBookmark(int line) const {
    return std::binary_search(fBookmarks.begin(), fBookmarks.end(), line);
}

int TDocument::NextBookmark(int caretLine) const {
    // Marks on the caret line are skipped: caret 5 with {3,5,8} gives 8.
    const auto next = std::upper_bound(fBookmarks.begin(), fBookmarks.end(), caretLine);
    return next == fBookmarks.end() ? -1 : *next;
}

} // namespace nolk
