// Times the editor's own search in a real document window: "Заменить Все" of a word with its
// undo, and the find commands' search from the top of a document to a text at its end; and a
// find-in-files run into the results tree.
//   nolk-find-doc-bench replace FILE WORD REPLACEMENT
//   nolk-find-doc-bench find FILE TEXT_AT_END TEXT_AT_START
//   nolk-find-doc-bench files FOLDER TEXT
#include <QApplication>
#include <QElapsedTimer>
#include <Qsci/qsciscintilla.h>
#include <cstdio>
#include <cstring>
#include <sys/resource.h>

#include "app/uProgram.h"
#include "bench_window.h"
#include "documents/fEditor.h"
#include "search/uBigReplace.h"
#include "search/uEditorSearch.h"
#include "search/uFindOutput.h"
#include "search/uThread.h"
#include "shell/fMain.h"

namespace {

using namespace nolk;
using Sci = QsciScintillaBase;

// ru_maxrss counts kilobytes on Linux, so dividing by 1024 gives whole megabytes, rounded down:
// 524288 prints 512.
long PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// Runs one search and prints its time and count.
void Timed(TEditorFrm& document, const char* label, const QString& find, const QString& replace,
           unsigned char options, TSearchEngine engine) {
    // The engine is set before the timer starts, so only the search itself is timed.
    document.Document().SetSearchEngine(engine);
    QElapsedTimer timer;
    timer.start();
    const int count = SearchReplace(document, find, replace, options);
    // The caret shows how far the search went; shifting by 20 turns its byte position into whole
    // mebibytes, so a caret at 52428800 prints 50.
    const long caret = document.Editor()->SendScintilla(Sci::SCI_GETCURRENTPOS);
    std::printf("%-34s %8lld ms  %8d found, caret at %ld MB\n", label,
                static_cast<long long>(timer.elapsed()), count, caret >> 20);
}

// Pairs the editor's undo with FinishBigReplaceUndo; Replace calls it after each replace-all so
// that every run starts on the original text.
void Undo(QsciScintilla& editor) {
    editor.undo();
    FinishBigReplaceUndo(editor);
}

void Replace(TEditorFrm& document, const QString& word, const QString& replacement) {
    QsciScintilla* editor = document.Editor();
    // The lengths before and after the first replace are the checks below: undo must restore
    // `before` with no undo left, which means the whole replace was one step, and redo must give
    // back `after`.
    const long before = editor->SendScintilla(Sci::SCI_GETLENGTH);
    Timed(document, "replace all", word, replacement, ssoReplaceAll | ssoEntireScope,
          TSearchEngine::Plain);
    const long after = editor->SendScintilla(Sci::SCI_GETLENGTH);
    QElapsedTimer timer;
    timer.start();
    Undo(*editor);
    std::printf("%-34s %8lld ms  %s\n", "undo in one step", static_cast<long long>(timer.elapsed()),
                editor->SendScintilla(Sci::SCI_GETLENGTH) == before && !editor->isUndoAvailable()
                    ? "text restored"
                    : "TEXT NOT RESTORED");
    // Restarted so the redo is timed apart from the undo.
    timer.start();
    editor->redo();
    FinishBigReplaceUndo(*editor);
    std::printf("%-34s %8lld ms  %s\n", "redo", static_cast<long long>(timer.elapsed()),
                editor->SendScintilla(Sci::SCI_GETLENGTH) == after ? "text replaced again"
                                                                   : "TEXT NOT REPLACED");
    // From here each timed variant is undone at once, so the next one searches the unchanged text.
    Undo(*editor);
    Timed(document, "replace all, whole words", word, replacement,
          ssoReplaceAll | ssoEntireScope | ssoWholeWord, TSearchEngine::Plain);
    Undo(*editor);
    Timed(document, "replace all, expression", word, replacement, ssoReplaceAll | ssoEntireScope,
          TSearchEngine::RegExp);
    Undo(*editor);
    // Blanks before a line end: tried at every space, never spanning lines.
    Timed(document, "replace all, \\s+$", QStringLiteral("\\s+$"), QString(),
          ssoReplaceAll | ssoEntireScope, TSearchEngine::RegExp);
    Undo(*editor);
    // A pattern that could span lines: searched line by line.
    Timed(document, "replace all, \\s+WORD", QStringLiteral("\\s+") + word, replacement,
          ssoReplaceAll | ssoEntireScope, TSearchEngine::RegExp);
    Undo(*editor);
}

void Find(TEditorFrm& document, const QString& text, const QString& first) {
    // The first visit to the end styles the whole text once, search or not.
    QElapsedTimer timer;
    // Timed on its own, so that the styling cost stays out of every search figure below.
    timer.start();
    const long end = document.Editor()->SendScintilla(Sci::SCI_GETLENGTH);
    document.Editor()->SendScintilla(Sci::SCI_GOTOPOS, end);
    document.Editor()->repaint();
    std::printf("%-34s %8lld ms\n", "Ctrl+End first (editor styling)",
                static_cast<long long>(timer.elapsed()));
    // Forward runs look for `text`, which sits at the end; backward runs look for `first`, which
    // sits at the start, so every run crosses nearly the whole document.
    const struct {
        const char* Label;
        QString Text;
        unsigned char Options;
        TSearchEngine Engine;
    } runs[] = {
        {"F3, case", text, ssoMatchCase, TSearchEngine::Plain},
        {"F3, no case", text, 0, TSearchEngine::Plain},
        {"F3, no case, typed in capitals", text.toUpper(), 0, TSearchEngine::Plain},
        {"F3, whole words, no case", text, ssoWholeWord, TSearchEngine::Plain},
        {"F3, expression", text, 0, TSearchEngine::RegExp},
        {"Alt+F3 from the end, case", first, ssoBackwards | ssoMatchCase, TSearchEngine::Plain},
        {"Alt+F3 from the end, no case", first, ssoBackwards, TSearchEngine::Plain},
        {"Alt+F3 from the end, expression", first, ssoBackwards, TSearchEngine::RegExp},
    };
    for (const auto& run : runs) {
        // Forward runs start at 0 and backward runs at the end, chosen by the ssoBackwards bit:
        // "Alt+F3 from the end, case" starts at `end`.
        document.Editor()->SendScintilla(Sci::SCI_GOTOPOS, run.Options & ssoBackwards ? end : 0L);
        Timed(document, run.Label, run.Text, QString(), run.Options, run.Engine);
    }
}

// A find-in-files run from its start until its last result is in the tree.
void FindInFiles(TMainFrm& main, const QString& folder, const QString& text) {
    // Looked up by object name in the main window.
    auto* output = main.findChild<TFindOutput*>(QStringLiteral("tvFindOutput"));
    QElapsedTimer timer;
    timer.start();
    auto* thread = new TFindThread(output);
    thread->AFindText = text;
    thread->AInDir = folder;
    thread->ASkipFile = false;
    // No pause between files, so the time is the search and the tree filling alone.
    thread->APauseMs = 0;
    thread->Start();
    // Waits for events up to 50 ms at a time until the output reports no run left.
    while (output->RunCount() > 0)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    // Each top-level item holds its results as children, so three items with 4, 2 and 1 children
    // count 7.
    int results = 0;
    for (int i = 0; i < output->topLevelItemCount(); ++i)
        results += output->topLevelItem(i)->childCount();
    std::printf("%-34s %8lld ms  %8d results in the tree\n", "find in files",
                static_cast<long long>(timer.elapsed()), results);
}

} // namespace

