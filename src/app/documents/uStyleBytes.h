// Documents without style bytes: the editor keeps a byte of colour for every byte of text, which
// plain text of a big file never uses.
#pragma once

#include <cstddef>
#include <cstdint>

class QsciScintilla;

namespace nolk {

class THighlighter;

// Plain text of at least this many bytes (UTF-8) goes into a document without style bytes.
// Below it links are coloured and a highlighter is switched on at once; above it colouring the
// text up to its end (Ctrl+End, a search) kept the window still for seconds.
inline constexpr size_t kStylelessTextBytes = size_t(64) << 20;
// The size that decides; tests lower it, 0 brings the constant back.
size_t StylelessTextBytes();
void SetStylelessTextBytes(size_t bytes);

// Plain text: no highlighter, or the one that only marks links.
bool IsPlainText(const THighlighter* highlighter);
// Whether a document of this much text under this highlighter keeps style bytes.
bool WantsStyleBytes(const THighlighter* highlighter, size_t textBytes);
bool HasStyleBytes(const QsciScintilla& editor);

// The memory the system can still give without swapping, in bytes; tests put in a figure of
// their own (0 asks the system again).
uint64_t AvailableMemory();
void SetAvailableMemory(uint64_t bytes);
// Whether copying a text of this size into a document with style bytes leaves room to spare:
// the copy and its styles come on top of the text held now.
bool CanAffordStyleBytes(uint64_t textBytes);

} // namespace nolk
