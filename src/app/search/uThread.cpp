// The find-in-files worker: the core's walk, its events queued to the results tree in order.
#include "search/uThread.h"

#include <utility>

#include "common/uQtText.h"
#include "core/search/uFindRun.h"
#include "search/uFindOutput.h"

namespace nolk {

namespace {
constexpr qsizetype kResultBatch = 512;
} // namespace

TFindThread::TFindThread(TFindOutput* output) : AOutput(output) {
    connect(this, &QThread::finished, this, &QObject::deleteLater);
}

void TFindThread::run() {
    TFindParams params;
    params.FindText = U16(AFindText);
    params.ReplaceText = U16(AReplaceText);
    params.Dir = U8(AInDir);
    params.Mask = U8(AFileTypes);
    params.Replace = AReplace;
    params.CaseSensitive = ACaseSensitive;
    params.WholeWords = AWholeWords;
    params.Recurse = ARecurse;
    params.SkipBigFiles = ASkipFile;
    params.PauseMs = APauseMs;

    // Queued to the tree's thread; Qt keeps the order and drops them if the tree is gone.
    TFindOutput* output = AOutput.data();
    if (output == nullptr)
        return;
    const int run = ARun;
    auto post = [output](auto&& apply) {
        QMetaObject::invokeMethod(output, std::forward<decltype(apply)>(apply),
                                  Qt::QueuedConnection);
    };
    // Result lines go over in batches: one hand-over per line would cost more than the search.
    QStringList lines;
    auto flush = [&] {
        if (!lines.isEmpty())
            post([output, run, batch = std::exchange(lines, {})] {
                output->AddResultLines(run, batch);
            });
    };
    TFindEvents events;
    events.Caption = [&](const std::u16string& caption) {
        flush();
        post([output, text = QStr(caption)] { output->SetCaption(text); });
    };
    events.FileNode = [&](const std::string& path) {
        flush();
        post(
            [output, run, path = QString::fromStdString(path)] { output->AddFileNode(run, path); });
    };
    events.ResultLine = [&](const std::string&, const std::u16string& line) {
        lines << QStr(line);
        if (lines.size() >= kResultBatch)
            flush();
    };
    events.Error = [&](const std::u16string& message) {
        flush();
        post([output, text = QStr(message)] { output->ShowError(text); });
    };
    events.NotWritten = [&](const std::string& path, const std::u16string& reason) {
        flush();
        post([output, run, path = QString::fromStdString(path), text = QStr(reason)] {
            output->AddNotWritten(run, path, text);
        });
    };
    RunFind(params, events, &AStop);
    flush();
    post([output, run] { output->EndRun(run); });
}

void TFindThread::Start() {
    if (AOutput)
        ARun = AOutput->BeginRun(this);
    start();
}

} // namespace nolk
