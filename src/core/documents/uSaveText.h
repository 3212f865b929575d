// Writing a document's text to disk in its code page and line-break style, and re-encoding text.
#pragma once

#include <string>
#include <string_view>

namespace nolk {

// The editor's text (UTF-8, LF between lines) encoded with the code page's mark and line breaks
// and written through WriteFileAtomic, streamed so no second full-size copy is built. What the
// page lacks is written as "?". Throws on any failure; the old file is then unchanged.
void SaveText(const std::string& path, std::string_view utf8Text, int codePage,
              std::string_view lineBreak);

// The code page the save-time question gives for its answer (1 UTF-16 LE, 2 UTF-16 BE,
// 3 UTF-8 BOM, 4 UTF-8); 0 for anything else.
int CharSetAnswerCodePage(int answer);

// The default 8-bit code page of re-encoding: the text read back as it was mistaken for.
inline constexpr int cpReencodeBase = 1251;

// Text mistaken as one code page turned into another: the text encoded in 1251, those bytes read
// as `from` and written as `to`, and the result read as 1251 again. LF stays LF. Throws
// std::invalid_argument, having changed nothing, when either page is unsupported.
std::string ReencodeText(std::string_view utf8Text, int from, int to);

} // namespace nolk
