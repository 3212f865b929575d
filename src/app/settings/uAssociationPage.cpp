// Page "Ассоциация": the desktop entry and the default application of each extension's type.
#include "settings/uAssociationPage.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "common/fMessage.h"
#include "common/uAppUtils.h"
#include "common/uEditBox.h"
#include "common/uErrorReport.h"
#include "common/uQtText.h"
#include "core/settings/uListFiles.h"
#include "core/settings/uSettingDialog.h"
#include "core/settings/uSettingsKeys.h"

namespace nolk {

namespace {

// Extension.lst in the settings folder; LoadPage and SaveExtensions both use this path.
QString ExtensionListPath() {
    return GetSettingPath() + QStr(kExtensionLst);
}

// The desktop's cache tools, when installed: they take the folder they refresh. A missing or
// failing tool only delays what the desktop shows, so its outcome is not reported.
void RunDesktopTool(const char* name, const std::string& folder) {
    // findExecutable looks the tool up on PATH; if it is not found, nothing is run.
    const QString program = QStandardPaths::findExecutable(QString::fromLatin1(name));
    if (program.isEmpty())
        return;
    QProcess tool;
    // The tool's errors go to this process's stderr, and its standard output is thrown away.
    tool.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    tool.setStandardOutputFile(QProcess::nullDevice());
    tool.start(program, {QStr(folder)});
    // The call waits up to 5 seconds for the tool to start and 20 more for it to finish, holding
    // the calling thread meanwhile. A tool still running after that is killed.
    if (tool.waitForStarted(5000) && !tool.waitForFinished(20000))
        tool.kill();
}

// Every association failure shows this one message.
void ShowAssocError() {
    ShowMessageFrm(QStr(kAssocErrorText), miError, mbOK);
}

// An entry of the program installed with it, beside which a user's own entry is not needed.
bool InstalledEntryExists(const TXdgFolders& xdg) {
    // Each XDG data folder is checked for applications/<kDesktopId>; the first hit is enough.
    for (const std::string& folder : xdg.DataDirs)
        if (QFileInfo::exists(QStr(folder + "/applications/" + std::string(kDesktopId))))
            return true;
    return false;
}

} // namespace

// APaths is built from AXdg, so AXdg has to be initialised first; the members are declared in that
// order.
TAssociationPage::TAssociationPage(IMainWindow&, QWidget* parent)
    : TFilePage(parent), AXdg(XdgFolders()), APaths(AssocPaths(AXdg, U8(GetSettingPath()))) {
    setObjectName(QStringLiteral("AssociationPage"));

    lstAssoc = new QListWidget(this);
    lstAssoc->setObjectName(QStringLiteral("lstAssoc"));
    txtAssocAdd = new QLineEdit(this);
    txtAssocAdd->setObjectName(QStringLiteral("txtAssocAdd"));
    AttachEditBoxMenu(txtAssocAdd);
    btnFileTypesAdd = new QPushButton(QStringLiteral("Добавить"), this);
    btnFileTypesAdd->setObjectName(QStringLiteral("btnFileTypesAdd"));
    // The caption is longer than the page is wide: a label beside the box wraps it.
    const QString caption =
        QStringLiteral("Добавить пункт в контекстное меню и связать с иконками файлов");
    // The box has no text of its own. The label shows the caption wrapped, and the accessible name
    // gives the caption to assistive tools.
    chkRegisterShellExt = new QCheckBox(this);
    chkRegisterShellExt->setObjectName(QStringLiteral("chkRegisterShellExt"));
    chkRegisterShellExt->setAccessibleName(caption);
    lblRegisterShellExt = new QLabel(caption, this);
    lblRegisterShellExt->setWordWrap(true);
    // The filter forwards clicks on the label to the box; see eventFilter.
    lblRegisterShellExt->installEventFilter(this);

    auto* addLabel = new QLabel(QStringLiteral("Расширение (с точкой):"), this);
    addLabel->setBuddy(txtAssocAdd);
    auto* add = new QHBoxLayout();
    add->addWidget(addLabel);
    add->addWidget(txtAssocAdd, 1);
    add->addWidget(btnFileTypesAdd);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Расширения файлов:"), this));
    layout->addWidget(lstAssoc, 1);
    layout->addLayout(add);
    layout->addSpacing(8);
    auto* shellExt = new QHBoxLayout();
    shellExt->addWidget(chkRegisterShellExt, 0, Qt::AlignTop);
    shellExt->addWidget(lblRegisterShellExt, 1);
    layout->addLayout(shellExt);

    // clicked is emitted for user clicks and click(), but not for setChecked, so ShowRegistered's
    // updates do not come back here.
    connect(chkRegisterShellExt, &QCheckBox::clicked, this, [this](bool checked) {
        RunGuarded(this, [&] { chkRegisterShellExtClick(checked); });
    });
    // itemChanged also fires when the code sets check marks or inserts rows. AShowing is true
    // then, so only the user's own changes reach lstAssocClickCheck.
    connect(lstAssoc, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (!AShowing)
            RunGuarded(this, [&] { lstAssocClickCheck(item); });
    });
    connect(btnFileTypesAdd, &QPushButton::clicked, this,
            [this] { RunGuarded(this, [this] { btnFileTypesAddClick(); }); });
    // Pressing Return in the extension box presses Добавить.
    connect(txtAssocAdd, &QLineEdit::returnPressed, btnFileTypesAdd, &QPushButton::click);
}

