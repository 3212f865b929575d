// The editor's eight search options, its two engines, and the rules the find commands share.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/settings/uSettingsKeys.h"

namespace nolk {

// Bit values of one option byte (the main window's AFindReplaceOptions).
enum TSearchOption : unsigned char {
    ssoMatchCase = 0x01,
    ssoWholeWord = 0x02,
    ssoBackwards = 0x04,
    ssoEntireScope = 0x08,
    ssoSelectedOnly = 0x10,
    ssoReplace = 0x20,
    ssoReplaceAll = 0x40,
    ssoPrompt = 0x80,
};

// The engine an editor searches with: fixed text, or a regular expression.
enum class TSearchEngine { Plain, RegExp };

// How the find dialog was closed.
enum TSearchDialogResult { srFind = 1, srCancel = 2, srReplace = 6, srReplaceAll = 8 };

// The find dialog's check boxes that become options.
struct TSearchChecks {
    bool CaseSensitive = false;
    bool WholeWordsOnly = false;
    bool FromCursor = false;
    bool SelectedText = false;
};

// The options of a dialog search: the whole scope unless from the cursor; "Заменить" replaces
// with a prompt, "Заменить Все" replaces all.
unsigned char DialogSearchOptions(const TSearchChecks& checks, int result);

// The options of a repeated search. Tag 1 goes backwards from the caret, tag 2 forwards from
// the caret; any other tag searches the whole scope in the direction it had.
unsigned char RepeatSearchOptions(unsigned char options, int tag);

// Puts text at the top of a history list (moving it there when present) and drops the oldest
// entries beyond limit. An empty text changes nothing.
void UpdateHistory(std::vector<std::u16string>& entries, std::u16string_view text,
                   size_t limit = kHistoryListMax);

} // namespace nolk
