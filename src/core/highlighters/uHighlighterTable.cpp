// The highlighter components' table, the list's collation and the choice by extension.
#include "core/highlighters/uHighlighterTable.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <unicode/uchar.h>

namespace nolk {
namespace {

// Colour values that several attribute tables below reuse; the other colours are written inline.
constexpr int32_t kBlack = 0x000000;
constexpr int32_t kBlue = 0xFF0000;
constexpr int32_t kRed = 0x0000FF;
constexpr int32_t kCommentGreen = 0x009900;
constexpr int32_t kStringRed = 0x000099;

// The common set of a code highlighter, with the identifier colour of its language and any
// attributes of its own after it.
template <typename... TExtra> constexpr auto CodeAttributes(int32_t identifier, TExtra... extra) {
    // The array size comes from the number of extras, so every code set starts with the same seven
    // attributes in this order and puts each extra after "Symbol"; an attribute given only a name
    // takes TAttributeDef's defaults for colour and style.
    return std::array<TAttributeDef, 7 + sizeof...(TExtra)>{{{"Comment", kCommentGreen, fsItalic},
                                                             {"Identifier", identifier},
                                                             {"Number"},
                                                             {"Reserved Word", kBlue, fsBold},
                                                             {"Space"},
                                                             {"String", kStringRed},
                                                             {"Symbol"},
                                                             extra...}};
}

// Four shared sets: red or black identifiers, C/C++ with an added "Preprocessor" attribute, and
// Perl with an added "Variable" one; kDefs points several highlighters at the same set.
constexpr auto kCodeRedIdentifiers = CodeAttributes(kRed);
constexpr auto kCodeBlackIdentifiers = CodeAttributes(kBlack);
constexpr auto kCppAttributes = CodeAttributes(kBlack, TAttributeDef{"Preprocessor"});
constexpr auto kPerlAttributes = CodeAttributes(kRed, TAttributeDef{"Variable"});

// CSS, HTML, INI and the tables below have their own attribute names rather than the common code
// set.
constexpr TAttributeDef kCssAttributes[] = {{"Comment", kCommentGreen, fsItalic},
                                            {"Directive"},
                                            {"Reserved Word", 0x000080},
                                            {"Selector"},
                                            {"Space"},
                                            {"String", kStringRed},
                                            {"Symbol"},
                                            {"Undefined Property"},
                                            {"Value", 0x008000}};

constexpr TAttributeDef kHtmlAttributes[] = {
    {"Comment", 0x008000, fsItalic}, {"Escape", 0x000080}, {"Identifier", 0x006600},
    {"Reserved Word", 0x808000},     {"Symbol", kBlack},   {"Text", 0x800000},
    {"Unknown Word", kBlack},        {"Value", 0x800000}};

constexpr TAttributeDef kIniAttributes[] = {{"Comment", kCommentGreen, fsItalic},
                                            {"Key", kBlue},
                                            {"Section", kNoColour, fsBold},
                                            {"String", kStringRed},
                                            {"Symbol"}};

constexpr TAttributeDef kBatAttributes[] = {{"Comment", kCommentGreen, fsItalic},
                                            {"Identifier", kBlack},
                                            {"Label", kNoColour, fsBold},
                                            {"Reserved Word", kBlue, fsBold},
                                            {"Symbol"},
                                            {"Variable", 0x808000}};

constexpr TAttributeDef kPasAttributes[] = {{"Assembler", kBlue},
                                            {"Comment", 0x808040, fsItalic},
                                            {"Directive", 0x000040},
                                            {"Hex", kBlue},
                                            {"Identifier", kBlack},
                                            {"Number", kBlue},
                                            {"Reserved Word", kBlue, fsBold},
                                            {"Space"},
                                            {"String", kStringRed},
                                            {"Symbol", 0x000040}};

constexpr TAttributeDef kPhpAttributes[] = {{"Comment", kCommentGreen, fsItalic},
                                            {"Identifier", 0x006600},
                                            {"Number"},
                                            {"Reserved Word", kBlue, fsBold},
                                            {"String", kStringRed},
                                            {"Symbol"},
                                            {"Variable", 0x800000}};

// The URI set has only three attributes, and both link attributes are underlined.
constexpr TAttributeDef kUriAttributes[] = {
    {"Identifier"}, {"URI", kRed, fsUnderline}, {"Visited URI", 0x808080, fsUnderline}};

constexpr TAttributeDef kXmlAttributes[] = {{"Attribute Name", kRed},
                                            {"Attribute Value", kBlue},
                                            {"CDATA Section", 0x008080},
                                            {"Comment", kCommentGreen, fsItalic},
                                            {"DOCTYPE Section", 0x808000},
                                            {"Element Name", 0x800000, fsBold},
                                            {"Entity Reference", 0x800080},
                                            {"Processing Instruction", 0x808000},
                                            {"Symbol"},
                                            {"Text"}};

// One marker per scheme, named by the scheme.
constexpr TAttributeDef kMultiAttributes[] = {{"CSS Full", kWindowTextColour},
                                              {"CSS Style", kWindowTextColour},
                                              {"JS Full", kWindowTextColour},
                                              {"JS Script", kWindowTextColour},
                                              {"PHP", kWindowTextColour}};

// Each sample is a raw UTF-16 literal with a short text in its language, stored with its
// highlighter in kDefs; this one holds a comment, a preprocessor line, a hex number and a string,
// which fall under the C/C++ attributes.
constexpr std::u16string_view kCppSample = uR"(/* Сумма элементов */
#include <vector>

int Sum(const std::vector<int>& items) {
    int total = 0; // накопитель
    for (int item : items)
        total += item * 0x10;
    return total > 100 ? total : -1;
}

const char* kName = "NOLK";
)";

// The CSS sample holds an @media block with nested rules, a string, an id, a class, a pseudo-class
// and "!important", the pieces that ScanCss tells apart.
constexpr std::u16string_view kCssSample = uR"(/* Стиль страницы */
@media screen {
    body {
        font-family: "Liberation Sans", sans-serif;
        color: #333333;
        margin: 0 auto !important;
    }
    a:hover, #menu .item {
        text-decoration: underline;
    }
}
)";

