// "Траслитерация": Cyrillic letters to Latin strings and back, by the 66-row table.
#include <array>
#include <vector>

#include "core/textfuncs/uLineFuncs.h"

namespace nolk {
namespace {

struct TTranslitRow {
    char16_t Cyrillic;
    std::u16string_view Latin;
};

// In the table's order: within each case the multi-letter strings come first, so reading back
// takes "shh" before "sh" and "sh" before "s".
constexpr std::array<TTranslitRow, 66> kRows = {{
    {u'ё', u"jo"}, {u'ж', u"zh"},  {u'х', u"kh"}, {u'ч', u"ch"}, {u'щ', u"shh"}, {u'ш', u"sh"},
    {u'э', u"eh"}, {u'ю', u"ju"},  {u'я', u"ja"}, {u'а', u"a"},  {u'б', u"b"},   {u'в', u"v"},
    {u'г', u"g"},  {u'д', u"d"},   {u'е', u"e"},  {u'з', u"z"},  {u'и', u"i"},   {u'й', u"j"},
    {u'к', u"k"},  {u'л', u"l"},   {u'м', u"m"},  {u'н', u"n"},  {u'о', u"o"},   {u'п', u"p"},
    {u'р', u"r"},  {u'с', u"s"},   {u'т', u"t"},  {u'у', u"u"},  {u'ф', u"f"},   {u'ц', u"c"},
    {u'ъ', u"\""}, {u'ы', u"y"},   {u'ь', u"`"},  {u'Ё', u"JO"}, {u'Ж', u"ZH"},  {u'Х', u"KH"},
    {u'Ч', u"CH"}, {u'Щ', u"SHH"}, {u'Ш', u"SH"}, {u'Э', u"EH"}, {u'Ю', u"JU"},  {u'Я', u"JA"},
    {u'А', u"A"},  {u'Б', u"B"},   {u'В', u"V"},  {u'Г', u"G"},  {u'Д', u"D"},   {u'Е', u"E"},
    {u'З', u"Z"},  {u'И', u"I"},   {u'Й', u"J"},  {u'К', u"K"},  {u'Л', u"L"},   {u'М', u"M"},
    {u'Н', u"N"},  {u'О', u"O"},   {u'П', u"P"},  {u'Р', u"R"},  {u'С', u"S"},   {u'Т', u"T"},
    {u'У', u"U"},  {u'Ф', u"F"},   {u'Ц', u"C"},  {u'Ъ', u"\""}, {u'Ы', u"Y"},   {u'Ь', u"`"},
}};

// The Latin string of each Cyrillic letter: А..я by offset, then Ё and ё.
struct TToLatin {
    std::array<std::u16string_view, 64> Letters;
    std::u16string_view UpperYo, LowerYo;
};

const TToLatin& ToLatin() {
    static const TToLatin map = [] {
        TToLatin m;
        for (const TTranslitRow& row : kRows) {
            if (row.Cyrillic == u'Ё')
                m.UpperYo = row.Latin;
            else if (row.Cyrillic == u'ё')
                m.LowerYo = row.Latin;
            else
                m.Letters[row.Cyrillic - u'А'] = row.Latin;
        }
        return m;
    }();
    return map;
}

// The rows by the ASCII character their Latin string starts with, in table order. No string's
// end overlaps another's start, so taking the first row that matches, left to right, gives what
// replacing row after row over the whole text gives.
using TRowsByFirst = std::array<std::vector<const TTranslitRow*>, 128>;

const TRowsByFirst& RowsByFirst() {
    static const TRowsByFirst rows = [] {
        TRowsByFirst r;
        for (const TTranslitRow& row : kRows)
            r[row.Latin.front()].push_back(&row);
        return r;
    }();
    return rows;
}

std::u16string CyrillicToLatin(std::u16string_view text) {
    const TToLatin& map = ToLatin();
    std::u16string out;
    out.reserve(text.size() + text.size() / 4);
    for (char16_t c : text) {
        if (IsCyrillicLetter(c))
            out += map.Letters[c - u'А'];
        else if (c == u'Ё')
            out += map.UpperYo;
        else if (c == u'ё')
            out += map.LowerYo;
        else
            out += c;
    }
    return out;
}

std::u16string LatinToCyrillic(std::u16string_view text) {
    const TRowsByFirst& byFirst = RowsByFirst();
    std::u16string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const char16_t c = text[i];
        const TTranslitRow* match = nullptr;
        if (c < 128) {
            for (const TTranslitRow* row : byFirst[c]) {
                if (text.substr(i).starts_with(row->Latin)) {
                    match = row;
                    break;
                }
            }
        }
        out += match ? match->Cyrillic : c;
        i += match ? match->Latin.size() : 1;
    }
    return out;
}

} // namespace

std::u16string Transliter(std::u16string_view text) {
    if (!text.empty() && IsCyrillicLetter(text.front()))
        return CyrillicToLatin(text);
    return LatinToCyrillic(text);
}

} // namespace nolk
