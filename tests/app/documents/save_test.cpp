// Saving, Save As, reloading, re-encoding and the outside-change watch through the main window.
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <Qsci/qsciscintilla.h>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

#include "common/uDocumentTabs.h"
#include "common/uQtText.h"
#include "core/documents/uCodePageMenu.h"
#include "core/documents/uEncConverter.h"
#include "core/shell/uOwnFiles.h"
#include "core/shell/uUtils.h"
#include "documents/fChangeCodePage.h"
#include "documents/fDetectCharSet.h"
#include "documents/fEditor.h"
#include "documents/fOpenBigFile.h"
#include "documents/fReloadFile.h"
#include "documents/uSaveFile.h"
#include "uTestEnvironment.h"
#include "uTestMain.h"
#include "uTestProgram.h"

using namespace nolk;
using test::TAsNobody;
using test::TDialogScript;
using test::TEnvironment;

namespace {

// Returns an empty array when the file cannot be opened, which the golden-file check below relies
// on.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Truncating ensures that shorter content leaves no bytes of the old content behind.
void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
}

// Moves a file's time away from what the document recorded, as another program's save would.
void Touch(const QString& path, int secondsBack) {
    // Sets both access and modification time to now minus secondsBack. A write in the same second
    // as the recorded time could otherwise look unchanged to the watch.
    const utimbuf times{::time(nullptr) - secondsBack, ::time(nullptr) - secondsBack};
    ::utime(path.toUtf8().constData(), &times);
}

// Makes an unnamed document, gives it the text and then binds it to path, code page and line break
// without reading the file. A later save writes that text with those settings over whatever the
// file holds.
TEditorFrm* DocumentOf(TMainFrm& main, const QString& path, const QByteArray& text, int codePage,
                       const char* lineBreak) {
    TEditorFrm* document = main.OpenFile(QString());
    document->Editor()->setText(QString::fromUtf8(text));
    document->SetFileName(path);
    document->SetCodePage(codePage);
    document->SetLineBreak(QString::fromLatin1(lineBreak));
    return document;
}

// Returns the index of the first category listing the code page, or -1 when none does.
int CategoryOf(int codePage) {
    const auto& categories = CodePageCategories();
    for (size_t i = 0; i < categories.size(); ++i)
        for (const TCodePageEntry& entry : categories[i].Entries)
            if (entry.CodePage == codePage)
                return int(i);
    return -1;
}

// Chooses the save dialog's files in turn (an empty one cancels), noting the proposals.
struct TSaveScript {
    // Each time the save dialog shows, records the name it proposes and returns the next choice.
    // When the choices run out it returns an empty string, which cancels.
    explicit TSaveScript(QStringList choices) : Choices(std::move(choices)) {
        SetChoiceResponder<QFileDialog>([this](QFileDialog& dialog) {
            Proposals.append(QFileInfo(dialog.selectedFiles().value(0)).fileName());
            return Choices.isEmpty() ? QString() : Choices.takeFirst();
        });
    }
    // Clears the responder because the lambda captures this and must not outlive the script.
    ~TSaveScript() { SetChoiceResponder(nullptr); }
    QStringList Choices;
    QStringList Proposals;
};

// 12 MB of numbered lines, the first of them starting with lead.
QByteArray BigText(char lead) {
    QByteArray text;
    for (int line = 0; text.size() < 12'000'000; ++line)
        text += QByteArray::number(line).rightJustified(8, lead) + " ...................\n";
    return text;
}

// Answers the big-file dialog with the first count bytes, or cancels it when count is -1.
struct TBigFileScript {
    // Installs a dialog responder for the object's lifetime. A negative count cancels, and
    // otherwise the dialog reads count bytes from the beginning.
    explicit TBigFileScript(int count) {
        SetDialogResponder<TOpenBigFileFrm>([count](TOpenBigFileFrm& dialog) {
            if (count < 0)
                return dialog.btnCancelClick();
            dialog.SetBeginPosition(count);
            dialog.btnOKClick();
        });
    }
    ~TBigFileScript() { SetDialogResponder<TOpenBigFileFrm>(nullptr); }
};

} // namespace