constexpr std::u16string_view kHtmlSample = uR"(<!DOCTYPE html>
<html>
<!-- Заголовок -->
<head><title>Пример &amp; образец</title></head>
<body bgcolor="white">
  <p class="note">Текст абзаца</p>
  <unknown attr=1>?</unknown>
</body>
</html>
)";

// The multi sample has one <style type="text/css"> block, one <script> block and one <?php ... ?>
// part, matching the CSS Full, JS Script and PHP schemes of kSchemes.
constexpr std::u16string_view kMultiSample = uR"(<html>
<head>
<style type="text/css">
body { color: #000080; }
</style>
<script>
// приветствие
function Hello(name) { return "Привет, " + name; }
</script>
</head>
<body>
<p>Сегодня <?php echo date("d.m.Y"); /* дата */ ?></p>
</body>
</html>
)";

// The INI sample has a comment line, two sections and keys with plain values.
constexpr std::u16string_view kIniSample = uR"(; Настройки программы
[Main]
Left=150
Caption=Редактор

[Editor]
Font=Courier New
)";

constexpr std::u16string_view kJavaSample = uR"(/** Точка входа */
public class Hello {
    public static void main(String[] args) {
        int count = args.length; // число аргументов
        System.out.println("Аргументов: " + count * 2.5);
    }
}
)";

constexpr std::u16string_view kJsSample = uR"(// Сумма чисел
function sum(values) {
    var total = 0;
    for (var i = 0; i < values.length; i++)
        total += values[i];
    return "Итого: " + total;
}
var re = /\d+/g;
)";

constexpr std::u16string_view kVbsSample = uR"(' Приветствие
Dim name, count
name = "Мир"
count = 42
If count > 10 Then
    MsgBox "Привет, " & name
End If
)";

constexpr std::u16string_view kBatSample = uR"(@echo off
rem Копирование файлов
set TARGET=%USERPROFILE%\backup
if not exist "%TARGET%" mkdir "%TARGET%"
:copy
copy *.txt "%TARGET%" > nul
goto :eof
)";

constexpr std::u16string_view kPasSample = uR"({ Пример модуля }
unit Sample;

interface

{$R *.res}
function Twice(Value: Integer): Integer;

implementation

function Twice(Value: Integer): Integer;
begin
  Result := Value * 2 + $FF; // удвоение
  asm
    nop
  end;
  WriteLn('Готово', 1.5);
