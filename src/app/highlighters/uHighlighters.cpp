// Highlighter components: shared colours, colour files, list lookups and colour styles.
#include "highlighters/uHighlighters.h"

#include <QApplication>
#include <QPalette>
#include <stdexcept>

#include "common/fMessage.h"
#include "common/uQtText.h"

namespace nolk {
namespace {

// The desktop's window-text colour takes the place of the table's placeholder.
TComponentColours CreationColours(const THighlighterDef& def) {
    // The placeholder is replaced only here, when the component is made, from the palette of that
    // moment.
    TComponentColours colours{std::string(def.component), CreationAttributes(def)};
    const QColor text = QApplication::palette().color(QPalette::WindowText);
    for (THighlighterAttribute& attribute : colours.Attributes)
        if (attribute.Foreground == kWindowTextColour)
            attribute.Foreground = ColourValue(text);
    return colours;
}

// Names are compared in order and the lengths must match too; the check runs before any
// assignment, so a rejected set leaves the colours unchanged.
void CheckSameAttributes(const THighlighterAttributes& now, const THighlighterAttributes& next) {
    const bool same = std::equal(now.begin(), now.end(), next.begin(), next.end(),
                                 [](const auto& a, const auto& b) { return a.Name == b.Name; });
    if (!same)
        throw std::invalid_argument("the colours of other attributes");
}

// The first component with the id wins; nullptr when none has it.
THighlighter* FindComponent(const QList<THighlighter*>& components, THighlighterId id) {
    for (THighlighter* component : components)
        if (component->Id() == id)
            return component;
    return nullptr;
}

// The multi-highlighter's default highlighter, then each scheme's highlighter.
void ConnectSchemes(const QList<THighlighter*>& components) {
    // multi is dereferenced without a check, so the definitions must include the
    // multi-highlighter; a scheme whose highlighter is missing is passed as nullptr.
    THighlighter* multi = FindComponent(components, THighlighterId::Multi);
    QList<THighlighter*> schemes = {FindComponent(components, kMultiDefaultHighlighter)};
    for (const TMultiScheme& scheme : MultiSchemes())
        schemes.append(FindComponent(components, scheme.highlighter));
    multi->SetSchemes(schemes);
}

std::vector<TComponentColours> ColoursOf(const QList<THighlighter*>& components) {
    std::vector<TComponentColours> colours;
    for (const THighlighter* component : components)
        colours.push_back(component->Colours());
    return colours;
}

std::vector<std::u16string> FiltersOf(const THighlighterList& list) {
    std::vector<std::u16string> filters;
    for (const THighlighterItem& item : list)
        filters.push_back(U16(item.Filter));
    return filters;
}

} // namespace

THighlighter::THighlighter(const THighlighterDef& def, QObject* parent)
    : QObject(parent), ADef(def), AColours(CreationColours(def)) {
    // The object name lets the component be looked up by its component name among the owner's
    // children.
    setObjectName(ComponentName());
}

QString THighlighter::ComponentName() const {
    return QStr(ADef.component);
}
QString THighlighter::LanguageName() const {
    return QStr(ADef.language);
}
QString THighlighter::ClassLanguageName() const {
    return QStr(ADef.classLanguage);
}
QString THighlighter::Filter() const {
    return QStr(ADef.filter);
}
QString THighlighter::SampleText() const {
    return QStr(ADef.sample);
}

const THighlighterAttribute& THighlighter::Attribute(int index) const {
    return AColours.Attributes.at(size_t(index));
}

// at() throws on an index out of range, and a different name throws before anything is written;
// Changed is emitted once per accepted call, even if the values are the same.
void THighlighter::SetAttribute(int index, const THighlighterAttribute& attribute) {
    THighlighterAttribute& target = AColours.Attributes.at(size_t(index));
    if (target.Name != attribute.Name)
        throw std::invalid_argument("the colours of another attribute");
    target = attribute;
    emit Changed();
}

void THighlighter::SetColours(const TComponentColours& colours) {
    CheckSameAttributes(AColours.Attributes, colours.Attributes);
    AColours.Attributes = colours.Attributes;
    emit Changed();
}

QsciLexer* THighlighter::CreateLexer(QObject* parent) {
    return CreateHighlighterLexer(*this, parent);
}

// Every component is made first, since ConnectSchemes looks them up among all of them.
QList<THighlighter*> CreateHighlighters(QObject* owner) {
    QList<THighlighter*> components;
    for (const THighlighterDef& def : HighlighterDefs())
        components.append(new THighlighter(def, owner));
    ConnectSchemes(components);
    return components;
}

QList<THighlighter*> HighlighterComponents(const QObject* owner) {
    return owner->findChildren<THighlighter*>(QString(), Qt::FindDirectChildrenOnly);
}

THighlighterList HighlighterItems(const QList<THighlighter*>& components) {
    THighlighterList items;
    for (THighlighter* component : components)
        items.append({component->LanguageName(), component->Filter(), component});
    return items;
}

// The first case-insensitive match wins; qobject_cast gives nullptr if the item holds an object
// that is not a THighlighter.
THighlighter* HighlighterByName(const THighlighterList& list, const QString& name) {
    for (const THighlighterItem& item : list)
        if (item.Name.compare(name, Qt::CaseInsensitive) == 0)
            return qobject_cast<THighlighter*>(item.Highlighter);
    return nullptr;
}

// FiltersOf keeps the list's order, so the index found there indexes the list directly.
THighlighter* HighlighterForExtension(const THighlighterList& list, const QString& extension) {
    const int index = HighlighterForExtension(FiltersOf(list), U16(extension));
    return index < 0 ? nullptr : qobject_cast<THighlighter*>(list[index].Highlighter);
}

void LoadHighlighter(THighlighter* highlighter, const QString& settingFolder) {
    if (!highlighter)
        return;
    // The highlighter is loaded first, then each of its schemes; every one goes through
    // SetColours, so a file with other attribute names throws there.
    QList<THighlighter*> order = {highlighter};
    order.append(highlighter->Schemes());
    for (THighlighter* component : order) {
        TComponentColours colours = component->Colours();
        LoadHighlighterColours(U8(settingFolder), colours);
        component->SetColours(colours);
    }
}

// Only the highlighter's own colours are saved, not those of its schemes.
void SaveHighlighter(const THighlighter* highlighter, const QString& settingFolder) {
    if (highlighter)
        SaveHighlighterColours(U8(settingFolder), highlighter->Colours());
}

QString NoStyleItem() {
    return QStringLiteral("Нет стиля");
}

QStringList ColourStyleItems(const QString& stylesFolder) {
    const auto names = ListColourStyles(U8(stylesFolder));
    // When listing fails, the result is empty and has no "none" item either; otherwise that item
    // comes first.
    if (!names)
        return {};
    QStringList items = {NoStyleItem()};
    for (const std::string& name : *names)
        items.append(QStr(name));
    return items;
}

QString ColourStyleFile(const QString& stylesFolder, const QString& name) {
    QString folder = stylesFolder;
    // A slash is added only when missing; the name is used as given.
    if (!folder.endsWith('/'))
        folder += '/';
    return folder + name + QStr(kIniExt);
}

void SaveColourStyle(const QString& styleFile, const QString& settingFolder,
                     const QList<THighlighter*>& components) {
    SaveColourStyle(U8(styleFile), U8(settingFolder), ColoursOf(components));
}

bool ApplyColourStyle(const QString& styleFile, const QString& settingFolder,
                      const QList<THighlighter*>& components) {
    // colours follows the order of components, so entry i belongs to component i; after a failure
    // no component is changed.
    std::vector<TComponentColours> colours = ColoursOf(components);
    if (!ApplyColourStyle(U8(styleFile), U8(settingFolder), colours)) {
        ShowMessageFrm(QStr(StyleNotFoundText(U8(styleFile))), miError, mbOK);
        return false;
    }
    for (qsizetype i = 0; i < components.size(); ++i)
        components[i]->SetColours(colours[size_t(i)]);
    return true;
}

} // namespace nolk
