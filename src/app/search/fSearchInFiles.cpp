// The find-in-files dialog: what to find, where, and how; starting a run closes it.
#include "search/fSearchInFiles.h"

#include <Qsci/qsciscintilla.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/iMainWindow.h"
#include "common/uAppUtils.h"
#include "common/uCommandList.h"
#include "common/uDialogResponder.h"
#include "common/uQtText.h"
#include "core/search/uSearch.h"
#include "core/settings/uIniFile.h"
#include "core/settings/uSettingsKeys.h"
#include "documents/fEditor.h"
#include "search/uFindOutput.h"
#include "search/uSearchHistory.h"
#include "search/uSearchPieces.h"
#include "search/uThread.h"

namespace nolk {

namespace {

// The folder of the active document when it exists on disk, for example /a/b for /a/b/c.txt;
// otherwise the user's home folder.
QString StartFolder(const IMainWindow& main) {
    const TEditorFrm* document = main.ActiveDocument();
    if (document != nullptr && document->FileExists())
        return QFileInfo(document->FileName()).absolutePath();
    return QDir::homePath();
}

// Unlike the find dialog's helper, this one sets the initial check state.
QCheckBox* CheckBox(QWidget* parent, const char* name, const char* caption, bool checked) {
    auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setChecked(checked);
    return box;
}

// A plain combo without a popup override, so FormCreate sizes its drop-down once by calling
// ShowAllEntries.
QComboBox* HistoryCombo(QWidget* parent, const char* name) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    return combo;
}

} // namespace

