// Reading a file into a new document window: decoded in pieces, coloured as it is shown.
#include "documents/uOpenFile.h"

#include <QFileInfo>
#include <new>

#include "common/fMessage.h"
#include "common/uAppUtils.h"
#include "common/uImages.h"
#include "common/uQtText.h"
#include "core/documents/uEncoding.h"
#include "core/settings/uEditorSettings.h"
#include "core/shell/uOwnFiles.h"
#include "core/shell/uUtils.h"
#include "documents/fEditor.h"
#include "documents/fOpenBigFile.h"
#include "platform/uShell.h"
#include "highlighters/uHighlighters.h"

namespace nolk {

namespace {
// Returns the bytes of the file the document holds when loading was stopped, else -1.
int64_t LoadFileInto(TEditorFrm& window, const QString& path, TFilePart part,
                     const TDetectOptions& options, const THighlighterList& highlighters,
                     int noTypeIndex, const TOpenProgress& progress) {
    // The highlighter goes in before the text: set afterwards, it would colour the whole file
    // at once instead of what is shown.
    THighlighter* highlighter = nullptr;
    const QString suffix = QFileInfo(path).suffix();
    if (!suffix.isEmpty())
        highlighter = HighlighterForExtension(highlighters, '.' + suffix);
    if (!highlighter)
        highlighter = HighlighterAt(highlighters, noTypeIndex);
    window.SetHighlighter(highlighter);
    LoadHighlighter(highlighter, GetSettingPath());
    const auto [offset, count] = PartRangeOfFile(U8(path), part);
    TFileRange file(U8(path), offset, count);
    // The file is read in pieces straight into the editor, so no whole copy of it is ever made.
    uint64_t stoppedAt = 0;
    bool stopped = false;
    const TOpenProgress step = [&](int reading, uint64_t bytes) {
        stopped = progress && !progress(reading, bytes);
        return !stopped;
    };
    const TDecodeInfo info =
        OpenText([&file] { return file.Reader(); }, options,
                 [&window](size_t bytes) { window.BeginLoad(bytes); },
                 [&window](std::string_view piece) { window.AppendLoaded(piece); },
                 kOpenPieceSize, step, &stoppedAt);
    window.EndLoad();
    if (window.TakeOutOfMemory())
        throw std::bad_alloc();
    window.SetCodePage(info.CodePage);
    window.SetLineBreak(QStr(info.LineBreak));
    return stopped ? int64_t(stoppedAt) : -1;
}
} // namespace

QString FileIdentity(const QString& path) {
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

THighlighter* HighlighterAt(const THighlighterList& list, int index) {
    if (list.isEmpty())
        return nullptr;
    if (index < 0 || index >= list.size())
        index = int(list.size()) - 1;
    return qobject_cast<THighlighter*>(list[index].Highlighter);
}

QString LineBreakName(int index) {
    switch (index) {
    case 1:
        return QStringLiteral("UNIX");
    case 2:
        return QStringLiteral("MAC");
    default:
        return QStringLiteral("DOS");
    }
}

TFilePart AskFilePart(QWidget* parent, const QString& path) {
    TFilePart part;
    const int64_t size = GetFileSizeByName(U8(path));
    if (size > kBigFileSize)
        RunOpenBigFile(parent, path, size, part.Begin, part.End);
    return part;
}

void NameDocument(TEditorFrm& window, const QString& path, int number) {
    // Named before it shows, so the caption never reads an empty name.
    if (!path.isEmpty()) {
        window.SetFileName(path);
        window.AIconIndex = GetShellIconIndex(path, 0);
        window.setWindowIcon(FileIconByIndex(window.AIconIndex));
        window.setWindowTitle(QStr(ShortFileName(U16(path), 25)));
    } else {
        window.SetFileName(QStringLiteral("Новый %1").arg(number));
        window.AIconIndex = 0;
        window.setWindowIcon(MainIcon(0));
        window.setWindowTitle(window.FileName());
    }
}

bool LoadDocument(TEditorFrm& window, const QString& path, const TFilePart& part,
                  const THighlighterList& highlighters, int noTypeIndex,
                  const TEditorSettings& settings, const TOpenProgress& progress) {
    window.Document().SetPart(part);
    window.Document().SetWholeFile(part.Whole());
    bool stopped = false;
    try {
        const int64_t held =
            LoadFileInto(window, path, part, {settings.AutoDetectDos, settings.AutoDetectKoi},
                         highlighters, noTypeIndex, progress);
        if (held >= 0) {
            stopped = true;
            // A stopped load holds the beginning of what was asked; a part from the end keeps
            // its own bounds, so reloading reads all of it.
            if (part.End == 0)
                window.Document().SetPart({held, 0});
            window.Document().SetWholeFile(false);
        }
    } catch (const std::exception&) {
        window.AbortLoad();
        window.Document().SetWholeFile(false);
        ShowMessageFrm(FileReadMessage(path), miError, mbOK);
    }
    window.SetFileTime(GetFileLastWrite(U8(path)));
    if (settings.SaveCaretXY)
        window.ReadCaretXY();
    return stopped;
}

void TellLeftBackups(const QString& path) {
    const std::string name = U8(QStr(ShortFileName(U16(path), 25)));
    for (const std::string& backup : FindLeftBackups(U8(path)))
        ShowMessageFrm(QStr(LeftBackupMessage(name, backup)), miExclamation, mbOK);
}

} // namespace nolk
