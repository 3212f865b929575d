// ICU conversions between the program's code pages and UTF-8, keeping every byte of a page.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace nolk {

// 1200, 1201, 65001 and 650012: pages that hold every character.
bool IsUnicodeCodePage(int codePage);

// True when a converter exists for the code page (every page of the code-page menu has one).
bool IsCodePageSupported(int codePage);

// True when CR and LF are bytes of their own in the page, never part of another character, so
// line ends can be mended in its bytes: pages of one or more bytes per character such as 1251 or
// 932, not pages that switch between modes (SCSU, where CR LF after CJK text is 00 0D 00 0A).
bool LineEndsAreBytes(int codePage);

// A byte that a page does not define is decoded as this code point plus the byte (plane 15,
// private use, which no page maps), and encoding into the same page writes the byte back.
inline constexpr char32_t kByteEscapeBase = 0xF0000;

// Receives a converted text piece by piece, in order, so a large text needs no second buffer.
using TTextSink = std::function<void(std::string_view piece)>;

// The UTF-8 form of bytes (a mark is not handled here) read in codePage, to sink. Malformed
// UTF-8 or UTF-16 becomes U+FFFD. Throws std::invalid_argument for an unsupported code page.
void DecodeToUtf8(std::string_view bytes, int codePage, const TTextSink& sink);

// The same over bytes that arrive in pieces: a character split between two pieces is read whole.
class TUtf8Decoder {
public:
    explicit TUtf8Decoder(int codePage); // throws std::invalid_argument when unsupported
    ~TUtf8Decoder();
    TUtf8Decoder(const TUtf8Decoder&) = delete;
    TUtf8Decoder& operator=(const TUtf8Decoder&) = delete;
    // last flushes what a cut-off character left behind.
    void Feed(std::string_view bytes, bool last, const TTextSink& sink);

private:
    struct TState;
    std::unique_ptr<TState> fState;
};

// UTF-8 text encoded in codePage (no mark) with each CR LF, lone CR and lone LF written as
// lineBreakChars, to sink; what the page lacks is written as "?". With sink null nothing is
// written and the work stops at the first such character. Returns whether a character was lost.
// Throws std::invalid_argument for an unsupported code page.
bool EncodeFromUtf8(std::string_view text, int codePage, std::string_view lineBreakChars,
                    const TTextSink* sink);

} // namespace nolk
