// The system's reason of a failed file operation, for the line under the program's message.
#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace nolk {

// A file operation the system refused, with its error number.
class ESystemError : public std::runtime_error {
public:
    ESystemError(const std::string& what, int error) : std::runtime_error(what), fError(error) {}
    int Error() const { return fError; }

private:
    int fError;
};

// The C library's text for an error number: Russian where the system has its Russian messages,
// else in the user's language; UTF-8 either way.
std::string SystemErrorText(int error);

// The reason of e for a second line of a message: the system's text when e carries an error
// number, else empty.
std::string ReasonOf(const std::exception& e);

// message, and the reason of e on a line of its own when there is one.
std::string WithReason(const std::string& message, const std::exception& e);

} // namespace nolk
