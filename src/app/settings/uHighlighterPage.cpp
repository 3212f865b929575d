// Page "Подсветка": the highlighters' colours, live on every open document.
#include "settings/uHighlighterPage.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <Qsci/qscilexer.h>
#include <Qsci/qsciscintilla.h>
#include <unistd.h>

#include "common/fMessage.h"
#include "common/iMainWindow.h"
#include "common/uErrorReport.h"
#include "common/uQtText.h"
#include "core/settings/uEditorSettings.h"
#include "core/settings/uIniFile.h"
#include "core/settings/uSettingsKeys.h"
#include "common/uDialogResponder.h"
#include "platform/uPlatformPaths.h"
#include "highlighters/uCssOverlay.h"
#include "highlighters/uHighlighterLexers.h"
#include "highlighters/uHighlighters.h"

namespace nolk {

namespace {

// Draws a 14×14 swatch with a grey frame. An invalid colour, meaning "no colour", gets a white
// diagonal hatch instead of a fill, so it stays distinct from real white.
QIcon Swatch(const QColor& colour) {
    QPixmap pixmap(14, 14);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::gray);
    painter.setBrush(colour.isValid() ? QBrush(colour) : QBrush(Qt::white, Qt::BDiagPattern));
    painter.drawRect(0, 0, 13, 13);
    return QIcon(pixmap);
}

QLabel* Heading(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
    return label;
}

// kNoColour becomes an invalid QColor, which the colour buttons show as the hatched swatch and the
// caption "нет".
QColor AttributeColour(int32_t value) {
    return value == kNoColour ? QColor() : ColourOf(value, QColor());
}

// A folder's path with its trailing '/'.
QString Folder(const QString& path) {
    // For example "/home/u/styles" becomes "/home/u/styles/", while "/home/u/styles/" is returned
    // as it is.
    return path.endsWith('/') ? path : path + '/';
}

// Asks the system whether the process may write into the folder; the path is converted to the
// local file-name encoding first. A folder that does not exist counts as not writable.
bool CanWrite(const QString& folder) {
    return access(QFile::encodeName(folder).constData(), W_OK) == 0;
}

} // namespace

TColourButton::TColourButton(QWidget* parent) : QToolButton(parent) {
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setMinimumWidth(110);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The button starts with no colour, so it shows the hatch and "нет" until a value is set.
    SetColour(QColor());
    connect(this, &QToolButton::clicked, this, &TColourButton::Pick);
}

// Updates the button without emitting ColourChanged, so filling the page from stored values causes
// no write-back.
void TColourButton::SetColour(const QColor& colour) {
    AColour = colour;
    setIcon(Swatch(colour));
    setText(colour.isValid() ? colour.name().toUpper() : QStringLiteral("нет"));
}

// QColorDialog returns an invalid colour on cancel, so cancelling leaves the button and the
// element unchanged and emits nothing.
void TColourButton::ChooseColour(const QColor& colour) {
    if (!colour.isValid())
        return;
    SetColour(colour);
    emit ColourChanged(colour);
}

void TColourButton::Pick() {
    const QColor chosen =
        QColorDialog::getColor(AColour.isValid() ? AColour : QColor(Qt::white), this);
    ChooseColour(chosen);
}

QStringList ColourStyleFolders() {
    // The user's data folder comes first and the shipped folder last; btnSaveStyleClick relies on
    // that order. If both resolve to the same string, removeDuplicates leaves a single entry, so
    // first() and last() are then the same folder.
    QStringList folders = {Folder(DataFolder() + QStringLiteral("styles")),
                           Folder(ShippedFolder(QStringLiteral("styles")))};
    folders.removeDuplicates();
    return folders;
}

