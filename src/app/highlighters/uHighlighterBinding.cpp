// The link between a lexer and the components that colour it.
#include "highlighters/uHighlighterBinding.h"

#include <QMap>
#include <QPointer>
#include <Qsci/qscilexer.h>
#include <Qsci/qsciscintillabase.h>
#include <algorithm>
#include <utility>

#include "common/uQtText.h"
#include "core/settings/uSettingsKeys.h"
#include "highlighters/uHighlighterLexers.h"
#include "highlighters/uHighlighterStyles.h"
#include "highlighters/uHighlighters.h"

namespace nolk {
namespace {

// The foreground, background and font that a single lexer style is set to.
struct TLook {
    QColor foreground;
    QColor background;
    QFont font;
};

QFont Styled(QFont font, int32_t style) {
    // Each flag is set from its style bit, so a bit that is not set also turns off that flag in
    // the font passed in.
    font.setBold(style & fsBold);
    font.setItalic(style & fsItalic);
    font.setUnderline(style & fsUnderline);
    font.setStrikeOut(style & fsStrikeOut);
    return font;
}

// Returns the first attribute with this name, or null. Looks leaves a style at the base look when
// no attribute of its part is found.
const THighlighterAttribute* FindAttribute(const THighlighter& component, std::string_view name) {
    for (const THighlighterAttribute& attribute : component.Colours().Attributes)
        if (attribute.Name == name)
            return &attribute;
    return nullptr;
}

// One component and the styles its attributes colour in this lexer.
struct TPart {
    // A QPointer reads as null once the component is deleted, and Looks skips such parts.
    QPointer<THighlighter> component;
    const TStyleMap* map;
};

// The multi-highlighter: hHTML, the schemes' components once each, its own markers last.
QList<TPart> PartsOf(THighlighter& highlighter) {
    // A single highlighter is its only part, with its own style map. A multi-highlighter lists
    // each distinct non-null scheme with its embedded map and itself last, so its rows override
    // theirs.
    if (highlighter.Id() != THighlighterId::Multi)
        return {{&highlighter, &OwnStyles(highlighter.Id())}};
    QList<TPart> parts;
    QList<THighlighter*> taken;
    for (THighlighter* scheme : highlighter.Schemes())
        if (scheme && !taken.contains(scheme)) {
            taken.append(scheme);
            parts.append({scheme, &EmbeddedStyles(scheme->Id())});
        }
    parts.append({&highlighter, &EmbeddedStyles(highlighter.Id())});
    return parts;
}

} // namespace

class TLexerBinding : public QObject {
    Q_OBJECT
public:
    // The binding is a child of the lexer, so it dies with it and BindingOf can find it. A Changed
    // signal from any part reapplies every style. The constructor applies once so the lexer starts
    // from the settings' default font and colours.
    TLexerBinding(QsciLexer* lexer, THighlighter& highlighter)
        : QObject(lexer), ALexer(lexer), AHighlighter(&highlighter), AParts(PartsOf(highlighter)) {
        for (const TPart& part : AParts)
            connect(part.component, &THighlighter::Changed, this, &TLexerBinding::Apply);
        Apply();
    }

    THighlighter* Highlighter() const { return AHighlighter; }

    void SetBase(const QFont& font, const QColor& foreground, const QColor& background) {
        // When none of the three values changed, Apply is skipped and the lexer is left untouched.
        if (font == AFont && foreground == AForeground && background == ABackground)
            return; // the document window sets it on every activation
        AFont = font;
        AForeground = foreground;
        ABackground = background;
        Apply();
    }

    // The row that colours a style and its component: the last part that names the style wins.
    std::pair<const TStyleRow*, THighlighter*> RowOfStyle(int style) const {
        // Parts are searched from last to first, matching Looks, where later parts overwrite
        // earlier ones. Both pointers are null when no row names the style.
        for (auto part = AParts.crbegin(); part != AParts.crend(); ++part)
            for (const TStyleRow& row : *part->map)
                if (std::find(row.styles.begin(), row.styles.end(), style) != row.styles.end())
                    return {&row, part->component};
        return {nullptr, nullptr};
    }

