// A big "replace all" in pieces with its own undo step. Each editor holds the records of its
// steps in a TReplaceSteps, made on first use, which hears the editor's undo and redo of them.
#include "search/uBigReplace.h"

#include <QApplication>
#include <QEvent>
#include <QStatusBar>
#include <Qsci/qsciscintilla.h>
#include <map>
#include <string>
#include <vector>

#include "common/uWorkProgress.h"
#include "core/search/uReplaceRecord.h"

namespace nolk {

namespace {

using Sci = QsciScintillaBase;

long gPiece = 16 << 20;

struct TStep {
    std::unique_ptr<TReplaceRecord> Record;
    TChangedRange Changed;
    bool Undone = false;
};

class TReplaceSteps : public QObject {
public:
    explicit TReplaceSteps(QsciScintilla& editor) : QObject(&editor), AEditor(editor) {
        setObjectName(QStringLiteral("replaceSteps"));
        connect(&editor, &QsciScintillaBase::SCN_MODIFIED, this,
                [this](int, int type, const char*, int, int, int, int, int, int token, int) {
                    OnModified(type, token);
                });
    }

    static TReplaceSteps& Of(QsciScintilla& editor) {
        auto* steps = editor.findChild<TReplaceSteps*>(QStringLiteral("replaceSteps"),
                                                       Qt::FindDirectChildrenOnly);
        return steps ? *steps : *new TReplaceSteps(editor);
    }

    size_t Add(std::unique_ptr<TReplaceRecord> record, const TPieceProgress& progress,
               const TChangedRange& changed) {
        const bool collecting = AEditor.SendScintilla(Sci::SCI_GETUNDOCOLLECTION);
        const bool wasModified = AEditor.SendScintilla(Sci::SCI_GETMODIFY);
        const size_t done = Play(*record, false, progress, true, changed);
        if (done == 0)
            return 0;
        if (!collecting)
            return done;
        DropUnreachable();
        // The new step ends the redo steps, the records of undone steps with them.
        std::erase_if(ASteps, [](const auto& step) { return step.second.Undone; });
        const int token = ANextToken++;
        ASteps[token] = {std::move(record), changed, false};
        // Never merged with typing before or after it: one step of its own.
        AEditor.SendScintilla(Sci::SCI_ADDUNDOACTION, static_cast<unsigned long>(token), 0L);
        // The change went by without the editor's undo history, so the editor did not say the
        // text left its save point; its own notice keeps its modified state.
        if (!wasModified)
            emit AEditor.SCN_SAVEPOINTLEFT();
        return done;
    }

    // The undo or redo the editor asked for meanwhile.
    void Finish() {
        if (APending.empty())
            return;
        qApp->removeEventFilter(this);
        const std::vector<std::pair<int, bool>> pending = std::move(APending);
        APending.clear();
        for (const auto& [token, undo] : pending) {
            const auto found = ASteps.find(token);
            if (found == ASteps.end())
                continue;
            TStep& step = found->second;
            TReplaceRecord& record = *step.Record;
            TWorkProgress progress(AEditor.window()->findChild<QStatusBar*>(),
                                   undo ? record.NewSpan() : record.OldSpan(),
                                   undo ? QStringLiteral("Отмена замены")
                                        : QStringLiteral("Повтор замены"));
            // Half an undo would leave the text matching no step: it runs to the end.
            Play(
                record, undo, [&progress](double done) { return progress.Step(done); }, false,
                step.Changed);
            step.Undone = undo;
        }
    }

protected:
    // Input waiting for an undo or redo of a big replacement would reach the text it changes.
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::Drop:
        case QEvent::InputMethod:
            Finish();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void OnModified(int type, int token) {
        if (type & Sci::SC_MOD_CONTAINER) {
            if (!ASteps.contains(token))
                return;
            // The editor refuses changes while it tells of one: the step is played right after.
            APending.emplace_back(token, bool(type & Sci::SC_PERFORMED_UNDO));
            if (APending.size() == 1) {
                qApp->installEventFilter(this);
                QMetaObject::invokeMethod(
                    this, [this] { Finish(); }, Qt::QueuedConnection);
            }
            return;
        }
        if (ASteps.empty())
            return;
        // Told before a change enters the history: an emptied history (a text loaded anew)
        // holds none of the steps any more.
        if (type & (Sci::SC_MOD_BEFOREINSERT | Sci::SC_MOD_BEFOREDELETE))
            DropUnreachable();
        // A new change ends the redo steps.
        if (type & (Sci::SC_MOD_INSERTTEXT | Sci::SC_MOD_DELETETEXT) &&
            !(type & (Sci::SC_PERFORMED_UNDO | Sci::SC_PERFORMED_REDO)) &&
            AEditor.SendScintilla(Sci::SCI_GETUNDOCOLLECTION))
            std::erase_if(ASteps, [](const auto& step) { return step.second.Undone; });
    }

