// The system's reason of a failed file operation, for the line under the program's message.
#include "core/shell/uSysError.h"

#include <clocale>
#include <cstring>
#include <locale.h>

namespace nolk {
namespace {

// Messages in UTF-8 whatever the user's character set is.
locale_t MessagesIn(const char* name) {
    const locale_t utf8 = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
    if (utf8 == locale_t{})
        return ::newlocale(LC_CTYPE_MASK | LC_MESSAGES_MASK, name, locale_t{});
    const locale_t result = ::newlocale(LC_MESSAGES_MASK, name, utf8);
    if (result == locale_t{})
        ::freelocale(utf8);
    return result;
}

locale_t MessagesLocale() {
    // The program speaks Russian: the user's own language only where Russian is not installed.
    static const locale_t locale = [] {
        const locale_t russian = MessagesIn("ru_RU.UTF-8");
        return russian != locale_t{} ? russian : MessagesIn("");
    }();
    return locale;
}

} // namespace

std::string SystemErrorText(int error) {
    if (const locale_t locale = MessagesLocale(); locale != locale_t{})
        return ::strerror_l(error, locale);
    char buffer[256];
    return ::strerror_r(error, buffer, sizeof buffer);
}

std::string ReasonOf(const std::exception& e) {
    const auto* system = dynamic_cast<const ESystemError*>(&e);
    return system != nullptr ? SystemErrorText(system->Error()) : std::string();
}

std::string WithReason(const std::string& message, const std::exception& e) {
    const std::string reason = ReasonOf(e);
    return reason.empty() ? message : message + "\n" + reason;
}

} // namespace nolk
