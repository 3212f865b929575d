// error.log: header, time stamp, message text and the append itself.
#include "core/shell/uErrorLog.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace nolk {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// Exactly two digits are always written because the value is first brought into 0..99: 124 gives
// "24", and a negative -5 gives "95".
void AppendTwoDigits(std::string& out, int value) {
    value = ((value % 100) + 100) % 100;
    out.push_back(static_cast<char>('0' + value / 10));
    out.push_back(static_cast<char>('0' + value % 10));
}

// Loops until all of data is out, or returns false at the first failed write.
bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t written = ::write(fd, data.data(), data.size());
        // A write interrupted by a signal before writing anything is retried, and a partial write
        // continues with the remainder.
        if (written < 0 && errno == EINTR)
            continue;
        // Zero bytes written counts as failure, so the loop cannot spin for ever.
        if (written <= 0)
            return false;
        data.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// Opens for appending; created tells whether this call made the file (so it needs the header).
int OpenForAppend(const std::string& path, bool& created) {
    // The mode applies only to a newly created file, less the umask; an existing file keeps its
    // own.
    constexpr mode_t kMode = 0644;
    // With O_EXCL the creation and the header decision are one atomic step: only the call that
    // really creates the file writes the header, even when two processes append at once.
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, kMode);
    created = fd >= 0;
    // Any other error, such as a missing folder or no permission, returns -1 without a second
    // attempt.
    if (fd < 0 && errno == EEXIST)
        fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    return fd;
}

std::string MessageText(std::string_view message, std::string_view className,
                        std::string_view separator) {
    std::string text = "Сообщение: ";
    text += message;
    text += separator;
    text += "Класс: ";
    text += className.empty() ? kUnregisteredClass : className;
    return text;
}

} // namespace

std::string ErrorMessageText(std::string_view message, std::string_view className) {
    return MessageText(message, className, "\n\x1E");
}

std::string ErrorMessageShown(std::string_view message, std::string_view className) {
    return MessageText(message, className, "\n");
}

std::string SystemDescription() {
    struct utsname name {};
    if (::uname(&name) != 0)
        return "Неизвестно";
    std::string text = name.sysname;
    text += " Версия ";
    text += name.release;
    text += " (";
    text += name.version;
    text += ")";
    return text;
}

std::string ErrorLogHeader(std::string_view system, std::string_view version) {
    std::string header = "Error Log File";
    header += kLineEnd;
    header += kLineEnd;
    header += "Cистема: "; // a Latin C leads the word, as the log has always had it
    header += system;
    header += kLineEnd;
    header += "Версия программы: ";
    header += version;
    header += kLineEnd;
    header += kLineEnd;
    return header;
}

std::string ErrorLogStamp(const std::tm& localTime, char dateSeparator, char timeSeparator) {
    std::string stamp = "[";
    // tm_mon counts from 0, hence the +1; the month comes before the day.
    AppendTwoDigits(stamp, localTime.tm_mon + 1);
    stamp += dateSeparator;
    AppendTwoDigits(stamp, localTime.tm_mday);
    stamp += dateSeparator;
    // tm_year counts from 1900 and only its last two digits are shown, so 124 prints as 24.
    AppendTwoDigits(stamp, localTime.tm_year);
    stamp += ' ';
    AppendTwoDigits(stamp, localTime.tm_hour);
    stamp += timeSeparator;
    AppendTwoDigits(stamp, localTime.tm_min);
    stamp += timeSeparator;
    AppendTwoDigits(stamp, localTime.tm_sec);
    stamp += "] ";
    return stamp;
}

// The header, the line and the CR LF are sent as one buffer through one write loop, so a new file
// gets its header and first record together.
bool AppendErrorLog(const std::string& path, std::string_view header, std::string_view line) {
    bool created = false;
    const int fd = OpenForAppend(path, created);
    if (fd < 0)
        return false;
    // A file that already existed gets no header, even when it is empty.
    std::string data = created ? std::string(header) : std::string();
    data += line;
    data += kLineEnd;
    const bool written = WriteAll(fd, data);
    // close is checked too, since some file systems report a delayed write error only there; the
    // descriptor is closed even when the write failed.
    const bool closed = ::close(fd) == 0;
    return written && closed;
}

} // namespace nolk
