// The program-wide failure report: a line in error.log, then the message box.
#pragma once

#include <QString>
#include <exception>
#include <utility>

class QObject;

namespace nolk {

// Reports a failure that escaped a handler; never throws.
void ApplicationException(const QObject* sender, const QString& message);
void ApplicationException(const QObject* sender, const std::exception& error);

// Runs a command handler; whatever it throws ends up in ApplicationException.
template <class F> void RunGuarded(const QObject* sender, F&& handler) {
    try {
        std::forward<F>(handler)();
    } catch (const std::exception& error) {
        ApplicationException(sender, error);
    } catch (...) {
        ApplicationException(sender, QStringLiteral("Неизвестная ошибка"));
    }
}

// Tells the user of each settings file found damaged and moved aside since the last call.
void TellSettingsNotices();

} // namespace nolk
