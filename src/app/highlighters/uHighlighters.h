// The highlighter components the main window owns: colours shared by every document, their
// colour files, the list lookups, colour styles, and lexers made for single editors.
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include "common/uAppUtils.h"
#include "core/highlighters/uColourStyles.h"
#include "highlighters/uHighlighterBinding.h"

class QsciLexer;

namespace nolk {

// One highlighter component. Its colours are program-wide; each editor gets a lexer of its own
// (CreateLexer) that follows every later change of the colours.
class THighlighter : public QObject {
    Q_OBJECT
public:
    explicit THighlighter(const THighlighterDef& def, QObject* parent = nullptr);

    const THighlighterDef& Def() const { return ADef; }
    THighlighterId Id() const { return ADef.id; }
    QString ComponentName() const;     // "hCpp"; also the object name
    QString LanguageName() const;      // the name in the highlighter list
    QString ClassLanguageName() const; // the name the status bar shows
    QString Filter() const;
    QString SampleText() const;

    // The multi-highlighter's default highlighter followed by its schemes' highlighters, in
    // scheme order (hHTML, hCss, hCss, hJS, hJS, hPHP); empty for the others.
    const QList<THighlighter*>& Schemes() const { return ASchemes; }
    void SetSchemes(const QList<THighlighter*>& schemes) { ASchemes = schemes; }

    int AttributeCount() const { return int(AColours.Attributes.size()); }
    const THighlighterAttribute& Attribute(int index) const;
    void SetAttribute(int index, const THighlighterAttribute& attribute);
    const TComponentColours& Colours() const { return AColours; }
    // Takes colours for the same attributes in the same order.
    void SetColours(const TComponentColours& colours);

    // A new lexer for one editor; the caller owns it through parent.
    QsciLexer* CreateLexer(QObject* parent = nullptr);

signals:
    void Changed();

private:
    const THighlighterDef& ADef;
    TComponentColours AColours;
    QList<THighlighter*> ASchemes;
};

// Makes the seventeen components as children of owner, in the main window's order.
QList<THighlighter*> CreateHighlighters(QObject* owner);
// The components that are direct children of owner, in the order they were made.
QList<THighlighter*> HighlighterComponents(const QObject* owner);
// The components as list entries (language name, filter, object), for FillHighlighters.
THighlighterList HighlighterItems(const QList<THighlighter*>& components);

// The list entry whose name equals name without regard to case, or none.
THighlighter* HighlighterByName(const THighlighterList& list, const QString& name);
// The first list entry whose filter masks hold the extension (with its dot), or none.
THighlighter* HighlighterForExtension(const THighlighterList& list, const QString& extension);

// Reads the component's colour file in the settings folder (the multi-highlighter's own, then its
// default and scheme highlighters' files); nothing happens for none.
void LoadHighlighter(THighlighter* highlighter, const QString& settingFolder);
// Writes the component's colour file; nothing happens for none.
void SaveHighlighter(const THighlighter* highlighter, const QString& settingFolder);

// The style box's entries: "Нет стиля", then the styles found; empty when the folder is missing.
QString NoStyleItem();
QStringList ColourStyleItems(const QString& stylesFolder);
// The style file of a name in the styles folder.
QString ColourStyleFile(const QString& stylesFolder, const QString& name);
void SaveColourStyle(const QString& styleFile, const QString& settingFolder,
                     const QList<THighlighter*>& components);
// Applies the style to Main.ini and to the components and saves their files. A missing style
// file shows "Стиль \"%s\" не найден" in the program's message box and changes nothing.
bool ApplyColourStyle(const QString& styleFile, const QString& settingFolder,
                      const QList<THighlighter*>& components);

} // namespace nolk