class TSaveTest : public QObject {
    Q_OBJECT
private slots:
    // Each row sets a document's text, code page and line break, saves it over a file and compares
    // the bytes on disk.
    void savesInTheDocumentsCodePageAndLineBreak() {
        struct TRow {
            const char* Name;
            QByteArray Text;
            int CodePage;
            const char* LineBreak;
            QByteArray Expected;
        };
        const TRow rows[] = {
            {"unix two lines", "first\nsecond", 1251, "UNIX", "first\nsecond"},
            {"no break found", "one\ntwo", 1251, "???", "one\rtwo"},
            {"dos", "a\nb", 1251, "DOS", "a\r\nb"},
            {"utf-8 without mark", "я", cpUTF8, "DOS", "\xD1\x8F"},
            {"utf-8 with mark", "я", cpUTF8BOM, "DOS", "\xEF\xBB\xBF\xD1\x8F"},
            {"utf-16 le", "a", cpUTF16LE, "DOS",
             QByteArray("\xFF\xFE"
                        "a\0",
                        4)},
            {"utf-16 be", "a", cpUTF16BE, "DOS", QByteArray("\xFE\xFF\0a", 4)},
        };
        test::TTestProgram program;
        TMainFrm& main = program.Start();
        for (const TRow& row : rows) {
            // The file is recreated with old content for every row and its time pushed back 100
            // seconds, so the save must change both.
            const QString path = program.MakeFile("doc.txt", "old");
            Touch(path, 100);
            TEditorFrm* document = DocumentOf(main, path, row.Text, row.CodePage, row.LineBreak);
            // Refreshes the actions before the trigger, as the idle refresh would, so Save
            // reflects the document's state.
            main.actListUpdate();
            QVERIFY2(document->IsModified(), row.Name);
            main.Commands().Action("actFileSave")->trigger();
            QVERIFY2(ReadAll(path) == row.Expected, row.Name);
            QVERIFY2(!document->IsModified(), row.Name);
            // After saving, the document's recorded time must equal the file's, or the watch would
            // report the program's own save as an outside change.
            QVERIFY2(SameFileTime(document->FileTime(), GetFileLastWrite(path.toStdString())),
                     row.Name);
            QCOMPARE(document->LineState(0), TEditorFrm::lsSaved);
            // Clears the flag so that closing the document does not ask about unsaved text.
            document->SetModified(false);
            document->close();
        }
    }

    void fileWithoutLineBreakGivenASecondLineSavesCrBetween() {
        test::TTestProgram program;
        const QString path = program.MakeFile("one.txt", "only line");
        TMainFrm& main = program.Start();
        TEditorFrm* document = main.OpenFile(path);
        QCOMPARE(document->LineBreak(), QString("???"));
        document->Editor()->append("\nsecond");
        main.actListUpdate();
        main.Commands().Action("actFileSave")->trigger();
        QCOMPARE(ReadAll(path), QByteArray("only line\rsecond"));
    }

    // A character the document's code page cannot hold makes the save offer a Unicode encoding.
    // Accepted, it changes the code page; declined, it leaves the page as it was.
    void textOutsideTheCodePageAsksForUnicode() {
        test::TTestProgram program;
        program.WriteSetting("Main.ini", "[DetectCharSet]\nDetectCharSet=1\n");
        TMainFrm& main = program.Start();
        const QString path = program.MakeFile("doc.txt", "old");
        TEditorFrm* document = DocumentOf(main, path, "я中", 1251, "DOS");
        int preset = 0;
        {
            TDialogScript script([&preset](QDialog& dialog) {
                auto& frm = static_cast<TDetectCharSetFrm&>(dialog);
                // Records the answer the dialog was preset to before choosing UTF-8 with the mark.
                preset = frm.Answer();
                frm.rbUTF8BOM->setChecked(true);
                frm.accept();
            });
            QVERIFY(SaveFile(main, path));
            QCOMPARE(script.Shown, 1);
        }
        QCOMPARE(preset, 1);
        QCOMPARE(ReadAll(path), QByteArray("\xEF\xBB\xBF\xD1\x8F\xE4\xB8\xAD"));
        QCOMPARE(document->CodePage(), cpUTF8BOM);
        // The chosen answer is stored back into the settings.
        QVERIFY(program.ReadSetting("Main.ini").contains("DetectCharSet=3"));

        // Declined: the code page stays and the lacking character becomes "?".
        document->SetCodePage(1251);
        TDialogScript cancel([](QDialog& dialog) { dialog.reject(); });
        QVERIFY(SaveFile(main, path));
        // Declined, the 1251 letter is saved and the character outside the page becomes "?".
        QCOMPARE(ReadAll(path), QByteArray("\xFF?"));
        QCOMPARE(document->CodePage(), 1251);
    }