THighlighterPage::THighlighterPage(IMainWindow& main, QWidget* parent)
    : TFilePage(parent), AMain(main) {
    // The object names matter: other code finds these controls by name, for example SaveStyle
    // looks up "cboStyles" in the window.
    setObjectName(QStringLiteral("HighlighterPage"));

    cboHighlighters = new QComboBox(this);
    cboHighlighters->setObjectName(QStringLiteral("cboHighlighters"));
    cboHighlighters->setMaxVisibleItems(20);
    cboElements = new QComboBox(this);
    cboElements->setObjectName(QStringLiteral("cboElements"));
    cboElements->setMaxVisibleItems(30);
    ceHighlighterBG = new TColourButton(this);
    ceHighlighterBG->setObjectName(QStringLiteral("ceHighlighterBG"));
    ceHighlighterFG = new TColourButton(this);
    ceHighlighterFG->setObjectName(QStringLiteral("ceHighlighterFG"));
    chkBold = new QCheckBox(QStringLiteral("Жирный"), this);
    chkBold->setObjectName(QStringLiteral("chkBold"));
    chkItalic = new QCheckBox(QStringLiteral("Курсив"), this);
    chkItalic->setObjectName(QStringLiteral("chkItalic"));
    chkUnderline = new QCheckBox(QStringLiteral("Подчеркнутый"), this);
    chkUnderline->setObjectName(QStringLiteral("chkUnderline"));
    // Each box shows its flag in its own caption.
    for (auto [box, set] : {std::pair{chkBold, &QFont::setBold},
                            std::pair{chkItalic, &QFont::setItalic},
                            std::pair{chkUnderline, &QFont::setUnderline}}) {
        // Calls QFont::setBold, setItalic or setUnderline through the member pointer, so the box
        // labelled "Жирный" is drawn bold, and so on.
        QFont font = box->font();
        (font.*set)(true);
        box->setFont(font);
    }
    btnApplyAllHighlighterBG = new QPushButton(QStringLiteral("Фон для всех элементов"), this);
    btnApplyAllHighlighterBG->setObjectName(QStringLiteral("btnApplyAllHighlighterBG"));
    btnSaveStyle = new QPushButton(QStringLiteral("Сохранить как стиль"), this);
    btnSaveStyle->setObjectName(QStringLiteral("btnSaveStyle"));
    SynEdit = new QsciScintilla(this);
    SynEdit->setObjectName(QStringLiteral("SynEdit"));
    // Hides margin 1 so the sample shows only the text.
    SynEdit->setMarginWidth(1, 0);
    SynEdit->setCaretLineVisible(false);
    // The scroll bar only for samples wider than the box.
    SynEdit->SendScintilla(QsciScintillaBase::SCI_SETSCROLLWIDTH, 1);
    SynEdit->SendScintilla(QsciScintillaBase::SCI_SETSCROLLWIDTHTRACKING, 1);

    auto* boxes = new QGridLayout();
    boxes->addWidget(new QLabel(QStringLiteral("Подсветка:"), this), 0, 0);
    boxes->addWidget(cboHighlighters, 1, 0);
    boxes->addWidget(new QLabel(QStringLiteral("Элементы:"), this), 0, 1);
    boxes->addWidget(cboElements, 1, 1);
    boxes->setColumnStretch(0, 1);
    boxes->setColumnStretch(1, 1);

    auto* colours = new QGridLayout();
    colours->addWidget(new QLabel(QStringLiteral("Фон:"), this), 0, 0);
    colours->addWidget(ceHighlighterBG, 0, 1);
    colours->addWidget(new QLabel(QStringLiteral("Текст:"), this), 1, 0);
    colours->addWidget(ceHighlighterFG, 1, 1);
    colours->addWidget(chkBold, 0, 2);
    colours->addWidget(chkItalic, 1, 2);
    colours->addWidget(chkUnderline, 2, 2);
    colours->setColumnMinimumWidth(2, 120);
    colours->setColumnStretch(3, 1);
    colours->setHorizontalSpacing(12);

    auto* buttons = new QHBoxLayout();
    buttons->addWidget(btnApplyAllHighlighterBG);
    buttons->addWidget(btnSaveStyle);
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(boxes);
    layout->addWidget(Heading(QStringLiteral("Параметры:"), this));
    layout->addLayout(colours);
    layout->addLayout(buttons);
    layout->addWidget(SynEdit, 1);

    // Each handler runs under RunGuarded except cboElementsChange, which only fills controls.
    connect(cboHighlighters, &QComboBox::currentIndexChanged, this,
            [this] { RunGuarded(this, [this] { cboHighlightersChange(); }); });
    connect(cboElements, &QComboBox::currentIndexChanged, this, &THighlighterPage::cboElementsChange);
    connect(ceHighlighterBG, &TColourButton::ColourChanged, this, [this](const QColor& colour) {
        RunGuarded(this, [&] { ceHighlighterBGChange(colour); });
    });
    connect(ceHighlighterFG, &TColourButton::ColourChanged, this, [this](const QColor& colour) {
        RunGuarded(this, [&] { ceHighlighterFGChange(colour); });
    });
    for (QCheckBox* box : {chkBold, chkItalic, chkUnderline})
        connect(box, &QCheckBox::clicked, this, [this] { RunGuarded(this, [this] { chkStyleClick(); }); });
    connect(btnApplyAllHighlighterBG, &QPushButton::clicked, this,
            [this] { RunGuarded(this, [this] { btnApplyAllHighlighterBGClick(); }); });
    connect(btnSaveStyle, &QPushButton::clicked, this,
            [this] { RunGuarded(this, [this] { btnSaveStyleClick(); }); });
}

