// UTF-8 well-formedness: one sequence, and a fast check of a whole text.
#pragma once

#include <cstddef>
#include <string_view>

#include "core/shell/uVectorPath.h"

namespace nolk {

// Length of the well-formed UTF-8 sequence that starts at text[at] (1 for ASCII), or 0 when the
// bytes there are no well-formed sequence (a stray continuation byte, an overlong form, a
// surrogate, a code point above U+10FFFF, or a sequence cut off by the end of text).
size_t Utf8SequenceLength(std::string_view text, size_t at);

// The code point of the sequence at text[at] and its length in length; an ill-formed sequence
// gives U+FFFD and length 1.
char32_t DecodeUtf8(std::string_view text, size_t at, size_t& length);

// True when the whole text is well-formed UTF-8 (an empty text is). path is the widest vector
// loop to use; a processor without it must not be given it.
bool IsValidUtf8(std::string_view text, TVectorPath path = BestVectorPath());

// How many bytes at the end of text start a sequence that the end cuts off (0 to 3): text read
// in pieces keeps them for the next piece. Bytes that cannot start a sequence give 0.
size_t Utf8IncompleteTail(std::string_view text);

} // namespace nolk
