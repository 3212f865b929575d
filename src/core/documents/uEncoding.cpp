// The decisions of opening and saving: marks, UTF-8 and Cyrillic detection, decoding, encoding.
#include "core/documents/uEncoding.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "core/documents/uEncUtf8.h"
#include "core/shell/uText.h"

namespace nolk {
namespace {

// Bytes a UTF-8 sequence still lacks when only its start cut (a lead byte, perhaps with some of
// its continuation bytes) is at hand.
size_t Utf8MissingBytes(std::string_view cut) {
    const unsigned char lead = static_cast<unsigned char>(cut[0]);
    return (lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4) - cut.size();
}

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

using TByteCounts = std::array<uint64_t, 256>;

void CountBytes(std::string_view bytes, TByteCounts& counts) {
    // Clearing and summing the four tables costs as much as a few kilobytes of counting: a
    // reader handing small pieces would pay it on every piece.
    if (bytes.size() < 4096) {
        for (const char byte : bytes)
            ++counts[static_cast<unsigned char>(byte)];
        return;
    }
    // Four tables, so counting a run of equal bytes does not wait on the last increment.
    std::array<std::array<uint64_t, 256>, 4> lanes{};
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    size_t left = bytes.size();
    for (; left >= 4; p += 4, left -= 4) {
        ++lanes[0][p[0]];
        ++lanes[1][p[1]];
        ++lanes[2][p[2]];
        ++lanes[3][p[3]];
    }
    for (; left > 0; ++p, --left)
        ++lanes[0][*p];
    for (int byte = 0; byte < 256; ++byte)
        counts[byte] += lanes[0][byte] + lanes[1][byte] + lanes[2][byte] + lanes[3][byte];
}

int CyrillicPageByCounts(const TByteCounts& counts) {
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

bool GuessesPages(const TDetectOptions& options) {
    return options.AutoDetectDos || options.AutoDetectKoi;
}

int GuessEightBitPage(const TByteCounts& counts, const TDetectOptions& options) {
    if (!GuessesPages(options))
        return cpDefault;
    const int guess = CyrillicPageByCounts(counts);
    if ((guess == 866 && options.AutoDetectDos) || (guess == 20866 && options.AutoDetectKoi))
        return guess;
    return cpDefault;
}

enum class TRoute {
    Utf8InPlace, // well-formed UTF-8: only its line ends change
    EightBit,    // an 8-bit or multi-byte page, converted in pieces
    // UTF-16, malformed UTF-8 read as UTF-8, or a page whose CR and LF bytes may belong to other
    // characters (SCSU): converted whole, line ends mended in the text
    WholeUnicode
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

// What opening needs of UTF-16 text before decoding it: the line-break name of the decoded text
// and a bound on the size of its UTF-8 form, read from the code units as they arrive.
class TUtf16Scan {
public:
    explicit TUtf16Scan(bool littleEndian) : fLittle(littleEndian) {}

    void Feed(std::string_view bytes) {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
        const unsigned char* const end = p + bytes.size();
        if (fPending >= 0 && p < end) {
            Unit(fLittle ? char16_t(*p << 8 | fPending) : char16_t(fPending << 8 | *p));
            fPending = -1;
            ++p;
        }
        // Until the first LF the line break is watched unit by unit; after it only sizes count.
        for (; !fFoundLf && end - p >= 2; p += 2)
            Unit(fLittle ? char16_t(p[1] << 8 | p[0]) : char16_t(p[0] << 8 | p[1]));
        uint64_t size = 0;
        for (; end - p >= 2; p += 2) {
            const unsigned unit = fLittle ? unsigned(p[1] << 8 | p[0]) : unsigned(p[0] << 8 | p[1]);
            size += 1 + (unit >= 0x80) + (unit >= 0x800);
        }
        fUtf8Size += size;
        if (p < end)
            fPending = *p;
    }
    // An odd last byte is decoded as one replacement character.
    uint64_t Utf8Size() const { return fUtf8Size + (fPending >= 0 ? 3 : 0); }
    std::string_view LineBreak() const { return LineBreakName(fFoundLf, fDos, fSawCr); }

private:
    void Unit(char16_t unit) {
        fUtf8Size += unit < 0x80 ? 1 : unit < 0x800 ? 2 : 3; // a pair: 4 of the 6 counted
        if (fFoundLf)
            return;
        if (unit == u'\n') {
            fFoundLf = true;
            fDos = fLast == u'\r';
        }
        fSawCr = fSawCr || unit == u'\r';
        fLast = unit;
    }

    bool fLittle;
    int fPending = -1; // the first byte of a unit the last piece cut off
    uint64_t fUtf8Size = 0;
    bool fFoundLf = false, fDos = false, fSawCr = false;
    char16_t fLast = 0;
};

// What opening learns from a file's bytes before decoding them, gathered piece by piece.
class TOpenScan {
public:
    // countAll: count every byte, for the size of the text in any code page; otherwise bytes are
    // counted only for guessing a Cyrillic page.
    TOpenScan(const TDetectOptions& options, bool countAll)
        : fOptions(options), fCountAll(countAll) {}

    void Feed(std::string_view piece) {
        const uint64_t before = fSize;
        fSize += piece.size();
        if (fStart.size() < 3)
            fStart += piece.substr(0, 3 - fStart.size());
        if (!fUtf16 && fStart.size() >= 2) {
            const int mark = CodePageByMark(fStart);
            if (mark == cpUTF16LE || mark == cpUTF16BE)
                fUtf16.emplace(mark == cpUTF16LE);
        }
        if (fUtf16) { // the text after the two bytes of the mark; nothing else is asked of it
            fUtf16->Feed(
                piece.substr(std::min<uint64_t>(before < 2 ? 2 - before : 0, piece.size())));
            return;
        }
        FeedHead(piece);
        if (fValid)
            FeedValidity(piece);
        if (fCountAll || (GuessesPages(fOptions) && fVerdict != 1))
            CountBytes(piece, fCounts);
        fBreaks.Feed(piece);
    }

    TPlan Finish() {
        fValid = fValid && fCarry.empty();
        if (fVerdict < 0)
            fVerdict = !fHead.empty() && IsUTF8(fHead);
        int codePage = CodePageByMark(fStart);
        if (codePage == 0)
            codePage = fVerdict == 1 ? cpUTF8 : GuessEightBitPage(fCounts, fOptions);
        if (!IsUnicodeCodePage(codePage))
            return {codePage, 0, TRoute::EightBit};
        const size_t markLength = CodePageMark(codePage).size();
        if (!IsUtf8CodePage(codePage))
            return {codePage, markLength, TRoute::WholeUnicode};
        if (fValid)
            return {codePage, markLength, TRoute::Utf8InPlace};
        return {cpDefault, 0, TRoute::EightBit}; // 1251 shows every byte, mark included
    }

    uint64_t Size() const { return fSize; }
    // Bytes missing from a UTF-8 sequence the last piece cut off.
    size_t CarryNeed() const {
        return fValid && !fCarry.empty() ? Utf8MissingBytes(fCarry) : 0;
    }
    // The line-break name of the text: of the decoded text for UTF-16.
    std::string_view LineBreak() const { return fUtf16 ? fUtf16->LineBreak() : fBreaks.Name(); }
    // At least the size of the UTF-8 form of UTF-16 text.
    uint64_t Utf16TextSize() const { return fUtf16 ? fUtf16->Utf8Size() : 0; }
    // How often each byte occurs, when every byte was counted.
    const TByteCounts* Counts() const { return fCountAll ? &fCounts : nullptr; }

private:
    // IsUTF8 needs the first byte of 80 or more and at most four after it.
    void FeedHead(std::string_view piece) {
        if (fVerdict >= 0)
            return;
        size_t at = 0;
        if (fHead.empty()) {
            while (at < piece.size() && static_cast<unsigned char>(piece[at]) < 0x80)
                ++at;
            if (at == piece.size())
                return;
        }
        fHead += piece.substr(at, 5 - fHead.size());
        if (fHead.size() == 5)
            fVerdict = IsUTF8(fHead);
    }

    // A sequence cut off by the end of a piece is completed from the next one and checked.
    void FeedValidity(std::string_view piece) {
        if (!fCarry.empty()) {
            const size_t length = fCarry.size() + Utf8MissingBytes(fCarry);
            const size_t taken = std::min(length - fCarry.size(), piece.size());
            fCarry += piece.substr(0, taken);
            piece.remove_prefix(taken);
            if (fCarry.size() < length)
                return;
            fValid = Utf8SequenceLength(fCarry, 0) == length;
            fCarry.clear();
        }
        const size_t tail = Utf8IncompleteTail(piece);
        fValid = fValid && IsValidUtf8(piece.substr(0, piece.size() - tail));
        fCarry.assign(piece.substr(piece.size() - tail));
    }

    TDetectOptions fOptions;
    bool fCountAll;
    uint64_t fSize = 0;
    std::string fStart; // the first three bytes, for the mark
    std::string fHead;
    int fVerdict = -1; // IsUTF8: -1 not known yet
    bool fValid = true;
    std::string fCarry; // the start of a sequence the last piece cut off
    TByteCounts fCounts{};
    TLineBreakDetector fBreaks;
    std::optional<TUtf16Scan> fUtf16;
};

TPlan PlanForOpening(std::string_view bytes, const TDetectOptions& options) {
    TOpenScan scan(options, false);
    scan.Feed(bytes);
    return scan.Finish();
}

TPlan PlanForReading(std::string_view bytes, int codePage) {
    if (!IsCodePageSupported(codePage))
        throw std::invalid_argument("unsupported code page " + std::to_string(codePage));
    if (!IsUnicodeCodePage(codePage))
        return {codePage, 0, LineEndsAreBytes(codePage) ? TRoute::EightBit : TRoute::WholeUnicode};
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

// Bytes of UTF-8 each byte of a single-byte page becomes; 4 (the most) for a page that is not
// one byte per character.
std::array<uint8_t, 256> Utf8Lengths(int codePage) {
    std::array<uint8_t, 256> lengths;
    lengths.fill(4);
    std::string all(256, '\0');
    for (int byte = 0; byte < 256; ++byte)
        all[byte] = static_cast<char>(byte);
    std::string text;
    DecodeToUtf8(all, codePage, [&text](std::string_view piece) { text += piece; });
    std::array<uint8_t, 256> found{};
    size_t count = 0;
    for (size_t at = 0; at < text.size() && count < 256; ++count) {
        const size_t length = std::max<size_t>(Utf8SequenceLength(text, at), 1);
        found[count] = static_cast<uint8_t>(length);
        at += length;
    }
    return count == 256 ? found : lengths;
}

// A fingerprint of the bytes of one reading, piece by piece, to tell whether a second reading
// saw the same bytes. Four lanes of xor-and-multiply, so the multiplications overlap.
class TReadingPrint {
public:
    void Add(std::string_view bytes) {
        constexpr uint64_t kPrime = 0x100000001B3ULL;
        const char* p = bytes.data();
        size_t left = bytes.size();
        for (; left >= 32; p += 32, left -= 32) {
            for (int lane = 0; lane < 4; ++lane) {
                uint64_t word;
                std::memcpy(&word, p + 8 * lane, 8);
                fLanes[lane] = (fLanes[lane] ^ word) * kPrime;
            }
        }
        for (; left > 0; ++p, --left)
            fLanes[0] = (fLanes[0] ^ static_cast<unsigned char>(*p)) * kPrime;
        fSize += bytes.size();
    }
    bool operator==(const TReadingPrint&) const = default;

private:
    std::array<uint64_t, 4> fLanes{1, 2, 3, 4};
    uint64_t fSize = 0;
};

// The editor's text of a file arriving in pieces, decoded by plan: a line end or a character
// split between pieces and the final line break are held back until the next piece or the end.
class TPieceDecoder {
public:
    TPieceDecoder(const TPlan& plan, const TTextSink& sink) : fPlan(plan), fSink(sink) {
        fSkip = plan.MarkLength;
        if (plan.Route == TRoute::EightBit)
            fDecoder = std::make_unique<TUtf8Decoder>(plan.CodePage);
    }

    // Room before each piece for what the last one held back.
    static constexpr size_t kHeldRoom = 8;

    // The piece lies at data[kHeldRoom..kHeldRoom + size), which may be changed.
    void Feed(char* data, size_t size, bool last) {
        const size_t skip = std::min(fSkip, size);
        fSkip -= skip;
        char* start = data + kHeldRoom + skip - fHeld.size();
        std::memcpy(start, fHeld.data(), fHeld.size());
        const size_t length = fHeld.size() + size - skip;
        const bool utf8 = fPlan.Route == TRoute::Utf8InPlace;
        const std::string_view piece(start, length);
        size_t keep = length;
        if (!last) {
            keep -= utf8 ? Utf8IncompleteTail(piece) : 0;
            keep -= BreakAtEnd(piece.substr(0, keep), utf8);
        }
        fHeld.assign(piece.substr(keep));
        const size_t mended = NormaliseLineEnds(start, 0, keep, utf8, last);
        if (fDecoder)
            fDecoder->Feed({start, mended}, last, fSink);
        else if (mended > 0)
            fSink({start, mended});
    }

private:
    // Length of a line break that ends text, kept back in case it is the final one or the CR
    // of a CR LF.
    static size_t BreakAtEnd(std::string_view text, bool lineSeparator) {
        if (text.ends_with("\r\n"))
            return 2;
        if (text.ends_with('\n') || text.ends_with('\r'))
            return 1;
        return lineSeparator && text.ends_with("\xE2\x80\xA8") ? 3 : 0;
    }

    TPlan fPlan;
    const TTextSink& fSink;
    size_t fSkip;
    std::string fHeld;
    std::unique_ptr<TUtf8Decoder> fDecoder;
};

// UTF-16 arriving in pieces: decoded first (a character split between pieces is read whole), then
// mended as UTF-8 text is, through a small staging buffer.
class TUtf16PieceDecoder {
public:
    TUtf16PieceDecoder(const TPlan& plan, const TTextSink& sink)
        : fSkip(plan.MarkLength), fDecoder(plan.CodePage),
          fText({cpUTF8, 0, TRoute::Utf8InPlace}, sink),
          fStage(TPieceDecoder::kHeldRoom + kStageSize) {}

    // The same layout as TPieceDecoder::Feed.
    void Feed(char* data, size_t size, bool last) {
        const size_t skip = std::min(fSkip, size);
        fSkip -= skip;
        const std::string_view bytes(data + TPieceDecoder::kHeldRoom + skip, size - skip);
        fDecoder.Feed(bytes, last, [this](std::string_view text) {
            while (!text.empty()) {
                const size_t n = std::min(text.size(), kStageSize);
                std::memcpy(fStage.data() + TPieceDecoder::kHeldRoom, text.data(), n);
                fText.Feed(fStage.data(), n, false);
                text.remove_prefix(n);
            }
        });
        if (last)
            fText.Feed(fStage.data(), 0, true);
    }

private:
    static constexpr size_t kStageSize = 64 * 1024;
    size_t fSkip;
    TUtf8Decoder fDecoder;
    TPieceDecoder fText;
    std::vector<char> fStage;
};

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
    TByteCounts counts{};
    CountBytes(bytes, counts);
    return CyrillicPageByCounts(counts);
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

TDecodeInfo OpenText(const std::function<TByteReader()>& open, const TDetectOptions& options,
                     const std::function<void(size_t)>& prepare, const TTextSink& sink,
                     size_t pieceSize, const TOpenProgress& progress, uint64_t* stoppedAt) {
    pieceSize = std::max<size_t>(pieceSize, 1);
    std::vector<char> buffer(TPieceDecoder::kHeldRoom + pieceSize + 4);
    char* const piece = buffer.data() + TPieceDecoder::kHeldRoom;
    TOpenScan scan(options, true);
    TReadingPrint first, second;
    // Once stopped: the bytes of the file the text is made of.
    bool limited = false;
    uint64_t limit = 0;
    {
        const TByteReader reader = open();
        uint64_t total = 0;
        size_t got = 0;
        do {
            got = reader(piece, pieceSize);
            scan.Feed({piece, got});
            first.Add({piece, got});
            total += got;
            if (got == pieceSize && progress && !progress(0, total)) {
                // A character cut by the stop is read whole, so the part reads as UTF-8 still.
                if (const size_t need = scan.CarryNeed()) {
                    const size_t more = reader(piece, need);
                    scan.Feed({piece, more});
                    first.Add({piece, more});
                    total += more;
                }
                limited = true;
                limit = total;
                break;
            }
        } while (got == pieceSize);
    }
    const TPlan plan = scan.Finish();
    uint64_t expected = scan.Size() - std::min<uint64_t>(plan.MarkLength, scan.Size());
    if (plan.Route == TRoute::WholeUnicode) {
        expected = scan.Utf16TextSize();
    } else if (plan.Route == TRoute::EightBit) {
        const TByteCounts& counts = *scan.Counts();
        const std::array<uint8_t, 256> lengths = Utf8Lengths(plan.CodePage);
        expected = 0;
        for (int byte = 0; byte < 256; ++byte)
            expected += counts[byte] * lengths[byte];
    }
    prepare(static_cast<size_t>(expected));
    std::optional<TPieceDecoder> bytes;
    std::optional<TUtf16PieceDecoder> units;
    if (plan.Route == TRoute::WholeUnicode)
        units.emplace(plan, sink);
    else
        bytes.emplace(plan, sink);
    const TByteReader reader = open();
    uint64_t total = 0;
    bool last = false;
    bool stopped = false;
    while (!last) {
        const size_t want = limited ? std::min<uint64_t>(pieceSize, limit - total) : pieceSize;
        size_t got = reader(piece, want);
        second.Add({piece, got});
        total += got;
        last = got < want || (limited && total == limit);
        // Once the first reading was stopped, the part it read is decoded whole.
        if (!last && progress && !progress(1, total) && !limited) {
            // The same for a character the stop cut here.
            if (plan.Route == TRoute::Utf8InPlace) {
                const size_t cut = Utf8IncompleteTail({piece, got});
                if (cut > 0) {
                    const size_t need = Utf8MissingBytes({piece + got - cut, cut});
                    const size_t more = reader(piece + got, need);
                    got += more;
                    total += more;
                }
            }
            last = stopped = true;
        }
        if (units)
            units->Feed(buffer.data(), got, last);
        else
            bytes->Feed(buffer.data(), got, last);
    }
    // What was decoded must be what the plan was made from.
    if (!stopped && !(first == second))
        throw std::runtime_error("the file changed while it was read");
    if ((limited || stopped) && stoppedAt)
        *stoppedAt = total;
    TDecodeInfo info;
    info.CodePage = plan.CodePage;
    info.LineBreak = std::string(scan.LineBreak());
    return info;
}

} // namespace nolk
