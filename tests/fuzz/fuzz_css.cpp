// CSS inside HTML, scanned for every document shown with the multi-highlighter: style blocks and
// the runs of a style sheet lie inside the text, in order, without overlapping.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/highlighters/uCssScan.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    size_t end = 0;
    for (const nolk::TTextSpan& block : nolk::FindStyleBlocks(text)) {
        FUZZ_CHECK(block.Begin >= end && block.Begin <= block.End && block.End <= text.size(),
                   "a style block out of order or outside the text");
        end = block.End;
    }
    end = 0;
    for (const nolk::TCssRun& run : nolk::ScanCss(text)) {
        FUZZ_CHECK(run.Length > 0, "an empty run");
        FUZZ_CHECK(run.Start >= end && run.Start + run.Length <= text.size(),
                   "a run out of order or outside the text");
        end = run.Start + run.Length;
    }
    return 0;
}
