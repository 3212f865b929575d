// Pages built from the dialog's control table; values pass through TDialogSettings, so reading
// and writing keep the model's defaults, ranges and single rewrite.
#include "settings/uGeneralPages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <variant>

#include "common/fMessage.h"
#include "common/iMainWindow.h"
#include "common/uAppUtils.h"
#include "common/uImages.h"
#include "common/uQtText.h"
#include "core/highlighters/uColourStyles.h"
#include "core/settings/uIniFile.h"
#include "core/settings/uSettingDialog.h"
#include "platform/uPlatformPaths.h"
#include "settings/uHighlighterPage.h"
#include "settings/uSettingWidgets.h"

namespace nolk {

namespace {

using TMember = std::variant<int32_t TMainSettings::*, bool TMainSettings::*,
                             std::string TMainSettings::*, int32_t TEditorSettings::*,
                             bool TEditorSettings::*, std::string TEditorSettings::*>;

// Links a control's object name to the settings member it shows; the variant covers int32_t, bool
// and std::string members of either struct.
struct TBinding {
    std::string_view name;
    TMember member;
};

using M = TMainSettings;
using E = TEditorSettings;
// The value struct's member behind each control of the table.
const TBinding kBindings[] = {
    {"spnFileHistory", &M::FileHistory},
    {"spnHistoryOpenFiles", &M::HistoryOpenFiles},
    {"chkShowHistoryPathFile", &M::ShowHistoryPathFile},
    {"txtFileTreeCurDir", &M::FileTreeCurDir},
    {"chkFileTreeHiddenFile", &M::FileTreeHiddenFile},
    {"cboHighlighterNoTypeFile", &M::HighlighterNoTypeFile},
    {"cboHighlighterNewFile", &M::HighlighterNewFile},
    {"cboLineBreakNewFile", &M::LineBreakNewFile},
    {"chkAlreadyDoc", &M::AlreadyDoc},
    {"chkExitEsc", &M::ExitEsc},
    {"chkFileChange", &M::FileChange},
    {"chkUpdate", &M::CheckUpdate},
    {"chkFileNameFromTextLine", &M::FileNameFromTextLine},
    {"cboFontName", &E::Font},
    {"spnFontSize", &E::FontSize},
    {"ceRightEdge", &E::RightEdgeColor},
    {"spnTabWidth", &E::TabWidth},
    {"chkSmartTabs", &E::SmartTabs},
    {"chkSmartTabsDelete", &E::SmartTabsDelete},
    {"chkTabIndent", &E::TabIndent},
    {"chkTabsToSpaces", &E::TabsToSpaces},
    {"chkShowSpecialChars", &E::ShowSpecialChars},
    {"chkShowBracket", &E::ShowBracket},
    {"chkSaveCaretXY", &E::SaveCaretXY},
    {"chkWordWrap", &E::WordWrap},
    {"chkScrollPastEol", &E::ScrollPastEol},
    {"spnGutterWidth", &E::GutterWidth},
    {"ceGutterBG", &E::GutterBG},
    {"ceGutterFG", &E::GutterFG},
    {"ceGutterBorder", &E::GutterBorder},
    {"ceGutterNormalColor", &E::GutterNormalColor},
    {"ceGutterModifiedColor", &E::GutterModifiedColor},
    {"chkGutterShowLineNumbers", &E::GutterShowLineNumbers},
    {"chkGutterAllLine", &E::GutterAllLine},
    {"chkGutterModifiedLines", &E::GutterModifiedLines},
    {"ceGradientBegin", &E::GutterGradientBegin},
    {"ceGradientEnd", &E::GutterGradientEnd},
    {"chkGutterGradient", &E::GutterGradient},
    {"ceEditorBG", &E::BG},
    {"ceEditorFG", &E::FG},
    {"seSelectedBG", &E::SelectedBG},
    {"seSelectedFG", &E::SelectedFG},
    {"ceActiveLineBG", &E::ActiveLineBG},
    {"ceBracketBG", &E::BracketBG},
    {"ceFindBG", &E::FindBG},
    {"ceBookmarkBG", &E::HighLineBG},
    {"chkAutoDetectKoi", &E::AutoDetectKoi},
    {"chkAutoDetectDos", &E::AutoDetectDos},
    {"chkFindItem", &E::SelectedFindItem},
    {"chkRuler", &E::Ruler},
    {"cboSkins", &M::Skins},
};

// The first control under each section heading, page by page in the headings' order.
const std::string_view kSectionStarts[][3] = {
    {"spnFileHistory", "txtFileTreeCurDir", "cboHighlighterNoTypeFile"},
    {"cboFontName", "spnTabWidth", "chkShowSpecialChars"},
    {"spnGutterWidth", "ceGradientBegin", {}},
    {"ceEditorBG", "chkAutoDetectKoi", {}},
};

// Both tables are indexed by tag 0 to 4: tags 0 to 3 are the message-box icons and tag 4 is the
// menu icon.
const char* const kIconFiles[] = {"ico_Information.cdi", "ico_Exclamation.cdi", "ico_Question.cdi",
                                  "ico_Error.cdi", "ico_Menu.cdi"};
const char* const kIconImages[] = {"imgIconInfo", "imgIconExclamation", "imgIconQuestion",
                                   "imgIconError", "imgIconMenu"};

// The member pointer's class decides at compile time whether the Main or the Editor part is
// referenced.
template <class S, class T> T& Ref(TDialogSettings& s, T S::*member) {
    if constexpr (std::is_same_v<S, TMainSettings>)
        return s.Main.*member;
    else
        return s.Editor.*member;
}

// Wraps the UTF-16 view without needing a terminating null.
QString Text(std::u16string_view text) {
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

// Converts each UTF-8 name with QStr, keeping the order.
QStringList Strings(const std::vector<std::string>& names) {
    QStringList list;
    for (const std::string& name : names)
        list.append(QStr(name));
    return list;
}

// The box's texts in row order, for the name lookups.
std::vector<std::string> Names(const QComboBox* box) {
    std::vector<std::string> names;
    for (int i = 0; i < box->count(); ++i)
        names.push_back(U8(box->itemText(i)));
    return names;
}

// ColourStyleFolders in UTF-8 for the core functions; the same order is used for listing and for
// ColourStylePath.
std::vector<std::string> StyleFolders() {
    std::vector<std::string> folders;
    for (const QString& folder : ColourStyleFolders())
        folders.push_back(U8(folder));
    return folders;
}

// Each table kind gets its widget; spin ranges come from the table. The object name is set from
// the table so that kBindings and findChild can find the control.
QWidget* MakeControl(const TSettingControl& control, QWidget* parent) {
    QWidget* widget = nullptr;
    switch (control.kind) {
    case TControlKind::Spin: {
        auto* spin = new QSpinBox(parent);
        spin->setRange(control.min, control.max);
        spin->setFixedWidth(70);
        widget = spin;
        break;
    }
    case TControlKind::Check:
        widget = new QCheckBox(Text(control.label), parent);
        break;
    case TControlKind::Edit:
        widget = new QLineEdit(parent);
        break;
    case TControlKind::Combo: {
        auto* box = new QComboBox(parent);
        box->setMinimumWidth(120);
        widget = box;
        break;
    }
    case TControlKind::Colour:
        widget = new TColourEdit(parent);
        break;
    }
    widget->setObjectName(QString::fromLatin1(control.name.data(), qsizetype(control.name.size())));
    return widget;
}

// "..." beside the folder box: the platform's folder picker.
QWidget* WithFolderButton(QLineEdit* edit, QWidget* parent) {
    // The line edit is moved into a row with the "..." button. The picker opens at the box's
    // current text; a chosen folder is written back with native separators, and a cancelled pick
    // leaves the text as it was.
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    edit->setParent(row);
    layout->addWidget(edit, 1);
    auto* button = new QToolButton(row);
    button->setObjectName(QStringLiteral("btnFileTreeCurDir"));
    button->setText(QStringLiteral("..."));
    layout->addWidget(button);
    QObject::connect(button, &QToolButton::clicked, edit, [edit] {
        const QString folder = QFileDialog::getExistingDirectory(
            edit->window(), QStringLiteral("Выберите каталог:"), edit->text());
        if (!folder.isEmpty())
            edit->setText(QDir::toNativeSeparators(folder));
    });
    return row;
}

// A check box with its hint mark after it.
QWidget* WithHint(QWidget* control, const TSettingControl& def, QWidget* parent) {
    // The control is moved into the row, with its hint mark after it; the stretch keeps both at
    // the left.
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    control->setParent(row);
    layout->addWidget(control);
    // The word-wrap warning is the long one: it gets the drawn box.
    const bool boxed = def.name == "chkWordWrap";
    layout->addWidget(new THintMark(Text(def.hint), boxed, row));
    layout->addStretch(1);
    return row;
}

// The page's layout comes back through the reference parameter, for the caller to add sections to.
QWidget* NewPage(QWidget* parent, QVBoxLayout*& layout) {
    auto* page = new QWidget(parent);
    layout = new QVBoxLayout(page);
    layout->setContentsMargins(8, 4, 4, 4);
    layout->setSpacing(3);
    return page;
}

// Each section is a heading widget followed by a grid indented 12 pixels, whose second column
// takes the spare width.
QGridLayout* NewSection(QVBoxLayout* page, const QString& heading) {
    page->addWidget(new TSectionHeading(heading));
    auto* grid = new QGridLayout();
    grid->setContentsMargins(12, 0, 0, 6);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(3);
    grid->setColumnStretch(1, 1);
    page->addLayout(grid);
    return grid;
}

// Walks every control in table order and keeps only those of this page. A heading begins at the
// control named in kSectionStarts for this pageIndex, and the heading counter moves on only at a
// match, so the starts must come in table order.
QWidget* BuildTablePage(TSettingPage which, int pageIndex, QWidget* parent) {
    const TSettingPageDef& def = SettingPages()[size_t(pageIndex)];
    QVBoxLayout* layout = nullptr;
    QWidget* page = NewPage(parent, layout);
    size_t heading = 0;
    QGridLayout* grid = nullptr;
    for (const TSettingControl& control : SettingControls()) {
        if (control.page != which)
            continue;
        if (heading < def.headings.size() && control.name == kSectionStarts[pageIndex][heading])
            grid = NewSection(layout, Text(def.headings[heading++]));
        QWidget* widget = MakeControl(control, page);
        if (!control.hint.empty())
            widget = WithHint(widget, control, page);
        // The folder button wraps the plain edit, which has no hint row around it.
        if (control.name == "txtFileTreeCurDir")
            widget = WithFolderButton(static_cast<QLineEdit*>(widget), page);
        const int row = grid->rowCount();
        // A check box carries its own text and spans both columns. Every other kind gets a label
        // in column 0, whose buddy is the control.
        if (control.kind == TControlKind::Check) {
            grid->addWidget(widget, row, 0, 1, 2);
        } else {
            auto* label = new QLabel(Text(control.label), page);
            label->setBuddy(widget);
            grid->addWidget(label, row, 0);
            // Lists take the width left; the small boxes keep their own.
            if (control.kind == TControlKind::Combo || control.kind == TControlKind::Edit)
                grid->addWidget(widget, row, 1);
            else
                grid->addWidget(widget, row, 1, Qt::AlignLeft);
        }
    }
    layout->addStretch(1);
    return page;
}

// The first section holds the skins row and the menu icon; the second holds the four message-box
// icons in tag order 0 to 3.
QWidget* BuildAppearancePage(QWidget* parent) {
    const TSettingPageDef& def = SettingPages()[size_t(TSettingPage::Appearance)];
    QVBoxLayout* layout = nullptr;
    QWidget* page = NewPage(parent, layout);
    QGridLayout* grid = NewSection(layout, Text(def.headings[0]));
    const TSettingControl& skins = *FindSettingControl("cboSkins");
    QWidget* skinBox = MakeControl(skins, page);
    grid->addWidget(new QLabel(Text(skins.label), page), 0, 0);
    grid->addWidget(skinBox, 0, 1);
    // Each image's object name comes from kIconImages by tag, which is how ShowSettingIcons and
    // the dialog find it again.
    auto addIcon = [page](QGridLayout* grid, int tag, const QString& label) {
        auto* image = new TIconImage(tag, page);
        image->setObjectName(QString::fromLatin1(kIconImages[tag]));
        const int row = grid->rowCount();
        grid->addWidget(new QLabel(label, page), row, 0);
        grid->addWidget(image, row, 1, Qt::AlignLeft);
    };
    addIcon(grid, 4, QStringLiteral("Иконка меню:"));
    grid = NewSection(layout, Text(def.headings[1]));
    addIcon(grid, 0, QStringLiteral("Информация:"));
    addIcon(grid, 1, QStringLiteral("Внимание:"));
    addIcon(grid, 2, QStringLiteral("Вопрос:"));
    addIcon(grid, 3, QStringLiteral("Стоп:"));
    layout->addStretch(1);
    return page;
}

// A name box selects its entry without regard to case; a stored name it lacks joins it, so OK
// keeps a setting the user did not touch.
void SelectName(QComboBox* box, const std::string& name) {
    // If the name is found, it is selected. A non-empty name in an enabled box is appended and
    // selected. In any other case the selection stays as it was.
    if (const auto found = FindName(Names(box), name)) {
        box->setCurrentIndex(int(*found));
    } else if (!name.empty() && box->isEnabled()) {
        box->addItem(QStr(name));
        box->setCurrentIndex(box->count() - 1);
    }
}

// Calls visit(widget, the struct's member, binding) for every control found under root.
template <class F> void ForEachBinding(QWidget* root, TDialogSettings& s, F&& visit) {
    // Bindings whose control is not under root are skipped, so one table serves every page.
    for (const TBinding& binding : kBindings) {
        QWidget* widget = root->findChild<QWidget*>(QString::fromLatin1(binding.name.data()));
        if (widget)
            std::visit([&](auto member) { visit(widget, Ref(s, member), binding); },
                       binding.member);
    }
}

} // namespace

// The key-binding, highlighter and association pages are not built from the table; their entries
// carry OwnPage false.
QList<TPageEntry> SettingPageEntries() {
    QList<TPageEntry> entries;
    for (const TSettingPageDef& def : SettingPages()) {
        const bool own = def.page != TSettingPage::KeyBindings &&
                         def.page != TSettingPage::Highlight && def.page != TSettingPage::Assoc;
        entries.append({Text(def.caption), def.subPage, own});
    }
    return entries;
}

// Appearance has its own builder; every other table page goes through BuildTablePage with its list
// index.
QWidget* BuildGeneralPage(int index, QWidget* parent) {
    const auto which = SettingPages()[size_t(index)].page;
    return which == TSettingPage::Appearance ? BuildAppearancePage(parent)
                                             : BuildTablePage(which, index, parent);
}

// The font box lists fixed-pitch families only, passed through FontBoxNames.
void FillSettingLists(QWidget* root, const IMainWindow& main) {
    if (auto* fonts = root->findChild<QComboBox*>(QStringLiteral("cboFontName"))) {
        std::vector<std::string> fixed;
        for (const QString& family : QFontDatabase::families())
            if (QFontDatabase::isFixedPitch(family))
                fixed.push_back(U8(family));
        fonts->addItems(Strings(FontBoxNames(fixed)));
    }
    QStringList highlighters;
    for (const THighlighterItem& item : main.Highlighters())
        highlighters.append(item.Name);
    for (const char* name : {"cboHighlighterNoTypeFile", "cboHighlighterNewFile"})
        if (auto* box = root->findChild<QComboBox*>(QString::fromLatin1(name)))
            box->addItems(highlighters);
    if (auto* box = root->findChild<QComboBox*>(QStringLiteral("cboLineBreakNewFile")))
        for (std::u16string_view item : kLineBreakItems)
            box->addItem(Text(item));
    // If the shipped skins folder gives no list, the box is disabled, and WriteSettingValues then
    // leaves the stored skin alone.
    if (auto* box = root->findChild<QComboBox*>(QStringLiteral("cboSkins"))) {
        const auto skins = ListNamedFiles(U8(ShippedFolder(QStr(kSkinsFolder))), kSkinExt);
        box->setEnabled(skins.has_value());
        if (skins)
            box->addItems(Strings(*skins));
    }
    // kNoStyle always comes first, even in a disabled box, so index 0 means no style.
    if (auto* box = root->findChild<QComboBox*>(QStringLiteral("cboStyles"))) {
        const auto styles = ListColourStyles(StyleFolders());
        box->setEnabled(styles.has_value());
        box->addItem(Text(kNoStyle));
        if (styles)
            box->addItems(Strings(*styles));
    }
}

// Tags 0 to 3 show the loaded message icons. Tag 4 reads the menu icon file from the settings
// folder and falls back to the application icon when that file is missing or unreadable.
void ShowSettingIcons(QWidget* root) {
    for (int tag = 0; tag < 5; ++tag) {
        auto* image = root->findChild<TIconImage*>(QString::fromLatin1(kIconImages[tag]));
        if (!image)
            continue;
        if (tag < 4) {
            image->SetIcon(MessageIcon(tag));
            continue;
        }
        QImageReader reader(GetSettingPath() + IconFileName(tag), "ico");
        const QImage menu = reader.read();
        image->SetIcon(menu.isNull() ? ApplicationIcon() : QIcon(QPixmap::fromImage(menu)));
    }
}

// Values are read from Main.ini, and each bound control that is present is set according to the
// member's type.
void ShowSettingValues(QWidget* root, int highlighterCount) {
    TDialogSettings s = ReadDialogSettings(MainIniFile(), highlighterCount);
    ForEachBinding(root, s, [](QWidget* widget, auto& value, const TBinding& binding) {
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, bool>) {
            static_cast<QCheckBox*>(widget)->setChecked(value);
        } else if constexpr (std::is_same_v<T, std::string>) {
            // The skins box uses SkinBoxIndex instead of SelectName; no match leaves it with no
            // selection (-1).
            if (auto* box = qobject_cast<QComboBox*>(widget); box && binding.name == "cboSkins") {
                // The skin in use is the stored one, or the built-in one when it is gone.
                const auto found = SkinBoxIndex(Names(box), value, value);
                box->setCurrentIndex(found ? int(*found) : -1);
            } else if (auto* box = qobject_cast<QComboBox*>(widget)) {
                SelectName(box, value);
            } else {
                static_cast<QLineEdit*>(widget)->setText(QStr(value));
            }
        } else if (auto* spin = qobject_cast<QSpinBox*>(widget)) {
            spin->setValue(value);
        } else if (auto* box = qobject_cast<QComboBox*>(widget)) {
            // An int bound to a combo is clipped to the last entry: a value of 5 with 3 entries
            // selects 2. An empty box gets -1.
            box->setCurrentIndex(value < box->count() ? value : box->count() - 1);
        } else {
            static_cast<TColourEdit*>(widget)->SetColorRef(value);
        }
    });
    // Opening more files than the history keeps is pointless: the ceiling starts there too.
    auto* history = root->findChild<QSpinBox*>(QStringLiteral("spnFileHistory"));
    auto* open = root->findChild<QSpinBox*>(QStringLiteral("spnHistoryOpenFiles"));
    // The larger of the two values is used, so a stored open count above the history size is not
    // cut down: history 10 and open 15 give a ceiling of 15.
    if (history && open)
        open->setMaximum(std::max(history->value(), open->value()));
}

// The stored values are read first, so members with no control under root, and combos that are
// skipped, keep them. Each control then overwrites its member, and the file is written once.
TSettingEffects WriteSettingValues(QWidget* root, int highlighterCount) {
    TIniFile ini = MainIniFile();
    TDialogSettings s = ReadDialogSettings(ini, highlighterCount);
    ForEachBinding(root, s, [](const QWidget* widget, auto& value, const TBinding&) {
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, bool>) {
            value = static_cast<const QCheckBox*>(widget)->isChecked();
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (auto* box = qobject_cast<const QComboBox*>(widget)) {
                // A disabled combo, or one with no selection, leaves the stored string as it was.
                if (box->isEnabled() && box->currentIndex() >= 0)
                    value = U8(box->currentText());
            } else {
                value = U8(static_cast<const QLineEdit*>(widget)->text());
            }
        } else if (auto* spin = qobject_cast<const QSpinBox*>(widget)) {
            value = spin->value();
        } else if (auto* box = qobject_cast<const QComboBox*>(widget)) {
            // An index combo with no selection keeps the stored number.
            if (box->currentIndex() >= 0)
                value = box->currentIndex();
        } else {
            value = static_cast<const TColourEdit*>(widget)->ColorRef();
        }
    });
    // All members are written in a single call; the effects below come from the same values.
    WriteDialogSettings(ini, s);

    TSettingEffects effects;
    effects.FileHistory = s.Main.FileHistory;
    effects.ShowHistoryPathFile = s.Main.ShowHistoryPathFile;
    effects.ExitEsc = s.Main.ExitEsc;
    effects.FileChange = s.Main.FileChange;
    // Skin is set only from an enabled box with a selection; Apply takes an empty Skin to mean no
    // change.
    if (auto* skins = root->findChild<QComboBox*>(QStringLiteral("cboSkins"));
        skins && skins->isEnabled() && skins->currentIndex() >= 0)
        effects.Skin = skins->currentText();
    // Index 0 is the no-style entry, so only a real style gives a file path.
    if (auto* styles = root->findChild<QComboBox*>(QStringLiteral("cboStyles"));
        styles && styles->isEnabled() && styles->currentIndex() > 0)
        effects.StyleFile = QStr(ColourStylePath(StyleFolders(), U8(styles->currentText())));
    return effects;
}

// A tag outside 0 to 4 gives an empty name, which SetIcon takes as a refusal.
QString IconFileName(int tag) {
    return tag >= 0 && tag < 5 ? QString::fromLatin1(kIconFiles[tag]) : QString();
}

} // namespace nolk
