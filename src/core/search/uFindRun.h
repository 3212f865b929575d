// The find-in-files run: the folder walk, each file searched and rewritten, events in order.
#pragma once

#include <atomic>
#include <functional>
#include <string>

namespace nolk {

struct TFindParams {
    std::u16string FindText; // already escape-expanded when asked
    std::u16string ReplaceText;
    std::string Dir;
    std::string Mask = "*.*";
    bool Replace = false;
    bool CaseSensitive = false;
    bool WholeWords = false;
    bool Recurse = true;
    bool SkipBigFiles = true; // files over 1 MiB
    int PauseMs = 10;         // before each file
    // Files searched at once (replace mode always one); 0 = one per processor.
    int Threads = 0;
};

// Events in the order produced; the caller carries them to its user-interface thread.
struct TFindEvents {
    std::function<void(const std::u16string& caption)> Caption;
    // Before the first result line of a file.
    std::function<void(const std::string& path)> FileNode;
    // "%s: (%d, %d) %s" from the path, line, column and line text.
    std::function<void(const std::string& path, const std::u16string& line)> ResultLine;
    // "Ошибка чтения файла: %s" or "Ошибка записи файла: %s" with the short file name; a
    // write error adds the system's reason on a second line.
    std::function<void(const std::u16string& message)> Error;
    // A file left as it was because its code page lacks a character of the replaced text, with
    // the reason line shown under its node.
    std::function<void(const std::string& path, const std::u16string& reason)> NotWritten;
};

// The reason line of a file not written: "Файл не записан: в кодировке 1251 нет символа «…» (U+…)".
std::u16string NotWrittenReason(int codePage, char32_t lacked);

struct TFindTotals {
    int Matches = 0;
    int Files = 0; // files searched: read, not binary, not empty, and written back when replaced
};

inline constexpr long long kBigFileSize = 1024 * 1024;

// Walks Dir depth first in the order the file system lists it (hidden entries too; a folder
// reached twice through links is walked once), searching each file the mask takes. A file that
// cannot be written back is reported through Error, one whose page lacks a character of the new
// text through NotWritten; neither is counted nor are its results shown. stop, when
// set, ends the walk before the next file; the final caption still comes. Files are searched on
// several threads, yet every event comes on the calling thread, in the order of the walk.
TFindTotals RunFind(const TFindParams& params, const TFindEvents& events,
                    const std::atomic<bool>* stop = nullptr);

} // namespace nolk
