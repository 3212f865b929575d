// Conversions between the core's strings and Qt's.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace nolk {

// The length is passed, so views need no terminator and may hold NUL characters.
inline QString QStr(std::u16string_view s) {
    return QString::fromUtf16(s.data(), qsizetype(s.size()));
}
inline QString QStr(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}
inline std::u16string U16(const QString& s) {
    return s.toStdU16String();
}
// toStdString gives UTF-8, the encoding the second QStr overload reads.
inline std::string U8(const QString& s) {
    return s.toStdString();
}

} // namespace nolk
