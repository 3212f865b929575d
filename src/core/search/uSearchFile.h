// Reading a text file for find in files and writing it back with only the replaced text changed.
#pragma once

#include <compare>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nolk {

enum class TLineEnd : uint8_t { None, Lf, Cr, CrLf };

// What a file's bytes hold, told without decoding them.
struct TTextKind {
    int CodePage = 0;    // cpUTF8BOM, cpUTF16LE, cpUTF16BE (by mark), cpUTF8 or cpDefault (1251)
    size_t MarkSize = 0; // bytes before the text, written back as they were
    bool Binary = false; // a NUL byte and no UTF-16 mark: never searched or rewritten
};

// The marks EF BB BF, FF FE and FE FF; else valid UTF-8 (plain ASCII included) is UTF-8 and
// anything else the 8-bit page. Text after a UTF-8 mark that is not UTF-8 is read in the 8-bit
// page, which keeps every byte.
TTextKind DetectTextKind(std::string_view bytes);

// A file as lines, each with its own line end, so writing it back changes only replaced text.
struct TTextFile {
    int CodePage = 0;
    std::string Mark;
    std::vector<std::u16string> Lines;
    std::vector<TLineEnd> Ends; // Ends[i] follows Lines[i]; only the last one may be None
    std::string Tail;           // an odd last byte of a UTF-16 file, kept as it was
};

// Splits text at CR LF, LF and CR; a final line end makes no empty last line.
void SplitLinesWithEnds(std::u16string_view text, std::vector<std::u16string>& lines,
                        std::vector<TLineEnd>& ends);

// The text of bytes that are not binary, as kind tells.
TTextFile DecodeTextFile(std::string_view bytes, const TTextKind& kind);
// The bytes of file: its mark, each line in its encoding with its own line end, the tail.
// Nothing when its 8-bit page lacks a character of the lines; lacked then receives the first.
std::optional<std::string> EncodeTextFile(const TTextFile& file, char32_t* lacked = nullptr);

// Lacks: the file's page cannot hold a character of the new text, so it was left as it was.
enum class TFileStatus { Ok, Unreadable, TooBig, Binary, ReadOnly, WriteFailed, Lacks };

// Storage for one file's bytes at a time, kept from file to file and never cleared, so reading
// many files allocates and fills nothing beyond the largest of them.
class TFileBuffer {
public:
    std::string_view View() const { return {fStart, fSize}; }
    // Room for size bytes, keeping the first fSize; returns the start.
    char* Reserve(size_t size);
    void SetSize(size_t size) { fSize = size; }

private:
    std::unique_ptr<char[]> fData;
    char* fStart = nullptr; // in fData at a cache line's start: the system copies there faster
    size_t fCapacity = 0;
    size_t fSize = 0;
};

// What a file is, whatever the name it was reached by.
struct TFileId {
    uint64_t Device = 0;
    uint64_t Inode = 0;
    auto operator<=>(const TFileId&) const = default;
};

// The regular file name in the folder dirFd (AT_FDCWD: name is a path) read whole into buffer;
// TooBig when maxSize >= 0 and the file is larger. id, when given, receives the file's identity.
TFileStatus ReadFileAt(int dirFd, const char* name, TFileBuffer& buffer, int64_t maxSize = -1,
                       TFileId* id = nullptr);
// Ok, Unreadable or Binary (then file is empty).
TFileStatus ReadTextFile(const std::string& path, TTextFile& file);
// Atomic; ReadOnly when this process may not write the file, Lacks (with the character in lacked)
// when its page cannot hold the text, WriteFailed for any other failure. The old file is then
// unchanged: a character is never written as a stand-in. reason, when given, receives the
// system's reason of a failure.
TFileStatus WriteTextFile(const std::string& path, const TTextFile& file,
                          std::string* reason = nullptr, char32_t* lacked = nullptr);

} // namespace nolk
