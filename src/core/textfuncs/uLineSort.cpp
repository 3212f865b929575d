// "Сортировка": lines ordered by ICU sort keys of the user's locale, duplicates dropped by case.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

#include <unicode/coll.h>
#include <unicode/locid.h>

#include "core/textfuncs/uLineFuncs.h"

namespace nolk {
namespace {

// ICU ends each level of a sort key with this byte; no weight byte takes it.
constexpr uint8_t kLevelSeparator = 1;

std::unique_ptr<icu::Collator> OpenCollator(const std::string& locale, bool caseSensitive) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(
        icu::Collator::createInstance(icu::Locale(locale.c_str()), status));
    if (U_FAILURE(status) || !collator)
        throw std::runtime_error(std::string("collator: ") + u_errorName(status));
    // Secondary strength tells е from ё but not а from А.
    collator->setStrength(caseSensitive ? icu::Collator::TERTIARY : icu::Collator::SECONDARY);
    return collator;
}

// A line's place: the first key bytes inline (most comparisons end there), the rest in the arena.
struct TSortEntry {
    uint64_t Prefix;
    uint32_t Line;
    uint32_t KeyLength; // with its final zero
    size_t KeyOffset;
};

class TSortKeys {
public:
    TSortKeys(const icu::Collator& collator, const std::vector<std::u16string_view>& lines);
    std::vector<TSortEntry>& Entries() { return fEntries; }
    const uint8_t* Key(const TSortEntry& e) const { return fArena.data() + e.KeyOffset; }
    bool Less(const TSortEntry& a, const TSortEntry& b) const;
    // Equal ignoring case: the keys agree up to the end of their secondary level.
    bool SameIgnoringCase(const TSortEntry& a, const TSortEntry& b) const;

private:
    void AddKey(const icu::Collator& collator, std::u16string_view line);
    std::vector<uint8_t> fArena;
    std::vector<TSortEntry> fEntries;
};

TSortKeys::TSortKeys(const icu::Collator& collator, const std::vector<std::u16string_view>& lines) {
    fEntries.reserve(lines.size());
    fArena.reserve(lines.size() * 64);
    for (std::u16string_view line : lines)
        AddKey(collator, line);
}

void TSortKeys::AddKey(const icu::Collator& collator, std::u16string_view line) {
    if (line.size() > static_cast<size_t>(INT32_MAX))
        throw std::length_error("line too long to sort");
    const size_t offset = fArena.size();
    size_t room = line.size() * 3 + 16; // enough for most keys; ICU says when not
    for (;;) {
        fArena.resize(offset + room);
        const int32_t need =
            collator.getSortKey(line.data(), static_cast<int32_t>(line.size()),
                                fArena.data() + offset, static_cast<int32_t>(room));
        if (need <= 0)
            throw std::runtime_error("collator: no sort key");
        if (static_cast<size_t>(need) <= room) {
            fArena.resize(offset + static_cast<size_t>(need));
            break;
        }
        room = static_cast<size_t>(need);
    }
    TSortEntry entry{0, static_cast<uint32_t>(fEntries.size()),
                     static_cast<uint32_t>(fArena.size() - offset), offset};
    const size_t inlined = std::min<size_t>(8, entry.KeyLength);
    for (size_t i = 0; i < 8; ++i)
        entry.Prefix = entry.Prefix << 8 | (i < inlined ? fArena[offset + i] : 0);
    fEntries.push_back(entry);
}

bool TSortKeys::Less(const TSortEntry& a, const TSortEntry& b) const {
    if (a.Prefix != b.Prefix)
        return a.Prefix < b.Prefix;
    // Equal prefixes: a key of 8 bytes or fewer ended inside them, and so did the other.
    if (a.KeyLength > 8) {
        const int order = std::strcmp(reinterpret_cast<const char*>(Key(a) + 8),
                                      reinterpret_cast<const char*>(Key(b) + 8));
        if (order != 0)
            return order < 0;
    }
    return a.Line < b.Line; // equal keys keep the text's order, so the output is reproducible
}

bool TSortKeys::SameIgnoringCase(const TSortEntry& a, const TSortEntry& b) const {
    const uint8_t *ka = Key(a), *kb = Key(b);
    int separators = 0;
    for (size_t i = 0;; ++i) {
        if (ka[i] != kb[i])
            return false;
        if (ka[i] == 0 || (ka[i] == kLevelSeparator && ++separators == 2))
            return true;
    }
}

std::u16string JoinSorted(const std::vector<std::u16string_view>& lines,
                          const std::vector<TSortEntry>& order) {
    size_t total = 0;
    for (const TSortEntry& e : order)
        total += lines[e.Line].size() + 2;
    std::u16string out;
    out.reserve(total);
    for (const TSortEntry& e : order) {
        out += lines[e.Line];
        out += u"\r\n";
    }
    return out;
}

} // namespace

std::vector<std::u16string_view> SplitLines(std::u16string_view text) {
    std::vector<std::u16string_view> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of(u"\r\n", start);
        if (end == text.npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end;
        if (start < text.size())
            start += text.compare(start, 2, u"\r\n") == 0 ? 2 : 1;
    }
    return lines;
}

std::string UserCollationLocale() {
    for (const char* variable : {"LC_ALL", "LC_COLLATE", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr || *value == '\0')
            continue;
        std::string name(value);
        name = name.substr(0, name.find_first_of(".@"));
        return name == "C" || name == "POSIX" ? std::string() : name;
    }
    return {};
}

std::u16string SortLines(std::u16string_view text, const TSortOptions& options,
                         const std::string& locale) {
    const std::vector<std::u16string_view> lines = SplitLines(text);
    if (lines.size() > UINT32_MAX)
        throw std::length_error("too many lines to sort");
    const std::unique_ptr<icu::Collator> collator = OpenCollator(locale, options.CaseSensitive);
    TSortKeys keys(*collator, lines);
    std::vector<TSortEntry>& order = keys.Entries();
    std::sort(order.begin(), order.end(),
              [&keys](const TSortEntry& a, const TSortEntry& b) { return keys.Less(a, b); });
    if (options.Descending)
        std::reverse(order.begin(), order.end());
    if (options.RemoveDuplicates) {
        // Lines equal ignoring case sit together in either order, so the last kept one decides.
        auto kept = std::unique(order.begin(), order.end(),
                                [&keys](const TSortEntry& a, const TSortEntry& b) {
                                    return keys.SameIgnoringCase(a, b);
                                });
        order.erase(kept, order.end());
    }
    return JoinSorted(lines, order);
}

} // namespace nolk
