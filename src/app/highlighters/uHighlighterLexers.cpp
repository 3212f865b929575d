// Lexers for the highlighters: Scintilla's Basic and assembler lexers, PHP, links in plain text.
#include "highlighters/uHighlighterLexers.h"

#include <QSet>
#include <Qsci/qscilexerbatch.h>
#include <Qsci/qscilexercpp.h>
#include <Qsci/qscilexercss.h>
#include <Qsci/qscilexerjava.h>
#include <Qsci/qscilexerjavascript.h>
#include <Qsci/qscilexerpascal.h>
#include <Qsci/qscilexerperl.h>
#include <Qsci/qscilexerproperties.h>
#include <Qsci/qscilexersql.h>
#include <Qsci/qscilexerxml.h>
#include <Qsci/qsciscintilla.h>
#include <algorithm>

namespace nolk {
namespace {

using Sci = QsciScintillaBase;

// Scintilla's Basic lexers compare lower-cased words.
const char* const kVbKeywords =
    "addhandler addressof alias and andalso as boolean byref byte byval call case catch cbool "
    "cbyte cchar cdate cdbl cdec char cint class clng cobj const continue csng cstr ctype date "
    "decimal declare default delegate dim directcast do double each else elseif end enum erase "
    "error event exit explicit false finally for friend function get global gosub goto handles if "
    "implements imports in inherits integer interface is isnot let lib like long loop me mod "
    "module mustinherit mustoverride mybase myclass namespace new next not nothing "
    "notinheritable notoverridable object of on operator option optional or orelse overloads "
    "overridable overrides paramarray preserve private property protected public raiseevent "
    "readonly redim rem resume return select set shadows shared short single static step stop "
    "string structure sub synclock then throw to true try typeof until variant wend when while "
    "with withevents writeonly xor";

const char* const kVbScriptKeywords =
    "and byref byval call case class const dim do each else elseif empty end eqv erase error "
    "exit explicit false for function get goto if imp in is let loop mod new next not nothing "
    "null on option or preserve private property public randomize redim rem resume select set "
    "step stop sub then to true until wend while with xor";

const std::vector<const char*> kBasicStyles = {
    "Default",       "Comment",       "Number",        "Keyword",       "String",
    "Preprocessor",  "Operator",      "Identifier",    "Date",          "Unclosed string",
    "Keyword set 2", "Keyword set 3", "Keyword set 4", "Constant",      "Inline assembler",
    "Label",         "Error",         "Hex number",    "Binary number", "Block comment",
    "Doc line",      "Doc block",     "Doc keyword"};

const TScintillaLexer::TDefinition kVbDefinition = {
    "vb", "Visual Basic", false, {kVbKeywords}, kBasicStyles};
const TScintillaLexer::TDefinition kVbScriptDefinition = {
    "vbscript", "MS VBScript", false, {kVbScriptKeywords}, kBasicStyles};

const TScintillaLexer::TDefinition kAsmDefinition = {
    "asm",
    "x86 Assembly",
    false,
    {// processor instructions
     "aaa aad aam aas adc add and bsf bsr bt btc btr bts call cbw cdq clc cld cli cmc cmp cmpsb "
     "cmpsd cmpsw cwd cwde daa das dec div enter hlt idiv imul in inc int into iret ja jae jb jbe "
     "jc jcxz je jecxz jg jge jl jle jmp jna jnae jnb jnbe jnc jne jng jnge jnl jnle jno jnp jns "
     "jnz jo jp jpe jpo js jz lahf lds lea leave les lodsb lodsd lodsw loop loope loopne loopnz "
     "loopz mov movsb movsd movsw movsx movzx mul neg nop not or out pop popa popad popf push "
     "pusha pushad pushf rcl rcr rep repe repne repnz repz ret retf retn rol ror sahf sal sar sbb "
     "scasb scasd scasw seta setae setb setbe sete setg setge setl setle setne shl shld shr shrd "
     "stc std sti stosb stosd stosw sub test xchg xlat xor",
     // floating-point instructions
     "fabs fadd faddp fchs fcom fcomp fcompp fdiv fdivp fdivr fild finit fist fistp fld fld1 fldz "
     "fmul fmulp fsqrt fst fstp fsub fsubp fsubr fwait fxch",
     // registers
     "ah al ax bh bl bp bx ch cl cs cx dh di dl ds dx eax ebp ebx ecx edi edx es esi esp fs gs si "
     "sp ss st",
     // directives
     ".186 .286 .386 .486 .586 .code .const .data .model .stack align assume db dd df dq dt dw "
     "end endm endp ends equ extern extrn global include label local macro org proc public "
     "section segment struc",
     // directive operands
     "byte dword far flat near offset ptr qword small tiny medium compact large huge word", ""},
    {"Default", "Comment", "Number", "String", "Operator", "Identifier", "Instruction",
     "Floating-point instruction", "Register", "Directive", "Directive operand", "Block comment",
     "Character", "Unclosed string", "Extended instruction", "Comment directive"}};

// The link prefixes, lower case; a candidate that begins with one is a link.
const char* const kLinkPrefixes[] = {"http://", "https:",  "mailto:",   "ftp://",  "gopher://",
                                     "news:",   "nntp://", "telnet://", "wais://", "www."};

// Only ASCII letters, digits and the listed punctuation count, so a link never takes in spaces,
// quotes, brackets or bytes of multi-byte UTF-8 characters.
bool IsLinkChar(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    return QByteArrayView("%&-./:;=?@\\_").contains(c);
}

bool IsLink(std::string_view candidate) {
    const QByteArray start =
        QByteArray(candidate.data(), qsizetype(std::min<size_t>(candidate.size(), 10))).toLower();
    return std::any_of(std::begin(kLinkPrefixes), std::end(kLinkPrefixes),
                       [&](const char* prefix) { return start.startsWith(prefix); });
}

// The set is shared by every plain-text lexer in the process; links are compared by exact text,
// case included.
QSet<QString>& VisitedLinks() {
    static QSet<QString> links;
    return links;
}

} // namespace

TScintillaLexer::TScintillaLexer(const TDefinition& definition, QObject* parent)
    : QsciLexer(parent), ADefinition(definition) {}

const char* TScintillaLexer::keywords(int set) const {
    // Scintilla numbers keyword sets from 1, so set 1 reads entry 0; set 0 or below, or past the
    // last set, gives nullptr.
    const size_t index = size_t(set - 1);
    return set >= 1 && index < ADefinition.keywords.size() ? ADefinition.keywords[index] : nullptr;
}

QString TScintillaLexer::description(int style) const {
    const size_t index = size_t(style);
    return style >= 0 && index < ADefinition.styles.size() ? ADefinition.styles[index] : QString();
}

QString TUriLexer::description(int style) const {
    switch (style) {
    case Text:
        return QStringLiteral("Text");
    case Link:
        return QStringLiteral("Link");
    case VisitedLink:
        return QStringLiteral("Visited link");
    default:
        return {};
    }
}

std::vector<TLinkRun> FindLinkRuns(std::string_view text) {
    std::vector<TLinkRun> runs;
    // Every prefix holds a colon or a dot, so only the runs of link characters around those are
    // looked at: a gigabyte of prose is passed over at the speed of memchr.
    size_t from = 0;
    // Each position is cached until the scan passes it, so each byte is searched for ':' and '.'
    // about once instead of once per anchor.
    size_t colon = 0, dot = 0;
    bool colonKnown = false, dotKnown = false;
    while (from < text.size()) {
        // A search that found nothing stays npos and is never repeated.
        if (!colonKnown || (colon != text.npos && colon < from)) {
            colon = text.find(':', from);
            colonKnown = true;
        }
        if (!dotKnown || (dot != text.npos && dot < from)) {
            dot = text.find('.', from);
            dotKnown = true;
        }
        const size_t anchor = std::min(colon, dot);
        if (anchor == text.npos)
            break;
        // The previous run ended at a character that is not part of a link, so this one starts
        // after it.
        size_t begin = anchor;
        // Walking back stops at from, so a run never reaches into the previous candidate.
        while (begin > from && IsLinkChar(text[begin - 1]))
            --begin;
        size_t end = anchor;
        // ':' and '.' are link characters themselves, so end is at least anchor + 1 and from
        // always advances.
        while (end < text.size() && IsLinkChar(text[end]))
            ++end;
        const std::string_view candidate = text.substr(begin, end - begin);
        if (IsLink(candidate)) {
            // The bytes are ASCII link characters only, so reading them as Latin-1 gives the same
            // text as UTF-8 would.
            const bool visited = VisitedLinks().contains(
                QString::fromLatin1(candidate.data(), qsizetype(candidate.size())));
            // Offsets are relative to the text passed in; styleText passes a range that begins at
            // its start.
            runs.push_back(
                {int(begin), int(end - begin), visited ? TUriLexer::VisitedLink : TUriLexer::Link});
        }
        from = end;
    }
    return runs;
}

// Styling starts at a line start; it runs on to the end of the last line so that no link is cut.
void TUriLexer::styleText(int start, int end) {
    // A lexer not attached to an editor has nothing to style.
    QsciScintilla* owner = editor();
    if (!owner)
        return;
    // The end is widened to its line's end so that a link crossing the requested end is seen
    // whole.
    const long lastLine = owner->SendScintilla(Sci::SCI_LINEFROMPOSITION, end);
    end = std::max(end, int(owner->SendScintilla(Sci::SCI_GETLINEENDPOSITION, lastLine)));
    if (end <= start)
        return;
    // A document without style bytes keeps no colours: its links are not looked for.
    if (owner->SendScintilla(Sci::SCI_GETDOCUMENTOPTIONS) & Sci::SC_DOCUMENTOPTION_STYLES_NONE) {
        // The whole range gets the Text style in one call instead of being searched.
        startStyling(start);
        setStyling(end - start, Text);
        return;
    }
    // Read where the editor keeps it: a copy of a range that may be the whole of a big file
    // would double the memory.
    const auto* text = reinterpret_cast<const char*>(
        owner->SendScintilla(Sci::SCI_GETRANGEPOINTER, static_cast<unsigned long>(start),
                             static_cast<long>(end - start)));
    // The pointer is only read within this call; the editor's buffer may move when the text
    // changes.
    const std::string_view range(text, size_t(end - start));
    startStyling(start);
    // styled counts the bytes already given a style since start; each gap before a run is
    // run.start − styled, so runs must come in ascending order, as FindLinkRuns produces them.
    int styled = 0;
    auto style = [&](int length, int style) {
        // Zero-length gaps (a link at the range start, or two links touching) are skipped but
        // still counted.
        if (length > 0)
            setStyling(length, style);
        styled += length;
    };
    for (const TLinkRun& run : FindLinkRuns(range)) {
        style(run.start - styled, Text);
        style(run.length, run.style);
    }
    // The text after the last run, or the whole range when there is no link, is styled as Text.
    style(int(range.size()) - styled, Text);
}

void MarkLinkVisited(const QString& link) {
    VisitedLinks().insert(link);
}

// The lexer is owned by parent; an id outside the switch gives nullptr.
QsciLexer* MakeLexer(THighlighterId id, QObject* parent) {
    switch (id) {
    case THighlighterId::SQL:
        return new QsciLexerSQL(parent);
    case THighlighterId::None:
        return new TUriLexer(parent);
    case THighlighterId::Css:
        return new QsciLexerCSS(parent);
    case THighlighterId::Ini:
        return new QsciLexerProperties(parent);
    case THighlighterId::Bat:
        return new QsciLexerBatch(parent);
    case THighlighterId::Asm:
        return new TScintillaLexer(kAsmDefinition, parent);
    case THighlighterId::Perl:
        return new QsciLexerPerl(parent);
    case THighlighterId::XML:
        return new QsciLexerXML(parent);
    case THighlighterId::VBS:
        return new TScintillaLexer(kVbScriptDefinition, parent);
    case THighlighterId::PHP:
        return new TPhpLexer(parent);
    case THighlighterId::JS:
        return new QsciLexerJavaScript(parent);
    case THighlighterId::VB:
        return new TScintillaLexer(kVbDefinition, parent);
    case THighlighterId::Pas:
        return new QsciLexerPascal(parent);
    case THighlighterId::Java:
        return new QsciLexerJava(parent);
    case THighlighterId::Cpp:
        return new QsciLexerCPP(parent);
    case THighlighterId::HTML:
    case THighlighterId::Multi: // Scintilla's hypertext lexer switches to scripts itself
        return new QsciLexerHTML(parent);
    }
    return nullptr;
}

} // namespace nolk
