// The text functions on any selection: no crash, no lone surrogate made out of a text without one,
// and each function's length rule kept.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "core/documents/uFileName.h"
#include "core/textfuncs/uFormatFuncs.h"
#include "core/textfuncs/uLineFuncs.h"
#include "core/textfuncs/uPasteFuncs.h"
#include "fuzz_alphabet.h"
#include "fuzz_check.h"

namespace {

// Only U+0020 is dropped, matching what justifying may insert; tabs and other blanks stay and must
// match.
std::u16string WithoutSpaces(std::u16string_view text) {
    std::u16string out;
    for (char16_t c : text)
        if (c != u' ')
            out += c;
    return out;
}

// Output is input with CR LF pairs put in only after a TAB, space or hyphen. A pair in the output
// where the input has none at that point can only be one put in.
bool OnlyBreaksAdded(std::u16string_view in, std::u16string_view out) {
    size_t i = 0;
    for (size_t o = 0; o < out.size();) {
        // A CR LF in the output counts as inserted only where the input has no CR LF at that
        // point. Otherwise it is matched unit by unit. For example, in "a b" and out "a \r\nb",
        // the pair at o=2 follows the input's space, so it is allowed.
        if (out.substr(o, 2) == u"\r\n" && in.substr(i, 2) != u"\r\n") {
            if (i == 0 || (in[i - 1] != u' ' && in[i - 1] != u'\t' && in[i - 1] != u'-'))
                return false;
            o += 2;
        } else if (i < in.size() && out[o] == in[i]) {
            ++i, ++o;
        } else {
            return false;
        }
    }
    // Every input unit must be matched, so output that drops the input's tail fails.
    return i == in.size();
}

// The keys are views into text, so text must outlive the map; both text and out do for the whole
// case.
std::map<std::u16string_view, int> LineCounts(std::u16string_view text) {
    std::map<std::u16string_view, int> counts;
    for (std::u16string_view line : nolk::SplitLines(text))
        ++counts[line];
    return counts;
}

// The search resumes after the whole match, so "\r\n\r\n" counts 2.
size_t Count(std::u16string_view text, std::u16string_view what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != text.npos; at = text.find(what, at + what.size()))
        ++n;
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider provider(data, size);
    const int function = provider.ConsumeIntegralInRange(0, 13);
    const int edge = provider.ConsumeIntegralInRange(1, 120);
    const bool raw = provider.ConsumeBool();
    const std::string bytes = provider.ConsumeRemainingBytesAsString();
    // Raw input may hold lone surrogates. valid records whether the input had none, which decides
    // if the last check applies.
    const std::u16string text = raw ? fuzz::RawUtf16(bytes) : fuzz::AlphabetText(bytes);
    const bool valid = fuzz::IsValidUtf16(text);

