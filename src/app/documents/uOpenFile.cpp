// Reading a file into a new document window: decoded in pieces, coloured as it is shown.
#include "documents/uOpenFile.h"

#include <QFileInfo>
#include <new>

#include "common/fMessage.h"
#include "common/uImages.h"
#include "common/uQtText.h"
#include "core/documents/uEncoding.h"
#include "core/settings/uEditorSettings.h"
#include "core/shell/uOwnFiles.h"
#include "core/shell/uUtils.h"
#include "documents/fEditor.h"
#include "documents/fOpenBigFile.h"
#include "platform/uShell.h"
#include "settings/uHighlighters.h"

namespace nolk {

namespace {
void LoadFileInto(TEditorFrm& window, const QString& path, TFilePart part,
                  const TDetectOptions& options, const THighlighterList& highlighters,
                  int noTypeIndex) {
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
    const auto [offset, count] = PartRange(part, GetFileSizeByName(U8(path)));
    TFileRange file(U8(path), offset, count);
    // The file is read in pieces straight into the editor, so no whole copy of it is ever made.
    const TDecodeInfo info =
        OpenText([&file] { return file.Reader(); }, options,
                 [&window](size_t bytes) { window.BeginLoad(bytes); },
                 [&window](std::string_view piece) { window.AppendLoaded(piece); });
    window.EndLoad();
    if (window.TakeOutOfMemory())
        throw std::bad_alloc();
    window.SetCodePage(info.CodePage);
    window.SetLineBreak(QStr(info.LineBreak));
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

void LoadDocument(TEditorFrm& window, const QString& path, const TFilePart& part,
                  const THighlighterList& highlighters, int noTypeIndex,
                  const TEditorSettings& settings) {
    window.Document().SetPart(part);
    window.Document().SetWholeFile(part.Whole());
    try {
        LoadFileInto(window, path, part, {settings.AutoDetectDos, settings.AutoDetectKoi},
                     highlighters, noTypeIndex);
    } catch (const std::exception&) {
        window.AbortLoad();
        window.Document().SetWholeFile(false);
        ShowMessageFrm(QStringLiteral("Файл \"%1\" поврежден или занят другим процессом")
                           .arg(QStr(ShortFileName(U16(path), 25))),
                       miError, mbOK);
    }
    window.SetFileTime(GetFileLastWrite(U8(path)));
    if (settings.SaveCaretXY)
        window.ReadCaretXY();
}

void TellLeftBackups(const QString& path) {
    const std::string name = U8(QStr(ShortFileName(U16(path), 25)));
    for (const std::string& backup : FindLeftBackups(U8(path)))
        ShowMessageFrm(QStr(LeftBackupMessage(name, backup)), miExclamation, mbOK);
}

} // namespace nolk