    // Save As proposes a name from the first line up to the comma. A refused overwrite leaves the
    // file alone and opens the save dialog again.
    void saveAsProposesFromTheFirstLineAndNoReopensTheDialog() {
        test::TTestProgram program;
        TMainFrm& main = program.Start();
        const QString existing = program.MakeFile("taken.txt", "keep me");
        TEditorFrm* document = main.OpenFile(QString());
        document->Editor()->setText("Список покупок, хлеб\nмолоко");
        document->SetCodePage(cpUTF8);
        {
            // Answers the overwrite question with No. The second proposal comes from the reopened
            // dialog, which gets no choice and is cancelled.
            test::TMessageScript answers(mrNo);
            TSaveScript save({existing});
            main.Commands().Action("actFileSaveAs")->trigger();
            // The dialog adds its default extension to the proposal.
            QCOMPARE(save.Proposals, QStringList({"Список покупок.txt", "Список покупок.txt"}));
            QCOMPARE(answers.Texts.size(), 1);
            QVERIFY(answers.Texts[0].contains("уже существует. Заменить?"));
        }
        QCOMPARE(ReadAll(existing), QByteArray("keep me"));
        QVERIFY(document->IsModified());
        // The cancelled Save As leaves the document unsaved and still without a path.
        QVERIFY(!document->FileName().contains('/'));

        test::TMessageScript answers(mrYes);
        TSaveScript save({existing});
        main.Commands().Action("actFileSaveAs")->trigger();
        // Answered Yes, the file is replaced and the new document's "\n" breaks are written as
        // CRLF.
        QCOMPARE(ReadAll(existing), QByteArray("Список покупок, хлеб\r\nмолоко"));
        QCOMPARE(document->FileName(), existing);
        QCOMPARE(document->windowTitle(), QString("taken.txt"));
        QCOMPARE(main.Tabs()->tabText(main.Tabs()->IndexOfTag(document->Tag)),
                 QString("taken.txt"));
        QVERIFY(!document->IsModified());
    }

    // Once its file has been deleted, Save has no place to write and shows the save dialog, which
    // is answered with the old path.
    void saveOfADeletedFileAsksForAPlace() {
        test::TTestProgram program;
        const QString path = program.MakeFile("gone.txt", "text");
        TMainFrm& main = program.Start();
        TEditorFrm* document = main.OpenFile(path);
        {
            test::TMessageScript answers(mrYes);
            main.actListUpdate();
            main.Commands().Action("actFileDelete")->trigger();
        }
        QVERIFY(!QFileInfo::exists(path));
        document->Editor()->append(" more");
        TSaveScript save({path});
        main.actListUpdate();
        main.Commands().Action("actFileSave")->trigger();
        QCOMPARE(save.Proposals.size(), 1);
        QCOMPARE(ReadAll(path), QByteArray("text more"));
        QVERIFY(!document->IsModified());
    }