end;

end.
)";

constexpr std::u16string_view kPerlSample = uR"(#!/usr/bin/perl
# Подсчёт строк
use strict;
my %count;
my @lines = <STDIN>;
foreach my $line (@lines) {
    $count{$line}++ if $line =~ /\w+/;
}
print "Строк: ", scalar(@lines), "\n";
)";

constexpr std::u16string_view kPhpSample = uR"(<?php
// Приветствие
function hello($name) {
    $count = 3;
    return "Привет, " . $name . str_repeat('!', $count);
}
echo hello("мир"); /* вывод */
?>
)";

constexpr std::u16string_view kSqlSample = uR"(-- Список клиентов
SELECT c.Name, COUNT(o.Id) AS Orders
FROM Customers c
LEFT JOIN Orders o ON o.CustomerId = c.Id
WHERE c.City = 'Москва' AND o.Total > 100
GROUP BY c.Name
ORDER BY Orders DESC;
)";

constexpr std::u16string_view kUriSample = uR"(Обычный текст со ссылками:
Страница проекта http://www.example.com/nolk/index.html
Почта mailto:info@example.com, архив ftp://ftp.example.com/pub/
и адрес без схемы www.example.org.
)";

constexpr std::u16string_view kVbSample = uR"(' Модуль расчёта
Option Explicit

Public Function Twice(ByVal Value As Integer) As Integer
    Dim Result As Integer
    Result = Value * 2 ' удвоение
    Twice = Result
End Function

Sub Main()
    MsgBox "Результат: " & Twice(21)
End Sub
)";

constexpr std::u16string_view kAsmSample = uR"(; Сумма двух чисел
.model small
.data
message db "Готово", 0
.code
start:
    mov ax, 5
    add ax, 10h     ; прибавить 16
    push ax
    call print
    ret
end start
)";

constexpr std::u16string_view kXmlSample = uR"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE note SYSTEM "note.dtd">
<!-- Записка -->
<note date="2024-01-01">
  <to>Иван</to>
  <body>Текст &amp; ещё текст</body>
  <![CDATA[ <не разбирается> ]]>
</note>
)";

