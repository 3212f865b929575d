// The editor's text, style bytes and attributes handed to the exporters.
#include "output/uExportDocument.h"

#include <Qsci/qscilexer.h>
#include <Qsci/qsciscintilla.h>
#include <algorithm>
#include <array>
#include <map>
#include <utility>

#include "common/uQtText.h"
#include "documents/fEditor.h"
#include "highlighters/uHighlighterBinding.h"
#include "highlighters/uHighlighters.h"

namespace nolk {

namespace {

using TStyleIndex = std::array<uint8_t, QsciScintillaBase::STYLE_MAX + 1>;

const THighlighterAttribute* FindAttribute(const THighlighter& component, const QString& name) {
    const std::string wanted = U8(name);
    for (const THighlighterAttribute& attribute : component.Colours().Attributes)
        if (attribute.Name == wanted)
            return &attribute;
    return nullptr;
}

// One entry per attribute that colours a style of the lexer, in the order of their first style;
// index maps every style number to its attribute's entry (0: none). The multi-highlighter's
// attributes carry their component's name, so the same name in HTML and in a script stays apart.
TStyleIndex AttributeStyles(const QsciLexer* lexer, std::vector<TExportStyle>& styles) {
    TStyleIndex index{};
    styles.assign(1, TExportStyle{});
    const THighlighter* highlighter = HighlighterOfLexer(lexer);
    if (!highlighter)
        return index;
    const bool qualified = highlighter->Id() == THighlighterId::Multi;
    std::map<std::pair<const THighlighter*, QString>, uint8_t> entries;
    for (int style = 0; style <= QsciScintillaBase::STYLE_MAX; ++style) {
        const THighlighter* component = ComponentOfStyle(lexer, style);
        const QString name = AttributeNameOfStyle(lexer, style);
        const THighlighterAttribute* attribute =
            component ? FindAttribute(*component, name) : nullptr;
        if (!attribute)
            continue;
        const auto [entry, added] = entries.try_emplace({component, name}, uint8_t(styles.size()));
        if (added) {
            QString unique = name;
            if (qualified) // "JavaScript.Comment"
                unique = component->LanguageName() + '.' + name;
            styles.push_back(
                {U8(unique), attribute->Foreground, attribute->Background, attribute->Style});
        }
        index[size_t(style)] = entry->second;
    }
    return index;
}

} // namespace

TExportDocument::TExportDocument(QsciScintilla& editor) {
    const TStyleIndex index = AttributeStyles(editor.lexer(), AStyles);
    const long length = editor.SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    if (length <= 0)
        return;
    // The whole text coloured now: the editor colours only what has been shown.
    editor.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);
    AStyleBytes.resize(size_t(length));
    // Styles come as (character, style) pairs; a piece at a time keeps that copy small.
    constexpr long kPiece = 1 << 20;
    std::vector<char> cells(size_t(2 * kPiece + 2));
    for (long from = 0; from < length; from += kPiece) {
        const long to = std::min(length, from + kPiece);
        editor.SendScintilla(QsciScintillaBase::SCI_GETSTYLEDTEXT, from, to, cells.data());
        for (long i = 0; i < to - from; ++i)
            AStyleBytes[size_t(from + i)] =
                index[static_cast<unsigned char>(cells[size_t(2 * i + 1)])];
    }
    // Read in place, as saving does: the text is not copied.
    const auto* text = reinterpret_cast<const char*>(
        editor.SendScintilla(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
    AText = {text, size_t(length)};
}

TExportOptions ExportOptions(const QString& title) {
    TExportOptions options;
    options.Title = U16(title);
    return options;
}

bool IsDocumentExportable(const TEditorFrm& document) {
    return document.Highlighter() && document.Editor()->lexer() &&
           document.Editor()->SendScintilla(QsciScintillaBase::SCI_GETLENGTH) > 0;
}

bool ExportDocument(TEditorFrm& document, const QString& path, TExportFormat format,
                    const QString& title) {
    if (!IsDocumentExportable(document))
        return false;
    const TExportDocument source(*document.Editor());
    return ExportFile(U8(path), format, source.Source(), ExportOptions(title));
}

} // namespace nolk
