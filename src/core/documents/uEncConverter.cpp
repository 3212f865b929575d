// ICU converters for code pages, with callbacks that keep undefined bytes and count lost
// characters.
#include "core/documents/uEncConverter.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include "core/documents/uCodePageMenu.h"
#include "core/documents/uLineBreak.h"

namespace nolk {
namespace {

struct TConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using TConverterPtr = std::unique_ptr<UConverter, TConverterCloser>;

constexpr size_t kPieceSize = 64 * 1024;

std::vector<std::string> IcuNames(int codePage) {
    switch (codePage) {
    case cpUTF16LE:
        return {"UTF-16LE"};
    case cpUTF16BE:
        return {"UTF-16BE"};
    case cpUTF8:
    case cpUTF8BOM:
        return {"UTF-8"};
    case 28591:
        return {"ISO-8859-1"};
    }
    if (codePage <= 0)
        return {};
    const std::string number = std::to_string(codePage);
    return {"windows-" + number, "ibm-" + number};
}

TConverterPtr OpenIcu(int codePage) {
    for (const std::string& name : IcuNames(codePage)) {
        UErrorCode error = U_ZERO_ERROR;
        TConverterPtr converter(ucnv_open(name.c_str(), &error));
        if (U_SUCCESS(error) && converter)
            return converter;
    }
    return nullptr;
}

// The single code unit a byte decodes to alone, or -1 when the page does not define it.
int DecodeAlone(UConverter* converter, unsigned char byte) {
    UErrorCode error = U_ZERO_ERROR;
    ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &error);
    const char source = static_cast<char>(byte);
    UChar target[4];
    const int32_t length = ucnv_toUChars(converter, target, 4, &source, 1, &error);
    ucnv_reset(converter);
    return U_SUCCESS(error) && length == 1 ? target[0] : -1;
}

// The single byte the code point encodes to alone, or -1 (none, or more than one byte).
int EncodeAlone(UConverter* converter, UChar32 codePoint) {
    UErrorCode error = U_ZERO_ERROR;
    ucnv_setFromUCallBack(converter, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &error);
    UChar source[2];
    int32_t count = 0;
    U16_APPEND_UNSAFE(source, count, codePoint);
    char target[4];
    const int32_t length = ucnv_fromUChars(converter, target, 4, source, count, &error);
    ucnv_reset(converter);
    return U_SUCCESS(error) && length == 1 ? static_cast<unsigned char>(target[0]) : -1;
}

// A converter for the code page, or null. Pages other than Unicode must keep CR, LF and "?" as
// ASCII has them: line ends are mended in their bytes and "?" stands for what they lack.
TConverterPtr OpenSupported(int codePage) {
    TConverterPtr converter = OpenIcu(codePage);
    if (converter && !IsUnicodeCodePage(codePage)) {
        for (unsigned char ascii : {'\r', '\n', '?'})
            if (DecodeAlone(converter.get(), ascii) != ascii)
                return nullptr;
    }
    return converter;
}

// What each byte of a page of one byte per character reads as. A byte whose character would be
// written back as another byte (ICU reads some bytes one way only) is kept as its escape, like
// a byte the page leaves undefined, so that every byte comes back.
struct TByteTable {
    std::array<std::array<char, 4>, 256> Utf8{};
    std::array<uint8_t, 256> Length{};
    std::array<bool, 256> Escaped{};
};

struct TPage {
    TConverterPtr Converter;
    // IBM's PC tables exchange the controls 1A, 1C and 7F; Windows keeps them where ASCII has them.
    bool SwapsDosControls = false;
    const TByteTable* Bytes = nullptr; // a page of one byte per character
};

// ICU's view of the three controls turned into Windows' one.
UChar32 WindowsControl(UChar32 c, bool swaps) {
    if (!swaps)
        return c;
    return c == 0x1C ? 0x1A : c == 0x7F ? 0x1C : c == 0x1A ? 0x7F : c;
}

std::unique_ptr<TByteTable> MakeByteTable(UConverter* converter, bool swaps) {
    auto table = std::make_unique<TByteTable>();
    for (int byte = 0; byte < 256; ++byte) {
        const int decoded = DecodeAlone(converter, static_cast<unsigned char>(byte));
        const bool kept =
            decoded >= 0 && !U16_IS_SURROGATE(decoded) && EncodeAlone(converter, decoded) == byte;
        const UChar32 c =
            kept ? WindowsControl(decoded, swaps) : static_cast<UChar32>(kByteEscapeBase) + byte;
        table->Escaped[byte] = !kept;
        auto* out = reinterpret_cast<uint8_t*>(table->Utf8[byte].data());
        int32_t length = 0;
        U8_APPEND_UNSAFE(out, length, c);
        table->Length[byte] = static_cast<uint8_t>(length);
    }
    return table;
}

// The table of a page of one byte per character, made once per page; null for other pages.
const TByteTable* ByteTable(int codePage, UConverter* converter, bool swaps) {
    if (ucnv_getMaxCharSize(converter) != 1 || ucnv_getMinCharSize(converter) != 1)
        return nullptr;
    static std::mutex guard;
    static std::map<int, std::unique_ptr<TByteTable>> tables;
    const std::lock_guard lock(guard);
    std::unique_ptr<TByteTable>& table = tables[codePage];
    if (!table)
        table = MakeByteTable(converter, swaps);
    return table.get();
}

TPage OpenPage(int codePage) {
    TPage page{OpenSupported(codePage)};
    if (!page.Converter)
        throw std::invalid_argument("unsupported code page " + std::to_string(codePage));
    if (!IsUnicodeCodePage(codePage)) {
        page.SwapsDosControls = DecodeAlone(page.Converter.get(), 0x1A) == 0x1C;
        page.Bytes = ByteTable(codePage, page.Converter.get(), page.SwapsDosControls);
    }
    return page;
}

// Turns ICU's view of the three controls into Windows' (decoding) or back (encoding).
void ExchangeDosControls(char* text, size_t length, bool decoding) {
    const char fromIcu[3] = {0x1C, 0x7F, 0x1A}, toIcu[3] = {0x1A, 0x1C, 0x7F};
    const char* from = decoding ? fromIcu : toIcu;
    const char* to = decoding ? toIcu : fromIcu;
    for (size_t i = 0; i < length; ++i) {
        for (int k = 0; k < 3; ++k) {
            if (text[i] == from[k]) {
                text[i] = to[k];
                break;
            }
        }
    }
}

void U_CALLCONV EscapeUndefinedBytes(const void*, UConverterToUnicodeArgs* args,
                                     const char* codeUnits, int32_t length,
                                     UConverterCallbackReason reason, UErrorCode* error) {
    if (reason > UCNV_IRREGULAR)
        return;
    *error = U_ZERO_ERROR;
    for (int32_t i = 0; i < length && U_SUCCESS(*error); ++i) {
        const UChar32 escape = kByteEscapeBase + static_cast<unsigned char>(codeUnits[i]);
        UChar units[2];
        int32_t count = 0;
        U16_APPEND_UNSAFE(units, count, escape);
        ucnv_cbToUWriteUChars(args, units, count, 0, error);
    }
}

struct TEncodeContext {
    int CodePage;
    const TByteTable* Bytes;
    bool Stop; // only checking: the first lost character ends the work
    bool Lost = false;
    std::array<signed char, 256> Lacks{}; // per byte: 0 not yet known, 1 undefined, -1 defined

