// Plain-text search and replace over lines, and the escape expansion the search dialogs share.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace nolk {

// Backslash escapes of a find or replace text: \n (CR LF), \r, \t, \f (LF), \a, \b, \v, \s,
// \\, \ddd (up to three decimal digits below 256; the character made is looked at again).
std::u16string ExpandEscapes(std::u16string_view text);

// A result shows a line whole up to this many UTF-16 units; a longer one is cut around the
// occurrence, so a line with many occurrences is not copied for each of them.
inline constexpr size_t kMatchTextMax = 200;
// How much of the line before the occurrence a cut text keeps.
inline constexpr size_t kMatchTextLead = 60;

// The text a result shows of the line head + tail (given in two parts so that a line being
// rewritten need not be joined) for the occurrence of length units at `at`: the whole line when
// it is short, else about kMatchTextMax units around the occurrence with «…» where it was cut.
std::u16string MatchText(std::u16string_view head, std::u16string_view tail, size_t at,
                         size_t length);

// One accepted occurrence: 1-based line and column (in the line after the replacements made to
// its left) and the line's text at the time it was accepted, as MatchText shows it.
struct TMatch {
    int Line = 0;
    int Col = 0;
    std::u16string Text;

    bool operator==(const TMatch&) const = default;
};

using TMatchReport = std::function<void(int line, int col, const std::u16string& text)>;

// Finds a fixed text in lines: optionally folding Latin capitals only, optionally whole words
// (ASCII word characters), optionally replacing. Occurrences never overlap, and the text put in
// by a replacement is never searched again. Each line is scanned once, in linear time.
class TSearch {
public:
    const std::u16string& FindString() const { return fFindString; }
    void SetFindString(std::u16string_view text);
    const std::u16string& ReplaceString() const { return fReplaceString; }
    void SetReplaceString(std::u16string_view text) { fReplaceString = text; }
    bool CaseSensitive() const { return fCaseSensitive; }
    void SetCaseSensitive(bool value);
    bool WholeWords() const { return fWholeWords; }
    void SetWholeWords(bool value) { fWholeWords = value; }
    bool DoReplace() const { return fDoReplace; }
    void SetDoReplace(bool value) { fDoReplace = value; }

    // The lines joined, each followed by CR LF (the last one too).
    std::u16string SearchString() const;
    // Split at CR LF, LF or CR; a final line break makes no empty last line.
    void SetSearchString(std::u16string_view text);
    // The lines themselves, for callers that keep their own line breaks.
    const std::vector<std::u16string>& Lines() const { return fLines; }
    void SetLines(std::vector<std::u16string> lines) { fLines = std::move(lines); }
    std::vector<std::u16string> TakeLines() { return std::move(fLines); }

    // Searches (and replaces in) every line; true when this call accepted an occurrence.
    bool Execute();
    int MatchCount() const { return static_cast<int>(fMatches.size()); }
    // The occurrences accepted by the Execute calls so far, in the order found.
    const std::vector<TMatch>& Matches() const { return fMatches; }
    void ClearMatches() { fMatches.clear(); }
    // Called with each occurrence as it is accepted.
    void SetMatchReport(TMatchReport report) { fReport = std::move(report); }

private:
    void Prepare();
    bool SearchLine(int lineNo, std::u16string& line);
    bool AcceptedAt(const std::u16string& line, size_t start) const;
    void AddMatch(int line, int col, std::u16string text);

    std::u16string fFindString;
    // The comparison form: Latin capitals folded unless CaseSensitive.
    std::u16string fIntFindString;
    std::vector<size_t> fFailure; // for each prefix of fIntFindString, its longest proper border
    std::u16string fReplaceString;
    std::vector<std::u16string> fLines;
    bool fCaseSensitive = false;
    bool fWholeWords = false;
    bool fDoReplace = false;
    std::vector<TMatch> fMatches;
    TMatchReport fReport;
};

} // namespace nolk
