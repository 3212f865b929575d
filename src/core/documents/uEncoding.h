// Reading and writing text in code pages: detection on opening, the editor's UTF-8, saving.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "core/documents/uCodePageMenu.h"
#include "core/documents/uEncConverter.h"
#include "core/documents/uLineBreak.h"

namespace nolk {

// Judged by the first byte of 80 or more only: true when it starts a UTF-8 sequence that is
// well-formed and followed by no further continuation byte. Empty and pure ASCII give false.
bool IsUTF8(std::string_view bytes);

// 866, 20866 (KOI8-R) or 1251 by counting the bytes of each page's letters.
int DetectCyrillicCodePage(std::string_view bytes);

// The two switches of opening that allow guessing 866 and KOI8-R.
struct TDetectOptions {
    bool AutoDetectDos = false;
    bool AutoDetectKoi = false;
};

// What opening records for a file.
struct TDecodeInfo {
    int CodePage = cpDefault;
    std::string LineBreak = std::string(lbDos);
};

// A file's text as the editor takes it: UTF-8, LF between lines, no final line break.
struct TDecodedText : TDecodeInfo {
    std::string Text;
};

// Opening: the mark (FF FE, FE FF, EF BB BF), else IsUTF8, else the Cyrillic guess under the
// switches, else 1251. Text taken as UTF-8 that is malformed further on is read as 1251, which
// keeps every byte. The line-break name is detected on the decoded text. Well-formed UTF-8
// becomes the text where it lies, so pass the bytes with std::move.
TDecodedText DecodeFile(std::string bytes, const TDetectOptions& options);

// The same, with the text handed to sink: 8-bit text in pieces as it is converted (no second
// buffer for a large file), UTF-8 and UTF-16 text in one piece at the end.
TDecodeInfo DecodeFileTo(std::string bytes, const TDetectOptions& options, const TTextSink& sink);

// Fills buffer with the next bytes of a file, at most capacity; fewer only at its end. Throws
// std::runtime_error when the file cannot be read.
using TByteReader = std::function<size_t(char* buffer, size_t capacity)>;

// Told after each piece how far opening got: reading 0 chooses the code page, reading 1 decodes;
// bytes is how much of the file that reading has read. Returning false stops opening.
using TOpenProgress = std::function<bool(int reading, uint64_t bytes)>;

inline constexpr size_t kOpenPieceSize = 16 << 20;

// Opening a file of any size with no copy of it in memory beside the text: the bytes are read
// twice in pieces through readers made by open, each reading from the start (first to choose the
// code page as DecodeFile does, then to decode). prepare is told the size of the text in bytes,
// or a little more, before the first piece reaches sink. Throws std::runtime_error when the file
// cannot be read or changes between the readings.
// Stopped through progress, the text is the file's bytes read so far (a UTF-8 character the stop
// cut is read whole), with the code page chosen from those bytes when the first reading was
// stopped; stoppedAt then receives how many bytes of the file the text holds.
TDecodeInfo OpenText(const std::function<TByteReader()>& open, const TDetectOptions& options,
                     const std::function<void(size_t)>& prepare, const TTextSink& sink,
                     size_t pieceSize = kOpenPieceSize, const TOpenProgress& progress = {},
                     uint64_t* stoppedAt = nullptr);

// What DecodeFile records, found without decoding the text where the bytes tell it.
TDecodeInfo DetectFile(std::string_view bytes, const TDetectOptions& options);

// Reading in a chosen code page (reload, conversion): that page's own mark is skipped, another
// mark stays text; malformed UTF-8 becomes U+FFFD. CodePage is the given one.
// Throws std::invalid_argument for an unsupported code page.
TDecodedText DecodeAs(std::string bytes, int codePage);
TDecodeInfo DecodeAsTo(std::string bytes, int codePage, const TTextSink& sink);

// The mark saving writes first: FF FE for 1200, FE FF for 1201, EF BB BF for 650012, else none.
std::string_view CodePageMark(int codePage);

struct TEncodedText {
    std::string Bytes;
    bool Lost = false; // a character the page lacks was written as "?"
};

// Saving: the mark, then the text with each CR LF, lone CR and lone LF written as the line
// break of lineBreak ("UNIX" LF, "DOS" CR LF, "MAC" and "???" CR).
// Throws std::invalid_argument for an unsupported code page.
TEncodedText EncodeText(std::string_view utf8Text, int codePage, std::string_view lineBreak);
TEncodedText EncodeText(std::u16string_view text, int codePage, std::string_view lineBreak);

// The same bytes handed to sink in pieces; returns whether a character was lost.
bool EncodeTextTo(std::string_view utf8Text, int codePage, std::string_view lineBreak,
                  const TTextSink& sink);

// True when the text fits the code page with no character replaced; always for Unicode pages.
bool IsRepresentable(std::string_view utf8Text, int codePage);
bool IsRepresentable(std::u16string_view text, int codePage);

} // namespace nolk
