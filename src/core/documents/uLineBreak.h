// Line-break names of a document, their detection, and line ends on the way in and out of the
// editor.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace nolk {

inline constexpr std::string_view lbDos = "DOS";   // CR LF
inline constexpr std::string_view lbUnix = "UNIX"; // LF
inline constexpr std::string_view lbMac = "MAC";   // CR
inline constexpr std::string_view lbNone = "???";  // no line break found; written like "MAC"

// Judged by the first LF only: "DOS" when a CR is right before it, else "UNIX"; without any LF
// "MAC" when the text holds a CR, else "???".
std::string_view DetectLineBreak(std::u16string_view text);
std::string_view DetectLineBreak(std::string_view text); // UTF-8 or any ASCII-based bytes

// That judgement from what a text showed: whether it has an LF and a CR right before the first
// one, or else whether it holds a CR.
std::string_view LineBreakName(bool foundLf, bool crBeforeLf, bool holdsCr);

// The same judgement over bytes that arrive in pieces.
class TLineBreakDetector {
public:
    void Feed(std::string_view piece);
    std::string_view Name() const;

private:
    bool fFoundLf = false, fDos = false, fSawCr = false;
    char fLast = 0;
};

// What saving writes for a line-break name: CR LF, LF, or CR ("MAC", "???" and anything else).
std::string_view LineBreakChars(std::string_view name);
// The same as shown at line ends among the special characters: "CR LF", "LF" or "CR".
std::string_view LineBreakMark(std::string_view name);

// The editor's form of text[from..]: each CR LF, lone CR, lone LF and (in UTF-8 text) U+2028
// becomes one LF and one final line break is dropped. Works in place, since the text only
// shrinks, and moves it to the front of the string. Bytes of an 8-bit page are mended the same
// way before decoding, with lineSeparator false: E2 80 A8 is then three characters.
void NormaliseLineEnds(std::string& text, size_t from = 0, bool lineSeparator = true);

// The same over data[from..size), written from data[0]; returns the new length. Without
// dropFinal a final line break is kept, for a piece of a text that goes on.
size_t NormaliseLineEnds(char* data, size_t from, size_t size, bool lineSeparator, bool dropFinal);

// Copies a text piece by piece with each CR LF, lone CR and lone LF written as one given line
// break, so a large text is converted through a small buffer.
class TLineBreakWriter {
public:
    TLineBreakWriter(std::string_view text, std::string_view lineBreak)
        : fText(text), fBreak(lineBreak) {}
    bool Done() const { return fPos >= fText.size(); }
    // Fills out as far as cap allows (cap >= 2) and returns the length written.
    size_t Write(char* out, size_t cap);

private:
    size_t NextBreak();

    std::string_view fText, fBreak;
    size_t fPos = 0;
    size_t fNextCr = 0, fNextLf = 0; // cached search results; valid while not behind fPos
    bool fSearched = false;
};

} // namespace nolk
