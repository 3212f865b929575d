// "Сортировка": lines ordered by ICU sort keys of the user's locale, duplicates dropped by case.
#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/ustring.h>

#include "core/textfuncs/uLineFuncs.h"

namespace nolk {
namespace {

// ICU ends each level of a sort key with this byte; no weight byte takes it.
constexpr uint8_t kLevelSeparator = 1;

// How far ahead a walk over scattered memory asks for what it reads next.
constexpr ptrdiff_t kPrefetchAhead = 8;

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

// A line's place in the sort: the key bytes being compared at the current depth inline, the
// whole key in the arena.
struct TSortEntry {
    uint64_t Chunk;
    uint32_t Line;
    uint32_t KeyLength; // with its final zero
    size_t KeyOffset;
};

// The sort keys one after another in one block, grown without clearing what ICU overwrites.
class TKeyArena {
public:
    void Reserve(size_t capacity);
    // Room for at least `room` more bytes after the used ones.
    uint8_t* Tail(size_t room);
    void Commit(size_t length) { fSize += length; }
    size_t Size() const { return fSize; }
    const uint8_t* At(size_t offset) const { return fData.get() + offset; }

private:
    std::unique_ptr<uint8_t[]> fData;
    size_t fSize = 0, fCapacity = 0;
};

void TKeyArena::Reserve(size_t capacity) {
    if (capacity <= fCapacity)
        return;
    std::unique_ptr<uint8_t[]> data(new uint8_t[capacity]);
    if (fSize > 0)
        std::memcpy(data.get(), fData.get(), fSize);
    fData = std::move(data);
    fCapacity = capacity;
}

uint8_t* TKeyArena::Tail(size_t room) {
    if (fSize + room > fCapacity)
        Reserve(std::max(fCapacity * 2, fSize + room));
    return fData.get() + fSize;
}

class TSortKeys {
public:
    explicit TSortKeys(size_t lineCount, size_t textLength);
    void Add(const icu::Collator& collator, std::u16string_view line);
    // Ascending by key, lines with equal keys in their text order.
    void Sort() { SortFrom(fEntries.data(), fEntries.data() + fEntries.size()); }
    std::vector<uint32_t> Order(const TSortOptions& options) const;

private:
    const uint8_t* Key(const TSortEntry& e) const { return fArena.At(e.KeyOffset); }
    uint64_t ChunkAt(const TSortEntry& e, size_t from) const;
    void SortFrom(TSortEntry* first, TSortEntry* last);
    // Equal ignoring case: the keys agree up to the end of their secondary level.
    bool SameIgnoringCase(const TSortEntry& a, const TSortEntry& b) const;

