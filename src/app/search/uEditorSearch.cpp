// The editor's search and replace. Both engines read the editor's UTF-8 buffer in place, so a
// search never copies the document; "replace all" builds the new text of the changed range in one
// pass and hands it to the editor as one replacement: one undo step, one change notification.
// A big range is searched first into a compact record, which then changes the text in pieces
// (uBigReplace).
#include "search/uEditorSearch.h"

#include <QStatusBar>
#include <Qsci/qsciscintilla.h>
#include <algorithm>

#include "common/uStatusBar.h"
#include "common/uWorkProgress.h"
#include "core/search/uReplaceRecord.h"
#include "search/uBigReplace.h"

namespace nolk {

namespace {

using Sci = QsciScintillaBase;

// The editor holds LF line ends only; typed or expanded CR LF and CR become LF.
std::string EditorText(const QString& text) {
    QString lines = text;
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lines.replace('\r', '\n');
    return lines.toStdString();
}

TText EditorBytes(QsciScintilla& editor) {
    // The whole text as one block: the editor closes its gap only when it lies inside, and
    // never reallocates (as asking for a NUL-terminated copy would after loading).
    const long length = editor.SendScintilla(Sci::SCI_GETLENGTH);
    const auto* data =
        reinterpret_cast<const char*>(editor.SendScintilla(Sci::SCI_GETRANGEPOINTER, 0UL, length));
    return {data ? data : "", length};
}

QString Utf8Of(const TText& text, TByteRange range) {
    return QString::fromUtf8(text.Data + range.Start, range.End - range.Start);
}

// One search or replace over the scope the options give.
class TSearchRun {
public:
    TSearchRun(QsciScintilla& editor, const TMatcher& matcher, unsigned char options,
               const TReplacePrompt& prompt, const TReplacedRange& replaced,
               const TReplaceProgress& progress)
        : AEditor(editor), AMatcher(matcher, options & ssoWholeWord), AOptions(options),
          APrompt(prompt), AReplaced(replaced), AProgress(progress) {
        const long length = editor.SendScintilla(Sci::SCI_GETLENGTH);
        const long selStart = editor.SendScintilla(Sci::SCI_GETSELECTIONSTART);
        const long selEnd = editor.SendScintilla(Sci::SCI_GETSELECTIONEND);
        const bool inSelection = (options & ssoSelectedOnly) && selStart != selEnd;
        AFrom = inSelection ? selStart : 0;
        ATo = inSelection ? selEnd : length;
        AFromCaret = !(options & ssoEntireScope);
        // Selected text outside a selection scope is the occurrence found last: the search goes
        // on past it, whichever end the caret is at.
        const long caret = inSelection   ? editor.SendScintilla(Sci::SCI_GETCURRENTPOS)
                           : Backwards() ? selStart
                                         : selEnd;
        AStart = AFromCaret ? std::clamp(caret, AFrom, ATo) : Backwards() ? ATo : AFrom;
    }

    int Run() {
        if (AOptions & ssoReplaceAll && !(AOptions & ssoPrompt))
            return Backwards() ? ReplaceAll(AFrom, AStart, false)
                               : ReplaceAll(AStart, ATo, AFromCaret);
        if (AOptions & (ssoReplace | ssoReplaceAll))
            return Replace();
        return Find();
    }

private:
    bool Backwards() const { return AOptions & ssoBackwards; }

    // The next match from pos in the search's direction; a forward search from the caret
    // passes over an empty match where it stands.
    std::optional<TByteRange> Next(const TText& text, long pos, bool notEmpty) const {
        if (Backwards())
            return AMatcher.Previous(text, AFrom, pos, pos);
        return AMatcher.Next(text, pos, ATo, notEmpty);
    }

    int Find() {
        const std::optional<TByteRange> match = Next(EditorBytes(AEditor), AStart, AFromCaret);
        if (!match)
            return 0;
        Select(*match);
        return 1;
    }

    // Forwards the caret ends after the match, backwards before it, where the next search
    // in that direction goes on.
    void Select(TByteRange match) {
        if (Backwards())
            AEditor.SendScintilla(Sci::SCI_SETSEL, match.End, match.Start);
        else
            AEditor.SendScintilla(Sci::SCI_SETSEL, match.Start, match.End);
    }

    int Replace() {
        const bool all = AOptions & ssoReplaceAll;
        const bool prompt = (AOptions & ssoPrompt) && APrompt;
        int count = 0;
        long pos = AStart;
        bool notEmpty = AFromCaret;
        for (;;) {
            const TText text = EditorBytes(AEditor);
            const std::optional<TByteRange> match = Next(text, pos, notEmpty);
            if (!match)
                break;
            ++count;
            const std::string replacement =
                AMatcher.Engine().Replacement(text, *match, Backwards() ? pos : ATo);
            TReplaceAnswer answer = TReplaceAnswer::Replace;
            if (prompt) {
                Select(*match);
                answer = APrompt(Utf8Of(text, *match), QString::fromStdString(replacement));
            }
            if (answer == TReplaceAnswer::Cancel)
                break;
            if (answer == TReplaceAnswer::Skip) {
                pos = Backwards() ? match->Start : match->End;
                notEmpty = match->Start == match->End;
                if (!all)
                    break;
                continue;
            }
            if (answer == TReplaceAnswer::ReplaceAll)
                return count + ReplaceRest(*match, replacement);
            const long end = ReplaceOne(*match, replacement);
            pos = Backwards() ? match->Start : end;
            notEmpty = match->Start == match->End;
            if (!all)
                break;
        }
        return count;
    }

