// One file of find in files: the byte search for UTF-8 and 8-bit text, TSearch for the rest.
#include "core/search/uFileSearch.h"

#include <cstring>

#include "core/documents/uCodePageMenu.h"
#include "core/documents/uEncUtf8.h"
#include "core/search/uAnsiPage.h"
#include "core/shell/uText.h"

namespace nolk {

namespace {

bool HasUnpairedSurrogate(std::u16string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        // A high surrogate followed by a low one is a pair and both are skipped. Any other
        // surrogate, such as a low one at the start, counts as unpaired.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF)
            ++i;
        else if (c >= 0xD800 && c <= 0xDFFF)
            return true;
    }
    return false;
}

// UTF-16 text in either byte order is never searched on its bytes.
bool HasUtf16Mark(std::string_view bytes) {
    return bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
}

size_t Utf8MarkSize(std::string_view bytes) {
    // The mark's 3 bytes are dropped so that the byte offsets count from the text itself.
    return bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0;
}

} // namespace

TFileSearch::TFileSearch(const TSearchOptions& options) : fOptions(options) {
    fSearch.SetFindString(options.FindText);
    fSearch.SetReplaceString(options.ReplaceText);
    fSearch.SetCaseSensitive(options.CaseSensitive);
    fSearch.SetWholeWords(options.WholeWords);
    fSearch.SetDoReplace(options.Replace);
    const std::u16string& find = options.FindText;
    fNeverFound = find.empty() || find.find_first_of(u"\r\n") != std::u16string::npos;
    // A lone surrogate can match half of a pair in decoded text, which no byte string gives.
    fBytesFit =
        !fNeverFound && !HasUnpairedSurrogate(find) && TAnsiPage::Instance().AsciiTransparent();
    // Without fBytesFit no finder exists, and Search always takes the decoded path.
    if (!fBytesFit)
        return;
    fUtf8Finder.emplace(Utf16ToUtf8(find), options.CaseSensitive, options.WholeWords);
    std::string ansi;
    // A page lacking a character of the find text leaves fAnsiFinder empty, so non-UTF-8 text
    // yields no byte matches.
    if (!TAnsiPage::Instance().EncodeExact(find, ansi))
        return;
    fSameBytes = ansi == Utf16ToUtf8(find);
    fAnsiFinder.emplace(std::move(ansi), options.CaseSensitive, options.WholeWords);
}

TFileResult TFileSearch::Search(std::string_view bytes, bool byteSearch) {
    if (HasUtf16Mark(bytes) || !byteSearch || !fBytesFit)
        return SearchText(bytes);
    const std::string_view text = bytes.substr(Utf8MarkSize(bytes));
    if (text.empty())
        return {TFileResult::Empty, {}, {}};
    TFileResult result = SearchBytes(text);
    // In replace mode the byte pass only decides whether the file is worth decoding. Files with
    // matches are decoded and replaced by TSearch.
    if (fOptions.Replace && !result.Matches.empty())
        return SearchText(bytes);
    return result;
}

TFileResult TFileSearch::SearchBytes(std::string_view text) {
    fUtf8Starts.clear();
    fAnsiStarts.clear();
    const TByteFinder::TSeen seen = fUtf8Finder->FindAll(text, fUtf8Starts);
    // A NUL byte makes the file Binary, and the starts found are dropped.
    if (seen.Nul)
        return {TFileResult::Binary, {}, {}};
    // An ASCII find text has the same bytes in both encodings. Otherwise the bytes' encoding
    // tells whose occurrences count; a plain ASCII file holds neither.
    TLazyUtf8 utf8(text);
    const std::vector<size_t>* starts = &fUtf8Starts;
    // UTF-8 is checked lazily, only when the UTF-8 finder found something. The 8-bit pass runs
    // only when a byte from 80 up was seen. Its matches are cleared when the text proves to be
    // UTF-8.
    if (!fSameBytes && (fUtf8Starts.empty() || !utf8.Get())) {
        starts = &fAnsiStarts;
        if (fAnsiFinder && seen.HighByte)
            fAnsiFinder->FindAll(text, fAnsiStarts);
        if (!fAnsiStarts.empty() && utf8.Get())
            fAnsiStarts.clear();
    }
    TFileResult result;
    const size_t length = fOptions.FindText.size(); // in the decoded line as well
    ReportByteMatches(text, *starts, utf8, [&](int line, int col, const std::u16string& lineText) {
        result.Matches.push_back(
            {line, col, MatchText(lineText, {}, static_cast<size_t>(col - 1), length)});
    });
    return result;
}

TFileResult TFileSearch::SearchText(std::string_view bytes) {
    TFileResult result;
    const TTextKind kind = DetectTextKind(bytes);
    if (kind.Binary) {
        result.Kind = TFileResult::Binary;
        return result;
    }
    TTextFile file = DecodeTextFile(bytes, kind);
    if (file.Lines.empty()) {
        result.Kind = TFileResult::Empty;
        return result;
    }
    // The file still counts as searched, with no matches.
    if (fNeverFound)
        return result;
    // Matches from the previous file are cleared first. The lines are lent to fSearch and taken
    // back, possibly replaced, so they can be written out only when something was found.
    fSearch.ClearMatches();
    fSearch.SetLines(std::move(file.Lines));
    const bool found = fSearch.Execute();
    result.Matches = fSearch.Matches();
    file.Lines = fSearch.TakeLines();
    if (found && fOptions.Replace)
        result.Replaced = std::move(file);
    return result;
}

} // namespace nolk
