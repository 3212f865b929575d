// The INI store's text: any bytes decode to UTF-8; what is read, written back and read again gives
// the same values, whether the file is rewritten as it was or built anew from its values; a value
// set is read back; integers as the store writes them parse back.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include <fuzzer/FuzzedDataProvider.h>

#include "core/documents/uEncUtf8.h"
#include "core/settings/uIniText.h"
#include "core/settings/uSettingsText.h"
#include "fuzz_check.h"

namespace {

// The values of every section of expected (a section without keys may be missing in actual).
void CheckSameValues(const nolk::TIniText& expected, const nolk::TIniText& actual,
                     const char* what) {
    for (const std::string& section : expected.Sections())
        FUZZ_CHECK(actual.Values(section) == expected.Values(section), what);
}

// A name the program could write as a key: one line, not a comment or section, no "=".
bool IsKeyName(std::string_view key) {
    const size_t first = key.find_first_not_of(" \t");
    return first != std::string_view::npos && key.find_first_of("\r\n=") == std::string_view::npos &&
           key[first] != '[' && key[first] != ';' && key[first] != '#';
}

std::string OneLine(std::string value) {
    for (char& c : value)
        if (c == '\r' || c == '\n')
            c = ' ';
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider provider(data, size);
    const int32_t number = provider.ConsumeIntegral<int32_t>();
    const std::string section = fuzz::ValidUtf8(provider.ConsumeRandomLengthString(16));
    const std::string key = fuzz::ValidUtf8(provider.ConsumeRandomLengthString(16));
    const std::string value = fuzz::ValidUtf8(provider.ConsumeRandomLengthString(32));
    const std::string bytes = provider.ConsumeRemainingBytesAsString();

    FUZZ_CHECK(nolk::ParseIniInteger(std::to_string(number)) == number, "decimal integer");
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%08X", static_cast<uint32_t>(number));
    FUZZ_CHECK(nolk::ParseIniInteger(hex) == number, "hexadecimal integer");
    (void)nolk::ParseIniInteger(bytes);

    const std::string text = nolk::DecodeSettingsText(bytes);
    FUZZ_CHECK(nolk::IsValidUtf8(text), "a settings file decoded to malformed UTF-8");
    nolk::TIniText ini(text);
    for (const std::string& name : ini.Sections()) {
        FUZZ_CHECK(ini.HasSection(name), "a listed section is missing");
        const nolk::TIniValues values = ini.Values(name);
        FUZZ_CHECK(ini.Keys(name).size() == values.size(), "keys and values disagree");
        for (const auto& [k, v] : values)
            FUZZ_CHECK(ini.Value(name, k) == v, "a listed key reads another value");
    }

    // Rewritten as it is: the same values.
    const nolk::TIniText rewritten(ini.Text());
    FUZZ_CHECK(rewritten.Sections() == ini.Sections(), "rewriting changed the sections");
    CheckSameValues(ini, rewritten, "rewriting changed a value");

    // Built anew from the values read: the same values.
    nolk::TIniText fresh("");
    for (const std::string& name : ini.Sections())
        for (const auto& [k, v] : ini.Values(name))
            fresh.SetValue(name, k, v);
    CheckSameValues(ini, nolk::TIniText(fresh.Text()), "values written anew read otherwise");

    // A value set is the value read, before and after writing.
    if (IsKeyName(key) && section.find_first_of("\r\n") == std::string::npos) {
        ini.SetValue(section, key, value);
        FUZZ_CHECK(ini.Value(section, key) == OneLine(value), "a value set reads otherwise");
        FUZZ_CHECK(nolk::TIniText(ini.Text()).Value(section, key) == OneLine(value),
                   "a value written reads otherwise");
        ini.DeleteKey(section, key);
        FUZZ_CHECK(!ini.Value(section, key), "a deleted key is still there");
        ini.EraseSection(section);
        FUZZ_CHECK(!ini.HasSection(section), "an erased section is still there");
    }
    return 0;
}
