// The line functions that rewrite a selection character by character, and its statistics.
#include "core/textfuncs/uLineFuncs.h"

#include <array>
#include <stdexcept>

#include <unicode/ustring.h>

#include "core/documents/uCodePageMenu.h"
#include "core/documents/uEncoding.h"
#include "core/shell/uText.h"

namespace nolk {
namespace {

// The 64 code units from А to я, the basic Russian capitals then small letters; Ё and ё lie
// outside this range.
constexpr char16_t kFirstCyrillic = u'А', kLastCyrillic = u'я';

// The keyboard-layout rows 1..64: the US key and the ЙЦУКЕН letter it gives.
constexpr std::u16string_view kLayoutLatin =
    u"qwertyuiop[]asdfghjkl;'zxcvbnm,.QWERTYUIOP{}ASDFGHJKL:\"ZXCVBNM<>";
constexpr std::u16string_view kLayoutCyrillic =
    u"йцукенгшщзхъфывапролджэячсмитьбюЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮ";
static_assert(kLayoutLatin.size() == 64 && kLayoutCyrillic.size() == 64);

// Both directions are filled from the same pairs of rows; each of the 64 letters in А..я appears
// once in kLayoutCyrillic, so every slot of ToLatin is set.
struct TLayoutMaps {
    std::array<char16_t, 64> ToLatin{};     // by letter - 'А'
    std::array<char16_t, 128> ToCyrillic{}; // by ASCII code; 0: unchanged
};

const TLayoutMaps& LayoutMaps() {
    // Built once on first use; the initialisation of a static local is thread-safe.
    static const TLayoutMaps maps = [] {
        TLayoutMaps m;
        for (size_t i = 0; i < kLayoutLatin.size(); ++i) {
            m.ToLatin[kLayoutCyrillic[i] - kFirstCyrillic] = kLayoutLatin[i];
            m.ToCyrillic[kLayoutLatin[i]] = kLayoutCyrillic[i];
        }
        return m;
    }();
    return maps;
}

bool StartsCyrillic(std::u16string_view text) {
    return !text.empty() && IsCyrillicLetter(text.front());
}

// The whole text through one of ICU's case mappings; the result may be longer (ß gives SS).
template <typename TMapping>
std::u16string MapCase(std::u16string_view text, const char* locale, TMapping mapping) {
    // ICU takes 32-bit lengths, so longer text is refused before the casts below.
    if (text.size() > static_cast<size_t>(INT32_MAX))
        throw std::length_error("text too long for case mapping");
    std::u16string out(text.size(), u'\0');
    // The first try uses the input's length; on overflow ICU reports the needed length, and the
    // buffer is resized and the call repeated. The status is reset on each try because ICU
    // functions do nothing when handed a failure status.
    for (int attempt = 0; attempt < 2; ++attempt) {
        UErrorCode status = U_ZERO_ERROR;
        const int32_t length = mapping(out.data(), static_cast<int32_t>(out.size()), text.data(),
                                       static_cast<int32_t>(text.size()), locale, &status);
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            out.assign(static_cast<size_t>(length), u'\0');
            continue;
        }
        if (U_FAILURE(status))
            throw std::runtime_error(u_errorName(status));
        out.resize(static_cast<size_t>(length));
        return out;
    }
    throw std::runtime_error("case mapping did not settle");
}

// Only these characters end a word; quotes, brackets and digits count as part of one.
bool IsWordDelimiter(char16_t c) {
    switch (c) {
    case u'\t':
    case u'\n':
    case u'\r':
    case u' ':
    case u'!':
    case u',':
    case u'-':
    case u'.':
    case u':':
    case u';':
    case u'?':
        return true;
    default:
        return false;
    }
}

// Digits are prepended, so the most significant ends up first, and zeros pad to minDigits: 0x416
// with 4 gives "0416"; the do-while yields "0" for zero.
std::u16string HexText(uint32_t value, size_t minDigits) {
    std::u16string out;
    do {
        out.insert(out.begin(), u"0123456789ABCDEF"[value % 16]);
        value /= 16;
    } while (value != 0 || out.size() < minDigits);
    return out;
}

// The single byte of ch in codePage; -1 when the page has none for it. A byte the page leaves
// undefined comes back from its escape character.
int SingleByteCode(std::u16string_view ch, int codePage) {
    if (ch.size() == 1 && ch[0] < 0x80)
        return ch[0]; // ASCII is itself in every supported 8-bit page, CR and LF included
    // A code page that EncodeText rejects with std::invalid_argument is treated as having no byte
    // for ch.
    try {
        const TEncodedText encoded = EncodeText(ch, codePage, lbDos);
        if (!encoded.Lost && encoded.Bytes.size() == 1)
            return static_cast<unsigned char>(encoded.Bytes[0]);
    } catch (const std::invalid_argument&) {
    }
    return -1;
}

} // namespace

