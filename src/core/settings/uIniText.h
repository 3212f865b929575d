// The lines of an INI file and the edits the store makes to them, keeping everything else.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nolk {

using TIniValues = std::vector<std::pair<std::string, std::string>>;

// Sections and keys are matched without regard to case. Where a name repeats, the sections of
// that name read as one and the first occurrence of a key wins. Lines that are neither a section,
// nor a key with "=", nor a comment are kept as they are and otherwise ignored. Names are folded
// once, when a line is parsed, so a lookup costs one pass over the lines.
class TIniText {
public:
    explicit TIniText(std::string_view text);

    std::optional<std::string> Value(std::string_view section, std::string_view key) const;
    bool HasSection(std::string_view section) const;
    std::vector<std::string> Keys(std::string_view section) const;
    TIniValues Values(std::string_view section) const;
    std::vector<std::string> Sections() const;

    void SetValue(std::string_view section, std::string_view key, std::string_view value);
    void EraseSection(std::string_view section);
    void DeleteKey(std::string_view section, std::string_view key);

    // UTF-8, CR LF after every line.
    std::string Text() const;

private:
    enum class TKind { Other, Section, Key };
    struct TLine {
        std::string text;
        std::string key; // the name folded (FoldName), so lookups compare it as it is
        TKind kind = TKind::Other;
        uint32_t nameBegin = 0;
        uint32_t nameLength = 0;
        uint32_t valueBegin = 0;
    };

    static TLine Parse(std::string text);
    static std::string_view Name(const TLine& line);
    static std::string_view ValueOf(const TLine& line);
    // Indices of the key lines of every section whose folded name is section, in file order.
    std::vector<size_t> KeyLines(const std::string& section) const;
    // [first, last) line ranges of every section whose folded name is section, header included.
    std::vector<std::pair<size_t, size_t>> SectionRanges(const std::string& section) const;
    void InsertKey(std::string_view section, std::string line);
    // Removes the lines marked, in one pass.
    void EraseLines(const std::vector<bool>& erased);

    std::vector<TLine> fLines;
};

} // namespace nolk
