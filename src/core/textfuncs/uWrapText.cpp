// "Перенос строк": hard wrapping at the right margin after TAB, space or hyphen, outside quotes.
#include "core/textfuncs/uFormatFuncs.h"

namespace nolk {
namespace {

constexpr std::u16string_view kLineBreak = u"\r\n";

bool IsBreakChar(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'-';
}

bool IsQuote(char16_t c) {
    return c == u'\'' || c == u'"';
}

bool IsLineBreakAt(std::u16string_view text, size_t i) {
    return text.substr(i, 2) == kLineBreak;
}

// The length of the character at i: a surrogate pair is one character.
size_t CharLength(std::u16string_view text, size_t i) {
    const bool pair = i + 1 < text.size() && text[i] >= 0xD800 && text[i] <= 0xDBFF &&
                      text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
    return pair ? 2 : 1;
}

size_t CountChars(std::u16string_view text, size_t from, size_t to) {
    size_t count = 0;
    for (size_t i = from; i < to; i += CharLength(text, i))
        ++count;
    return count;
}

class TWrapper {
public:
    TWrapper(std::u16string_view text, size_t edge) : fText(text), fEdge(edge) {}
    std::u16string Run();

private:
    void Step();
    void Cut();
    bool EndsLineAnyway(size_t from);

    std::u16string_view fText;
    size_t fEdge;
    std::u16string fOut;
    size_t fPos = 0, fCopied = 0;
    size_t fLineStart = 0;  // where the current output line starts in the text
    size_t fColumns = 0;    // characters of the current output line so far
    size_t fBreakAfter = 0; // just after the last break point of the line; 0: none
    char16_t fQuote = 0;    // the quote character of an open quoted stretch
    // The last run of break characters looked through: [fRunFrom, fRunEnd), so a long run is
    // looked through once, not once per cut inside it.
    size_t fRunFrom = 1, fRunEnd = 0; // none yet
};

std::u16string TWrapper::Run() {
    fOut.reserve(fText.size() + fText.size() / 16);
    while (fPos < fText.size())
        Step();
    fOut.append(fText.substr(fCopied));
    return std::move(fOut);
}

void TWrapper::Step() {
    if (IsLineBreakAt(fText, fPos)) {
        // A line break ends the visible line inside quotes too, though it does not close them.
        fPos += kLineBreak.size();
        fLineStart = fPos;
        fColumns = 0;
        fBreakAfter = 0;
        return;
    }
    const char16_t c = fText[fPos];
    if (IsQuote(c)) {
        if (fQuote == 0)
            fQuote = c;
        else if (c == fQuote)
            fQuote = 0;
    } else if (fQuote == 0 && IsBreakChar(c)) {
        fBreakAfter = fPos + 1;
    }
    fPos += CharLength(fText, fPos);
    ++fColumns;
    // A break character that starts the line is no break point: the line would stay empty.
    if (fQuote == 0 && fColumns >= fEdge && fBreakAfter > fLineStart + 1)
        Cut();
}

// A cut needs no line break of its own when only break characters stand before the end of the
// text or before a line break that is already there.
bool TWrapper::EndsLineAnyway(size_t from) {
    if (from < fRunFrom || from > fRunEnd) {
        fRunFrom = fRunEnd = from;
        while (fRunEnd < fText.size() && IsBreakChar(fText[fRunEnd]))
            ++fRunEnd;
    }
    return fRunEnd == fText.size() || IsLineBreakAt(fText, fRunEnd);
}

void TWrapper::Cut() {
    fOut.append(fText.substr(fCopied, fBreakAfter - fCopied));
    fCopied = fBreakAfter;
    if (!EndsLineAnyway(fBreakAfter))
        fOut.append(kLineBreak);
    fLineStart = fBreakAfter;
    // What was read after the break point holds no other one, so it just moves to the new line.
    fColumns = CountChars(fText, fBreakAfter, fPos);
    fBreakAfter = 0;
}

} // namespace

std::u16string WrapText(std::u16string_view text, int rightEdge) {
    return TWrapper(text, rightEdge < 1 ? 1 : static_cast<size_t>(rightEdge)).Run();
}

} // namespace nolk
