// Find in files' file reading and writing: encoding by mark or bytes, lines with their own ends.
#include "core/search/uSearchFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/documents/uCodePageMenu.h"
#include "core/documents/uEncUtf8.h"
#include "core/search/uAnsiPage.h"
#include "core/shell/uSafeFile.h"
#include "core/shell/uSysError.h"
#include "core/shell/uText.h"

namespace nolk {

namespace {

// substr clamps, so bytes shorter than mark compare unequal.
bool StartsWith(std::string_view bytes, std::string_view mark) {
    return bytes.substr(0, mark.size()) == mark;
}

bool IsUtf16(int codePage) {
    return codePage == cpUTF16LE || codePage == cpUTF16BE;
}

// Turns each pair of bytes into one unit, high byte first for big-endian; an odd last byte is
// dropped here and DecodeTextFile keeps it in Tail.
std::u16string DecodeUtf16(std::string_view bytes, bool bigEndian) {
    std::u16string text(bytes.size() / 2, u'\0');
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned hi = b[2 * i + (bigEndian ? 0 : 1)], lo = b[2 * i + (bigEndian ? 1 : 0)];
        text[i] = static_cast<char16_t>(hi << 8 | lo);
    }
    return text;
}

// The reverse of DecodeUtf16: each unit becomes two bytes in the chosen order.
void AppendUtf16(std::u16string_view text, bool bigEndian, std::string& out) {
    for (const char16_t c : text) {
        const char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
        out += bigEndian ? hi : lo;
        out += bigEndian ? lo : hi;
    }
}

// Returns the first character the 8-bit page lacks, or 0.
char32_t AppendEncoded(std::u16string_view text, int codePage, std::string& out) {
    // Only the 8-bit branch can return anything but 0.
    if (IsUtf16(codePage))
        AppendUtf16(text, codePage == cpUTF16BE, out);
    else if (codePage == cpUTF8 || codePage == cpUTF8BOM)
        out += Utf16ToUtf8(text);
    else
        return TAnsiPage::Instance().AppendExact(text, out);
    return 0;
}

// None has no text, so a last line read without a line end is written without one.
std::u16string_view EndText(TLineEnd end) {
    switch (end) {
    case TLineEnd::Lf:
        return u"\n";
    case TLineEnd::Cr:
        return u"\r";
    case TLineEnd::CrLf:
        return u"\r\n";
    case TLineEnd::None:
        break;
    }
    return {};
}

} // namespace

TTextKind DetectTextKind(std::string_view bytes) {
    // The UTF-16 marks are checked before the NUL test, because UTF-16 text of ASCII characters
    // has a zero in every other byte.
    if (StartsWith(bytes, "\xFF\xFE"))
        return {cpUTF16LE, 2, false};
    if (StartsWith(bytes, "\xFE\xFF"))
        return {cpUTF16BE, 2, false};
    // A UTF-8 mark is skipped for the NUL and UTF-8 tests but still counted in MarkSize, whatever
    // page the rest is read in.
    const size_t mark = StartsWith(bytes, "\xEF\xBB\xBF") ? 3 : 0;
    const std::string_view text = bytes.substr(mark);
    if (std::memchr(text.data(), 0, text.size()) != nullptr)
        return {cpDefault, mark, true};
    if (IsValidUtf8(text))
        return {mark != 0 ? cpUTF8BOM : cpUTF8, mark, false};
    return {cpDefault, mark, false};
}

// An empty text gives no lines. "a\r\nb\rc\n" gives a, b, c with CrLf, Cr, Lf, and "a\n\nb" gives
// a, an empty line and b, the last ending in None.
void SplitLinesWithEnds(std::u16string_view text, std::vector<std::u16string>& lines,
                        std::vector<TLineEnd>& ends) {
    lines.clear();
    ends.clear();
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find_first_of(u"\r\n", start);
        lines.emplace_back(text.substr(start, end == text.npos ? text.npos : end - start));
        if (end == text.npos) {
            ends.push_back(TLineEnd::None);
            break;
        }
        // compare clamps at the text's end, so a CR that is the last unit counts as Cr.
        const bool crLf = text.compare(end, 2, u"\r\n") == 0;
        ends.push_back(crLf ? TLineEnd::CrLf : text[end] == u'\r' ? TLineEnd::Cr : TLineEnd::Lf);
        start = end + (crLf ? 2 : 1);
    }
}

