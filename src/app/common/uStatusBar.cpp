// Building and refreshing the status bar and its three menus.
#include "common/uStatusBar.h"

#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <Qsci/qscilexer.h>
#include <Qsci/qsciscintilla.h>

#include "common/iMainWindow.h"
#include "common/uCommandList.h"
#include "common/uImages.h"
#include "common/uQtText.h"
#include "core/documents/uCodePageMenu.h"
#include "documents/fEditor.h"
#include "highlighters/uHighlighters.h"

namespace nolk {

namespace {
// Centred, named label that never gets narrower than minWidth.
QLabel* MakeLabel(QWidget* parent, const char* name, int minWidth) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumWidth(minWidth);
    return label;
}

// Flat button with no action of its own; InstantPopup opens the menu on any click.
QToolButton* MakeDropDown(QWidget* parent, const char* name, int minWidth, QMenu* menu) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setMinimumWidth(minWidth);
    button->setAutoRaise(true);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setMenu(menu);
    return button;
}
} // namespace

// Items are added left to right in the order below; the three menus are children of the bar and
// are deleted with it.
TStatusBar::TStatusBar(IMainWindow* main, QWidget* parent) : QStatusBar(parent), AMain(main) {
    setObjectName(QStringLiteral("sbMain"));
    ALineBreakMenu = new QMenu(this);
    ACodePageMenu = new QMenu(this);
    AHighlighterMenu = new QMenu(this);
    sbCaretXY = MakeLabel(this, "sbCaretXY", 100);
    sbModified = MakeLabel(this, "sbModified", 70);
    sbLineBreak = MakeDropDown(this, "sbLineBreak", 80, ALineBreakMenu);
    sbCodePage = MakeDropDown(this, "sbCodePage", 120, ACodePageMenu);
    sbHighlighters = MakeDropDown(this, "sbHighlighters", 160, AHighlighterMenu);
    sbFileName = new QToolButton(this);
    sbFileName->setObjectName(QStringLiteral("sbFileName"));
    sbFileName->setAutoRaise(true);
    sbFileName->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Clicking the file name triggers actFileInfo, so the command list must already hold that
    // action when the bar is built.
    connect(sbFileName, &QToolButton::clicked, main->Commands().Action("actFileInfo"),
            &QAction::trigger);
    for (QWidget* item : {static_cast<QWidget*>(sbCaretXY), static_cast<QWidget*>(sbModified),
                          static_cast<QWidget*>(sbLineBreak), static_cast<QWidget*>(sbCodePage),
                          static_cast<QWidget*>(sbHighlighters)})
        addWidget(item);
    addWidget(sbFileName);
    sbHint = new QLabel(this);
    sbHint->setObjectName(QStringLiteral("sbHint"));
    // A long hint is cut at the bar's end instead of widening the window.
    sbHint->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Stretch 1 gives the hint all the room left after the fixed items.
    addWidget(sbHint, 1);
    BuildLineBreakMenu();
    BuildCodePageMenu();
    // Check marks are set just before each menu opens: line-break and highlighter entries by
    // matching the button's current caption, code-page entries by the active document's code page.
    connect(ALineBreakMenu, &QMenu::aboutToShow, this,
            [this] { CheckByCaption(ALineBreakMenu, sbLineBreak->text()); });
    connect(AHighlighterMenu, &QMenu::aboutToShow, this,
            [this] { CheckByCaption(AHighlighterMenu, sbHighlighters->text()); });
    connect(ACodePageMenu, &QMenu::aboutToShow, this, &TStatusBar::CheckCodePage);
}

void TStatusBar::BuildLineBreakMenu() {
    const std::pair<const char*, const char*> entries[] = {
        {"mLineBreakDOS", "DOS"}, {"mLineBreakUNIC", "UNIX"}, {"mLineBreakMAC", "MAC"}};
    for (const auto& [name, caption] : entries) {
        // The caption doubles as the value: ChooseLineBreak passes the entry's text, such as
        // "UNIX", to the document.
        QAction* entry = ALineBreakMenu->addAction(QString::fromLatin1(caption));
        entry->setObjectName(QString::fromLatin1(name));
        entry->setCheckable(true);
        connect(entry, &QAction::triggered, this,
                [this, entry] { ChooseLineBreak(entry->text()); });
    }
}