    // Replaces one match; the caret goes where the search goes on. Returns the new end.
    long ReplaceOne(TByteRange match, const std::string& replacement) {
        AEditor.SendScintilla(Sci::SCI_SETTARGETRANGE, match.Start, match.End);
        AEditor.SendScintilla(Sci::SCI_REPLACETARGET, uintptr_t(replacement.size()),
                              replacement.data());
        const long end = match.Start + long(replacement.size());
        ATo += end - match.End;
        AEditor.SendScintilla(Sci::SCI_GOTOPOS, Backwards() ? match.Start : end);
        return end;
    }

    // "Для всех": this one and every later one, as one undo step.
    int ReplaceRest(TByteRange match, const std::string& replacement) {
        // The pieces of a big range leave the editor's undo history, which a group cannot span.
        AInGroup = true;
        AEditor.SendScintilla(Sci::SCI_BEGINUNDOACTION);
        const long end = ReplaceOne(match, replacement);
        const bool emptyMatch = match.Start == match.End;
        const int rest =
            Backwards() ? ReplaceAll(AFrom, match.Start, false) : ReplaceAll(end, ATo, emptyMatch);
        AEditor.SendScintilla(Sci::SCI_ENDUNDOACTION);
        return rest;
    }

    // Calls visit with every match in [from, to). With progress, a big range tells how far the
    // search got every piece, as that share of the whole work; false once it was stopped.
    template <class TVisit>
    bool EachMatch(const TText& text, long from, long to, bool notEmptyAtFrom, double share,
                   const TVisit& visit) {
        const bool told = AProgress && to - from > 2 * ReplacePiece();
        long nextTell = from + ReplacePiece();
        bool notEmpty = notEmptyAtFrom;
        for (long pos = from; pos <= to;) {
            const std::optional<TByteRange> match = AMatcher.Next(text, pos, to, notEmpty);
            if (!match)
                break;
            if (told && match->Start >= nextTell) {
                nextTell = match->Start + ReplacePiece();
                // The editor's text stays where it is: input is held off while progress shows.
                if (!AProgress(share * double(match->Start - from) / double(to - from)))
                    return false;
            }
            visit(*match);
            pos = match->End;
            notEmpty = match->Start == match->End;
        }
        return true;
    }

    // Every match in [from, to) replaced at once, as one undo step; the caret ends after the
    // last replacement. A stop while searching leaves the text as it was.
    int ReplaceAll(long from, long to, bool notEmptyAtFrom) {
        // A read-only text keeps no record of a change that never happened.
        if (to - from > 2 * ReplacePiece() && !AInGroup &&
            !AEditor.SendScintilla(Sci::SCI_GETREADONLY))
            return ReplaceAllInPieces(from, to, notEmptyAtFrom);
        const TText text = EditorBytes(AEditor);
        std::string out;
        out.reserve(size_t(to - from)); // grows only when replacements are longer
        int count = 0;
        long first = -1, lastEnd = from;
        const bool searched = EachMatch(text, from, to, notEmptyAtFrom, 1, [&](TByteRange match) {
            if (first < 0)
                first = lastEnd = match.Start;
            out.append(text.Data + lastEnd, size_t(match.Start - lastEnd));
            out += AMatcher.Engine().Replacement(text, match, to);
            lastEnd = match.End;
            ++count;
        });
        if (!searched || count == 0)
            return 0;
        ReplaceHeldBack({first, lastEnd}, out);
        ATo += long(out.size()) - (lastEnd - first);
        AEditor.SendScintilla(Sci::SCI_GOTOPOS, first + long(out.size()));
        return count;
    }

    // The search takes about this share of a big replace all, the change the rest.
    static constexpr double kSearchShare = 0.3;

    // A big range: every match goes into a record first, so a stop there changes nothing; the
    // record then changes the text piece by piece, as one undo step of the editor.
    int ReplaceAllInPieces(long from, long to, bool notEmptyAtFrom) {
        const TText text = EditorBytes(AEditor);
        std::unique_ptr<TReplaceRecord> record;
        long lastEnd = from;
        const bool searched =
            EachMatch(text, from, to, notEmptyAtFrom, kSearchShare, [&](TByteRange match) {
                if (!record)
                    record = std::make_unique<TReplaceRecord>(lastEnd = match.Start);
                record->Add(match.Start - lastEnd,
                            {text.Data + match.Start, size_t(match.End - match.Start)},
                            AMatcher.Engine().Replacement(text, match, to));
                lastEnd = match.End;
            });
        if (!searched || !record)
            return 0;
        TPieceProgress progress;
        if (AProgress)
            progress = [this](double done) {
                return AProgress(kSearchShare + (1 - kSearchShare) * done);
            };
        return int(ApplyBigReplace(AEditor, std::move(record), progress, AReplaced));
    }