TTextFile DecodeTextFile(std::string_view bytes, const TTextKind& kind) {
    TTextFile file;
    file.CodePage = kind.CodePage;
    file.Mark = bytes.substr(0, kind.MarkSize);
    std::string_view body = bytes.substr(kind.MarkSize);
    std::u16string text;
    if (IsUtf16(kind.CodePage)) {
        // body.size() & ~1 is the even length; with 7 bytes, Tail gets the seventh.
        file.Tail = body.substr(body.size() & ~size_t(1));
        text = DecodeUtf16(body, kind.CodePage == cpUTF16BE);
    } else if (kind.CodePage == cpUTF8 || kind.CodePage == cpUTF8BOM) {
        text = Utf8ToUtf16(body);
    } else {
        TAnsiPage::Instance().Decode(body, text);
    }
    SplitLinesWithEnds(text, file.Lines, file.Ends);
    return file;
}

std::optional<std::string> EncodeTextFile(const TTextFile& file, char32_t* lacked) {
    std::string out = file.Mark;
    for (size_t i = 0; i < file.Lines.size(); ++i) {
        if (const char32_t c = AppendEncoded(file.Lines[i], file.CodePage, out)) {
            if (lacked != nullptr)
                *lacked = c;
            return std::nullopt;
        }
        if (i < file.Ends.size())
            AppendEncoded(EndText(file.Ends[i]), file.CodePage, out);
    }
    out += file.Tail;
    return out;
}

// kLine - 1 extra bytes let the start move up to the next multiple of 64 inside the block; an
// address 40 past such a multiple moves by 24.
char* TFileBuffer::Reserve(size_t size) {
    constexpr size_t kLine = 64;
    if (size > fCapacity) {
        // At least doubling keeps reallocations few while a growing file is read again and again;
        // the fSize bytes already held are copied across.
        const size_t capacity = std::max(size, fCapacity * 2);
        auto data = std::make_unique_for_overwrite<char[]>(capacity + kLine - 1);
        const auto address = reinterpret_cast<uintptr_t>(data.get());
        char* start = data.get() + ((kLine - address % kLine) % kLine);
        if (fSize != 0)
            std::memcpy(start, fStart, fSize);
        fData = std::move(data);
        fStart = start;
        fCapacity = capacity;
    }
    return fStart;
}

TFileStatus ReadFileAt(int dirFd, const char* name, TFileBuffer& buffer, int64_t maxSize,
                       TFileId* id) {
    // The buffer is emptied first because a failed open returns before the size is set below.
    buffer.SetSize(0);
    // Non-blocking so that a pipe among the files cannot hold the run.
    const int fd = ::openat(dirFd, name, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return TFileStatus::Unreadable;
    struct stat st {};
    TFileStatus status = TFileStatus::Ok;
    // Anything but a regular file is Unreadable, and then nothing is read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        status = TFileStatus::Unreadable;
    else if (maxSize >= 0 && st.st_size > maxSize)
        status = TFileStatus::TooBig;
    if (id != nullptr)
        *id = {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
    // One byte more than the size: a short read then tells the end without a second call.
    size_t done = 0, room = static_cast<size_t>(st.st_size) + 1;
    while (status == TFileStatus::Ok) {
        char* data = buffer.Reserve(room);
        const ssize_t got = ::read(fd, data + done, room - done);
        // An interrupted read is tried again with the same arguments.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            status = TFileStatus::Unreadable;
        else if ((done += static_cast<size_t>(got)) < room || got == 0)
            break;
        buffer.SetSize(done);
        room *= 2; // the file grew while being read
    }
    // A status other than Ok leaves the buffer empty.
    buffer.SetSize(status == TFileStatus::Ok ? done : 0);
    ::close(fd);
    return status;
}

TFileStatus ReadTextFile(const std::string& path, TTextFile& file) {
    // Reset first, so on every return other than Ok the file is empty.
    file = {};
    TFileBuffer buffer;
    const TFileStatus status = ReadFileAt(AT_FDCWD, path.c_str(), buffer);
    if (status != TFileStatus::Ok)
        return status;
    const std::string_view bytes = buffer.View();
    const TTextKind kind = DetectTextKind(bytes);
    if (kind.Binary)
        return TFileStatus::Binary;
    file = DecodeTextFile(bytes, kind);
    return TFileStatus::Ok;
}

TFileStatus WriteTextFile(const std::string& path, const TTextFile& file, std::string* reason,
                          char32_t* lacked) {
    // A file that does not exist yet passes; AT_EACCESS makes the check use the effective user and
    // group.
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 && errno != ENOENT) {
        if (reason != nullptr)
            *reason = SystemErrorText(errno);
        return TFileStatus::ReadOnly;
    }
    // Encoding happens before anything touches the disk, so a Lacks result writes nothing.
    const std::optional<std::string> bytes = EncodeTextFile(file, lacked);
    if (!bytes)
        return TFileStatus::Lacks;
    try {
        WriteFileAtomic(path, *bytes);
    } catch (const std::exception& e) {
        if (reason != nullptr)
            *reason = ReasonOf(e);
        return TFileStatus::WriteFailed;
    }
    return TFileStatus::Ok;
}

} // namespace nolk
