// The find-in-files worker: the core's walk, its events queued to the results tree in order.
#include "search/uThread.h"

#include "core/search/uFindRun.h"
#include "search/uFindOutput.h"
#include "shell/uQtText.h"

namespace nolk {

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
    TFindEvents events;
    events.Caption = [&](const std::u16string& caption) {
        post([output, text = QStr(caption)] { output->SetCaption(text); });
    };
    events.FileNode = [&](const std::string& path) {
        post(
            [output, run, path = QString::fromStdString(path)] { output->AddFileNode(run, path); });
    };
    events.ResultLine = [&](const std::string&, const std::u16string& line) {
        post([output, run, text = QStr(line)] { output->AddResultLine(run, text); });
    };
    events.Error = [&](const std::u16string& message) {
        post([output, text = QStr(message)] { output->ShowError(text); });
    };
    RunFind(params, events, &AStop);
    post([output, run] { output->EndRun(run); });
}

void TFindThread::Start() {
    if (AOutput)
        ARun = AOutput->BeginRun(this);
    start();
}

} // namespace nolk