    std::u16string out;
    switch (function) {
    case 0:
        out = nolk::WrapText(text, edge);
        FUZZ_CHECK(OnlyBreaksAdded(text, out), "wrapping changed more than line breaks");
        break;
    case 1: {
        out = nolk::JustifyLine(text, edge);
        // Trailing units up to space are cut before comparing, since justifying may drop them.
        std::u16string_view trimmed = text;
        while (!trimmed.empty() && trimmed.back() <= u' ')
            trimmed.remove_suffix(1);
        FUZZ_CHECK(WithoutSpaces(out) == WithoutSpaces(trimmed), "justifying changed the words");
        // The output either reaches the edge or keeps its trimmed length. For example, trimmed 10
        // with edge 20 allows 20 or 10, and trimmed 25 with edge 20 allows only 25.
        FUZZ_CHECK(out.size() == std::max<size_t>(trimmed.size(), static_cast<size_t>(edge)) ||
                       out.size() == trimmed.size(),
                   "a justified line of another width");
        break;
    }
    case 2: {
        const auto alignment = static_cast<nolk::TAlignment>(provider.ConsumeIntegralInRange(1, 4));
        const std::optional<std::u16string> aligned = nolk::AlignText(text, alignment, edge);
        // AlignText must refuse exactly the texts FitsRightEdge rejects, and its output must fit
        // again.
        FUZZ_CHECK(aligned.has_value() == nolk::FitsRightEdge(text, edge),
                   "alignment refused a text that fits, or took one that does not");
        if (aligned) {
            out = *aligned;
            FUZZ_CHECK(nolk::FitsRightEdge(out, edge), "an aligned line passes the margin");
        }
        break;
    }
    case 3:
        out = nolk::Transliter(text);
        break;
    case 4:
        out = nolk::Translit(text);
        FUZZ_CHECK(out.size() == text.size(), "changing the layout changed the length");
        break;
    case 5:
        out = nolk::Registr(text, provider.ConsumeBool() ? "ru_RU" : "");
        break;
    case 6: {
        // Capped at 30, so no unit can grow past width units, which gives the size bound.
        const int width = std::min(edge, 30);
        out = nolk::TabConvert(text, width);
        FUZZ_CHECK(out.size() <= text.size() * static_cast<size_t>(width), "tabs grew too much");
        break;
    }
    case 7:
        out = nolk::DeleteLineBreak(text);
        // Each CR LF pair must shorten the text by exactly one unit, for example "a\r\nb" going
        // from 4 units to 3.
        FUZZ_CHECK(out.size() == text.size() - Count(text, u"\r\n"), "line breaks removed wrongly");
        break;
    case 8: {
        nolk::TSortOptions options;
        // The low four bits of edge choose the options and the locale; edge up to 120 reaches all
        // 16 combinations.
        options.Descending = edge & 1;
        options.CaseSensitive = edge & 2;
        options.RemoveDuplicates = edge & 4;
        out = nolk::SortLines(text, options, edge & 8 ? "ru_RU" : "");
        const auto before = LineCounts(text), after = LineCounts(out);
        // Without deduplication the multiset of lines is unchanged. With it, every output line
        // must be an input line with no higher count.
        if (!options.RemoveDuplicates)
            FUZZ_CHECK(before == after, "sorting changed the lines");
        for (const auto& [line, n] : after)
            FUZZ_CHECK(before.count(line) && before.at(line) >= n, "sorting made up a line");
        FUZZ_CHECK(after.empty() == before.empty(), "sorting lost every line");
        break;
    }
    case 9: {
        const nolk::TTextStat stat = nolk::ComputeStat(text);
        FUZZ_CHECK(stat.Chars == static_cast<int64_t>(text.size()), "characters counted wrongly");
        FUZZ_CHECK(stat.NoSpaces == stat.Chars - stat.Spaces, "spaces counted wrongly");
        // LineBreaks is expected to be at least 1 even for an empty text.
        FUZZ_CHECK(stat.Words >= 0 && stat.Tabs >= 0 && stat.LineBreaks >= 1, "a negative count");
        break;
    }
    case 10:
        out = nolk::DeleteUselessSpaces(text);
        FUZZ_CHECK(out.size() <= text.size(), "spaces cleaned up into a longer text");
        break;
    case 11:
        out = nolk::FileNameFromLine(text);
        FUZZ_CHECK(out.find_first_of(u"\\/:*?\"<>|!,-.;") == std::u16string::npos,
                   "a proposed file name holds a character it may not");
        break;
    case 12: {
        const std::string quote = "> ";
        // Text with a lone surrogate is replaced by empty text before the conversion to UTF-8.
        const std::string utf8 = fuzz::ToUtf8(valid ? text : u"");
        const std::string pasted = nolk::PasteSpecialText(utf8, edge & 1 ? &quote : nullptr);
        // The check only requires that an LF in the result comes with at least one CR LF
        // somewhere.
        FUZZ_CHECK(pasted.find('\n') == std::string::npos || pasted.find("\r\n") != std::string::npos,
                   "pasted lines are not joined by CR LF");
        break;
    }
    case 13: {
        // The character at the caret: a surrogate pair is one.
        const size_t length = text.size() > 1 && U16_IS_LEAD(text[0]) && U16_IS_TRAIL(text[1]) ? 2 : 1;
        out = nolk::CodeCharMessage(text.substr(0, length), edge & 1 ? 1251 : 65001);
        break;
    }
    }
    // Cases that never set out leave it empty, which always passes.
    if (valid)
        FUZZ_CHECK(fuzz::IsValidUtf16(out), "a text function made a lone surrogate");
    return 0;
}