bool IsCyrillicLetter(char16_t c) {
    return c >= kFirstCyrillic && c <= kLastCyrillic;
}

bool IsLowerCaseLetter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'а' && c <= kLastCyrillic);
}

std::u16string Translit(std::u16string_view text) {
    const TLayoutMaps& maps = LayoutMaps();
    std::u16string out(text);
    // The direction follows the first code unit only: "ghbdtn" starts Latin and becomes "привет",
    // and a text starting with a digit or punctuation is also read as Latin keys.
    if (StartsCyrillic(text)) {
        for (char16_t& c : out)
            if (IsCyrillicLetter(c))
                c = maps.ToLatin[c - kFirstCyrillic];
    } else {
        for (char16_t& c : out)
            if (c < 128 && maps.ToCyrillic[c] != 0)
                c = maps.ToCyrillic[c];
    }
    return out;
}

std::u16string Registr(std::u16string_view text, const std::string& locale) {
    const char* name = locale.empty() ? nullptr : locale.c_str(); // nullptr: ICU's default
    // Example: "abc" becomes "ABC", while "Abc" or "1abc" goes to lower case.
    if (!text.empty() && IsLowerCaseLetter(text.front()))
        return MapCase(text, name, u_strToUpper);
    return MapCase(text, name, u_strToLower);
}

std::u16string TabConvert(std::u16string_view text, int width) {
    const size_t w = width < 1 ? 1 : static_cast<size_t>(width);
    const bool toTabs = !text.empty() && text.front() == u' ';
    std::u16string out;
    out.reserve(text.size());
    size_t spaces = 0; // the pending run of spaces when turning them into TABs
    auto flushSpaces = [&] {
        out.append(spaces / w, u'\t');
        out.append(spaces % w, u' ');
        spaces = 0;
    };
    for (char16_t c : text) {
        if (!toTabs) {
            // Each TAB becomes exactly width spaces wherever it stands, with no alignment to
            // columns.
            c == u'\t' ? void(out.append(w, u' ')) : out.push_back(c);
        } else if (c == u'\t' || c == u' ') {
            // A TAB in a run counts as width spaces, not as the distance to the next tab stop:
            // with width 4, six spaces and a TAB make 10, flushed as two TABs and two spaces.
            spaces += c == u'\t' ? w : 1;
        } else {
            flushSpaces();
            out.push_back(c);
        }
    }
    // The flush after the loop keeps a trailing run of blanks.
    flushSpaces();
    return out;
}

std::u16string DeleteLineBreak(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Only a CR LF pair is replaced; a lone CR or LF is copied as it is.
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            out.push_back(u' ');
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

std::vector<std::u16string_view> SplitLines(std::u16string_view text) {
    std::vector<std::u16string_view> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = start;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        // The lines are views into text, which must outlive them. Example: "a\r\n\nb\r" gives "a",
        // "" and "b".
        lines.push_back(text.substr(start, end - start));
        start = end;
        if (start < text.size())
            start += text.substr(start, 2) == u"\r\n" ? 2 : 1;
    }
    return lines;
}

TTextStat ComputeStat(std::u16string_view text) {
    TTextStat stat;
    const size_t n = text.size();
    stat.Chars = static_cast<int64_t>(n);
    for (size_t i = 0; i < n; ++i) {
        const char16_t c = text[i];
        // LineBreaks already starts at 1, so empty text reports one line.
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++stat.LineBreaks;
        stat.Spaces += c == u' ';
        stat.Tabs += c == u'\t';
        // A word is counted at its last character, where the next unit is a delimiter or the text
        // ends: "Hi, you" counts 2 words, with 7 Chars, 1 Space and 6 NoSpaces.
        if (!IsWordDelimiter(c) && (i + 1 == n || IsWordDelimiter(text[i + 1])))
            ++stat.Words; // counted at its last character
    }
    stat.NoSpaces = stat.Chars - stat.Spaces;
    return stat;
}

std::u16string CodeCharMessage(std::u16string_view ch, int codePage) {
    if (ch.empty())
        return {};
    std::u16string message = u"Символ: ";
    message += ch;
    if (IsUnicodeCodePage(codePage)) {
        uint32_t code = ch[0];
        // An unpaired surrogate shows its own code unit.
        if (ch.size() > 1 && U16_IS_LEAD(ch[0]) && U16_IS_TRAIL(ch[1]))
            code = U16_GET_SUPPLEMENTARY(ch[0], ch[1]);
        return message + u"\n\rUnicode: U+" + HexText(code, 4);
    }
    // The byte comes from codePage first, then from cpDefault; when both give -1, u'?' is shown,
    // and its code 63 is what gets printed.
    int byte = SingleByteCode(ch, codePage);
    if (byte < 0)
        byte = SingleByteCode(ch, cpDefault);
    return message + u"\n\rANSI: " + DecimalText(byte < 0 ? u'?' : static_cast<uint64_t>(byte));
}

} // namespace nolk
