// The engine's search on the bytes of UTF-8 and 8-bit files, so only matched lines are decoded.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/search/uSearch.h"
#include "core/shell/uVectorPath.h"

namespace nolk {

// Finds encoded find text in bytes with the engine's rules. They only concern ASCII (Latin
// capitals folded, ASCII word characters), and in UTF-8 and in the 8-bit page an ASCII byte is
// always that character, so the bytes give exactly the occurrences the decoded text would.
class TByteFinder {
public:
    // needle must not be empty nor hold a line break; path is the widest block loop to use.
    TByteFinder(std::string needle, bool caseSensitive, bool wholeWords,
                TVectorPath path = BestVectorPath());

    size_t Size() const { return fNeedle.size(); }
    // What the pass over hay saw besides the occurrences.
    struct TSeen {
        bool Nul = false;      // then the occurrences found mean nothing
        bool HighByte = false; // a byte from 80 up: the text is not plain ASCII
    };
    // Appends the start of every accepted occurrence in hay to starts; occurrences do not
    // overlap, and one refused as a word is passed over whole, as the engine does.
    TSeen FindAll(std::string_view hay, std::vector<size_t>& starts) const;

private:
    bool EqualAt(const char* at) const;
    bool IsWord(std::string_view hay, size_t at) const;
    // Checks the candidate at and moves next past it when it is an occurrence.
    void Consider(std::string_view hay, size_t at, size_t& next, std::vector<size_t>& starts) const;
    // Considers p plus the place of each bit set in candidates.
    void ConsiderEach(std::string_view hay, size_t p, unsigned candidates, size_t& next,
                      std::vector<size_t>& starts) const;
    // 0x20 where the needle's byte at is a folded Latin letter: or-ed into the bytes compared.
    char FoldBit(size_t at) const;
    // Block loops from p while a whole block of candidates fits before last (the last place an
    // occurrence can start); they return where they stopped and add what they saw to seen.
    size_t ScanSse2(std::string_view hay, size_t p, size_t last, size_t& next,
                    std::vector<size_t>& starts, TSeen& seen) const;
    size_t ScanAvx2(std::string_view hay, size_t p, size_t last, size_t& next,
                    std::vector<size_t>& starts, TSeen& seen) const;

    std::string fNeedle; // Latin capitals folded unless case-sensitive
    bool fFold;
    bool fWholeWords;
    size_t fRare1 = 0, fRare2 = 0; // two positions of rarely seen bytes, fRare1 <= fRare2
    TVectorPath fPath;
};

// Whether a text's bytes are UTF-8 (else the 8-bit page), found only when first asked: the
// lines of an ASCII text read the same either way.
class TLazyUtf8 {
public:
    explicit TLazyUtf8(std::string_view text) : fText(text) {}
    explicit TLazyUtf8(bool utf8) : fState(utf8 ? 1 : 0) {}
    bool Get();

private:
    std::string_view fText;
    int fState = -1;
};

// Reports the occurrences starting at starts (each size bytes long) in the text of a file
// (bytes after any mark) as TSearch reports them for its decoded lines in find mode. path is the
// widest loop counting lines.
void ReportByteMatches(std::string_view text, const std::vector<size_t>& starts, TLazyUtf8& utf8,
                       const TMatchReport& report, TVectorPath path = BestVectorPath());

} // namespace nolk