// The click is taken on button release, and only while the box is enabled; the event is then
// consumed.
bool TAssociationPage::eventFilter(QObject* watched, QEvent* event) {
    // A click on the caption is a click on its box.
    if (watched == lblRegisterShellExt && event->type() == QEvent::MouseButtonRelease &&
        chkRegisterShellExt->isEnabled()) {
        chkRegisterShellExt->click();
        return true;
    }
    return TFilePage::eventFilter(watched, event);
}

// The texts are taken in row order, converted to UTF-8.
std::vector<std::string> TAssociationPage::Entries() const {
    std::vector<std::string> entries;
    for (int i = 0; i < lstAssoc->count(); ++i)
        entries.push_back(U8(lstAssoc->item(i)->text()));
    return entries;
}

// The entry is made checkable. AShowing stays true through the insert and the first check mark, so
// no itemChanged from them counts as a click. std::exchange keeps the earlier value and restores
// it, so nested calls leave it as they found it.
QListWidgetItem* TAssociationPage::AddEntry(const std::string& entry, int row) {
    auto* item = new QListWidgetItem(QStr(entry));
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    const bool showing = std::exchange(AShowing, true);
    lstAssoc->insertItem(row, item);
    ShowEntryState(item);
    AShowing = showing;
    return item;
}

// The check mark comes from IsAssociated, not from the click. After a failed change the row shows
// the state as it really is.
void TAssociationPage::ShowEntryState(QListWidgetItem* item) {
    const bool showing = std::exchange(AShowing, true);
    item->setCheckState(IsAssociated(APaths, AXdg, U8(item->text())) ? Qt::Checked
                                                                      : Qt::Unchecked);
    AShowing = showing;
}

// Signals are blocked while the box is set from whether the desktop entry exists on disk.
void TAssociationPage::ShowRegistered() {
    const QSignalBlocker blocker(chkRegisterShellExt);
    chkRegisterShellExt->setChecked(DesktopEntryExists(APaths));
}

// The list is cleared and refilled in the file's order, and each row's mark is read as it is
// added.
void TAssociationPage::LoadPage() {
    lstAssoc->clear();
    for (const std::string& entry : LoadExtensionList(U8(ExtensionListPath())))
        AddEntry(entry, lstAssoc->count());
    ShowRegistered();
}

// This runs from the dialog's done on every way of closing, so the list is saved even after
// Отмена.
void TAssociationPage::ClosePage() {
    SaveExtensions();
}

// The list is written in row order.
void TAssociationPage::SaveExtensions() {
    SaveExtensionList(U8(ExtensionListPath()), Entries());
}

// The desktop entry names this executable's path and the MIME types of the entries now associated.
// The desktop database is then refreshed.
void TAssociationPage::WriteEntry() {
    const std::vector<std::string> entries = Entries();
    WriteDesktopEntry(APaths, U8(QCoreApplication::applicationFilePath()),
                      CheckedMimeTypes(APaths, AXdg, entries));
    RunDesktopTool("update-desktop-database", APaths.Applications);
}

// Checking first saves the list, then writes the entry; unchecking removes the entry. Any
// std::exception shows the message, and in every case the box is then reset from disk.
void TAssociationPage::chkRegisterShellExtClick(bool checked) {
    try {
        if (checked) {
            SaveExtensions();
            WriteEntry();
        } else {
            RemoveDesktopEntry(APaths);
            RunDesktopTool("update-desktop-database", APaths.Applications);
        }
    } catch (const std::exception&) {
        ShowAssocError();
    }
    ShowRegistered();
}

// An existing entry is rewritten on every change. A missing entry is made only for a new
// association when no installed entry is found.
void TAssociationPage::RefreshDesktopEntry(bool associated) {
    // Without any entry the new default would name an application the desktop cannot find.
    if (DesktopEntryExists(APaths) || (associated && !InstalledEntryExists(AXdg)))
        WriteEntry();
    ShowRegistered();
}

// The new check state decides between associating and removing. The MIME database is refreshed
// only when a package file was written. On failure the message shows, and the rows are still
// reread.
void TAssociationPage::lstAssocClickCheck(QListWidgetItem* item) {
    const std::string entry = U8(item->text());
    const bool associate = item->checkState() == Qt::Checked;
    try {
        const TAssocResult result = associate ? Associate(APaths, AXdg, entry)
                                              : RemoveAssociation(APaths, AXdg, entry);
        if (result.MimePackageWritten)
            RunDesktopTool("update-mime-database", APaths.MimeFolder);
        RefreshDesktopEntry(associate);
    } catch (const std::exception&) {
        ShowAssocError();
    }
    // One type may stand for several entries (".htm" and ".html"): they all show it.
    for (int i = 0; i < lstAssoc->count(); ++i)
        ShowEntryState(lstAssoc->item(i));
}

// AddExtension returns the entry's index, or nothing for input it refuses; then the typed text
// stays in the box.
void TAssociationPage::btnFileTypesAddClick() {
    std::vector<std::string> entries = Entries();
    const auto index = AddExtension(entries, U8(txtAssocAdd->text()));
    if (!index)
        return;
    // If the list grew, the new entry goes in at the returned index. Otherwise the extension was
    // already there and is just selected.
    if (int(entries.size()) > lstAssoc->count())
        AddEntry(entries[*index], int(*index));
    lstAssoc->setCurrentRow(int(*index));
    txtAssocAdd->clear();
}

// The dialog holds the page through the TFilePage interface and does not see this type.
TFilePage* CreateAssociationPage(IMainWindow& main, QWidget* parent) {
    return new TAssociationPage(main, parent);
}

} // namespace nolk