// Each entry gives the id, a string name, two UTF-16 names, the file filter (a description, "|",
// then ";"-separated masks), the sample and the attribute set; HoldsExtension reads only the masks
// after the "|", and the None id is the URI highlighter for text files.
constexpr THighlighterDef kDefs[] = {
    {THighlighterId::SQL, "hSQL", u"SQL", u"SQL", u"SQL файлы (*.sql)|*.sql", kSqlSample,
     kCodeRedIdentifiers},
    {THighlighterId::None, "hNone", u"URI", u"URI", u"Текстовые файлы (*.txt)|*.txt", kUriSample,
     kUriAttributes},
    {THighlighterId::Css, "hCss", u"Cascading Style Sheet", u"Cascading Style Sheet",
     u"Cascading Stylesheets (*.css)|*.css", kCssSample, kCssAttributes},
    {THighlighterId::Ini, "hIni", u"INI", u"INI", u"INI файлы (*.ini)|*.ini", kIniSample,
     kIniAttributes},
    {THighlighterId::Bat, "hBat", u"MS-DOS Batch", u"MS-DOS Batch",
     u"MS-DOS Batch файлы (*.bat;*.cmd)|*.bat;*.cmd", kBatSample, kBatAttributes},
    {THighlighterId::Asm, "hAsm", u"x86 Assembly", u"x86 Assembly",
     u"x86 Assembly файлы (*.asm)|*.asm", kAsmSample, kCodeBlackIdentifiers},
    {THighlighterId::Perl, "hPerl", u"Perl", u"Perl",
     u"Perl файлы (*.pl;*.pm;*.cgi)|*.pl;*.pm;*.cgi", kPerlSample, kPerlAttributes},
    {THighlighterId::XML, "hXML", u"XML", u"XML",
     u"XML файлы (*.xml;*.xsd;*.xsl;*.xslt;*.dtd)|*.xml;*.xsd;*.xsl;*.xslt;*.dtd", kXmlSample,
     kXmlAttributes},
    {THighlighterId::VBS, "hVBS", u"MS VBScript", u"MS VBScript", u"VBScript файлы (*.vbs)|*.vbs",
     kVbsSample, kCodeRedIdentifiers},
    {THighlighterId::PHP, "hPHP", u"PHP", u"PHP",
     u"PHP Files (*.php;*.php3;*.phtml;*.inc)|*.php;*.php3;*.phtml;", kPhpSample, kPhpAttributes},
    {THighlighterId::JS, "hJS", u"JavaScript", u"JavaScript", u"JavaScript файлы (*.js)|*.js",
     kJsSample, kCodeBlackIdentifiers},
    {THighlighterId::HTML, "hHTML", u"HTML", u"HTML", u"HTML файлы (*.htm;*.html)|*.htm;*.html",
     kHtmlSample, kHtmlAttributes},
    {THighlighterId::VB, "hVB", u"Visual Basic", u"Visual Basic",
     u"Visual Basic файлы (*.bas)|*.bas", kVbSample, kCodeRedIdentifiers},
    {THighlighterId::Pas, "hPas", u"Object Pascal", u"Object Pascal",
     u"Pascal файлы (*.pas;*.pp;*.dpr;*.dpk;*.inc)|*.pas;*.pp;*.dpr;*.dpk;*.inc", kPasSample,
     kPasAttributes},
    {THighlighterId::Java, "hJava", u"Java", u"Java", u"Java файлы (*.java)|*.java", kJavaSample,
     kCodeRedIdentifiers},
    {THighlighterId::Cpp, "hCpp", u"C/C++", u"C/C++",
     u"C/C++ файлы (*.c;*.cpp;*.cc;*.h;*.hpp;*.hh;*.cxx;*.hxx;*.cu)|"
     u"*.c;*.cpp;*.cc;*.h;*.hpp;*.hh;*.cxx;*.hxx;*.cu",
     kCppSample, kCppAttributes},
    {THighlighterId::Multi, "SynMultiSyn", u"HTML Multi", u"General Multi-Highlighter",
     u"Веб файлы (*.htm,*.html,*.shtml,*.dhtml,*.php)|*.htm;*.html;*.shtml;*.dhtml;*.php",
     kMultiSample, kMultiAttributes},
};

// Each scheme has a name, a start marker, an end marker and the highlighter its text goes to; the
// names follow kMultiAttributes in the same order, the two CSS start markers are the tags
// FindStyleBlocks looks for, and the PHP markers have a backslash before each "?", unlike the
// others.
constexpr TMultiScheme kSchemes[] = {
    {u"CSS Full", u"<style type=\"text/css\">", u"</style>", THighlighterId::Css},
    {u"CSS Style", u"<style>", u"</style>", THighlighterId::Css},
    {u"JS Full", u"<script language=\"JavaScript\" type=\"text/javascript\">", u"</script>",
     THighlighterId::JS},
    {u"JS Script", u"<script>", u"</script>", THighlighterId::JS},
    {u"PHP", u"<\\?", u"\\?>", THighlighterId::PHP},
};

// Sort key of one character: its class (blanks and punctuation, digits, letters), then the
// character with its case folded.
std::pair<int, char32_t> CharKey(char16_t c) {
    // Case is folded per UTF-16 unit, while the class comes from the unfolded character; within a
    // class, characters compare by folded value, so case is ignored.
    const auto folded = static_cast<char32_t>(u_foldCase(c, U_FOLD_CASE_DEFAULT));
    if (u_isdigit(c))
        return {1, folded};
    if (u_isalpha(c))
        return {2, folded};
    return {0, folded};
}

// HighlighterListOrder uses this only to find duplicate names; hyphens are kept here, so "X-ML"
// and "XML" both stay in the list.
std::u16string Folded(std::u16string_view name) {
    std::u16string result(name);
    std::transform(result.begin(), result.end(), result.begin(), [](char16_t c) {
        return static_cast<char16_t>(u_foldCase(c, U_FOLD_CASE_DEFAULT));
    });
    return result;
}

// Hyphens are dropped before comparing, so "MS-DOS Batch" is ordered as "MSDOS Batch".
std::u16string WithoutHyphens(std::u16string_view name) {
    std::u16string result;
    std::copy_if(name.begin(), name.end(), std::back_inserter(result),
                 [](char16_t c) { return c != u'-'; });
    return result;
}

