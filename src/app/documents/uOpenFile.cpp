// OpenFile: a new numbered document, or a file read, decoded, coloured and shown in a new window.
#include <QFileInfo>
#include <QMdiArea>
#include <Qsci/qsciscintilla.h>
#include <new>

#include "core/documents/uEncoding.h"
#include "core/settings/uEditorSettings.h"
#include "core/settings/uIniFile.h"
#include "core/settings/uMainSettings.h"
#include "core/shell/uFileRange.h"
#include "core/shell/uOwnFiles.h"
#include "core/shell/uUtils.h"
#include "documents/fEditor.h"
#include "documents/fOpenBigFile.h"
#include "platform/uShell.h"
#include "settings/uHighlighters.h"
#include "shell/fMain.h"
#include "shell/fMessage.h"
#include "shell/uBusyGuard.h"
#include "shell/uImages.h"
#include "shell/uQtText.h"

namespace nolk {

namespace {
// A file's identity on this file system: its canonical path, compared case-sensitively.
QString FileIdentity(const QString& path) {
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

THighlighter* ListEntry(const THighlighterList& list, int index) {
    if (list.isEmpty())
        return nullptr;
    // An index outside the list falls back to the last entry, the default.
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

// The part of a file to read: a big file's part is asked for, a smaller one is read whole.
TFilePart AskFilePart(const QString& path) {
    TFilePart part;
    const int64_t size = GetFileSizeByName(U8(path));
    if (size > kBigFileSize)
        RunOpenBigFile(path, size, part.Begin, part.End);
    return part;
}

// A save of the file cut off by a crash left its old content aside: the user is told where,
// over the document as it now reads.
void TellLeftBackups(const QString& path) {
    const std::string name = U8(QStr(ShortFileName(U16(path), 25)));
    for (const std::string& backup : FindLeftBackups(U8(path)))
        ShowMessageFrm(QStr(LeftBackupMessage(name, backup)), miExclamation, mbOK);
}
} // namespace

TEditorFrm* TMainFrm::ActivateIfOpen(const QString& fileName) {
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile())
        return nullptr;
    const QString identity = FileIdentity(fileName);
    const QList<TEditorFrm*> documents = Documents();
    for (auto it = documents.crbegin(); it != documents.crend(); ++it)
        if ((*it)->AFileName == identity) {
            ActivateDocument(*it);
            return *it;
        }
    return nullptr;
}

void TMainFrm::LoadFileInto(TEditorFrm* window, const QString& path, TFilePart part,
                            const TDetectOptions& options) {
    // The highlighter goes in before the text: set afterwards, it would colour the whole file
    // at once instead of what is shown.
    THighlighter* highlighter = nullptr;
    const QString suffix = QFileInfo(path).suffix();
    if (!suffix.isEmpty())
        highlighter = HighlighterForExtension(AHighlighters, '.' + suffix);
    if (!highlighter)
        highlighter = ListEntry(AHighlighters, AHighlighterNoTypeFile);
    window->SetHighlighter(highlighter);
    LoadHighlighter(highlighter, GetSettingPath());
    const auto [offset, count] = PartRange(part, GetFileSizeByName(U8(path)));
    TFileRange file(U8(path), offset, count);
    // The file is read in pieces straight into the editor, so no whole copy of it is ever made.
    const TDecodeInfo info =
        OpenText([&file] { return file.Reader(); }, options,
                 [window](size_t bytes) { window->BeginLoad(bytes); },
                 [window](std::string_view piece) { window->AppendLoaded(piece); });
    window->EndLoad();
    if (window->TakeOutOfMemory())
        throw std::bad_alloc();
    window->ACodePage = info.CodePage;
    window->ALineBreak = QStr(info.LineBreak);
}

TEditorFrm* TMainFrm::OpenFile(const QString& fileName) {
    // The settings are read on every call.
    const TIniFile ini = MainIniFile();
    TSettingContext context;
    context.highlighterCount = int(AHighlighters.size());
    const TMainSettings settings = ReadMainSettings(ini, context);
    const TEditorSettings editorSettings = ReadEditorSettings(ini, TSettingReader::Document);
    if (settings.AlreadyDoc)
        if (TEditorFrm* open = ActivateIfOpen(fileName))
            return open;
    AHighlighterNoTypeFile = settings.HighlighterNoTypeFile;
    const QString path = fileName.isEmpty() ? QString() : FileIdentity(fileName);
    // Asked before the window exists: until the new document does, the caption and the status
    // bar go on showing the current one.
    const TFilePart part = path.isEmpty() ? TFilePart() : AskFilePart(path);

    TBusyGuard busy(AMdiArea);
    auto* window = new TEditorFrm(AMdiArea);
    window->Tag = ++AMDICount;
    window->ReleaseKeys(ACommands->KeySequences());
    connect(window, &TEditorFrm::Closed, this, &TMainFrm::OnDocumentClosed);
    connect(window->Editor(), &QsciScintilla::cursorPositionChanged, this,
            &TMainFrm::RequestUpdate);
    connect(window->Editor(), &QsciScintilla::modificationChanged, this, &TMainFrm::RequestUpdate);
    connect(window->Editor(), &QsciScintilla::selectionChanged, this, &TMainFrm::RequestUpdate);
    // Named before it shows, so the caption never reads an empty name.
    if (!path.isEmpty()) {
        window->AFileName = path;
        window->AIconIndex = GetShellIconIndex(path, 0);
        window->setWindowIcon(FileIconByIndex(window->AIconIndex));
        window->setWindowTitle(QStr(ShortFileName(U16(path), 25)));
    } else {
        window->AFileName = QStringLiteral("Новый %1").arg(AMDICount);
        window->AIconIndex = 0;
        window->setWindowIcon(MainIcon(0));
        window->setWindowTitle(window->AFileName);
    }
    AMdiArea->addSubWindow(window);
    window->showMaximized();
    window->ReadSetting();

    if (!path.isEmpty()) {
        window->APart = part;
        window->AWholeFile = part.Whole();
        try {
            LoadFileInto(window, path, part,
                         {editorSettings.AutoDetectDos, editorSettings.AutoDetectKoi});
        } catch (const std::exception&) {
            window->AbortLoad();
            window->AWholeFile = false;
            ShowMessageFrm(QStringLiteral("Файл \"%1\" поврежден или занят другим процессом")
                               .arg(QStr(ShortFileName(U16(path), 25))),
                           miError, mbOK);
        }
        window->ADateTime = GetFileLastWrite(U8(path));
        if (editorSettings.SaveCaretXY)
            window->ReadCaretXY();
        mruFiles.Add(U8(path));
        RebuildRecentMenu();
    } else {
        window->SetHighlighter(ListEntry(AHighlighters, settings.HighlighterNewFile));
        window->ALineBreak = LineBreakName(settings.LineBreakNewFile);
    }
    AddDocumentTab(window);
    ActivateDocument(window);
    UpdateCaption();
    RequestUpdate();
    if (!fileName.isEmpty())
        TellLeftBackups(window->AFileName);
    return window;
}

} // namespace nolk