void THighlighterPage::LoadPage() {
    // The blocker keeps clear, addItem and setCurrentIndex from firing cboHighlightersChange
    // repeatedly; it is then called once, explicitly. With no highlighters the index becomes -1
    // and the current text is empty.
    const QSignalBlocker blocker(cboHighlighters);
    cboHighlighters->clear();
    for (const THighlighterItem& item : AMain.Highlighters())
        cboHighlighters->addItem(item.Name);
    // The last entry, as the highlighter boxes of page "Общие" start.
    cboHighlighters->setCurrentIndex(cboHighlighters->count() - 1);
    cboHighlightersChange();
}

void THighlighterPage::cboHighlightersChange() {
    THighlighter* highlighter =
        HighlighterByName(AMain.Highlighters(), cboHighlighters->currentText());
    // AHighlighter must be set before ShowSample and the element handlers run, because they read
    // it rather than the box.
    AHighlighter = highlighter;
    LoadHighlighter(highlighter, GetSettingPath());
    ShowSample();
    // The element box is refilled silently, and cboElementsChange is then called once for index 0,
    // or for -1 when the highlighter is missing or has no attributes.
    const QSignalBlocker blocker(cboElements);
    cboElements->clear();
    if (highlighter)
        for (int i = 0; i < highlighter->AttributeCount(); ++i)
            cboElements->addItem(QStr(highlighter->Attribute(i).Name));
    cboElements->setCurrentIndex(cboElements->count() > 0 ? 0 : -1);
    cboElementsChange();
}

void THighlighterPage::ShowSample() {
    // The overlay belongs to the current sample, so it is cleared and deleted before the lexer it
    // sits on is replaced.
    if (ACssOverlay) {
        ACssOverlay->Clear();
        delete ACssOverlay;
        ACssOverlay = nullptr;
    }
    // The old lexer is deleted only after the editor has been switched to the new lexer, or to
    // none, so the editor never points at a freed lexer.
    QsciLexer* old = SynEdit->lexer();
    if (!AHighlighter) {
        SynEdit->setLexer(nullptr);
        delete old;
        SynEdit->clear();
        return;
    }
    // The documents' font and colours beneath the highlighter's.
    const TEditorSettings settings =
        ReadEditorSettings(MainIniFile(), TSettingReader::Document);
    QFont font(QStr(settings.Font));
    font.setStyleHint(QFont::Monospace);
    font.setPointSize(settings.FontSize);
    QsciLexer* lexer = AHighlighter->CreateLexer(SynEdit);
    SetLexerBase(lexer, font, ColourOf(settings.FG, Qt::black), ColourOf(settings.BG, Qt::white));
    SynEdit->setLexer(lexer);
    delete old;
    SynEdit->setText(AHighlighter->SampleText());
    SynEdit->setCaretLineVisible(false);
    // A Multi highlighter with two or more schemes also gets its second scheme's lexer laid over
    // the sample, so the sample shows both.
    if (AHighlighter->Id() == THighlighterId::Multi && AHighlighter->Schemes().size() > 1)
        ACssOverlay = new TCssOverlay(SynEdit, AHighlighter->Schemes()[1]->CreateLexer());
}

void THighlighterPage::cboElementsChange() {
    // While AShowing is set, SetElementColour and chkStyleClick return at once, so filling the
    // controls never writes anything back.
    AShowing = true;
    const int index = cboElements->currentIndex();
    const bool any = AHighlighter && index >= 0 && index < AHighlighter->AttributeCount();
    // With no valid element, the controls show a default attribute and are all disabled below.
    THighlighterAttribute attribute;
    if (any)
        attribute = AHighlighter->Attribute(index);
    ceHighlighterBG->SetColour(AttributeColour(attribute.Background));
    ceHighlighterFG->SetColour(AttributeColour(attribute.Foreground));
    chkBold->setChecked(attribute.Style & fsBold);
    chkItalic->setChecked(attribute.Style & fsItalic);
    chkUnderline->setChecked(attribute.Style & fsUnderline);
    for (QWidget* control : std::initializer_list<QWidget*>{
             ceHighlighterBG, ceHighlighterFG, chkBold, chkItalic, chkUnderline,
             btnApplyAllHighlighterBG})
        control->setEnabled(any);
    AShowing = false;
}

void THighlighterPage::SetElementColour(bool background, const QColor& colour) {
    const int index = cboElements->currentIndex();
    // Same guard as in chkStyleClick: nothing happens while filling, without a highlighter, or for
    // an index outside its attributes.
    if (AShowing || !AHighlighter || index < 0 || index >= AHighlighter->AttributeCount())
        return;
    THighlighterAttribute attribute = AHighlighter->Attribute(index);
    (background ? attribute.Background : attribute.Foreground) = ColourValue(colour);
    AHighlighter->SetAttribute(index, attribute);
    SaveColours();
}

