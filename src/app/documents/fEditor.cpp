// The document window.
#include "documents/fEditor.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QTimer>
#include <QVBoxLayout>
#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <Qsci/qscilexer.h>
#include <Qsci/qsciscintilla.h>

#include "core/settings/uEditorSettings.h"
#include "core/settings/uIniFile.h"
#include "core/settings/uSettingsKeys.h"
#include "core/shell/uUtils.h"
#include "documents/uRuler.h"
#include "shell/fMain.h"
#include "shell/fMessage.h"
#include "shell/uAppUtils.h"
#include "shell/uQtText.h"

namespace nolk {

namespace {
QColor FromColorRef(int value) {
    // Stored colours are 0x00BBGGRR.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}
} // namespace

TEditorFrm::TEditorFrm(QWidget* parent) : QMdiSubWindow(parent) {
    setObjectName(QStringLiteral("EditorFrm"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Documents fill the area; the tab strip is their only frame.
    setWindowFlags(Qt::FramelessWindowHint);
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    SynEdit = new QsciScintilla(body);
    SynEdit->setObjectName(QStringLiteral("SynEdit"));
    SynEdit->setUtf8(true);
    SynEdit->setEolMode(QsciScintilla::EolUnix);
    SynEdit->setAutoIndent(true);
    SynEdit->setMarginType(0, QsciScintilla::NumberMargin);
    SynEdit->setCaretLineVisible(true);
    pnlRuler = new TRulerPanel(SynEdit, body);
    layout->addWidget(pnlRuler);
    layout->addWidget(SynEdit);
    setWidget(body);
    connect(SynEdit, &QsciScintilla::SCN_UPDATEUI, pnlRuler, [this] { pnlRuler->update(); });
    ApplyFont();
}

void TEditorFrm::ApplyFont() {
    QFont font(AFontName);
    font.setStyleHint(QFont::Monospace);
    font.setPointSize(AFontSize);
    SynEdit->setFont(font);
    if (QsciLexer* lexer = SynEdit->lexer())
        lexer->setFont(font, -1);
    SynEdit->setMarginsFont(font);
    // Line numbers need room for the widest number of this document.
    const QString widest = QString(QString::number(SynEdit->lines()).size() + 1, '9');
    SynEdit->setMarginWidth(0, SynEdit->marginLineNumbers(0) ? widest : QString());
    pnlRuler->update();
}

void TEditorFrm::SetFontSize(int size) {
    AFontSize = size;
    ApplyFont();
}

void TEditorFrm::ReadSetting() {
    const TEditorSettings settings = ReadEditorSettings(
        TIniFile(U8(GetSettingPath() + QStr(kMainIni))), TSettingReader::Document);
    AFontName = QStr(settings.Font);
    AFontSize = settings.FontSize;
    SynEdit->setTabWidth(settings.TabWidth);
    SynEdit->setIndentationsUseTabs(!settings.TabsToSpaces);
    SynEdit->setWhitespaceVisibility(settings.ShowSpecialChars ? QsciScintilla::WsVisible
                                                               : QsciScintilla::WsInvisible);
    SynEdit->setEolVisibility(settings.ShowSpecialChars);
    SynEdit->setWrapMode(settings.WordWrap ? QsciScintilla::WrapWord : QsciScintilla::WrapNone);
    SynEdit->setMarginLineNumbers(0, settings.GutterShowLineNumbers);
    SynEdit->setEdgeMode(QsciScintilla::EdgeLine);
    SynEdit->setEdgeColumn(settings.RightEdge);
    SynEdit->setEdgeColor(FromColorRef(settings.RightEdgeColor));
    SynEdit->setMarginsBackgroundColor(FromColorRef(settings.GutterBG));
    SynEdit->setMarginsForegroundColor(FromColorRef(settings.GutterFG));
    SynEdit->setPaper(FromColorRef(settings.BG));
    SynEdit->setColor(FromColorRef(settings.FG));
    SynEdit->setSelectionBackgroundColor(FromColorRef(settings.SelectedBG));
    SynEdit->setSelectionForegroundColor(FromColorRef(settings.SelectedFG));
    SynEdit->setCaretLineBackgroundColor(FromColorRef(settings.ActiveLineBG));
    SynEdit->setBraceMatching(settings.ShowBracket ? QsciScintilla::SloppyBraceMatch
                                                   : QsciScintilla::NoBraceMatch);
    pnlRuler->setVisible(settings.Ruler);
    ApplyFont();
}

void TEditorFrm::ReleaseKeys(const QList<QKeySequence>& keys) {
    QsciCommandSet* commands = SynEdit->standardCommands();
    for (const QKeySequence& sequence : keys) {
        if (sequence.isEmpty())
            continue;
        const int key = sequence[0].toCombined();
        while (QsciCommand* command = commands->boundTo(key)) {
            if (command->key() == key)
                command->setKey(0);
            else
                command->setAlternateKey(0);
        }
    }
}

bool TEditorFrm::IsModified() const {
    return AMarkedModified || SynEdit->isModified();
}

void TEditorFrm::SetModified(bool modified) {
    AMarkedModified = modified;
    if (!modified)
        SynEdit->setModified(false);
}

bool TEditorFrm::FileExists() const {
    // A bare name (a deleted file, a new document) names no file.
    return AFileName.contains('/') && QFileInfo(AFileName).isFile();
}

void TEditorFrm::closeEvent(QCloseEvent* event) {
    TMainFrm* main = MainForm();
    if (IsModified()) {
        const QString name = QStr(ShortFileName(U16(AFileName), 25));
        const int answer = ShowMessageFrm(
            QStringLiteral("Файл \"%1\" был изменен. Сохранить изменения?").arg(name), miQuestion,
            mbYesNoCancel, false);
        if (answer == mrCancel) {
            event->ignore();
            return;
        }
        if (answer == mrYes && main) {
            main->Commands().Action(FileExists() ? "actFileSave" : "actFileSaveAs")->trigger();
            // A save that failed or was cancelled must not lose the text.
            if (IsModified()) {
                event->ignore();
                return;
            }
        }
    }
    event->accept();
    emit Closed(Tag);
    QMdiSubWindow::closeEvent(event);
}

} // namespace nolk
