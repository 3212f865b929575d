// The record of a "replace all": gaps and lengths as LEB128, equal texts kept once. Thirteen
// million replacements of one word cost about two bytes each.
#include "core/search/uReplaceRecord.h"

namespace nolk {

namespace {

// LEB128: seven bits per byte, low group first, with the high bit set on every byte but the last;
// 300 becomes 0xAC 0x02.
void PutNumber(std::string& out, size_t value) {
    while (value >= 0x80) {
        out += char(0x80 | (value & 0x7F));
        value >>= 7;
    }
    out += char(value);
}

// Reads one number starting at `at` and leaves `at` just past its last byte, the one whose high
// bit is clear.
size_t TakeNumber(const std::string& in, size_t& at) {
    size_t value = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(in[at++]);
        value |= size_t(byte & 0x7F) << shift;
        if (!(byte & 0x80))
            return value;
    }
}

} // namespace

void TTextColumn::Add(std::string_view text) {
    if (ACount == 0)
        AFirst = text;
    else if (ASame && text != AFirst) {
        ASame = false;
        AData.reserve(AFirst.size() * (ACount + 1));
        for (size_t i = 0; i < ACount; ++i)
            AData += AFirst;
    }
    // In the same way, the earlier ACount lengths (all AFirst.size()) go in before this one.
    if (AOneLength && text.size() != AFirst.size()) {
        AOneLength = false;
        for (size_t i = 0; i < ACount; ++i)
            PutNumber(ALengths, AFirst.size());
    }
    if (!ASame)
        AData += text;
    if (!AOneLength)
        PutNumber(ALengths, text.size());
    ++ACount;
}

std::string_view TTextColumn::Next(TPlace& place) const {
    if (ASame)
        return AFirst;
    const size_t length = AOneLength ? AFirst.size() : TakeNumber(ALengths, place.Lengths);
    const std::string_view text(AData.data() + place.Data, length);
    place.Data += length;
    return text;
}

// place's offsets mark where the kept texts end in AData and ALengths; ASame, AOneLength and
// AFirst stay as they were.
void TTextColumn::CutAt(const TPlace& place, size_t count) {
    ACount = count;
    if (!ASame)
        AData.resize(place.Data);
    if (!AOneLength)
        ALengths.resize(place.Lengths);
}

void TReplaceRecord::Add(long gap, std::string_view oldText, std::string_view newText) {
    PutNumber(AGaps, size_t(gap));
    AOld.Add(oldText);
    ANew.Add(newText);
    // Each span adds up every gap and text length: gaps 5 and 3 with "cat" to "tiger" give an old
    // span of 5+3+3+3 = 14 and a new span of 5+5+3+5 = 18.
    AOldSpan += gap + long(oldText.size());
    ANewSpan += gap + long(newText.size());
    ++ACount;
}

TReplaceStep TReplaceRecord::TWalk::Next() {
    TReplaceStep step;
    step.Gap = long(TakeNumber(ARecord.AGaps, AGap));
    const std::string_view oldText = ARecord.AOld.Next(AOld);
    const std::string_view newText = ARecord.ANew.Next(ANew);
    step.From = AUndo ? newText : oldText;
    step.To = AUndo ? oldText : newText;
    AOldSpan += step.Gap + long(oldText.size());
    ANewSpan += step.Gap + long(newText.size());
    ++ADone;
    return step;
}

void TReplaceRecord::CutAt(const TWalk& walk) {
    // The walk's count, offsets and spans all stop at its position, so they become the record's
    // own.
    ACount = walk.ADone;
    AGaps.resize(walk.AGap);
    AOld.CutAt(walk.AOld, ACount);
    ANew.CutAt(walk.ANew, ACount);
    AOldSpan = walk.AOldSpan;
    ANewSpan = walk.ANewSpan;
}

} // namespace nolk
