// Which vector instructions a pass over bytes uses, chosen once at run time.
#pragma once

// Code for a wider path is compiled in with a function attribute and run only where the
// processor has it; the build itself assumes no more than the architecture's baseline.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define NOLK_HAS_AVX2_PATH 1
#define NOLK_TARGET_AVX2 __attribute__((target("avx2")))
#else
#define NOLK_HAS_AVX2_PATH 0
#define NOLK_TARGET_AVX2
#endif

namespace nolk {

// Plain: byte by byte (or a word at a time); Sse2: 16 bytes; Avx2: 32 bytes.
enum class TVectorPath { Plain, Sse2, Avx2 };

// The widest path this processor runs.
TVectorPath BestVectorPath();

// Whether this processor runs path (tests run every path that does).
bool RunsVectorPath(TVectorPath path);

} // namespace nolk
