// The update check: the timer's tick on the user-interface thread and the download worker.
#include "settings/uUpdateTimer.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include "common/fMessage.h"
#include "common/iMainWindow.h"
#include "common/uErrorReport.h"
#include "common/uQtText.h"
#include "core/settings/uIniFile.h"
#include "core/settings/uSettingsKeys.h"
#include "core/settings/uUpdateCheck.h"
#include "platform/uPlatformPaths.h"
#include "platform/uShell.h"

namespace nolk {

namespace {

int gUpdateDelay = 0;

constexpr int kTransferTimeout = 60000; // ms without a byte before the download gives up
constexpr qsizetype kNoticeFieldLength = 40;

// Only the web's own schemes: the address comes from a settings file, the page goes to the
// desktop's browser.
QUrl WebUrl(const std::string& text) {
    const QUrl url(QStr(text), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return {};
    return url;
}

// What the server names is shown as plain words: no markup the message box would render, no
// control characters, no endless line.
std::string PlainField(const std::string& text) {
    QString plain;
    for (const QChar c : QStr(text))
        if (c.isPrint() && c != '<' && c != '>' && c != '&')
            plain += c;
    return U8(plain.left(kNoticeFieldLength));
}

// The system's proxy for every request of one manager.
class TSystemProxyFactory : public QNetworkProxyFactory {
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override {
        return systemProxyForQuery(query);
    }
};

} // namespace

TUpdateThread::TUpdateThread(const QString& url, const QString& fileName, QObject* parent)
    : QThread(parent), AUrl(url), AFileName(fileName) {
    setObjectName(QStringLiteral("UpdateThread"));
}

TUpdateThread::~TUpdateThread() {
    requestInterruption();
    quit(); // ends the download's event loop, whenever it runs
    wait();
}

void TUpdateThread::run() {
    QNetworkAccessManager manager;
    manager.setProxyFactory(new TSystemProxyFactory);
    manager.setCache(nullptr);
    QNetworkRequest request{QUrl(AUrl)};
    request.setHeader(QNetworkRequest::UserAgentHeader, QStr(kUpdateUserAgent));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setRawHeader("Cache-Control", "no-cache");
    request.setRawHeader("Pragma", "no-cache");
    request.setTransferTimeout(kTransferTimeout);

    QNetworkReply* reply = manager.get(request);
    reply->setReadBufferSize(qint64(kUpdateBodyLimit));
    TUpdateBody body;
    QEventLoop loop;
    auto take = [&] {
        const QByteArray piece = reply->readAll();
        if (!body.Append(std::string_view(piece.constData(), size_t(piece.size()))))
            reply->abort(); // the rest need not come
    };
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, take);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec();
    if (!body.Capped())
        take();
    // No answer at all (no connection, refused, no such host): no file, the next run tries again.
    // Any answer is kept as it came, an error page too; the next run finds no date in it.
    const bool answered =
        reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid() || body.Capped();
    delete reply;
    if (!answered || isInterruptionRequested())
        return;
    try {
        body.Save(U8(AFileName));
    } catch (const std::exception&) {
        // A file that cannot be written is like no download: the next run tries again.
    }
}

void tmrUpdateTimer(IMainWindow& main) {
    const QString fileName = QStr(UpdateIniPath(U8(DataFolder())));
    const TUpdateTick tick = UpdateTimerTick(U8(fileName));
    const QUrl url = WebUrl(ReadSetting(MainIniFile(), keys::MainUpdateUrl));
    if (tick.Notice) {
        const TUpdateNotice notice{PlainField(tick.Notice->Version),
                                   PlainField(tick.Notice->Date)};
        if (ShowMessageFrm(QStr(UpdateQuestionText(notice)), miInformation, mbYesNo) == mrYes &&
            !url.isEmpty())
            ShellOpen(QStr(HomePageOf(U8(url.toString()))));
        return;
    }
    if (!tick.Download || url.isEmpty())
        return;
    auto* thread = new TUpdateThread(url.toString(), fileName, main.Window());
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
    if (!thread->isRunning() && !thread->isFinished()) {
        delete thread;
        ShowMessageFrm(QStr(kUpdateErrorText), miError, mbOK);
    }
}

void InstallUpdateCheck(IMainWindow& main, QTimer* timer) {
    timer->setSingleShot(true);
    timer->setInterval(gUpdateDelay > 0 ? gUpdateDelay : kUpdateTimerInterval);
    QObject::connect(timer, &QTimer::timeout, main.Window(), [&main, timer] {
        timer->stop(); // once per run
        RunGuarded(main.Window(), [&main] { tmrUpdateTimer(main); });
    });
}

namespace detail {
void SetUpdateDelay(int milliseconds) {
    gUpdateDelay = milliseconds;
}
} // namespace detail

} // namespace nolk
