// What a "replace all" changed, kept small enough to hold for its undo and redo: for each
// replacement the unchanged bytes before it, the old text and the new text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace nolk {

// A run of texts, one per replacement. Texts that are all the same are kept once, texts of one
// length without their lengths: a plain search replaces the same text everywhere.
class TTextColumn {
public:
    void Add(std::string_view text);
    size_t Memory() const { return AFirst.capacity() + AData.capacity() + ALengths.capacity(); }

    // Where a walk through the column stands.
    struct TPlace {
        size_t Data = 0;
        size_t Lengths = 0;
    };
    // The text at place; place moves to the next one.
    std::string_view Next(TPlace& place) const;
    // Forgets the texts from place on; count is how many stay.
    void CutAt(const TPlace& place, size_t count);

private:
    std::string AFirst;     // the first text
    size_t ACount = 0;      // texts added
    bool ASame = true;      // every text equals AFirst: nothing else is kept
    bool AOneLength = true; // every text is AFirst.size() long: ALengths stays empty
    std::string AData;      // the texts one after another, once they differ
    std::string ALengths;   // their lengths (LEB128), once they differ in length
};

// One replacement as a walk finds it: Gap unchanged bytes after the previous one (or the
// record's start), then From, which becomes To.
struct TReplaceStep {
    long Gap = 0;
    std::string_view From;
    std::string_view To;
};

class TReplaceRecord {
public:
    // start: the position of the first replacement, the same before and after.
    explicit TReplaceRecord(long start) : AStart(start) {}

    void Add(long gap, std::string_view oldText, std::string_view newText);

    long Start() const { return AStart; }
    size_t Count() const { return ACount; }
    // From Start to the end of the last replacement, before and after the change.
    long OldSpan() const { return AOldSpan; }
    long NewSpan() const { return ANewSpan; }
    size_t Memory() const { return AGaps.capacity() + AOld.Memory() + ANew.Memory(); }

    // A walk in the order of the text; undo walks from the new texts to the old ones.
    class TWalk {
    public:
        TWalk(const TReplaceRecord& record, bool undo) : ARecord(record), AUndo(undo) {}
        bool AtEnd() const { return ADone == ARecord.ACount; }
        size_t Done() const { return ADone; }
        TReplaceStep Next();

    private:
        friend class TReplaceRecord;
        const TReplaceRecord& ARecord;
        bool AUndo;
        size_t ADone = 0;
        size_t AGap = 0;
        TTextColumn::TPlace AOld, ANew;
        long AOldSpan = 0, ANewSpan = 0;
    };

    // Keeps only the replacements a forward walk has passed.
    void CutAt(const TWalk& walk);

private:
    long AStart;
    size_t ACount = 0;
    long AOldSpan = 0;
    long ANewSpan = 0;
    std::string AGaps; // LEB128
    TTextColumn AOld;
    TTextColumn ANew;
};

} // namespace nolk