    // Whether decoding keeps the byte as its escape, which is then written back as the byte.
    bool KeptAsEscape(unsigned char byte) {
        if (Bytes != nullptr)
            return Bytes->Escaped[byte];
        if (Lacks[byte] == 0) {
            const TConverterPtr probe = OpenIcu(CodePage);
            Lacks[byte] = DecodeAlone(probe.get(), byte) < 0 ? 1 : -1;
        }
        return Lacks[byte] > 0;
    }
};

void U_CALLCONV WriteEscapeOrReplace(const void* context, UConverterFromUnicodeArgs* args,
                                     const UChar*, int32_t, UChar32 codePoint,
                                     UConverterCallbackReason reason, UErrorCode* error) {
    if (reason > UCNV_IRREGULAR)
        return;
    auto* state = static_cast<TEncodeContext*>(const_cast<void*>(context));
    const UChar32 byte = codePoint - static_cast<UChar32>(kByteEscapeBase);
    if (byte >= 0 && byte <= 0xFF && state->KeptAsEscape(static_cast<unsigned char>(byte))) {
        *error = U_ZERO_ERROR;
        const char value = static_cast<char>(byte);
        ucnv_cbFromUWriteBytes(args, &value, 1, 0, error);
        return;
    }
    state->Lost = true;
    if (state->Stop)
        return;
    *error = U_ZERO_ERROR;
    ucnv_cbFromUWriteBytes(args, "?", 1, 0, error);
}

// One ICU conversion fed piece by piece; the pivot between the converters lives across pieces.
class TIcuPipe {
public:
    // The output buffer is not cleared: only what ICU wrote is handed on.
    TIcuPipe(UConverter* to, UConverter* from)
        : fTo(to), fFrom(from), fOut(std::make_unique_for_overwrite<char[]>(kPieceSize)) {}

    // Converts a piece and hands each filled output buffer to use(char*, length), which may
    // change it; last flushes the converters.
    template <typename TUse> UErrorCode Feed(std::string_view piece, bool last, TUse&& use) {
        // ICU loses what a callback writes when the pivot is full: a slice can never fill it
        // (an escaped byte takes two units).
        while (piece.size() > kSlice) {
            const UErrorCode error = Convert(piece.substr(0, kSlice), false, use);
            if (U_FAILURE(error))
                return error;
            piece.remove_prefix(kSlice);
        }
        return Convert(piece, last, use);
    }

private:
    static constexpr size_t kSlice = 4096;