// Only A to Z change, so extension matching ignores ASCII case and nothing else.
char16_t AsciiLower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
}

std::u16string AsciiLower(std::u16string_view text) {
    std::u16string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](char16_t c) { return AsciiLower(c); });
    return result;
}

bool HoldsExtension(std::u16string_view filter, std::u16string_view extension) {
    // The masks start after the first "|"; a filter without one matches no extension.
    const size_t bar = filter.find(u'|');
    if (bar == std::u16string_view::npos)
        return false;
    const std::u16string masks = AsciiLower(filter.substr(bar + 1));
    // Looks only at the first place the extension occurs in the lower-cased masks and accepts it
    // when a ";" or the end of the masks follows there; ".c" in "*.c;*.cpp" is found at 1 and
    // followed by ";".
    const size_t at = masks.find(extension);
    if (at == std::u16string::npos)
        return false;
    const size_t after = at + extension.size();
    return after == masks.size() || masks[after] == u';';
}

} // namespace

// The span refers to the namespace-scope constant table, so it stays valid for the whole run of
// the program.
std::span<const THighlighterDef> HighlighterDefs() {
    return kDefs;
}

// A linear search over kDefs; an id with no entry throws std::out_of_range rather than returning a
// default.
const THighlighterDef& HighlighterDef(THighlighterId id) {
    for (const THighlighterDef& def : kDefs)
        if (def.id == id)
            return def;
    throw std::out_of_range("no such highlighter");
}

// Every attribute starts with kWhite as its background and the table's foreground and style, in
// the table's order.
THighlighterAttributes CreationAttributes(const THighlighterDef& def) {
    THighlighterAttributes result;
    for (const TAttributeDef& attribute : def.attributes)
        result.push_back(
            {std::string(attribute.name), kWhite, attribute.foreground, attribute.style});
    return result;
}

std::span<const TMultiScheme> MultiSchemes() {
    return kSchemes;
}

int CompareHighlighterNames(std::u16string_view a, std::u16string_view b) {
    const std::u16string left = WithoutHyphens(a);
    const std::u16string right = WithoutHyphens(b);
    const size_t common = std::min(left.size(), right.size());
    for (size_t i = 0; i < common; ++i) {
        // Keys compare by class first, so any blank or punctuation sorts before any digit and any
        // digit before any letter; "C/C++" comes before "Cascading Style Sheet" because "/" meets
        // "a" at the second place.
        const auto l = CharKey(left[i]);
        const auto r = CharKey(right[i]);
        if (l != r)
            return l < r ? -1 : 1;
    }
    // When one name, without hyphens, is a prefix of the other, the shorter name comes first.
    if (left.size() != right.size())
        return left.size() < right.size() ? -1 : 1;
    // Names that differ only in case or hyphens still get a fixed order.
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

std::vector<size_t> HighlighterListOrder(std::span<const std::u16string> names) {
    std::vector<size_t> order;
    // Walks from the last name down and keeps a name only when no kept name folds to the same
    // text, so among duplicates the highest index stays; {"a", "B", "A"} keeps 2 and 1.
    for (size_t i = names.size(); i-- > 0;) {
        const bool present = std::any_of(order.begin(), order.end(), [&](size_t taken) {
            return Folded(names[taken]) == Folded(names[i]);
        });
        if (!present)
            order.push_back(i);
    }
    // The stable sort would keep the reverse-index order for equal names, but
    // CompareHighlighterNames returns 0 only for identical names, and the duplicate check has
    // already removed those.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return CompareHighlighterNames(names[a], names[b]) < 0;
    });
    // The result holds indices into names, not the names themselves.
    return order;
}

int HighlighterForExtension(std::span<const std::u16string> filters,
                            std::u16string_view extension) {
    // An empty extension is refused first; otherwise find would match it at position 0.
    if (extension.empty())
        return -1;
    const std::u16string wanted = AsciiLower(extension);
    // The first filter in the given order wins, so with filters in kDefs order an extension such
    // as .html gets HTML, which comes before the multi-highlighter that also lists it.
    for (size_t i = 0; i < filters.size(); ++i)
        if (HoldsExtension(filters[i], wanted))
            return static_cast<int>(i);
    return -1;
}

} // namespace nolk
