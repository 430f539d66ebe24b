// stage/render: which vector instructions the pixel loops may use. SSE2 is
// the x86-64 baseline (and becomes WebAssembly SIMD in the browser); the
// widest loops also come in an AVX2 form, picked at run time on processors
// that have it.
#pragma once

#if defined(__SSE2__)
#include <emmintrin.h>
#define STAGE_SSE2 1
#endif
#if STAGE_SSE2 && defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define STAGE_AVX2 1
#define AVX2_FN __attribute__((target("avx2")))
#endif