    template <typename TUse> UErrorCode Convert(std::string_view piece, bool last, TUse&& use) {
        const char* source = piece.empty() ? "" : piece.data();
        const char* sourceEnd = source + piece.size();
        for (;;) {
            char* target = fOut.get();
            UErrorCode error = U_ZERO_ERROR;
            ucnv_convertEx(fTo, fFrom, &target, fOut.get() + kPieceSize, &source, sourceEnd,
                           fPivot.data(), &fPivotSource, &fPivotTarget,
                           fPivot.data() + fPivot.size(), fFirst, last, &error);
            fFirst = false;
            if (target != fOut.get())
                use(fOut.get(), static_cast<size_t>(target - fOut.get()));
            if (error != U_BUFFER_OVERFLOW_ERROR)
                return error;
        }
    }

    UConverter* fTo;
    UConverter* fFrom;
    std::unique_ptr<char[]> fOut;
    std::array<UChar, 4 * kSlice> fPivot;
    UChar* fPivotSource = fPivot.data();
    UChar* fPivotTarget = fPivot.data();
    bool fFirst = true;
};

TConverterPtr OpenUtf8() {
    return OpenIcu(cpUTF8);
}

[[noreturn]] void FailConversion(UErrorCode error) {
    throw std::runtime_error(std::string("text conversion failed: ") + u_errorName(error));
}

} // namespace

bool IsUnicodeCodePage(int codePage) {
    return codePage == cpUTF16LE || codePage == cpUTF16BE || codePage == cpUTF8 ||
           codePage == cpUTF8BOM;
}

bool IsCodePageSupported(int codePage) {
    return OpenSupported(codePage) != nullptr;
}

bool LineEndsAreBytes(int codePage) {
    const TConverterPtr converter = OpenSupported(codePage);
    if (!converter)
        return false;
    switch (ucnv_getType(converter.get())) {
    case UCNV_SBCS:
    case UCNV_DBCS:
    case UCNV_MBCS:
    case UCNV_LATIN_1:
    case UCNV_US_ASCII:
    case UCNV_UTF8:
        return true;
    default:
        return false;
    }
}

struct TUtf8Decoder::TState {
    TPage Page;
    TConverterPtr Utf8 = OpenUtf8();
    TIcuPipe Pipe{Utf8.get(), Page.Converter.get()};
};

TUtf8Decoder::TUtf8Decoder(int codePage) : fState(new TState{OpenPage(codePage)}) {
    UErrorCode error = U_ZERO_ERROR;
    if (!IsUnicodeCodePage(codePage))
        ucnv_setToUCallBack(fState->Page.Converter.get(), EscapeUndefinedBytes, nullptr, nullptr,
                            nullptr, &error);
}

TUtf8Decoder::~TUtf8Decoder() = default;

void TUtf8Decoder::Feed(std::string_view bytes, bool last, const TTextSink& sink) {
    if (const TByteTable* table = fState->Page.Bytes) {
        // One byte is one character: read by the table, in pieces of bounded size.
        std::array<char, 4 * 4096> out;
        while (!bytes.empty()) {
            const size_t count = std::min<size_t>(bytes.size(), out.size() / 4);
            size_t length = 0;
            for (size_t i = 0; i < count; ++i) {
                const auto byte = static_cast<unsigned char>(bytes[i]);
                std::memcpy(out.data() + length, table->Utf8[byte].data(), 4);
                length += table->Length[byte];
            }
            sink({out.data(), length});
            bytes.remove_prefix(count);
        }
        return;
    }
    const bool swaps = fState->Page.SwapsDosControls;
    const UErrorCode error = fState->Pipe.Feed(bytes, last, [&](char* piece, size_t length) {
        if (swaps)
            ExchangeDosControls(piece, length, true);
        sink({piece, length});
    });
    if (U_FAILURE(error))
        FailConversion(error);
}

void DecodeToUtf8(std::string_view bytes, int codePage, const TTextSink& sink) {
    TUtf8Decoder(codePage).Feed(bytes, true, sink);
}

bool EncodeFromUtf8(std::string_view text, int codePage, std::string_view lineBreakChars,
                    const TTextSink* sink) {
    const TPage page = OpenPage(codePage);
    const TConverterPtr utf8 = OpenUtf8();
    TEncodeContext context{codePage, page.Bytes, sink == nullptr};
    UErrorCode error = U_ZERO_ERROR;
    if (!IsUnicodeCodePage(codePage))
        ucnv_setFromUCallBack(page.Converter.get(), WriteEscapeOrReplace, &context, nullptr,
                              nullptr, &error);
    TIcuPipe pipe(page.Converter.get(), utf8.get());
    TLineBreakWriter writer(text, lineBreakChars);
    // Not zeroed: the writer fills what is used, and short texts are checked often (saving
    // asks IsRepresentable first).
    const auto piece = std::make_unique_for_overwrite<char[]>(kPieceSize);
    do {
        const size_t length = writer.Write(piece.get(), kPieceSize);
        if (page.SwapsDosControls)
            ExchangeDosControls(piece.get(), length, false);
        error = pipe.Feed({piece.get(), length}, writer.Done(), [sink](char* bytes, size_t size) {
            if (sink != nullptr)
                (*sink)({bytes, size});
        });
        if (U_FAILURE(error)) {
            if (context.Stop && context.Lost)
                break;
            FailConversion(error);
        }
    } while (!writer.Done());
    return context.Lost;
}

} // namespace nolk
