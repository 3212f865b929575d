// Texts and file writing of error.log, the record of failures no handler caught.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

namespace nolk {

// Stands for the class name when the failure has no sender.
inline constexpr std::string_view kUnregisteredClass = "Класс не зарегистрирован";

// "Сообщение: %s\n\x1EКласс: %s" as error.log keeps it; an empty className gives
// kUnregisteredClass.
std::string ErrorMessageText(std::string_view message, std::string_view className);
// The same text as the message box shows it: without the record separator 0x1E, which a label
// would draw as a box before "Класс".
std::string ErrorMessageShown(std::string_view message, std::string_view className);

// This platform's: kernel name, release and build from uname(), "Неизвестно" when unavailable.
std::string SystemDescription();

// The lines a new log starts with, each ended by CR LF.
std::string ErrorLogHeader(std::string_view system, std::string_view version);

// "[mm/dd/yy hh:nn:ss] " with the given date and time separators.
std::string ErrorLogStamp(const std::tm& localTime, char dateSeparator, char timeSeparator);

// Appends stamp+text as one CR LF line, creating the file with its header first when missing.
// Returns false when the file cannot be written (the caller still shows the message).
bool AppendErrorLog(const std::string& path, std::string_view header, std::string_view line);

} // namespace nolk