int main(int argc, char** argv) {
    // "files" takes a folder and a text, four arguments with the program and mode; the others need
    // five, so "find FILE END" alone is refused.
    if (argc < (argc > 1 && std::strcmp(argv[1], "files") == 0 ? 4 : 5)) {
        std::fprintf(stderr,
                     "usage: %s replace FILE WORD REPLACEMENT | find FILE END START | "
                     "files FOLDER TEXT\n",
                     argv[0]);
        return 2;
    }
    TApplication app(argc, argv);
    // Big files are read whole, without asking.
    nolk::bench::TBenchWindow window;
    TMainFrm& main = window.Main;
    // The files mode opens no document and ends here.
    if (std::strcmp(argv[1], "files") == 0) {
        FindInFiles(main, QString::fromLocal8Bit(argv[2]), QString::fromUtf8(argv[3]));
        std::printf("peak %ld MB\n", PeakMegabytes());
        return 0;
    }
    TEditorFrm* document = main.OpenFile(QString::fromLocal8Bit(argv[2]));
    QApplication::processEvents();
    std::printf("%s  %ld MB in the editor\n", argv[2],
                document->Editor()->SendScintilla(Sci::SCI_GETLENGTH) >> 20);
    // Any mode other than "replace" runs the find timings.
    if (std::strcmp(argv[1], "replace") == 0)
        Replace(*document, QString::fromUtf8(argv[3]), QString::fromUtf8(argv[4]));
    else
        Find(*document, QString::fromUtf8(argv[3]), QString::fromUtf8(argv[4]));
    std::printf("peak %ld MB\n", PeakMegabytes());
    // The replace runs edit the text and undo it; clearing the flag leaves the document unmodified
    // when the program ends.
    document->SetModified(false);
    return 0;
}
