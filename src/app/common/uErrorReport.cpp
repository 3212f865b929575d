// error.log and the error message for failures that leave a handler.
#include "common/uErrorReport.h"

#include <QLocale>
#include <QObject>
#include <ctime>

#include "common/fMessage.h"
#include "common/uAppUtils.h"
#include "common/uQtText.h"
#include "core/settings/uSettingsFiles.h"
#include "core/shell/uErrorLog.h"
#include "core/shell/uVersion.h"

namespace nolk {

namespace {
// The locale's date and time separators stand in for "/" and ":".
char Separator(const QString& format, const QString& letters, char fallback) {
    // Returns the first ASCII character that is neither a field letter nor a space. Example:
    // "dd.MM.yyyy" with "dMy" gives '.', and "HH:mm" gives ':'. A format of letters only gives the
    // fallback.
    for (const QChar c : format)
        if (!letters.contains(c) && !c.isSpace() && c.unicode() < 128)
            return char(c.unicode());
    return fallback;
}
} // namespace

void ApplicationException(const QObject* sender, const QString& message) {
    // Everything is inside a catch-all, so reporting a failure never throws out of the handler
    // that called it.
    try {
        // Keeps the text after the last "::": "nolk::TEditorFrm" becomes "TEditorFrm". Without a
        // sender a fixed text is used.
        const QString className = sender ? QString::fromLatin1(sender->metaObject()->className())
                                               .section(QStringLiteral("::"), -1)
                                         : QStringLiteral("Класс не зарегистрирован");
        const std::string text = ErrorMessageText(U8(message), U8(className));
        const QLocale locale;
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        // localtime_r fills the caller's own struct instead of a shared static buffer.
        localtime_r(&now, &local);
        const std::string stamp = ErrorLogStamp(
            local, Separator(locale.dateFormat(QLocale::ShortFormat), QStringLiteral("dMy"), '/'),
            Separator(locale.timeFormat(QLocale::ShortFormat), QStringLiteral("hHmsaAp"), ':'));
        const std::string header = ErrorLogHeader(SystemDescription(), kProgramVersion);
        // A log that cannot be written must not hide the message.
        AppendErrorLog(U8(GetErrorLogPath()), header, stamp + text);
        ShowMessageFrm(QStr(ErrorMessageShown(U8(message), U8(className))), miError, mbOK, false);
    } catch (...) {
    }
}

void TellSettingsNotices() {
    // Each notice is shown in its own message window, one after another.
    for (const TSettingsNotice& notice : TakeSettingsNotices())
        ShowMessageFrm(QStr(SettingsNoticeText(notice)), miExclamation, mbOK, false);
}

void ApplicationException(const QObject* sender, const std::exception& error) {
    // what() is read as UTF-8 and then passed on to the QString overload.
    ApplicationException(sender, QString::fromUtf8(error.what()));
}

} // namespace nolk