    TKeyArena fArena;
    std::vector<TSortEntry> fEntries;
};

TSortKeys::TSortKeys(size_t lineCount, size_t textLength) {
    fEntries.reserve(lineCount);
    // Russian prose takes about 1.4 key bytes a character; growing the arena copies it.
    fArena.Reserve(textLength + textLength / 2 + lineCount * 8);
}

void TSortKeys::Add(const icu::Collator& collator, std::u16string_view line) {
    if (line.size() > static_cast<size_t>(INT32_MAX / 4))
        throw std::length_error("line too long to sort");
    const size_t offset = fArena.Size();
    size_t room = line.size() * 3 + 16; // enough for most keys; ICU says when not
    for (;;) {
        const int32_t need = collator.getSortKey(line.data(), static_cast<int32_t>(line.size()),
                                                 fArena.Tail(room), static_cast<int32_t>(room));
        if (need <= 0)
            throw std::runtime_error("collator: no sort key");
        if (static_cast<size_t>(need) <= room) {
            fArena.Commit(static_cast<size_t>(need));
            break;
        }
        room = static_cast<size_t>(need);
    }
    fEntries.push_back({0, static_cast<uint32_t>(fEntries.size()),
                        static_cast<uint32_t>(fArena.Size() - offset), offset});
}

// Eight key bytes from `from` as one big-endian number, zeros past the key's end.
uint64_t TSortKeys::ChunkAt(const TSortEntry& e, size_t from) const {
    const uint8_t* key = Key(e);
    uint64_t chunk = 0;
    if (from + 8 <= e.KeyLength) {
        std::memcpy(&chunk, key + from, 8);
        return std::endian::native == std::endian::little ? __builtin_bswap64(chunk) : chunk;
    }
    for (size_t i = from; i < from + 8; ++i)
        chunk = chunk << 8 | (i < e.KeyLength ? key[i] : 0);
    return chunk;
}

// Most-significant-digit order, eight key bytes a pass: each pass reads every key once in a
// row instead of comparing whole keys at random places in memory. The ranges wait on a stack,
// as equal long lines would nest a pass for every eight bytes.
void TSortKeys::SortFrom(TSortEntry* first, TSortEntry* last) {
    struct TRange {
        TSortEntry *First, *Last;
        size_t Depth;
    };
    std::vector<TRange> pending{{first, last, 0}};
    while (!pending.empty()) {
        const TRange range = pending.back();
        pending.pop_back();
        for (TSortEntry* e = range.First; e != range.Last; ++e) {
            // After the first pass the keys lie scattered: ask for them a few entries early.
            if (range.Last - e > kPrefetchAhead)
                __builtin_prefetch(Key(e[kPrefetchAhead]) + range.Depth);
            e->Chunk = ChunkAt(*e, range.Depth);
        }
        std::sort(range.First, range.Last, [](const TSortEntry& a, const TSortEntry& b) {
            return a.Chunk != b.Chunk ? a.Chunk < b.Chunk : a.Line < b.Line;
        });
        for (TSortEntry* from = range.First; from != range.Last;) {
            TSortEntry* run = from + 1;
            while (run != range.Last && run->Chunk == from->Chunk)
                ++run;
            // A key ending in this chunk ends there in every equal chunk: those keys are equal.
            if (run - from > 1 && from->KeyLength > range.Depth + 8)
                pending.push_back({from, run, range.Depth + 8});
            from = run;
        }
    }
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

std::vector<uint32_t> TSortKeys::Order(const TSortOptions& options) const {
    std::vector<const TSortEntry*> entries;
    entries.reserve(fEntries.size());
    for (const TSortEntry& e : fEntries)
        entries.push_back(&e);
    if (options.Descending)
        std::reverse(entries.begin(), entries.end());
    if (options.RemoveDuplicates) {
        // Lines equal ignoring case sit together in either order, so the last kept one decides.
        const auto same = [this](const TSortEntry* a, const TSortEntry* b) {
            return SameIgnoringCase(*a, *b);
        };
        entries.erase(std::unique(entries.begin(), entries.end(), same), entries.end());
    }
    std::vector<uint32_t> order;
    order.reserve(entries.size());
    for (const TSortEntry* e : entries)
        order.push_back(e->Line);
    return order;
}

template <typename TLine, typename TToUtf16>
std::vector<uint32_t> OrderLines(const std::vector<TLine>& lines, const TSortOptions& options,
                                 const std::string& locale, TToUtf16 toUtf16) {
    if (lines.size() > UINT32_MAX)
        throw std::length_error("too many lines to sort");
    const std::unique_ptr<icu::Collator> collator = OpenCollator(locale, options.CaseSensitive);
    size_t length = 0;
    for (const TLine& line : lines)
        length += line.size();
    TSortKeys keys(lines.size(), length);
    for (const TLine& line : lines)
        keys.Add(*collator, toUtf16(line));
    keys.Sort();
    return keys.Order(options);
}

// A UTF-8 line in UTF-16 for the collator, in one buffer used again for every line. ASCII and
// two-byte letters (Cyrillic among them) are decoded here, anything else by ICU.
class TLineToUtf16 {
public:
    std::u16string_view operator()(std::string_view line) {
        if (line.size() > static_cast<size_t>(INT32_MAX))
            throw std::length_error("line too long to sort");
        if (fBuffer.size() < line.size())
            fBuffer.resize(line.size()); // never more units than bytes
        const auto* bytes = reinterpret_cast<const uint8_t*>(line.data());
        size_t length = 0;
        for (size_t i = 0; i < line.size(); ++length) {
            if (bytes[i] < 0x80) {
                fBuffer[length] = bytes[i++];
            } else if (bytes[i] >= 0xC2 && bytes[i] <= 0xDF && i + 1 < line.size() &&
                       (bytes[i + 1] & 0xC0) == 0x80) {
                fBuffer[length] =
                    static_cast<char16_t>((bytes[i] & 0x1F) << 6 | (bytes[i + 1] & 0x3F));
                i += 2;
            } else {
                return ByIcu(line);
            }
        }
        return {fBuffer.data(), length};
    }

private:
    std::u16string_view ByIcu(std::string_view line) {
        int32_t length = 0;
        UErrorCode status = U_ZERO_ERROR;
        u_strFromUTF8WithSub(fBuffer.data(), static_cast<int32_t>(fBuffer.size()), &length,
                             line.data(), static_cast<int32_t>(line.size()), 0xFFFD, nullptr,
                             &status);
        if (U_FAILURE(status))
            throw std::runtime_error(u_errorName(status));
        return {fBuffer.data(), static_cast<size_t>(length)};
    }

    std::u16string fBuffer;
};

} // namespace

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

std::vector<uint32_t> SortLineOrder(const std::vector<std::u16string_view>& lines,
                                    const TSortOptions& options, const std::string& locale) {
    return OrderLines(lines, options, locale, [](std::u16string_view line) { return line; });
}

std::vector<uint32_t> SortLineOrder(const std::vector<std::string_view>& utf8Lines,
                                    const TSortOptions& options, const std::string& locale) {
    return OrderLines(utf8Lines, options, locale, TLineToUtf16());
}

std::u16string SortLines(std::u16string_view text, const TSortOptions& options,
                         const std::string& locale) {
    const std::vector<std::u16string_view> lines = SplitLines(text);
    const std::vector<uint32_t> order = SortLineOrder(lines, options, locale);
    size_t total = 0;
    for (uint32_t line : order)
        total += lines[line].size() + 2;
    std::u16string out;
    out.reserve(total);
    for (uint32_t line : order) {
        out += lines[line];
        out += u"\r\n";
    }
    return out;
}

} // namespace nolk
