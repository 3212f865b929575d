// A single pass over the sheet with a stack of open blocks: rule lists (the top level, @media and
// the like) hold selectors, the other blocks hold declarations.
#include "core/highlighters/uCssScan.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

namespace nolk {
namespace {

// Bytes from 0x80 up count, so every byte of a UTF-8 letter stays inside the identifier; a
// backslash counts too, so it does not end an identifier.
bool IsIdentChar(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x80 || std::isalnum(byte) || c == '-' || c == '_' || c == '\\';
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// At-rules whose block holds rules rather than declarations.
bool HoldsRules(std::string_view atRule) {
    // Only these at-rules open a block of rules; any other at-rule, such as @font-face, opens a
    // block of declarations.
    for (std::string_view name : {"@media", "@supports", "@document", "@layer", "@container"})
        if (EqualsIgnoringCase(atRule, name))
            return true;
    return false;
}

class TCssScanner {
public:
    explicit TCssScanner(std::string_view css) : fCss(css) {}

    // Comments, strings and the three punctuation marks are handled the same way in every block;
    // only the rest depends on the innermost block, and the top level (empty stack) counts as a
    // rule list.
    std::vector<TCssRun> Scan() {
        while (fAt < fCss.size()) {
            const char c = fCss[fAt];
            if (IsBlank(c))
                ++fAt;
            else if (fCss.substr(fAt, 2) == "/*")
                Comment();
            else if (c == '"' || c == '\'')
                String(c);
            else if (c == '{' || c == '}' || c == ';')
                Punctuation(c);
            else if (InDeclarations())
                Declaration(c);
            else
                Selector(c);
        }
        return std::move(fRuns);
    }

private:
    enum class TBlock { Rules, Declarations };

    bool InDeclarations() const {
        return !fBlocks.empty() && fBlocks.back() == TBlock::Declarations;
    }

    // Runs of length zero are dropped, so a step that consumed nothing adds no run.
    void Add(size_t start, TCssKind kind) {
        if (fAt > start)
            fRuns.push_back({start, fAt - start, kind});
    }

    size_t IdentEnd(size_t from) const {
        while (from < fCss.size() && IsIdentChar(fCss[from]))
            ++from;
        return from;
    }

    void Comment() {
        const size_t start = fAt;
        const size_t end = fCss.find("*/", fAt + 2);
        fAt = end == fCss.npos ? fCss.size() : end + 2;
        Add(start, TCssKind::Comment);
    }

    void String(char quote) {
        const size_t start = fAt++;
        while (fAt < fCss.size() && fCss[fAt] != quote && fCss[fAt] != '\n') {
            // A backslash skips the next character, so an escaped quote does not end the string;
            // this can step one past the end of the text.
            fAt += fCss[fAt] == '\\' ? 2 : 1;
        }
        // The run takes in the closing quote, or the newline that stopped the loop, and is clamped
        // to the text size when the loop reached or overshot the end.
        fAt = std::min(fAt + 1, fCss.size());
        Add(start, quote == '"' ? TCssKind::DoubleString : TCssKind::SingleString);
    }

    void Punctuation(char c) {
        const size_t start = fAt++;
        Add(start, TCssKind::Operator);
        if (c == '{') {
            // A block holds rules only right after one of HoldsRules' at-rules: "@media screen {"
            // pushes Rules, and "body {" inside it pushes Declarations.
            fBlocks.push_back(fPendingRules ? TBlock::Rules : TBlock::Declarations);
        } else if (c == '}' && !fBlocks.empty()) {
            fBlocks.pop_back();
        }
        // Any of the three marks ends an at-rule prelude and a declaration value, so in "a: b; c"
        // the "c" is read as the next property.
        fPendingRules = false;
        fInPrelude = false;
        fInValue = false;
    }

    void Selector(char c) {
        const size_t start = fAt;
        if (fInPrelude) { // what follows an at-rule up to its block or ";"
            ++fAt;
            while (fAt < fCss.size() && !IsBlank(fCss[fAt]) && fCss[fAt] != '{' &&
                   fCss[fAt] != ';' && fCss[fAt] != '"' && fCss[fAt] != '\'')
                ++fAt;
            Add(start, TCssKind::Value);
            return;
        }
        if (c == '@') {
            fAt = IdentEnd(fAt + 1);
            // The name is matched together with its "@", and fInPrelude turns what follows into
            // Value runs up to "{" or ";", so "@media screen {" gives AtRule "@media" and Value
            // "screen".
            fPendingRules = HoldsRules(fCss.substr(start, fAt - start));
            fInPrelude = true;
            Add(start, TCssKind::AtRule);
        } else if ((c == '.' || c == '#') && IdentEnd(fAt + 1) > fAt + 1) {
            fAt = IdentEnd(fAt + 1);
            Add(start, c == '.' ? TCssKind::Class : TCssKind::Id);
        } else if (c == ':') {
            const bool element = fCss.substr(fAt, 2) == "::";
            fAt = IdentEnd(fAt + (element ? 2 : 1));
            Add(start, element ? TCssKind::PseudoElement : TCssKind::PseudoClass);
        } else if (c == '[') {
            const size_t end = fCss.find(']', fAt);
            fAt = end == fCss.npos ? fCss.size() : end + 1;
            Add(start, TCssKind::Attribute);
        } else if (IsIdentChar(c) || c == '*') {
            fAt = c == '*' ? fAt + 1 : IdentEnd(fAt);
            Add(start, TCssKind::Tag);
        } else {
            ++fAt;
            Add(start, TCssKind::Operator);
        }
    }

    void Declaration(char c) {
        const size_t start = fAt;
        // Before a declaration's ":", identifiers are Property runs; the ":" switches to value
        // mode until the next "{", "}" or ";".
        if (!fInValue) {
            if (c == ':') {
                ++fAt;
                fInValue = true;
                Add(start, TCssKind::Operator);
            } else if (IsIdentChar(c)) {
                fAt = IdentEnd(fAt);
                Add(start, TCssKind::Property);
            } else {
                ++fAt;
                Add(start, TCssKind::Operator);
            }
            return;
        }
        // A "!" counts as Important only when optional blanks and then "important", in any case,
        // follow; the run spans from the "!" to the end of the word, as in "! IMPORTANT".
        if (c == '!') {
            size_t end = fAt + 1;
            while (end < fCss.size() && IsBlank(fCss[end]))
                ++end;
            const size_t word = IdentEnd(end);
            if (EqualsIgnoringCase(fCss.substr(end, word - end), "important")) {
                fAt = word;
                Add(start, TCssKind::Important);
                return;
            }
        }
        // The first character is always taken, so the scan moves on even when that character is a
        // stop character such as a lone "!"; "0 auto !important" gives Value "0", Value "auto" and
        // Important "!important".
        ++fAt;
        while (fAt < fCss.size()) {
            const char next = fCss[fAt];
            if (IsBlank(next) || next == ';' || next == '}' || next == '{' || next == '"' ||
                next == '\'' || next == '!' || fCss.substr(fAt, 2) == "/*")
                break;
            ++fAt;
        }
        Add(start, TCssKind::Value);
    }

    std::string_view fCss;
    size_t fAt = 0;
    std::vector<TBlock> fBlocks;
    bool fPendingRules = false, fInPrelude = false, fInValue = false;
    std::vector<TCssRun> fRuns;
};

bool StartsIgnoringCase(std::string_view text, size_t at, std::string_view prefix) {
    // substr stops at the end of the text, so a prefix that would run past the end fails the size
    // check and never reads out of range.
    return EqualsIgnoringCase(text.substr(at, prefix.size()), prefix);
}

} // namespace

std::vector<TCssRun> ScanCss(std::string_view css) {
    return TCssScanner(css).Scan();
}

std::vector<TTextSpan> FindStyleBlocks(std::string_view html) {
    constexpr std::string_view kStarts[] = {"<style type=\"text/css\">", "<style>"};
    std::vector<TTextSpan> blocks;
    // One pass over the "<" signs: a start tag opens a block, the next end tag closes it.
    std::optional<size_t> open;
    // While a block is open only the end tag is looked for, so a second start tag inside it is
    // ignored; "<style>a{}</style>" gives Begin 7 and End 10, so neither tag is inside the span.
    for (size_t at = html.find('<'); at != html.npos; at = html.find('<', at + 1)) {
        if (open) {
            if (StartsIgnoringCase(html, at, "</style>")) {
                blocks.push_back({*open, at});
                open.reset();
            }
            continue;
        }
        for (std::string_view start : kStarts)
            if (StartsIgnoringCase(html, at, start)) {
                open = at + start.size();
                break;
            }
    }
    if (open)
        blocks.push_back({*open, html.size()});
    return blocks;
}

} // namespace nolk