    QString AttributeName(int style) const {
        const TStyleRow* row = RowOfStyle(style).first;
        return row ? QStr(row->attribute) : QString();
    }

    void Apply() {
        // The defaults are set first, then each style that Looks returns.
        ALexer->setDefaultFont(AFont);
        ALexer->setDefaultColor(AForeground);
        ALexer->setDefaultPaper(ABackground);
        // Only what differs: each change makes the editor restyle.
        for (auto [style, look] : Looks().asKeyValueRange()) {
            if (ALexer->color(style) != look.foreground)
                ALexer->setColor(look.foreground, style);
            if (ALexer->paper(style) != look.background)
                ALexer->setPaper(look.background, style);
            if (ALexer->font(style) != look.font)
                ALexer->setFont(look.font, style);
        }
    }

private:
    // Every style the lexer knows gets the base, then the attributes' colours in part order.
    QMap<int, TLook> Looks() const {
        QMap<int, TLook> looks;
        // Only styles the lexer describes get the base look, over the full range 0..STYLE_MAX.
        for (int style = 0; style <= QsciScintillaBase::STYLE_MAX; ++style)
            if (!ALexer->description(style).isEmpty())
                looks[style] = {AForeground, ABackground, AFont};
        for (const TPart& part : AParts) {
            if (!part.component)
                continue;
            // Parts are walked in order, so for a style named by several parts the last part's
            // attribute wins.
            for (const TStyleRow& row : *part.map)
                if (const THighlighterAttribute* attribute =
                        FindAttribute(*part.component, row.attribute))
                    for (int style : row.styles)
                        looks[style] = {ColourOf(attribute->Foreground, AForeground),
                                        ColourOf(attribute->Background, ABackground),
                                        Styled(AFont, attribute->Style)};
        }
        return looks;
    }

    QsciLexer* ALexer;
    QPointer<THighlighter> AHighlighter;
    QList<TPart> AParts;
    // Taken from the setting keys' default values until SetBase passes the window's own.
    QFont AFont{QStr(keys::EditorFont.key.text), keys::EditorFontSize.key.number};
    QColor AForeground = ColourOf(keys::EditorFG.key.number, Qt::black);
    QColor ABackground = ColourOf(keys::EditorBG.key.number, Qt::white);
};

namespace {
TLexerBinding* BindingOf(const QsciLexer* lexer) {
    // Only direct children are searched. A lexer without a binding, or a null lexer, makes the
    // functions below return null or an empty name.
    return lexer ? lexer->findChild<TLexerBinding*>(QString(), Qt::FindDirectChildrenOnly)
                 : nullptr;
}
} // namespace

QColor ColourOf(int32_t value, const QColor& none) {
    // Values are stored as 0xBBGGRR; e.g. 0x00336699 gives red 0x99, green 0x66 and blue 0x33.
    // kNoColour returns `none`.
    if (value == kNoColour)
        return none;
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

int32_t ColourValue(const QColor& colour) {
    // The inverse of ColourOf; the alpha channel is dropped.
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

QsciLexer* CreateHighlighterLexer(THighlighter& highlighter, QObject* parent) {
    QsciLexer* lexer = MakeLexer(highlighter.Id(), parent);
    // The binding is not kept here: the lexer owns it as a child, and BindingOf finds it again.
    new TLexerBinding(lexer, highlighter);
    return lexer;
}

void SetLexerBase(QsciLexer* lexer, const QFont& font, const QColor& foreground,
                  const QColor& background) {
    if (TLexerBinding* binding = BindingOf(lexer))
        binding->SetBase(font, foreground, background);
}

THighlighter* HighlighterOfLexer(const QsciLexer* lexer) {
    TLexerBinding* binding = BindingOf(lexer);
    return binding ? binding->Highlighter() : nullptr;
}

QString AttributeNameOfStyle(const QsciLexer* lexer, int style) {
    TLexerBinding* binding = BindingOf(lexer);
    return binding ? binding->AttributeName(style) : QString();
}

THighlighter* ComponentOfStyle(const QsciLexer* lexer, int style) {
    TLexerBinding* binding = BindingOf(lexer);
    return binding ? binding->RowOfStyle(style).second : nullptr;
}

} // namespace nolk

#include "uHighlighterBinding.moc"