void THighlighterPage::ceHighlighterBGChange(const QColor& colour) {
    SetElementColour(true, colour);
}

void THighlighterPage::ceHighlighterFGChange(const QColor& colour) {
    SetElementColour(false, colour);
}

void THighlighterPage::chkStyleClick() {
    const int index = cboElements->currentIndex();
    if (AShowing || !AHighlighter || index < 0 || index >= AHighlighter->AttributeCount())
        return;
    THighlighterAttribute attribute = AHighlighter->Attribute(index);
    // Strike-out has no box and stays as it is.
    int32_t style = attribute.Style & fsStrikeOut;
    if (chkBold->isChecked())
        style |= fsBold;
    if (chkItalic->isChecked())
        style |= fsItalic;
    if (chkUnderline->isChecked())
        style |= fsUnderline;
    attribute.Style = style;
    AHighlighter->SetAttribute(index, attribute);
    SaveColours();
}

void THighlighterPage::btnApplyAllHighlighterBGClick() {
    // Does nothing when the background button shows "нет", because there is no colour to spread.
    if (!AHighlighter || !ceHighlighterBG->Colour().isValid())
        return;
    const QString question = QStringLiteral("Применить фон для всех элементов подсветки \"%1\"?")
                                 .arg(cboHighlighters->currentText());
    if (ShowMessageFrm(question, miQuestion, mbYesNo) != mrYes)
        return;
    // Works on a copy of all attributes and applies them in one SetColours call, after the user
    // has said yes.
    TComponentColours colours = AHighlighter->Colours();
    for (THighlighterAttribute& attribute : colours.Attributes)
        attribute.Background = ColourValue(ceHighlighterBG->Colour());
    AHighlighter->SetColours(colours);
    SaveColours();
}

void THighlighterPage::SaveColours() {
    // Saves only while an entry is selected in the highlighter box.
    if (cboHighlighters->currentIndex() >= 0)
        SaveHighlighter(AHighlighter, GetSettingPath());
}

void THighlighterPage::btnSaveStyleClick() {
    // The shipped styles folder when it can be written, else the user's own.
    const QStringList folders = ColourStyleFolders();
    QString folder = folders.last();
    // When the shipped folder is not writable, the user's folder is used and created if missing.
    // If the list has one entry, that same folder is checked and used.
    if (!CanWrite(folder)) {
        folder = folders.first();
        QDir().mkpath(folder);
    }
    QFileDialog dialog(this);
    // The Qt dialog is used so that the filter, default suffix and starting name apply as set
    // here; without a typed suffix, ".ini" is added.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(DialogFilter(QStringLiteral("Файл стиля | *.ini")));
    dialog.setDefaultSuffix(QStringLiteral("ini"));
    dialog.setDirectory(folder);
    dialog.selectFile(QStringLiteral("My Style"));
    // Cancelling, or accepting without a file, saves nothing.
    if (ExecDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    SaveStyle(dialog.selectedFiles().first());
}

bool THighlighterPage::SaveStyle(const QString& styleFile) {
    // The file is written first. The checks below decide only whether the style is announced to
    // the dialog, never whether it is saved.
    SaveColourStyle(styleFile, GetSettingPath(), HighlighterComponents(AMain.Window()));
    const QFileInfo saved(styleFile);
    const QString folder = Folder(saved.absolutePath());
    bool listed = false;
    // The folders are compared by canonical path, so links and "/./" forms of a style folder still
    // match.
    for (const QString& styles : ColourStyleFolders())
        listed = listed || QFileInfo(styles).canonicalFilePath() ==
                               QFileInfo(folder).canonicalFilePath();
    // A file saved outside the style folders, or without an .ini suffix, is kept but not listed,
    // and the method returns false.
    if (!listed || saved.suffix().compare(QStringLiteral("ini"), Qt::CaseInsensitive) != 0)
        return false;
    const QString name = saved.completeBaseName();
    // The style box of the dialog lists the new style at once.
    if (auto* styles = window()->findChild<QComboBox*>(QStringLiteral("cboStyles"))) {
        // An empty box gets the "no style" entry first, so the new style never becomes the only
        // choice. The name is added only once, compared without regard to case. The box is enabled
        // because it may have been disabled for a missing styles folder.
        if (styles->count() == 0)
            styles->addItem(NoStyleItem());
        if (styles->findText(name, Qt::MatchFixedString) < 0)
            styles->addItem(name);
        styles->setEnabled(true);
    }
    emit StyleSaved(name);
    return true;
}

TFilePage* CreateHighlighterPage(IMainWindow& main, QWidget* parent) {
    // The page is created with a parent, which owns it; callers only see the TFilePage interface.
    return new THighlighterPage(main, parent);
}

} // namespace nolk
