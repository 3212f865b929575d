// The processor's vector instructions, asked once.
#include "core/shell/uVectorPath.h"

namespace nolk {

bool RunsVectorPath(TVectorPath path) {
    switch (path) {
    case TVectorPath::Plain:
        return true;
    case TVectorPath::Sse2:
#if defined(__SSE2__)
        return true;
#else
        return false;
#endif
    case TVectorPath::Avx2:
#if NOLK_HAS_AVX2_PATH
        // Also when asked before the runtime's own start-up code has looked at the processor.
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2");
#else
        return false;
#endif
    }
    return false;
}

TVectorPath BestVectorPath() {
    static const TVectorPath best = RunsVectorPath(TVectorPath::Avx2)   ? TVectorPath::Avx2
                                    : RunsVectorPath(TVectorPath::Sse2) ? TVectorPath::Sse2
                                                                        : TVectorPath::Plain;
    return best;
}

} // namespace nolk