void TStatusBar::BuildCodePageMenu() {
    auto addEntry = [this](QMenu* menu, const TCodePageEntry& page) {
        QAction* entry = menu->addAction(QStr(page.Caption));
        // The code page number rides in the entry's data for CheckCodePage to compare; the lambda
        // copies the number so each entry keeps its own.
        entry->setData(page.CodePage);
        entry->setCheckable(true);
        const int codePage = page.CodePage;
        connect(entry, &QAction::triggered, this, [this, codePage] { ChooseCodePage(codePage); });
    };
    // Unicode pages sit at the top level, then a separator, then one submenu per category.
    for (const TCodePageEntry& page : UnicodeCodePages())
        addEntry(ACodePageMenu, page);
    ACodePageMenu->addSeparator();
    for (const TCodePageCategory& category : CodePageCategories()) {
        QMenu* sub = ACodePageMenu->addMenu(QStr(category.Caption));
        for (const TCodePageEntry& page : category.Entries)
            addEntry(sub, page);
    }
}

void TStatusBar::SetHighlighterNames(const QStringList& names) {
    // Clearing first lets the list be set again without doubling the entries.
    AHighlighterMenu->clear();
    for (int i = 0; i < names.size(); ++i) {
        // Only with two or more names: for three, the separator falls between the second and
        // third; a single name gets none.
        if (i == names.size() - 1 && i > 0)
            AHighlighterMenu->addSeparator();
        QAction* entry = AHighlighterMenu->addAction(names[i]);
        entry->setCheckable(true);
        connect(entry, &QAction::triggered, this,
                [this, entry] { emit HighlighterChosen(entry->text()); });
    }
}

void TStatusBar::ShowHint(const QString& hint) {
    sbHint->setText(hint);
}

void TStatusBar::CheckByCaption(QMenu* menu, const QString& caption) {
    for (QAction* entry : menu->actions())
        if (!entry->isSeparator())
            entry->setChecked(entry->text().compare(caption, Qt::CaseInsensitive) == 0);
}

void TStatusBar::CheckCodePage() {
    TEditorFrm* document = AMain->ActiveDocument();
    // With no document, code page 0 is compared.
    const int codePage = document ? document->CodePage() : 0;
    for (QAction* entry : ACodePageMenu->actions()) {
        if (entry->isSeparator())
            continue;
        // A category's own entry is not checkable, so it shows the marker icon when one of its
        // pages is checked.
        if (QMenu* sub = entry->menu()) {
            bool marked = false;
            for (QAction* page : sub->actions()) {
                page->setChecked(page->data().toInt() == codePage);
                marked = marked || page->isChecked();
            }
            entry->setIcon(marked ? MainIcon(imgCategoryMarker) : QIcon());
        } else {
            entry->setChecked(entry->data().toInt() == codePage);
            entry->setIcon(QIcon());
        }
    }
}

void TStatusBar::ChooseLineBreak(const QString& name) {
    if (TEditorFrm* document = AMain->ActiveDocument()) {
        document->SetLineBreak(name);
        // A new line break changes what would be saved, so the document is marked modified and the
        // command states are refreshed.
        document->SetModified(true);
        AMain->actListUpdate();
    }
}

// Same steps as ChooseLineBreak, for a code page; nothing happens without an active document.
void TStatusBar::ChooseCodePage(int codePage) {
    if (TEditorFrm* document = AMain->ActiveDocument()) {
        document->SetCodePage(codePage);
        document->SetModified(true);
        AMain->actListUpdate();
    }
}

void TStatusBar::Refresh(TEditorFrm* document) {
    if (!document)
        return;
    QsciScintilla* editor = document->Editor();
    // Scintilla positions are byte offsets; SCI_COUNTCODEUNITS counts UTF-16 units from the line
    // start to the caret, so in a UTF-8 buffer six Cyrillic letters (12 bytes) give column 6,
    // shown as К: 7.
    const long position = editor->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    const long line = editor->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, position);
    const long lineStart = editor->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
    const long column =
        editor->SendScintilla(QsciScintillaBase::SCI_COUNTCODEUNITS, lineStart, position);
    // Line and column are shown counting from 1.
    sbCaretXY->setText(QStringLiteral("С: %1, К: %2 ").arg(line + 1).arg(column + 1));
    sbModified->setText(document->IsModified() ? QStringLiteral("Изменен") : QString());
    sbLineBreak->setText(document->LineBreak());
    const std::string_view codePage = CodePageCaption(document->CodePage());
    // A code page without a caption leaves the previous text in place; a document with no
    // highlighter does the same below.
    if (!codePage.empty())
        sbCodePage->setText(QStr(codePage));
    if (const THighlighter* highlighter = document->Highlighter())
        sbHighlighters->setText(highlighter->ClassLanguageName());
    sbFileName->setText(document->FileName());
}

} // namespace nolk
