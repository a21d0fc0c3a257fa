#pragma once

// Marks a function that loops over pixels: it is compiled for AVX2 as well, and the processor picks at start-up.
// Whatever it calls is inlined into both copies.
#if defined(__x86_64__) && !defined(__clang__) && !defined(VELLORO_SANITIZE)
#define VELLORO_VECTORISED __attribute__((target_clones("avx2", "default"), flatten))
#else
#define VELLORO_VECTORISED
#endif
