// TSearch with a checker: every occurrence reported is really there, in order, none overlapping,
// whole words where asked, and none missed; replacing gives what a plain scan gives.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "core/search/uSearch.h"
#include "core/search/uSearchChars.h"
#include "fuzz_alphabet.h"
#include "fuzz_check.h"

namespace {

// The two switches drawn from the input; TSearch is set with them and the reference scan below
// reads them the same way, so both sides always search alike.
struct TOptions {
    bool CaseSensitive, WholeWords;
};

// Requires at + find.size() <= line.size(), since line is indexed unchecked. Without case
// sensitivity both units pass through nolk::FoldLatin before the compare.
bool SameAt(std::u16string_view line, size_t at, std::u16string_view find, const TOptions& o) {
    for (size_t k = 0; k < find.size(); ++k) {
        const char16_t a = line[at + k], b = find[k];
        if (o.CaseSensitive ? a != b : nolk::FoldLatin(a) != nolk::FoldLatin(b))
            return false;
    }
    return true;
}

// Each side counts as a boundary when it is the line's edge or a non-word character. For example,
// in "ab cd", at 3 with length 2 has a space before it and the line's end after it, so it is
// whole.
bool IsWholeWord(std::u16string_view line, size_t at, size_t length) {
    return (at == 0 || !nolk::IsSearchWordChar(line[at - 1])) &&
           (at + length >= line.size() || !nolk::IsSearchWordChar(line[at + length]));
}

// Leftmost occurrences, each scan going on after the whole of the one found, taken or not.
std::vector<size_t> Occurrences(std::u16string_view line, std::u16string_view find,
                                const TOptions& o) {
    std::vector<size_t> starts;
    // An empty find never enters the loop and gives no starts. The size test keeps SameAt inside
    // the line.
    for (size_t at = 0; !find.empty() && at + find.size() <= line.size();) {
        if (!SameAt(line, at, find, o)) {
            ++at;
            continue;
        }
        if (!o.WholeWords || IsWholeWord(line, at, find.size()))
            starts.push_back(at);
        // Jumping past the whole match keeps occurrences from overlapping. For example, "aa" in
        // "aaa" matches at 0, at becomes 2, and 2 + 2 > 3 ends the scan with one start.
        at += find.size();
    }
    return starts;
}

// A lone CR, a lone LF or a CR LF each end one line. A last line without a break is kept only if
// non-empty, so "a\r\nb" and "a\r\nb\n" both give {"a","b"}, and an empty text gives no lines.
std::vector<std::u16string> ReferenceLines(std::u16string_view text) {
    std::vector<std::u16string> lines;
    std::u16string line;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n') {
            line += text[i];
            continue;
        }
        // CR LF is a single break; without skipping the LF it would end a second, empty line.
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        lines.push_back(std::move(line));
        line.clear();
    }
    if (!line.empty())
        lines.push_back(std::move(line));
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider provider(data, size);
    // A braced list is evaluated left to right, so the first byte sets CaseSensitive and the next
    // sets WholeWords.
    const TOptions o{provider.ConsumeBool(), provider.ConsumeBool()};
    const bool replace = provider.ConsumeBool();
    const std::u16string find = fuzz::AlphabetText(provider.ConsumeRandomLengthString(8));
    const std::u16string by = fuzz::AlphabetText(provider.ConsumeRandomLengthString(8));
    const std::u16string text = fuzz::AlphabetText(provider.ConsumeRemainingBytesAsString());

    nolk::TSearch search;
    search.SetFindString(find);
    search.SetReplaceString(by);
    search.SetCaseSensitive(o.CaseSensitive);
    search.SetWholeWords(o.WholeWords);
    search.SetDoReplace(replace);
    search.SetSearchString(text);
    const std::vector<std::u16string> lines = ReferenceLines(text);
    FUZZ_CHECK(search.Lines() == lines, "lines split otherwise");
    // Every line is expected back with CR LF after it, the last included: "a\nb" becomes
    // "a\r\nb\r\n".
    std::u16string joined;
    for (const std::u16string& line : lines)
        joined += line + u"\r\n";
    FUZZ_CHECK(search.SearchString() == joined, "lines joined otherwise");

    size_t reported = 0;
    search.SetMatchReport([&](int, int, const std::u16string&) { ++reported; });
    const bool found = search.Execute();
    const std::vector<nolk::TMatch>& matches = search.Matches();
    FUZZ_CHECK(reported == matches.size(), "an occurrence was not reported as it was accepted");

    // find.empty() or a line break in it: no line can hold it.
    std::vector<nolk::TMatch> expected;
    std::vector<std::u16string> replaced;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::vector<size_t> starts = Occurrences(lines[i], find, o);
        std::u16string after;
        size_t copied = 0;
        for (size_t start : starts) {
            after.append(lines[i], copied, start - copied);
            // With replacing, the column is measured in the rewritten line, where after already
            // holds earlier replacements. For example, "xaxa" with find "a" and by "bb" gives
            // columns 2 and 5, against 2 and 4 without replacing.
            const size_t col = replace ? after.size() : start;
            // Lines and columns are 1-based; the third member is left empty and never compared.
            expected.push_back({static_cast<int>(i + 1), static_cast<int>(col + 1), {}});
            after += by;
            copied = start + find.size();
        }
        after.append(lines[i], copied);
        replaced.push_back(replace ? after : lines[i]);
    }
    FUZZ_CHECK(found == !expected.empty(), "Execute's answer is wrong");
    FUZZ_CHECK(matches.size() == expected.size(), "occurrences missed or made up");
    for (size_t k = 0; k < matches.size(); ++k) {
        FUZZ_CHECK(matches[k].Line == expected[k].Line, "an occurrence on another line");
        FUZZ_CHECK(matches[k].Col == expected[k].Col, "an occurrence at another column");
        // Only without replacing, because the rewritten lines no longer hold find at the reported
        // columns.
        if (!replace) {
            const std::u16string& line = lines[static_cast<size_t>(matches[k].Line - 1)];
            FUZZ_CHECK(SameAt(line, static_cast<size_t>(matches[k].Col - 1), find, o),
                       "an occurrence reported that is not there");
        }
    }
    // With replacing off, replaced is the split lines unchanged, so Lines() must be left as read.
    FUZZ_CHECK(search.Lines() == replaced, "replacing gave other lines");
    return 0;
}