    void DropUnreachable() {
        if (!AEditor.SendScintilla(Sci::SCI_CANUNDO) && !AEditor.SendScintilla(Sci::SCI_CANREDO))
            ASteps.clear();
    }

    // Plays the record forth or back, a piece at a time, outside the undo history and without
    // change notifications (they would copy all the text for accessibility). Returns how many
    // replacements were made; a stop keeps only those in the record.
    size_t Play(TReplaceRecord& record, bool undo, const TPieceProgress& progress, bool canStop,
                const TChangedRange& changed) {
        const long lines = AEditor.SendScintilla(Sci::SCI_GETLINECOUNT);
        const long mask = AEditor.SendScintilla(Sci::SCI_GETMODEVENTMASK);
        const bool collecting = AEditor.SendScintilla(Sci::SCI_GETUNDOCOLLECTION);
        AEditor.SendScintilla(Sci::SCI_SETMODEVENTMASK, 0UL);
        AEditor.SendScintilla(Sci::SCI_SETUNDOCOLLECTION, 0UL);
        // The view stays before the change: a view after it would style the text from the
        // changed piece to the view again after every piece.
        AEditor.SendScintilla(Sci::SCI_GOTOPOS, record.Start());
        TReplaceRecord::TWalk walk(record, undo);
        const long total = undo ? record.NewSpan() : record.OldSpan();
        long pos = record.Start();
        long passed = 0;
        std::string out;
        bool stopped = false;
        while (!walk.AtEnd() && !stopped) {
            // The editor's gap sits where the last piece ended: the rest is read in place.
            const auto* text = reinterpret_cast<const char*>(
                AEditor.SendScintilla(Sci::SCI_GETRANGEPOINTER, pos, total - passed));
            out.clear();
            long at = 0;
            while (!walk.AtEnd() && at < gPiece) {
                const TReplaceStep step = walk.Next();
                out.append(text + at, size_t(step.Gap));
                out.append(step.To);
                at += step.Gap + long(step.From.size());
            }
            AEditor.SendScintilla(Sci::SCI_SETTARGETRANGE, pos, pos + at);
            AEditor.SendScintilla(Sci::SCI_REPLACETARGET, uintptr_t(out.size()), out.data());
            KeepMarksSmall(pos);
            if (changed)
                changed(pos, pos + long(out.size()));
            pos += long(out.size());
            passed += at;
            if (progress && !progress(double(passed) / double(total)) && canStop)
                stopped = true;
        }
        if (stopped)
            record.CutAt(walk);
        AEditor.SendScintilla(Sci::SCI_SETUNDOCOLLECTION, collecting ? 1UL : 0UL);
        AEditor.SendScintilla(Sci::SCI_SETMODEVENTMASK, static_cast<unsigned long>(mask));
        AEditor.SendScintilla(Sci::SCI_GOTOPOS, pos);
        emit AEditor.textChanged();
        if (AEditor.SendScintilla(Sci::SCI_GETLINECOUNT) != lines)
            emit AEditor.linesChanged();
        return walk.Done();
    }

    // The marks of the lines a piece removed all went to the line where it starts, each mark
    // still kept apart: the editor would go through them all whenever it draws that line.
    void KeepMarksSmall(long pos) {
        const long line = AEditor.SendScintilla(Sci::SCI_LINEFROMPOSITION, pos);
        const long marks = AEditor.SendScintilla(Sci::SCI_MARKERGET, line);
        if (marks == 0)
            return;
        AEditor.SendScintilla(Sci::SCI_MARKERDELETE, line, -1L);
        AEditor.SendScintilla(Sci::SCI_MARKERADDSET, line, marks);
    }

    QsciScintilla& AEditor;
    std::map<int, TStep> ASteps;
    int ANextToken = 1;
    std::vector<std::pair<int, bool>> APending; // token, undo
};

} // namespace

long ReplacePiece() {
    return gPiece;
}

void SetReplacePiece(long bytes) {
    gPiece = bytes;
}

size_t ApplyBigReplace(QsciScintilla& editor, std::unique_ptr<TReplaceRecord> record,
                       const TPieceProgress& progress, const TChangedRange& changed) {
    return TReplaceSteps::Of(editor).Add(std::move(record), progress, changed);
}

void FinishBigReplaceUndo(QsciScintilla& editor) {
    if (auto* steps = editor.findChild<TReplaceSteps*>(QStringLiteral("replaceSteps"),
                                                       Qt::FindDirectChildrenOnly))
        steps->Finish();
}

} // namespace nolk