    // Each failing save must leave the old bytes, keep the document modified and show one message
    // with the system's reason. No temporary file may be left in the folder.
    void failedSavesShowTheMessageWithTheSystemsReason() {
        test::TTestProgram program;
        TMainFrm& main = program.Start();
        const QString folder = program.Folder() + "box";
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + "/doc.txt";
        WriteAll(path, "old bytes");
        ::chmod(program.Folder().toUtf8().constData(), 0755);
        ::chown(folder.toUtf8().constData(), TAsNobody::kNobody, TAsNobody::kNobody);
        // The group stays ours, so the temporary file could take it over as a real user's would.
        ::chown(path.toUtf8().constData(), TAsNobody::kNobody, ::getegid());
        // A cache folder the user may not write: the in-place backup has nowhere to go.
        const QString closedCache = program.Folder() + "root-cache";
        QVERIFY(QDir().mkpath(closedCache));
        // TEnvironment sets XDG_CACHE_HOME to the closed folder for its lifetime.
        TEnvironment cache("XDG_CACHE_HOME", closedCache);
        TEditorFrm* document = DocumentOf(main, path, "new text", 1251, "DOS");

        // The prepare step breaks the folder, the file or the size limit. The save is attempted
        // while a TAsNobody object is alive, and undo restores everything before the checks run.
        auto expectFailure = [&](const char* what, const QString& reason, auto&& prepare,
                                 auto&& undo) {
            prepare();
            test::TMessageScript answers(mrCancel);
            {
                TAsNobody nobody;
                QVERIFY2(!SaveFile(main, path), what);
            }
            undo();
            QVERIFY2(ReadAll(path) == "old bytes", what);
            QVERIFY2(document->IsModified(), what);
            QCOMPARE(answers.Texts, QStringList({WriteErrorText() + '\n' + reason}));
            // Only doc.txt may remain, so a temporary file from the failed attempt must have been
            // removed.
            QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 1);
        };
        const QByteArray folderName = folder.toUtf8(), fileName = path.toUtf8();
        // With the folder read-only and the cache closed, the save has nowhere to write its
        // backup.
        expectFailure(
            "read-only folder, closed cache", "Отказано в доступе",
            [&] { ::chmod(folderName.constData(), 0555); },
            [&] { ::chmod(folderName.constData(), 0755); });
        expectFailure(
            "read-only file", "Отказано в доступе", [&] { ::chmod(fileName.constData(), 0444); },
            [&] { ::chmod(fileName.constData(), 0644); });
        // A file-size limit plays a full disk: the write stops part way.
        rlimit saved{};
        ::getrlimit(RLIMIT_FSIZE, &saved);
        // 200000 characters exceed the 4096-byte limit set below, so the write stops part way.
        document->Editor()->setText(QString(200000, 'z'));
        expectFailure(
            "full disk", "Файл слишком велик",
            [&] {
                // Ignoring SIGXFSZ makes the oversized write fail with an error instead of ending
                // the process.
                std::signal(SIGXFSZ, SIG_IGN);
                const rlimit small{4096, saved.rlim_max};
                ::setrlimit(RLIMIT_FSIZE, &small);
            },
            [&] { ::setrlimit(RLIMIT_FSIZE, &saved); });
    }

    // When the folder is read-only but the file and cache are writable, the file is rewritten in
    // place with its backup kept in the cache. The backup is gone once the save succeeds.
    void writableFileInAClosedFolderSavesWithItsBackupInTheCache() {
        test::TTestProgram program;
        TMainFrm& main = program.Start();
        const QString folder = program.Folder() + "box";
        const QString cache = program.Folder() + "cache";
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QDir().mkpath(cache));
        const QString path = folder + "/doc.txt";
        WriteAll(path, "old bytes");
        ::chmod(program.Folder().toUtf8().constData(), 0755);
        ::chown(path.toUtf8().constData(), TAsNobody::kNobody, TAsNobody::kNobody);
        ::chown(cache.toUtf8().constData(), TAsNobody::kNobody, TAsNobody::kNobody);
        ::chmod(folder.toUtf8().constData(), 0555);
        TEnvironment environment("XDG_CACHE_HOME", cache);
        TEditorFrm* document = DocumentOf(main, path, "new text", 1251, "DOS");
        bool saved = false;
        {
            TAsNobody nobody;
            saved = SaveFile(main, path);
        }
        ::chmod(folder.toUtf8().constData(), 0755);
        QVERIFY(saved);
        QCOMPARE(ReadAll(path), QByteArray("new text"));
        QVERIFY(!document->IsModified());
        // No temporary or backup file may remain next to the document.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList({"doc.txt"}));
        QVERIFY(QDir(cache + "/nolk").entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    // A file with a second hard link, saved with Ctrl+S, is written in place: the other name sees
    // the new text. The user's own .bak and the folder listing stay as they were.
    void hardLinkedDocumentSavedWithCtrlSKeepsTheUsersBak() {
        test::TTestProgram program;
        const QString path = program.MakeFile("doc.txt", "old");
        const QString other = program.Folder() + "second-name.txt";
        QCOMPARE(::link(path.toUtf8().constData(), other.toUtf8().constData()), 0);
        program.MakeFile("doc.txt.bak", "MINE");
        TMainFrm& main = program.Start();
        const QStringList before = QDir(program.Folder()).entryList(QDir::Files | QDir::Hidden);
        TEditorFrm* document = main.OpenFile(path);
        document->Editor()->setText("new");
        main.actListUpdate();
        QTest::keyClick(document->Editor(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!document->IsModified());
        QCOMPARE(ReadAll(other), QByteArray("new"));
        QCOMPARE(ReadAll(program.Folder() + "doc.txt.bak"), QByteArray("MINE"));
        QCOMPARE(QDir(program.Folder()).entryList(QDir::Files | QDir::Hidden), before);
    }

    void openingAFileWhoseSaveWasCutOffTellsWhereTheOldTextIs() {
        test::TTestProgram program;
        const QString path = program.MakeFile("doc.txt", "torn text");
        // The child exits at once and is reaped, yielding the pid of a process known to be gone.
        const pid_t dead = ::fork();
        if (dead == 0)
            ::_exit(0);
        ::waitpid(dead, nullptr, 0);
        // A backup named with that dead pid looks like one left by a save that was cut off.
        const QString backup =
            program.MakeFile(QStringLiteral(".doc.txt.nolk-%1-7.bak").arg(dead), "whole old text");
        TMainFrm& main = program.Start();
        test::TMessageScript answers(mrCancel);
        TEditorFrm* document = main.OpenFile(path);
        // Opening the file reports where the old text lies. It keeps the file's current text and
        // leaves the backup alone.
        QCOMPARE(answers.Texts,
                 QStringList({QString::fromStdString(LeftBackupMessage("doc.txt", U8(backup)))}));
        QCOMPARE(document->Editor()->text(), QString("torn text"));
        QCOMPARE(ReadAll(backup), QByteArray("whole old text"));
    }

    // Saving through a symbolic link writes the target, keeps the link pointing at it and keeps
    // the target's 0640 mode.
    void symbolicLinkAndModeBitsSurviveASave() {
        test::TTestProgram program;
        TMainFrm& main = program.Start();
        const QString target = program.MakeFile("target.txt", "old");
        ::chmod(target.toUtf8().constData(), 0640);
        const QString link = program.Folder() + "link.txt";
        QVERIFY(QFile::link(target, link));
        DocumentOf(main, link, "new", 1251, "DOS");
        QVERIFY(SaveFile(main, link));
        QCOMPARE(QFileInfo(link).symLinkTarget(), target);
        QCOMPARE(ReadAll(target), QByteArray("new"));
        struct stat st {};
        QCOMPARE(::stat(target.toUtf8().constData(), &st), 0);
        QCOMPARE(st.st_mode & 07777, 0640u);
    }

    void reloadInAnotherCodePageKeepsTheDocumentsOwn() {
        test::TTestProgram program;
        // Stores the 1251 category as the reload dialog's starting category.
        program.WriteSetting("Main.ini",
                             QString("[ReloadFile]\nCategory=%1\n").arg(CategoryOf(1251)).toUtf8());
        const QString path = program.MakeFile("bom.txt", "\xEF\xBB\xBF"
                                                         "ab\ncd\nef\n");
        TMainFrm& main = program.Start();
        TEditorFrm* document = main.OpenFile(path);
        // Sets the document's code page and caret, so the test can check they outlast the reload.
        document->SetCodePage(cpUTF8BOM);
        document->SetCaretXY({2, 2});
        // Selects code page 1251 in whatever category the dialog opened with and accepts.
        TDialogScript script([](QDialog& dialog) {
            auto& frm = static_cast<TReloadFileFrm&>(dialog);
            const auto& entries = CodePageCategories()[size_t(frm.Category())].Entries;
            for (int i = 0; i < int(entries.size()); ++i)
                if (entries[size_t(i)].CodePage == 1251)
                    frm.lstCodePage->setCurrentRow(i);
            frm.accept();
        });
        main.actListUpdate();
        main.Commands().Action("actFileReload")->trigger();
        QCOMPARE(script.Shown, 1);
        // Read as 1251, the mark's bytes become visible text at the start, while the trailing
        // break is still dropped.
        QCOMPARE(document->Editor()->text(), QString("п»їab\ncd\nef"));
        // The reload changes the text only, not the document's own code page, caret or modified
        // flag.
        QCOMPARE(document->CodePage(), cpUTF8BOM);
        QCOMPARE(document->LineBreak(), QString("UNIX"));
        QCOMPARE(document->CaretXY().Line, 2);
        QCOMPARE(document->CaretXY().Char, 2);
        QVERIFY(!document->IsModified());

        // A file that cannot be read is reported and the editor keeps its text.
        test::TMessageScript answers(mrCancel);
        // A missing file is reported once and returns false, and the text stays.
        QVERIFY(!ReloadFile(*document, program.Folder() + "missing.txt", 1251));
        QCOMPARE(answers.Texts.size(), 1);
        QCOMPARE(document->Editor()->text(), QString("п»їab\ncd\nef"));
        // The editor must not be left with updates switched off, unless it is read-only.
        QVERIFY(document->Editor()->isReadOnly() || document->Editor()->updatesEnabled());
    }

    // The text is treated as KOI8-R bytes and turned into 1251 text in one undo step. The chosen
    // target category is stored in the settings.
    void reencodeTurnsMojibakeIntoTextAsOneUndoStep() {
        test::TTestProgram program;
        TMainFrm& main = program.Start();
        TEditorFrm* document = main.OpenFile(QString());
        document->Editor()->setText("рТЙЧЕФ");
        TDialogScript script([](QDialog& dialog) {
            auto& frm = static_cast<TChangeCodePageFrm&>(dialog);
            frm.PresetSource(20866);
            frm.SetTargetCategory(CategoryOf(1251));
            frm.cboCodePageTo->setCurrentIndex(frm.cboCodePageTo->findData(1251));
            frm.accept();
        });
        main.Commands().Action("actEditCodePage")->trigger();
        QCOMPARE(document->Editor()->text(), QString("Привет"));
        QCOMPARE(document->CodePage(), cpDefault);
        document->Editor()->undo();
        QCOMPARE(document->Editor()->text(), QString("рТЙЧЕФ"));
        QVERIFY(program.ReadSetting("Main.ini")
                    .contains(QString("ChangeCodePageTo=%1").arg(CategoryOf(1251))));
    }

    void reencodeWithAnUnsupportedPageLeavesTheText() {
        test::TTestProgram program;
        TMainFrm& main = program.Start();
        TEditorFrm* document = main.OpenFile(QString());
        document->Editor()->setText("abc");
        // Selects only the "b", so the check afterwards shows that the selection survives.
        document->Editor()->setSelection(0, 1, 0, 2);
        TDialogScript script([](QDialog& dialog) {
            auto& frm = static_cast<TChangeCodePageFrm&>(dialog);
            // Replaces the chosen target with a code page number the converter cannot handle.
            frm.cboCodePageTo->setItemData(frm.cboCodePageTo->currentIndex(), 987654);
            frm.accept();
        });
        test::TMessageScript answers(mrCancel);
        main.Commands().Action("actEditCodePage")->trigger();
        QCOMPARE(answers.Texts.size(), 1);
        QCOMPARE(document->Editor()->text(), QString("abc"));
        QCOMPARE(document->Editor()->selectedText(), QString("b"));
    }

    // The watch asks once about a change even if it ticks again while asking, and tells once about
    // a deletion. After a new save it watches again.
    void watchAsksOncePerChangeAndTellsOnceOfDeletion() {
        test::TTestProgram program;
        const QString path = program.MakeFile("watched.txt", "first");
        // Pushing the time back ensures the later write changes the time even within the same
        // second.
        Touch(path, 100);
        TMainFrm& main = program.Start();
        TEditorFrm* document = main.OpenFile(path);
        main.IdleTick();
        {
            // An idle refresh while the question is open does not ask again.
            QStringList asked;
            SetDialogResponder<TMessageFrm>([&](TMessageFrm& box) {
                asked.append(box.lblMessage->text());
                // An idle tick while the question is open must not ask a second time.
                main.IdleTick();
                for (QPushButton* button : {box.btn1, box.btn2, box.btn3, box.btn4})
                    if (!button->isHidden() && button->property("modalResult").toInt() == mrNo)
                        button->click();
            });
            WriteAll(path, "changed");
            main.IdleTick();
            main.IdleTick();
            SetDialogResponder<TMessageFrm>(nullptr);
            QCOMPARE(asked.size(), 1);
            QVERIFY(asked[0].contains("был изменен внешней программой"));
            // Answered No, the text stays, but the new time is recorded so the same change is not
            // asked about again.
            QCOMPARE(document->Editor()->text(), QString("first"));
            QVERIFY(SameFileTime(document->FileTime(), GetFileLastWrite(path.toStdString())));
        }
        {
            test::TMessageScript answers(mrYes);
            WriteAll(path, "again");
            // Moves the time away from the one recorded after the first answer, so this write
            // counts as a new change.
            Touch(path, 50);
            main.IdleTick();
            QCOMPARE(answers.Texts.size(), 1);
            QCOMPARE(document->Editor()->text(), QString("again"));
            QVERIFY(!document->IsModified());
        }
        {
            test::TMessageScript answers(mrCancel);
            QFile::remove(path);
            main.IdleTick();
            main.IdleTick();
            QCOMPARE(answers.Texts.size(), 1);
            QVERIFY(answers.Texts[0].contains("был удален или переименован"));
            // A deleted file clears the recorded time, which is why a second tick does not report
            // it again.
            QCOMPARE(document->FileTime(), uint64_t(0));
        }
        // Saving again writes the file and the watch resumes.
        TSaveScript save({path});
        main.IdleTick();
        main.Commands().Action("actFileSaveAs")->trigger();
        QCOMPARE(ReadAll(path), QByteArray("again"));
        QVERIFY(document->FileTime() != 0);
        test::TMessageScript answers(mrNo);
        WriteAll(path, "third");
        Touch(path, 10);
        main.IdleTick();
        QCOMPARE(answers.Texts.size(), 1);
    }

    // A document holding only part of a file never saves over it through plain Save: the save
    // dialog opens with the file's name. Only choosing the same path and confirming replaces it.
    void partOfAFileNeverOverwritesItUnasked() {
        test::TTestProgram program;
        const QByteArray original = BigText('0');
        const QString path = program.MakeFile("big.txt", original);
        TMainFrm& main = program.Start();
        // 1000 reads the first 1000 bytes, and -1 cancels the dialog, which leaves an empty
        // document bound to the file.
        for (const int count : {1000, -1}) {
            const QString copy = program.Folder() + QString("part%1.txt").arg(count);
            TEditorFrm* document = nullptr;
            {
                TBigFileScript part(count);
                document = main.OpenFile(path);
            }
            // For -1 the cancelled load leaves the editor empty, hence the max with 0.
            QCOMPARE(document->Editor()->length(), std::max(count, 0));
            document->Editor()->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
            QTest::keyClicks(document->Editor(), "typed");
            main.actListUpdate();
            {
                // Save goes through the save dialog with the file's name; cancelled, nothing.
                TSaveScript save({});
                main.Commands().Action("actFileSave")->trigger();
                QCOMPARE(save.Proposals, QStringList({"big.txt"}));
            }
            QVERIFY(ReadAll(path) == original);
            QVERIFY(document->IsModified());
            TSaveScript save({copy});
            main.Commands().Action("actFileSave")->trigger();
            QVERIFY(ReadAll(path) == original);
            // The copy holds the part plus the typed text, while the original is untouched.
            QVERIFY(ReadAll(copy) == original.left(std::max(count, 0)) + "typed");
            // Saved whole under its new name, the document saves there without asking.
            QTest::keyClicks(document->Editor(), "!");
            main.actListUpdate();
            main.Commands().Action("actFileSave")->trigger();
            // The proposal count stays at 1, because after a whole save the document saves to its
            // new path without the dialog.
            QCOMPARE(save.Proposals.size(), 1);
            QVERIFY(ReadAll(copy).endsWith("typed!"));
            document->close();
        }
        // Chosen again in the dialog and confirmed, the part does replace the file.
        TEditorFrm* document = nullptr;
        {
            TBigFileScript part(1000);
            document = main.OpenFile(path);
        }
        document->Editor()->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
        QTest::keyClicks(document->Editor(), "x");
        main.actListUpdate();
        // Choosing the original path with a part asks once, and Yes writes the part over the file.
        test::TMessageScript answers(mrYes);
        TSaveScript save({path});
        main.Commands().Action("actFileSave")->trigger();
        QCOMPARE(answers.Texts.size(), 1);
        QCOMPARE(ReadAll(path), original.left(1000) + "x");
    }

    // When a part's file changes outside and the user accepts the reload, the same 1000-byte range
    // of the new content is read again.
    void outsideChangeReloadsTheSamePart() {
        test::TTestProgram program;
        const QString path = program.MakeFile("big.txt", BigText('0'));
        Touch(path, 100);
        TMainFrm& main = program.Start();
        TEditorFrm* document = nullptr;
        {
            TBigFileScript part(1000);
            document = main.OpenFile(path);
        }
        main.IdleTick();
        const QByteArray changed = BigText('7');
        WriteAll(path, changed);
        test::TMessageScript answers(mrYes);
        main.IdleTick();
        QCOMPARE(answers.Texts.size(), 1);
        QCOMPARE(document->Editor()->text().toUtf8(), changed.left(1000));
    }

    // Every code page in the menu must read its golden file and save it back byte for byte. A
    // shorter result is accepted only when it is a prefix at most 4 bytes short, and no message
    // may appear.
    void everyMenuCodePageRoundTripsThroughReloadAndSave() {
        test::TTestProgram program;
        TMainFrm& main = program.Start();
        const QString data = QStringLiteral(NOLK_SOURCE_DIR "/tests/core/data/encodings/");
        test::TMessageScript answers(mrCancel);
        for (int page : MenuCodePages()) {
            const QByteArray golden = ReadAll(data + QString::number(page) + ".txt");
            QVERIFY2(!golden.isEmpty(), qPrintable(QString::number(page)));
            const QString path = program.MakeFile(QString("cp%1.txt").arg(page), golden);
            TEditorFrm* document = main.OpenFile(path);
            QVERIFY(ReloadFile(*document, path, page));
            document->SetCodePage(page); // chosen in the status bar
            QVERIFY(SaveFile(main, path));
            QByteArray saved = ReadAll(path);
            QVERIFY2(saved == golden || saved == golden.left(saved.size()),
                     qPrintable(QString("code page %1").arg(page)));
            QVERIFY2(golden.size() - saved.size() <= 4, qPrintable(QString::number(page)));
            document->close();
        }
        QVERIFY(answers.Texts.isEmpty());
    }
};

NOLK_TEST_CLASS(TSaveTest)
#include "save_test.moc"
