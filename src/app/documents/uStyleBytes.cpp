// Documents without style bytes.
#include "documents/uStyleBytes.h"

#include <Qsci/qsciscintilla.h>
#include <fstream>
#include <string>

#include "highlighters/uHighlighters.h"

namespace nolk {

namespace {
size_t GStylelessTextBytes = 0;
uint64_t GAvailableMemory = 0;

// MemAvailable of /proc/meminfo; 0 when it cannot be read.
uint64_t SystemAvailableMemory() {
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    uint64_t kilobytes = 0;
    std::string unit;
    while (meminfo >> key >> kilobytes >> unit)
        if (key == "MemAvailable:")
            return kilobytes * 1024;
    return 0;
}
} // namespace

size_t StylelessTextBytes() {
    return GStylelessTextBytes ? GStylelessTextBytes : kStylelessTextBytes;
}

void SetStylelessTextBytes(size_t bytes) {
    GStylelessTextBytes = bytes;
}

bool IsPlainText(const THighlighter* highlighter) {
    return !highlighter || highlighter->Id() == THighlighterId::None;
}

bool WantsStyleBytes(const THighlighter* highlighter, size_t textBytes) {
    return !IsPlainText(highlighter) || textBytes < StylelessTextBytes();
}

bool HasStyleBytes(const QsciScintilla& editor) {
    return !(editor.SendScintilla(QsciScintillaBase::SCI_GETDOCUMENTOPTIONS) &
             QsciScintillaBase::SC_DOCUMENTOPTION_STYLES_NONE);
}

uint64_t AvailableMemory() {
    return GAvailableMemory ? GAvailableMemory : SystemAvailableMemory();
}

void SetAvailableMemory(uint64_t bytes) {
    GAvailableMemory = bytes;
}

bool CanAffordStyleBytes(uint64_t textBytes) {
    // The copy of the text, a style byte for each of its bytes, and half the text again as room
    // for the rest of the program and the system.
    const uint64_t needed = 2 * textBytes + textBytes / 2;
    return AvailableMemory() >= needed;
}

} // namespace nolk
