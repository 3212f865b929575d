// Writing a document's text to disk in its code page and line-break style, and re-encoding text.
#include "core/documents/uSaveText.h"

#include "core/documents/uCodePageMenu.h"
#include "core/documents/uEncConverter.h"
#include "core/documents/uEncoding.h"
#include "core/shell/uSafeFile.h"

namespace nolk {
namespace {

// Appends every UTF-8 piece that DecodeToUtf8 passes to the callback, so the caller gets the whole
// decoded text as one string.
std::string DecodeWhole(std::string_view bytes, int codePage) {
    std::string text;
    DecodeToUtf8(bytes, codePage, [&text](std::string_view piece) { text += piece; });
    return text;
}

// Passes "\n" as the line break, so line breaks in the text come out as LF rather than in a file's
// own style.
std::string EncodeWhole(std::string_view utf8Text, int codePage) {
    std::string bytes;
    const TTextSink sink = [&bytes](std::string_view piece) { bytes += piece; };
    EncodeFromUtf8(utf8Text, codePage, "\n", &sink);
    return bytes;
}

} // namespace

void SaveText(const std::string& path, std::string_view utf8Text, int codePage,
              std::string_view lineBreak) {
    WriteFileAtomic(path, [&](const TByteWriter& write) {
        EncodeTextTo(utf8Text, codePage, lineBreak, write);
    });
}

int CharSetAnswerCodePage(int answer) {
    switch (answer) {
    case 1:
        return cpUTF16LE;
    case 2:
        return cpUTF16BE;
    case 3:
        return cpUTF8BOM;
    case 4:
        return cpUTF8;
    }
    return 0;
}

std::string ReencodeText(std::string_view utf8Text, int from, int to) {
    const std::string mistaken = EncodeWhole(utf8Text, cpReencodeBase);
    const std::string text = DecodeWhole(mistaken, from);
    // The inner EncodeWhole gives the bytes in `to`, and reading those bytes as the base page
    // gives the UTF-8 the editor shows for them.
    return DecodeWhole(EncodeWhole(text, to), cpReencodeBase);
}

} // namespace nolk
