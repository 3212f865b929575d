// The decisions of opening and saving: marks, UTF-8 and Cyrillic detection, decoding, encoding.
#include "core/documents/uEncoding.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "core/documents/uEncUtf8.h"
#include "core/shell/uText.h"

namespace nolk {
namespace {

bool IsUtf8CodePage(int codePage) {
    return codePage == cpUTF8 || codePage == cpUTF8BOM;
}

// The code page a mark at the start of bytes names, or 0.
int CodePageByMark(std::string_view bytes) {
    for (int codePage : {cpUTF16LE, cpUTF16BE, cpUTF8BOM})
        if (bytes.starts_with(CodePageMark(codePage)))
            return codePage;
    return 0;
}

int GuessEightBitPage(std::string_view bytes, const TDetectOptions& options) {
    if (!options.AutoDetectDos && !options.AutoDetectKoi)
        return cpDefault;
    const int guess = DetectCyrillicCodePage(bytes);
    if ((guess == 866 && options.AutoDetectDos) || (guess == 20866 && options.AutoDetectKoi))
        return guess;
    return cpDefault;
}

enum class TRoute {
    Utf8InPlace, // well-formed UTF-8: only its line ends change
    EightBit,    // an 8-bit or multi-byte page, converted in pieces
    WholeUnicode // UTF-16 or malformed UTF-8 read as UTF-8, converted whole
};

struct TPlan {
    int CodePage;
    size_t MarkLength;
    TRoute Route;
};

TPlan PlanForUnicode(std::string_view bytes, int codePage, size_t markLength) {
    const bool wellFormedUtf8 = IsUtf8CodePage(codePage) && IsValidUtf8(bytes.substr(markLength));
    return {codePage, markLength, wellFormedUtf8 ? TRoute::Utf8InPlace : TRoute::WholeUnicode};
}

TPlan PlanForOpening(std::string_view bytes, const TDetectOptions& options) {
    int codePage = CodePageByMark(bytes);
    if (codePage == 0)
        codePage = IsUTF8(bytes) ? cpUTF8 : GuessEightBitPage(bytes, options);
    if (!IsUnicodeCodePage(codePage))
        return {codePage, 0, TRoute::EightBit};
    const TPlan plan = PlanForUnicode(bytes, codePage, CodePageMark(codePage).size());
    if (plan.Route == TRoute::WholeUnicode && IsUtf8CodePage(codePage))
        return {cpDefault, 0, TRoute::EightBit}; // 1251 shows every byte, mark included
    return plan;
}

TPlan PlanForReading(std::string_view bytes, int codePage) {
    if (!IsCodePageSupported(codePage))
        throw std::invalid_argument("unsupported code page " + std::to_string(codePage));
    if (!IsUnicodeCodePage(codePage))
        return {codePage, 0, TRoute::EightBit};
    const std::string_view mark = CodePageMark(codePage);
    return PlanForUnicode(bytes, codePage, bytes.starts_with(mark) ? mark.size() : 0);
}

// Decodes by plan. Text that is whole only at the end (UTF-8 mended in place, UTF-16) is left in
// `whole`; 8-bit text goes to sink as it is converted.
TDecodeInfo Decode(std::string&& bytes, const TPlan& plan, const TTextSink& sink,
                   std::string& whole) {
    TDecodeInfo info;
    info.CodePage = plan.CodePage;
    const std::string_view body = std::string_view(bytes).substr(plan.MarkLength);
    switch (plan.Route) {
    case TRoute::Utf8InPlace:
        info.LineBreak = DetectLineBreak(body);
        NormaliseLineEnds(bytes, plan.MarkLength);
        whole = std::move(bytes);
        break;
    case TRoute::EightBit:
        // CR and LF are single bytes in every such page, never part of a character, so the line
        // ends are mended in the bytes and the converted text goes out as it is.
        info.LineBreak = DetectLineBreak(body);
        NormaliseLineEnds(bytes, 0, false);
        DecodeToUtf8(bytes, plan.CodePage, sink);
        break;
    case TRoute::WholeUnicode:
        whole.reserve(body.size() * 3 / 2 + 16);
        DecodeToUtf8(body, plan.CodePage, [&whole](std::string_view piece) { whole += piece; });
        info.LineBreak = DetectLineBreak(whole);
        NormaliseLineEnds(whole);
        break;
    }
    return info;
}

TDecodedText Collect(std::string&& bytes, const TPlan& plan) {
    TDecodedText result;
    if (plan.Route == TRoute::EightBit)
        result.Text.reserve(bytes.size() * 2 + 16); // most letters of these pages take two bytes
    static_cast<TDecodeInfo&>(result) = Decode(
        std::move(bytes), plan, [&result](std::string_view piece) { result.Text += piece; },
        result.Text);
    return result;
}

TDecodeInfo Stream(std::string&& bytes, const TPlan& plan, const TTextSink& sink) {
    std::string whole;
    const TDecodeInfo info = Decode(std::move(bytes), plan, sink, whole);
    if (!whole.empty())
        sink(whole);
    return info;
}

} // namespace

bool IsUTF8(std::string_view bytes) {
    size_t at = 0;
    while (at < bytes.size() && static_cast<unsigned char>(bytes[at]) < 0x80)
        ++at;
    if (at == bytes.size())
        return false;
    const size_t length = Utf8SequenceLength(bytes, at);
    // A continuation byte right after the sequence makes the run too long.
    return length > 0 && (at + length == bytes.size() ||
                          (static_cast<unsigned char>(bytes[at + length]) & 0xC0) != 0x80);
}

int DetectCyrillicCodePage(std::string_view bytes) {
    std::array<uint64_t, 256> counts{};
    for (unsigned char byte : bytes)
        ++counts[byte];
    auto sum = [&counts](int first, int last) {
        uint64_t total = 0;
        for (int byte = first; byte <= last; ++byte)
            total += counts[byte];
        return total;
    };
    const uint64_t dosLetters = sum(0x80, 0xAF) + sum(0xE0, 0xEF);
    const uint64_t winLetters = sum(0xC0, 0xFF);
    const uint64_t winCapitals = sum(0xC0, 0xDF); // KOI8-R's small letters
    if (winCapitals > dosLetters)
        return winLetters > winCapitals ? 866 : 20866;
    return winLetters < dosLetters ? 866 : cpDefault;
}

TDecodedText DecodeFile(std::string bytes, const TDetectOptions& options) {
    const TPlan plan = PlanForOpening(bytes, options);
    return Collect(std::move(bytes), plan);
}

TDecodeInfo DecodeFileTo(std::string bytes, const TDetectOptions& options, const TTextSink& sink) {
    const TPlan plan = PlanForOpening(bytes, options);
    return Stream(std::move(bytes), plan, sink);
}

TDecodeInfo DetectFile(std::string_view bytes, const TDetectOptions& options) {
    const TPlan plan = PlanForOpening(bytes, options);
    if (plan.Route == TRoute::WholeUnicode)
        return DecodeFileTo(std::string(bytes), options, [](std::string_view) {});
    // Line breaks are single bytes in UTF-8 and in every 8-bit page.
    return {plan.CodePage, std::string(DetectLineBreak(bytes.substr(plan.MarkLength)))};
}

TDecodedText DecodeAs(std::string bytes, int codePage) {
    const TPlan plan = PlanForReading(bytes, codePage);
    return Collect(std::move(bytes), plan);
}

TDecodeInfo DecodeAsTo(std::string bytes, int codePage, const TTextSink& sink) {
    const TPlan plan = PlanForReading(bytes, codePage);
    return Stream(std::move(bytes), plan, sink);
}

std::string_view CodePageMark(int codePage) {
    switch (codePage) {
    case cpUTF16LE:
        return "\xFF\xFE";
    case cpUTF16BE:
        return "\xFE\xFF";
    case cpUTF8BOM:
        return "\xEF\xBB\xBF";
    }
    return {};
}

bool EncodeTextTo(std::string_view utf8Text, int codePage, std::string_view lineBreak,
                  const TTextSink& sink) {
    sink(CodePageMark(codePage));
    const std::string_view breakChars = LineBreakChars(lineBreak);
    if (!IsUtf8CodePage(codePage) || !IsValidUtf8(utf8Text))
        return EncodeFromUtf8(utf8Text, codePage, breakChars, &sink);
    if (breakChars == "\n" && utf8Text.find('\r') == utf8Text.npos) {
        sink(utf8Text); // the editor's own form
        return false;
    }
    TLineBreakWriter writer(utf8Text, breakChars);
    std::vector<char> piece(64 * 1024);
    while (!writer.Done())
        sink({piece.data(), writer.Write(piece.data(), piece.size())});
    return false;
}

TEncodedText EncodeText(std::string_view utf8Text, int codePage, std::string_view lineBreak) {
    TEncodedText result;
    // Line breaks may grow by a byte each; UTF-16 doubles ASCII; other pages need no more.
    const bool utf16 = codePage == cpUTF16LE || codePage == cpUTF16BE;
    result.Bytes.reserve(utf8Text.size() * (utf16 ? 2 : 1) + utf8Text.size() / 32 + 16);
    result.Lost = EncodeTextTo(utf8Text, codePage, lineBreak,
                               [&result](std::string_view piece) { result.Bytes += piece; });
    return result;
}

TEncodedText EncodeText(std::u16string_view text, int codePage, std::string_view lineBreak) {
    return EncodeText(Utf16ToUtf8(text), codePage, lineBreak);
}

bool IsRepresentable(std::string_view utf8Text, int codePage) {
    if (IsUnicodeCodePage(codePage))
        return true;
    return !EncodeFromUtf8(utf8Text, codePage, "\r\n", nullptr);
}

bool IsRepresentable(std::u16string_view text, int codePage) {
    return IsRepresentable(Utf16ToUtf8(text), codePage);
}

} // namespace nolk
