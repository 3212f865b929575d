// The attribute-to-style tables of the seventeen highlighters over Scintilla's lexers.
#include "highlighters/uHighlighterStyles.h"

#include <numeric>

namespace nolk {
namespace {

// Both ends are included: Range(40, 127) gives the 88 numbers 40 to 127; last must not be less
// than first − 1.
std::vector<int> Range(int first, int last) {
    std::vector<int> styles(size_t(last - first + 1));
    std::iota(styles.begin(), styles.end(), first);
    return styles;
}

// a is taken by value and b appended to it, so neither argument changes: Joined({0, 17}, {40, 41})
// is {0, 17, 40, 41}.
std::vector<int> Joined(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The C++ lexer (also Java and JavaScript) repeats every style 64 higher for code that the
// preprocessor leaves out.
TStyleMap WithInactive(TStyleMap map) {
    // The count is read before appending, so only the original styles are copied: {1, 2} becomes
    // {1, 2, 65, 66}.
    for (TStyleRow& row : map) {
        const size_t count = row.styles.size();
        for (size_t i = 0; i < count; ++i)
            row.styles.push_back(row.styles[i] + 64);
    }
    return map;
}

// With preprocessor false, style 9 (and 73) is in no row, so it keeps the editor's own colours.
TStyleMap CppFamily(bool preprocessor) {
    TStyleMap map = {{"Comment", {1, 2, 3, 15, 17, 18, 23, 24, 26}},
                     {"Identifier", {11, 19}},
                     {"Number", {4}},
                     {"Reserved Word", {5, 16}},
                     {"Space", {0}},
                     {"String", {6, 7, 8, 12, 13, 14, 20, 21, 22, 25, 27}},
                     {"Symbol", {10}}};
    // The Preprocessor row is added before WithInactive, so it gets its inactive copy too.
    if (preprocessor)
        map.push_back({"Preprocessor", {9}});
    return WithInactive(map);
}

// Tags, attributes and text of the hypertext lexer (styles 0-31); the scripts it switches to
// (40-127) count as text.
const TStyleMap kHtml = {{"Comment", {9, 20, 29, 30}},
                         {"Escape", {10, 28}},
                         {"Identifier", {3}},
                         {"Reserved Word", {1, 11, 12, 13, 21, 22, 31}},
                         {"Symbol", {8, 14, 15, 16, 18}},
                         {"Text", Joined({0, 17}, Range(40, 127))},
                         {"Unknown Word", {2, 4}},
                         {"Value", {5, 6, 7, 19, 23, 24, 25, 26, 27}}};

// PHP of the hypertext lexer, the same numbers whether it starts in PHP or in HTML.
const TStyleMap kPhp = {{"Comment", {124, 125}},  {"Identifier", {118}},  {"Number", {122}},
                        {"Reserved Word", {121}}, {"String", {119, 120}}, {"Symbol", {18, 127}},
                        {"Variable", {123, 126}}};

// JavaScript inside HTML, client-side and server-side.
const TStyleMap kEmbeddedJs = {{"Comment", {42, 43, 44, 57, 58, 59}},
                               {"Identifier", {46, 61}},
                               {"Number", {45, 60}},
                               {"Reserved Word", {47, 62}},
                               {"Space", {40, 41, 55, 56}},
                               {"String", {48, 49, 51, 52, 63, 64, 66, 67}},
                               {"Symbol", {50, 65}}};

// The marker "<?" and "?>"; the style and script tags stay HTML tags.
const TStyleMap kMultiMarkers = {{"PHP", {18}}};

// VB and VBScript share this table; of their 23 described styles, 14 and 16 are in no row and keep
// the editor's colours.
const TStyleMap kBasic = {{"Comment", {1, 19, 20, 21, 22}},
                          {"Identifier", {7, 13, 15}},
                          {"Number", {2, 8, 17, 18}},
                          {"Reserved Word", {3, 5, 10, 11, 12}},
                          {"Space", {0}},
                          {"String", {4, 9}},
                          {"Symbol", {6}}};

// Both tables are built once, during static initialisation, after kHtml and the other tables above
// them in this file.
const TStyleMap kCpp = CppFamily(true);
const TStyleMap kJavaOrJs = CppFamily(false);
// Some numbers (8, 19-22) share the Reserved Word row, so one attribute colours all of them
// together.
const TStyleMap kSql = {{"Comment", {1, 2, 3, 13, 15, 17, 18}},
                        {"Identifier", {11, 23}},
                        {"Number", {4}},
                        {"Reserved Word", {5, 8, 19, 20, 21, 22}},
                        {"Space", {0}},
                        {"String", {6, 7}},
                        {"Symbol", {10, 24}}};
// The String row gathers twenty-five styles, so one attribute colours every one of them.
const TStyleMap kPerl = {{"Comment", {2, 3, 21, 31}},
                         {"Identifier", {11, 41}},
                         {"Number", {4}},
                         {"Reserved Word", {5}},
                         {"Space", {0}},
                         {"String", {6,  7,  17, 18, 20, 22, 23, 24, 25, 26, 27, 28, 29,
                                     30, 42, 43, 44, 54, 55, 57, 61, 62, 64, 65, 66}},
                         {"Symbol", {10, 40}},
                         {"Variable", {12, 13, 14, 15}}};
// Each of the sixteen styles that kAsmDefinition describes, 0 to 15, is in exactly one row.
const TStyleMap kAsm = {{"Comment", {1, 11, 15}}, {"Identifier", {5}},
                        {"Number", {2}},          {"Reserved Word", {6, 7, 8, 9, 10, 14}},
                        {"Space", {0}},           {"String", {3, 12, 13}},
                        {"Symbol", {4}}};
const TStyleMap kCss = {{"Comment", {9}},
                        {"Directive", {12, 22}},
                        {"Reserved Word", {6, 15, 17, 19}},
                        {"Selector", {1, 2, 3, 4, 10, 16, 18, 20, 21}},
                        {"Space", {0}},
                        {"String", {13, 14}},
                        {"Symbol", {5}},
                        {"Undefined Property", {7}},
                        {"Value", {8, 11, 23}}};
// Style 0 is coloured by String here, not by a Space attribute.
const TStyleMap kIni = {
    {"Comment", {1}}, {"Key", {5}}, {"Section", {2}}, {"String", {0, 4}}, {"Symbol", {3}}};
// Style 0 is coloured by the Identifier attribute, together with style 5.
const TStyleMap kBat = {{"Comment", {1}},       {"Identifier", {0, 5}}, {"Label", {3}},
                        {"Reserved Word", {2}}, {"Symbol", {4, 7}},     {"Variable", {6}}};
const TStyleMap kPas = {{"Assembler", {14}},    {"Comment", {2, 3, 4}}, {"Directive", {5, 6}},
                        {"Hex", {8}},           {"Identifier", {1}},    {"Number", {7}},
                        {"Reserved Word", {9}}, {"Space", {0}},         {"String", {10, 11, 12}},
                        {"Symbol", {13}}};
const TStyleMap kXml = {{"Attribute Name", {3, 4}},
                        {"Attribute Value", {5, 6, 7, 19}},
                        {"CDATA Section", {17}},
                        {"Comment", {9, 29, 30}},
                        {"DOCTYPE Section", {21, 22, 23, 24, 25, 26, 27, 31}},
                        {"Element Name", {1, 2, 11}},
                        {"Entity Reference", {10, 28}},
                        {"Processing Instruction", {12, 13}},
                        {"Symbol", {8}},
                        {"Text", {0}}};
// The numbers match TUriLexer's Text, Link and VisitedLink styles.
const TStyleMap kUri = {{"Identifier", {0}}, {"URI", {1}}, {"Visited URI", {2}}};
} // namespace

// The references are to tables that live as long as the program; an id outside the switch gives an
// empty table, so no style is coloured.
const TStyleMap& OwnStyles(THighlighterId id) {
    static const TStyleMap none = {};
    switch (id) {
    case THighlighterId::SQL:
        return kSql;
    case THighlighterId::None:
        return kUri;
    case THighlighterId::Css:
        return kCss;
    case THighlighterId::Ini:
        return kIni;
    case THighlighterId::Bat:
        return kBat;
    case THighlighterId::Asm:
        return kAsm;
    case THighlighterId::Perl:
        return kPerl;
    case THighlighterId::XML:
        return kXml;
    case THighlighterId::VBS:
    case THighlighterId::VB:
        return kBasic;
    case THighlighterId::PHP:
        return kPhp;
    case THighlighterId::JS:
    case THighlighterId::Java:
        return kJavaOrJs;
    case THighlighterId::HTML:
        return kHtml;
    case THighlighterId::Pas:
        return kPas;
    case THighlighterId::Cpp:
        return kCpp;
    case THighlighterId::Multi:
        return kMultiMarkers;
    }
    return none;
}

// Only HTML, JavaScript, PHP and the multi-highlighter's markers colour styles of the hypertext
// lexer; every other id gives the empty table.
const TStyleMap& EmbeddedStyles(THighlighterId id) {
    static const TStyleMap none = {};
    switch (id) {
    case THighlighterId::HTML:
        return kHtml;
    case THighlighterId::JS:
        return kEmbeddedJs;
    case THighlighterId::PHP:
        return kPhp;
    case THighlighterId::Multi:
        return kMultiMarkers;
    default:
        // Scintilla's hypertext lexer leaves the content of <style> as HTML text.
        return none;
    }
}

} // namespace nolk
