// A file name proposed from a line of text, and the space clean-up it relies on.
#include "core/documents/uFileName.h"

namespace nolk {
namespace {

// What trimming removes: the control characters and the space, as for any string.
bool IsTrimmed(char16_t c) {
    return c <= u' ';
}

} // namespace

std::u16string DeleteUselessSpaces(std::u16string_view text) {
    size_t first = 0, last = text.size();
    while (first < last && IsTrimmed(text[first]))
        ++first;
    while (last > first && IsTrimmed(text[last - 1]))
        --last;
    std::u16string result;
    result.reserve(last - first);
    for (size_t i = first; i < last; ++i) {
        const char16_t c = text[i] == u'\t' ? u' ' : text[i];
        if (c == u' ' && !result.empty() && result.back() == u' ')
            continue;
        result += c;
    }
    return result;
}

std::u16string FileNameFromLine(std::u16string_view text) {
    constexpr std::u16string_view forbidden = u"\\/:*?\"<>|";
    constexpr std::u16string_view cuts = u"!,-.;";
    std::u16string name;
    for (char16_t c : text)
        if (forbidden.find(c) == forbidden.npos)
            name += c;
    const size_t cut = name.find_first_of(cuts);
    if (cut != name.npos)
        name.resize(cut);
    return DeleteUselessSpaces(name);
}

} // namespace nolk