// The main window is both the parent and the stored reference, so the dialog must not outlive it.
TSearchInFilesFrm::TSearchInFilesFrm(IMainWindow& main) : QDialog(main.Window()), AMain(main) {
    setWindowTitle(QStringLiteral("Поиск и замена в файлах"));
    setObjectName(QStringLiteral("TSearchInFilesFrm"));

    cboFindText = HistoryCombo(this, "cboFindText");
    btnMenuEscape = new QToolButton(this);
    btnMenuEscape->setObjectName(QStringLiteral("btnMenuEscape"));
    btnMenuEscape->setText(QStringLiteral("\\n"));
    btnMenuEscape->setPopupMode(QToolButton::InstantPopup);
    btnMenuEscape->setFixedWidth(32);
    cboReplaceText = HistoryCombo(this, "cboReplaceText");
    // The mask starts as "*.*" on every opening; it is not stored.
    txtFileTypes = new QLineEdit(QStringLiteral("*.*"), this);
    txtFileTypes->setObjectName(QStringLiteral("txtFileTypes"));
    txtInFolder = new QLineEdit(this);
    txtInFolder->setObjectName(QStringLiteral("txtInFolder"));
    btnInFolder = new QToolButton(this);
    btnInFolder->setObjectName(QStringLiteral("btnInFolder"));
    btnInFolder->setText(QStringLiteral("..."));
    btnInFolder->setFixedWidth(32);

    chkCaseSensitive = CheckBox(this, "chkCaseSensitive", "Учитывать регистр", false);
    chkWholeWordsOnly = CheckBox(this, "chkWholeWordsOnly", "Слово целиком", false);
    // Skipping big files and searching subfolders start on each time and are not read from
    // settings.
    chkSkipBigFile = CheckBox(this, "chkSkipBigFile", "Пропускать файлы более 1 Мб.", true);
    chkEscapeSequ = CheckBox(this, "chkEscapeSequ", "Escape последовательность", false);
    chkRecurse = CheckBox(this, "chkRecurse", "Искать в подкаталогах", true);

    btnFind = new QPushButton(QStringLiteral("Поиск"), this);
    btnFind->setObjectName(QStringLiteral("btnFind"));
    // Find is the default button, so Enter presses it; the other buttons have auto-default turned
    // off, so focusing them does not take that role.
    btnFind->setDefault(true);
    btnReplace = new QPushButton(QStringLiteral("Замена"), this);
    btnReplace->setObjectName(QStringLiteral("btnReplace"));
    btnReplace->setAutoDefault(false);
    btnCancel = new QPushButton(QStringLiteral("Отмена"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setAutoDefault(false);

    auto* fields = new QGridLayout;
    // Each label gets a buddy, so its mnemonic moves focus to the field.
    auto label = [this](const char* text, QWidget* buddy) {
        auto* result = new QLabel(QString::fromUtf8(text), this);
        result->setBuddy(buddy);
        return result;
    };
    fields->addWidget(label("Текст поиска:", cboFindText), 0, 0);
    fields->addWidget(cboFindText, 0, 1);
    fields->addWidget(btnMenuEscape, 0, 2);
    fields->addWidget(label("Текст замены:", cboReplaceText), 1, 0);
    fields->addWidget(cboReplaceText, 1, 1);
    fields->addWidget(label("Маска:", txtFileTypes), 2, 0);
    fields->addWidget(txtFileTypes, 2, 1);
    fields->addWidget(label("Каталог:", txtInFolder), 3, 0);
    fields->addWidget(txtInFolder, 3, 1);
    fields->addWidget(btnInFolder, 3, 2);
    // Column 1 takes the spare width, so the text fields grow and the side buttons keep their
    // fixed width.
    fields->setColumnStretch(1, 1);

    auto* checks = new QVBoxLayout;
    checks->setSpacing(2);
    for (QCheckBox* box :
         {chkCaseSensitive, chkWholeWordsOnly, chkEscapeSequ, chkSkipBigFile, chkRecurse})
        checks->addWidget(box);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnFind);
    buttons->addWidget(btnReplace);
    buttons->addWidget(btnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addSpacing(8);
    layout->addLayout(checks);
    layout->addStretch();
    layout->addLayout(buttons);
    setFixedSize(435, 319);

    // This must follow the creation of btnMenuEscape, because the menu is attached to that button.
    BuildEscapeMenu();
    connect(btnFind, &QPushButton::clicked, this, &TSearchInFilesFrm::btnFindClick);
    connect(btnReplace, &QPushButton::clicked, this, &TSearchInFilesFrm::btnReplaceClick);
    // Cancel goes through reject to the overridden done, so it saves the options and history too.
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnInFolder, &QToolButton::clicked, this,
            &TSearchInFilesFrm::txtInFolderSubEditButton0Click);
    // Enter in a text box presses the button of its kind.
    connect(cboFindText->lineEdit(), &QLineEdit::returnPressed, this,
            &TSearchInFilesFrm::btnFindClick);
    connect(cboReplaceText->lineEdit(), &QLineEdit::returnPressed, this,
            &TSearchInFilesFrm::btnReplaceClick);
    FormCreate();
}

void TSearchInFilesFrm::BuildEscapeMenu() {
    menuEscapeSequ = new QMenu(this);
    menuEscapeSequ->setObjectName(QStringLiteral("menuEscapeSequ"));
    FillPieceMenu(menuEscapeSequ, EscapePieces(), [this](int tag) { mBackslashClick(tag); });
    btnMenuEscape->setMenu(menuEscapeSequ);
}

// The history is loaded before the edit texts are set, so the caret word and the empty replace
// text override whatever text loading the history leaves. AFindReplace starts false for each
// opening.
void TSearchInFilesFrm::FormCreate() {
    const TIniFile ini = MainIniFile();
    chkCaseSensitive->setChecked(ReadSetting(ini, keys::FindInFilesCaseSensitive));
    chkWholeWordsOnly->setChecked(ReadSetting(ini, keys::FindInFilesWholeWordsOnly));
    LoadHistory(cboFindText, kFindLst);
    LoadHistory(cboReplaceText, kReplaceLst);
    cboFindText->setEditText(WordAtCaret(ActiveEditor(AMain)));
    cboReplaceText->setEditText(QString());
    ShowAllEntries(cboFindText);
    ShowAllEntries(cboReplaceText);
    txtInFolder->setText(StartFolder(AMain));
    AFindReplace = false;
}

// Unlike the find dialog, escape pieces here go into the find text.
void TSearchInFilesFrm::mBackslashClick(int tag) {
    if (const TPiece* piece = PieceOf(EscapePieces(), tag)) {
        InsertPiece(cboFindText, *piece);
        chkEscapeSequ->setChecked(true);
    }
}

// The picker opens at the folder currently typed. An empty result, for example when no folder is
// chosen, leaves the field unchanged; a chosen folder is stored with native separators.
void TSearchInFilesFrm::txtInFolderSubEditButton0Click() {
    QFileDialog picker(this, QStringLiteral("Выберите каталог для поиска:"), txtInFolder->text());
    picker.setFileMode(QFileDialog::Directory);
    picker.setOption(QFileDialog::ShowDirsOnly);
    const QString folder =
        ExecChoice(picker, [&picker] { return picker.selectedFiles().value(0); });
    if (!folder.isEmpty())
        txtInFolder->setText(QDir::toNativeSeparators(folder));
}

void TSearchInFilesFrm::btnFindClick() {
    StartRun();
}

void TSearchInFilesFrm::btnReplaceClick() {
    // The flag is set before StartRun, which hands it to the thread as the replace mode.
    AFindReplace = true;
    StartRun();
}

void TSearchInFilesFrm::StartRun() {
    // With empty find text nothing starts and the dialog stays open.
    const QString findText = cboFindText->currentText();
    if (findText.isEmpty())
        return;
    // The run reports into the TFindOutput found under the output dock.
    auto* output = AMain.FindOutputPanel()->findChild<TFindOutput*>();
    auto* thread = new TFindThread(output);
    thread->AReplace = AFindReplace;
    // Only the find text is expanded here, going through UTF-16 and back; the replace text is
    // passed as typed, with AEscapeSequ telling the thread about escapes.
    thread->AFindText = chkEscapeSequ->isChecked() ? QStr(ExpandEscapes(U16(findText))) : findText;
    thread->AReplaceText = cboReplaceText->currentText();
    thread->AInDir = txtInFolder->text();
    thread->AFileTypes = txtFileTypes->text();
    thread->ACaseSensitive = chkCaseSensitive->isChecked();
    thread->AWholeWords = chkWholeWordsOnly->isChecked();
    thread->AEscapeSequ = chkEscapeSequ->isChecked();
    thread->ARecurse = chkRecurse->isChecked();
    thread->ASkipFile = chkSkipBigFile->isChecked();
    // The pause between steps, in milliseconds, is taken from settings at each start.
    thread->APauseMs = ReadSetting(MainIniFile(), keys::FindInFilesPause);
    // The thread starts before the history is updated and before the dialog closes, so a run
    // begins even if a later step reports a problem.
    thread->Start();

    UpdateHistory(cboFindText);
    UpdateHistory(cboReplaceText);
    QDockWidget* panel = AMain.FindOutputPanel();
    panel->show();
    // The output dock is shown and set to a height of 200.
    AMain.Window()->resizeDocks({panel}, {200}, Qt::Vertical);
    // Accepting is the only path to Accepted, which FindInFiles checks.
    accept();
}

// Both histories are saved on every close, including Cancel, but only two option boxes are stored.
void TSearchInFilesFrm::done(int result) {
    // Closed first: a refused settings write is reported without keeping the dialog open.
    QDialog::done(result);
    TIniFile ini = MainIniFile();
    WriteSetting(ini, keys::FindInFilesCaseSensitive, chkCaseSensitive->isChecked());
    WriteSetting(ini, keys::FindInFilesWholeWordsOnly, chkWholeWordsOnly->isChecked());
    SaveHistory(cboFindText, kFindLst);
    SaveHistory(cboReplaceText, kReplaceLst);
}

void FindInFiles(IMainWindow& main) {
    TSearchInFilesFrm dialog(main);
    // The dialog lives on the stack, so its combo can still be read after closing; on Cancel the
    // search's find text stays as it was.
    if (ExecDialog(dialog) == QDialog::Accepted)
        main.Search().FindText = dialog.cboFindText->currentText();
}

} // namespace nolk