    // One replacement as one undo step. The editor's change notifications would convert all the
    // removed and inserted text for accessibility: they are held back, the owner is told once.
    void ReplaceHeldBack(TByteRange range, const std::string& text) {
        const long lines = AEditor.SendScintilla(Sci::SCI_GETLINECOUNT);
        const long mask = AEditor.SendScintilla(Sci::SCI_GETMODEVENTMASK);
        AEditor.SendScintilla(Sci::SCI_SETMODEVENTMASK, 0UL);
        AEditor.SendScintilla(Sci::SCI_BEGINUNDOACTION);
        AEditor.SendScintilla(Sci::SCI_SETTARGETRANGE, range.Start, range.End);
        AEditor.SendScintilla(Sci::SCI_REPLACETARGET, uintptr_t(text.size()), text.data());
        AEditor.SendScintilla(Sci::SCI_ENDUNDOACTION);
        AEditor.SendScintilla(Sci::SCI_SETMODEVENTMASK, static_cast<unsigned long>(mask));
        if (AReplaced)
            AReplaced(range.Start, range.Start + long(text.size()));
        emit AEditor.textChanged();
        if (AEditor.SendScintilla(Sci::SCI_GETLINECOUNT) != lines)
            emit AEditor.linesChanged();
    }

    QsciScintilla& AEditor;
    TWordMatcher AMatcher;
    unsigned char AOptions;
    const TReplacePrompt& APrompt;
    const TReplacedRange& AReplaced;
    const TReplaceProgress& AProgress;
    long AFrom = 0;
    long ATo = 0;
    long AStart = 0;
    bool AFromCaret = false;
    bool AInGroup = false;
};

} // namespace

int SearchReplace(QsciScintilla& editor, const QString& find, const QString& replace,
                  unsigned char options, TSearchEngine engine, const TReplacePrompt& prompt,
                  const TReplacedRange& replaced, const TReplaceProgress& progress) {
    if (find.isEmpty())
        return 0;
    const std::unique_ptr<TMatcher> matcher =
        MakeMatcher(engine, EditorText(find), EditorText(replace), options & ssoMatchCase);
    return TSearchRun(editor, *matcher, options, prompt, replaced, progress).Run();
}

int SearchReplace(TEditorFrm& document, const QString& find, const QString& replace,
                  unsigned char options, bool* stopped) {
    const TReplacePrompt prompt = [&document](const QString& found, const QString& replacement) {
        return document.AskReplace(found, replacement);
    };
    const TReplacedRange replaced = [&document](long from, long to) {
        // A mark on each line is a change notification each, which nobody needs here.
        QsciScintilla& editor = *document.Editor();
        const long mask = editor.SendScintilla(Sci::SCI_GETMODEVENTMASK);
        editor.SendScintilla(Sci::SCI_SETMODEVENTMASK, 0UL);
        document.MarkLinesModified(from, to);
        editor.SendScintilla(Sci::SCI_SETMODEVENTMASK, static_cast<unsigned long>(mask));
    };
    TWorkProgress progress(document.window()->findChild<QStatusBar*>(),
                           document.Editor()->SendScintilla(Sci::SCI_GETLENGTH),
                           QStringLiteral("Замена (Esc — остановить)"));
    bool halted = false;
    const int count = SearchReplace(*document.Editor(), find, replace, options,
                                    document.Document().SearchEngine(), prompt, replaced,
                                    [&progress, &halted](double done) {
                                        halted = !progress.Step(done);
                                        return !halted;
                                    });
    document.Document().SetSearchOptions(options);
    // A stop while searching changed nothing; once the text changed, the part done stays as one
    // undo step.
    if (halted)
        if (auto* bar = document.window()->findChild<TStatusBar*>())
            bar->ShowHint(count > 0 ? QStringLiteral("Замена остановлена: заменено %1").arg(count)
                                    : QStringLiteral("Замена остановлена: текст не изменен"));
    if (stopped)
        *stopped = halted;
    return count;
}

std::vector<TByteRange> FindAllInRanges(QsciScintilla& editor,
                                        const std::vector<TByteRange>& ranges, const QString& find,
                                        unsigned char options, TSearchEngine engine) {
    std::vector<TByteRange> found;
    if (find.isEmpty())
        return found;
    const std::unique_ptr<TMatcher> engineMatcher =
        MakeMatcher(engine, EditorText(find), std::string(), options & ssoMatchCase);
    const TWordMatcher matcher(*engineMatcher, options & ssoWholeWord);
    const TText text = EditorBytes(editor);
    for (const TByteRange& range : ranges) {
        bool notEmpty = false;
        for (long pos = range.Start; pos <= range.End;) {
            const std::optional<TByteRange> match = matcher.Next(text, pos, range.End, notEmpty);
            if (!match)
                break;
            if (match->Start != match->End)
                found.push_back(*match);
            pos = match->End;
            notEmpty = match->Start == match->End;
        }
    }
    return found;
}

} // namespace nolk
