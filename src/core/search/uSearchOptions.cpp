// The option byte of dialog and repeated searches, and the history rule.
#include "core/search/uSearchOptions.h"

#include <algorithm>

namespace nolk {

// Unchecked FromCursor means the entire scope; srReplace adds a prompt, srReplaceAll does not, and
// any other result adds neither replace bit.
unsigned char DialogSearchOptions(const TSearchChecks& checks, int result) {
    unsigned options = 0;
    if (!checks.FromCursor)
        options |= ssoEntireScope;
    if (checks.WholeWordsOnly)
        options |= ssoWholeWord;
    if (checks.CaseSensitive)
        options |= ssoMatchCase;
    if (checks.SelectedText)
        options |= ssoSelectedOnly;
    if (result == srReplace)
        options |= ssoReplace | ssoPrompt;
    else if (result == srReplaceAll)
        options |= ssoReplaceAll;
    return static_cast<unsigned char>(options);
}

// Tag 1 searches backwards and tag 2 forwards, both without the entire scope; any other tag keeps
// the direction and sets the entire scope.
unsigned char RepeatSearchOptions(unsigned char options, int tag) {
    unsigned result = options;
    if (tag == 1)
        result = (result | ssoBackwards) & ~unsigned(ssoEntireScope);
    else if (tag == 2)
        result &= ~unsigned(ssoBackwards | ssoEntireScope);
    else
        result |= ssoEntireScope;
    return static_cast<unsigned char>(result);
}

// An entry already present moves to the front, otherwise the text is inserted there, then only
// limit entries stay. For example, a, b, c with text c become c, a, b. Empty text changes nothing.
void UpdateHistory(std::vector<std::u16string>& entries, std::u16string_view text, size_t limit) {
    if (text.empty())
        return;
    const auto found = std::find(entries.begin(), entries.end(), text);
    if (found != entries.end())
        std::rotate(entries.begin(), found, found + 1);
    else
        entries.insert(entries.begin(), std::u16string(text));
    if (entries.size() > limit)
        entries.resize(limit);
}

} // namespace nolk
