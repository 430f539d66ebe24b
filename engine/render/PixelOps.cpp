/*
 * Blends and samples spans of 32-bit pixels with four 8-bit channels, alpha in the top byte.
 * makeBlendOp reduces a pair of blend factors to a kind once, and blendSpan picks the loop for
 * that kind; the samplers produce rows that can serve as its source. Most loops work in stages
 * that share one index: AVX2 when it is switched on, then SSE2, then single pixels, each starting
 * where the one before stopped. The stages must therefore agree on what they have already done,
 * the colour multiply included. The AVX2 switch is the one piece of state kept between calls.
 */
#include "render/PixelOps.h"

#include <algorithm>
#include <cstring>

#include "render/VectorPixels.h"

namespace stage::px {
namespace {

using namespace vec;

constexpr uint32_t channel(Pixel p, int c) { return (p >> (8 * c)) & 255; }

// Gives the weight of one channel as 0 to 255, where 255 stands for one. The alpha factors ignore
// `c`, so they weigh the alpha channel just like the colours.
uint32_t factor(uint32_t f, Pixel s, Pixel d, int c) {
    switch (f) {
        case blend::ZERO: return 0;
        case blend::ONE: return 255;
        case blend::SRC_COLOR: return channel(s, c);
        case blend::ONE_MINUS_SRC_COLOR: return 255 - channel(s, c);
        case blend::SRC_ALPHA: return s >> 24;
        case blend::ONE_MINUS_SRC_ALPHA: return 255 - (s >> 24);
        case blend::DST_ALPHA: return d >> 24;
        case blend::ONE_MINUS_DST_ALPHA: return 255 - (d >> 24);
        case blend::DST_COLOR: return channel(d, c);
        case blend::ONE_MINUS_DST_COLOR: return 255 - channel(d, c);
        default: return 0;
    }
}

// SRC_COLOR to ONE_MINUS_DST_COLOR is tested as one run of values, with ZERO and ONE outside it. A
// factor added to the switch above must be let through here too, or makeBlendOp replaces it.
bool knownFactor(uint32_t f) {
    return f == blend::ZERO || f == blend::ONE || (f >= blend::SRC_COLOR && f <= blend::ONE_MINUS_DST_COLOR);
}

#if STAGE_SSE2
// 0xFFFF when all four alphas are 255, 0 when none is.
inline int opaqueMask(__m128i s) {
    // Each pixel gives four bits of the mask, so a group in which only the first pixel is opaque
    // returns 0x000F.
    const __m128i a = _mm_set1_epi32(int(0xFF000000u));
    return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, a), a));
}
// Looks at alpha alone: pixels with colour but no alpha also pass. That suits blends that scale
// the source by its alpha, but not Over, which adds the colour as it stands.
inline bool allZeroAlpha(__m128i s) {
    return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, _mm_set1_epi32(int(0xFF000000u))), _mm_setzero_si128())) == 0xFFFF;
}
// Channels are widened to 16 bits because a product can reach 255 * 255 = 65025. Packing brings
// the two halves back in their order.
inline __m128i mulv(__m128i a, __m128i b) {
    const __m128i z = _mm_setzero_si128();
    return _mm_packus_epi16(mul255v(_mm_unpacklo_epi8(a, z), _mm_unpacklo_epi8(b, z)),
                            mul255v(_mm_unpackhi_epi8(a, z), _mm_unpackhi_epi8(b, z)));
}
#endif

#if STAGE_AVX2
// Each returns how many pixels it handled (a multiple of its step); the
// caller finishes the rest.
namespace avx2 {

using namespace vec::wide;

// The processor is asked once, on the first call. The result is returned by reference so that
// setWideKernels can change it through the same function.
bool& enabled() {
    static bool on = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return on;
}
bool available() { return enabled(); }

AVX2_FN inline __m256i load(const Pixel* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
AVX2_FN inline void store(Pixel* p, __m256i v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }
AVX2_FN inline bool allOpaque(__m256i s) {
    // Every byte of a matching pixel sets a mask bit, so eight opaque pixels give 32 set bits,
    // which is -1 as an int.
    return _mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(s, alphaMask()), alphaMask())) == -1;
}
AVX2_FN inline bool noAlpha(__m256i s) {
    return _mm256_testz_si256(s, alphaMask()) != 0;
}

// The last, partial group of a span (1 to 7 pixels) goes through masked
// loads and stores: short rows of small sprites and particles would
// otherwise spend much of their time in narrower tails.
struct Tail {
    __m256i mask, s, d;
    int* at;
};
AVX2_FN inline Tail tail(Pixel* d, const Pixel* s, int r) {
    // Lane k is on when k < r: r = 3 turns on lanes 0, 1 and 2. Lanes that are off load as zero
    // and are neither read from nor written to memory, so the span may end right at the edge of a
    // buffer. r must be 1 to 7.
    const __m256i m = _mm256_cmpgt_epi32(_mm256_set1_epi32(r), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    int* at = reinterpret_cast<int*>(d);
    return {m, _mm256_maskload_epi32(reinterpret_cast<const int*>(s), m), _mm256_maskload_epi32(at, m), at};
}

// The masked tail covers the last 1 to 7 pixels, so this returns n and the caller's narrower loops
// find nothing left to do.
AVX2_FN int over(Pixel* d, const Pixel* s, int n) {
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i sv = load(s + i);
        if (allOpaque(sv)) {
            store(d + i, sv);
        } else if (!_mm256_testz_si256(sv, sv)) {
            // Only a group that is zero in every bit is skipped. A premultiplied pixel with alpha
            // 0 and some colour still adds light, so testing alpha alone would lose it.
            store(d + i, _mm256_adds_epu8(sv, byInvAlpha(load(d + i), sv)));
        }
    }
    if (i < n) {
        const Tail t = tail(d + i, s + i, n - i);
        _mm256_maskstore_epi32(t.at, t.mask, _mm256_adds_epu8(t.s, byInvAlpha(t.d, t.s)));
    }
    return n;
}
AVX2_FN int alphaOver(Pixel* d, const Pixel* s, int n) {
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i sv = load(s + i);
        // With alpha 0 the source scales to nothing and the destination keeps its full weight, so
        // the group can be left unwritten whatever colour it holds.
        if (noAlpha(sv)) continue;
        store(d + i, _mm256_adds_epu8(byAlpha(sv), byInvAlpha(load(d + i), sv)));
    }
    if (i < n) {
        const Tail t = tail(d + i, s + i, n - i);
        _mm256_maskstore_epi32(t.at, t.mask, _mm256_adds_epu8(byAlpha(t.s), byInvAlpha(t.d, t.s)));
    }
    return n;
}
// The destination is not scaled here; the source, scaled by its alpha, is added and each channel
// stops at 255.
AVX2_FN int alphaAdd(Pixel* d, const Pixel* s, int n) {
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i sv = load(s + i);
        if (noAlpha(sv)) continue;
        store(d + i, _mm256_adds_epu8(byAlpha(sv), load(d + i)));
    }
    if (i < n) {
        const Tail t = tail(d + i, s + i, n - i);
        _mm256_maskstore_epi32(t.at, t.mask, _mm256_adds_epu8(byAlpha(t.s), t.d));
    }
    return n;
}
AVX2_FN int modulate(const Pixel* in, Pixel* out, int n, Pixel mod) {
    const __m256i z = _mm256_setzero_si256();
    // The colour is widened once for the whole span. Unpacking and packing both work within each
    // 128-bit half, so the pixels come out in order without a permute.
    const __m256i m16 = _mm256_unpacklo_epi8(_mm256_set1_epi32(int(mod)), z);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i s = load(in + i);
        store(out + i, _mm256_packus_epi16(mul255(_mm256_unpacklo_epi8(s, z), m16), mul255(_mm256_unpackhi_epi8(s, z), m16)));
    }
    return i;
}
// f is the weight of r1 out of 256, and 256 - f that of r0. The weights sum to 256, so the largest
// total is 255 * 256 + 128 = 65408, which still fits 16 unsigned bits. With 10 above, 20 below and
// f = 64: (1920 + 1280 + 128) >> 8 = 13.
AVX2_FN int lerpRows(const Pixel* r0, const Pixel* r1, uint32_t f, Pixel* out, int n) {
    const __m256i z = _mm256_setzero_si256(), vf = _mm256_set1_epi16(short(f)), vg = _mm256_set1_epi16(short(256 - f)),
                  half = _mm256_set1_epi16(128);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i a = load(r0 + i), b = load(r1 + i);
        const __m256i lo = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(a, z), vg),
                                                                               _mm256_mullo_epi16(_mm256_unpacklo_epi8(b, z), vf)), half), 8);
        const __m256i hi = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(a, z), vg),
                                                                               _mm256_mullo_epi16(_mm256_unpackhi_epi8(b, z), vf)), half), 8);
        store(out + i, _mm256_packus_epi16(lo, hi));
    }
    return i;
}
// Four 8-bit fractions, each spread over the four channels of its pixel.
AVX2_FN inline __m256i spread4(__m128i f32) {
    // A widened pixel takes 64 bits, so each fraction is first copied to two neighbouring 32-bit
    // lanes, and the shift and OR then fill both 16-bit halves. The fraction must fit in 16 bits
    // for that.
    const __m256i p = _mm256_permutevar8x32_epi32(_mm256_castsi128_si256(f32), _mm256_setr_epi32(0, 0, 1, 1, 2, 2, 3, 3));
    return _mm256_or_si256(p, _mm256_slli_epi32(p, 16));
}
AVX2_FN inline __m256i lerp16(__m256i l, __m256i r, __m256i f) {
    const __m256i g = _mm256_sub_epi16(_mm256_set1_epi16(256), f);
    return _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(l, g), _mm256_mullo_epi16(r, f)), _mm256_set1_epi16(128)), 8);
}
AVX2_FN inline void store4(Pixel* out, __m256i r16) {
    // The pack works within each 128-bit half and leaves pixels 0 and 1 in the first quarter, 2
    // and 3 in the third. The permute puts those quarters side by side so that the low half can be
    // stored.
    const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(r16, r16), _MM_SHUFFLE(3, 1, 2, 0));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm256_castsi256_si128(packed));
}
AVX2_FN inline __m256i modulate16(__m256i r16, Pixel mod) {
    // White leaves every channel as it is, so the multiply is skipped.
    return mod == 0xFFFFFFFFu ? r16 : mul255(r16, _mm256_unpacklo_epi8(_mm256_set1_epi32(int(mod)), _mm256_setzero_si256()));
}
// Four samples at the given positions (lanes of uv, vv).
AVX2_FN inline __m256i sample4(const AffineSource& s, __m128i uv, __m128i vv) {
    const size_t stride = size_t(s.stride);
    const __m256i z = _mm256_setzero_si256();
    // Keeps the top eight bits of a 16.16 fraction, placed seven bits up as lerp16f7 is fed. For
    // 1.5, 0x18000 >> 1 is 0xC000, and the mask leaves 0x4000, which is 128 << 7.
    const __m128i k255 = _mm_set1_epi32(255 << 7);
    alignas(16) int32_t us[4], vs[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(us), _mm_srai_epi32(uv, 16));
    _mm_store_si128(reinterpret_cast<__m128i*>(vs), _mm_srai_epi32(vv, 16));
    const Pixel* p[4];
    // Offsets fit in 32 bits (8194 x 8194 texels at most).
    for (int k = 0; k < 4; ++k) p[k] = s.texels + (vs[k] * s.stride + us[k]);
    const __m256i top = pairs(p[0], p[1], p[2], p[3]);
    // The same columns one row further down, which is why the row below each sample must also
    // exist.
    const __m256i bot = pairs(p[0] + stride, p[1] + stride, p[2] + stride, p[3] + stride);
    const __m256i fx = spread4(_mm_and_si128(_mm_srli_epi32(uv, 1), k255));
    const __m256i fy = spread4(_mm_and_si128(_mm_srli_epi32(vv, 1), k255));
    const __m256i t = lerp16f7(_mm256_unpacklo_epi8(top, z), _mm256_unpackhi_epi8(top, z), fx);
    const __m256i b = lerp16f7(_mm256_unpacklo_epi8(bot, z), _mm256_unpackhi_epi8(bot, z), fx);
    return modulate16(lerp16f7(t, b, fy), s.mod);
}
AVX2_FN int sampleAffineInterior(const AffineSource& s, Pixel* out, int n) {
    // Four consecutive positions, one per lane. They then move by four steps at a time; the values
    // reached after the last group are not sampled.
    __m128i uv = _mm_setr_epi32(s.u, s.u + s.du, s.u + 2 * s.du, s.u + 3 * s.du);
    __m128i vv = _mm_setr_epi32(s.v, s.v + s.dv, s.v + 2 * s.dv, s.v + 3 * s.dv);
    const __m128i du4 = _mm_set1_epi32(4 * s.du), dv4 = _mm_set1_epi32(4 * s.dv);
    int i = 0;
    // Two groups at a time give the loads of one something to overlap with.
    for (; i + 8 <= n; i += 8) {
        const __m128i uv2 = _mm_add_epi32(uv, du4), vv2 = _mm_add_epi32(vv, dv4);
        const __m256i a = sample4(s, uv, vv), b = sample4(s, uv2, vv2);
        store4(out + i, a);
        store4(out + i + 4, b);
        uv = _mm_add_epi32(uv2, du4);
        vv = _mm_add_epi32(vv2, dv4);
    }
    for (; i + 4 <= n; i += 4) {
        store4(out + i, sample4(s, uv, vv));
        uv = _mm_add_epi32(uv, du4);
        vv = _mm_add_epi32(vv, dv4);
    }
    if (i < n) {
        // The last few: the lanes past the end repeat the last pixel, which lies inside.
        const int r = n - i, k1 = std::min(1, r - 1), k2 = std::min(2, r - 1);
        const int32_t u = s.u + i * s.du, v = s.v + i * s.dv;
        const __m128i tu = _mm_setr_epi32(u, u + k1 * s.du, u + k2 * s.du, u + (r - 1) * s.du);
        const __m128i tv = _mm_setr_epi32(v, v + k1 * s.dv, v + k2 * s.dv, v + (r - 1) * s.dv);
        alignas(16) Pixel tail[4];
        store4(tail, sample4(s, tu, tv));
        // Only the r real pixels are copied out, so nothing is written behind the span.
        std::memcpy(out + i, tail, size_t(r) * sizeof(Pixel));
    }
    return n;
}
// x0 holds the left texel of each output pixel, and the texel to its right is read as well. Each
// entry of w is four 16-bit weights, one per channel, giving the right texel's share out of 256.
AVX2_FN int sampleColumns(const Pixel* row, const int32_t* x0, const uint64_t* w, Pixel* out, int n, Pixel mod) {
    const __m256i z = _mm256_setzero_si256();
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m256i ab = pairs(row + x0[i], row + x0[i + 1], row + x0[i + 2], row + x0[i + 3]);
        // Weights: A, B in the low half, C, D in the high half.
        const __m256i f = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(w + i));
        store4(out + i, modulate16(lerp16(_mm256_unpacklo_epi8(ab, z), _mm256_unpackhi_epi8(ab, z), f), mod));
    }
    return i;
}

}  // namespace avx2
#endif

// --- scalar pixel rules (tails, and builds without SSE2) --------------------

inline Pixel overPixel(Pixel s, Pixel d) { return addSat(s, scalePixel(d, 255 - (s >> 24))); }
// For straight alpha: the source is scaled by its own alpha first, which is the one difference
// from overPixel.
inline Pixel alphaOverPixel(Pixel s, Pixel d) {
    return addSat(scalePixel(s, s >> 24), scalePixel(d, 255 - (s >> 24)));
}
inline Pixel alphaAddPixel(Pixel s, Pixel d) { return addSat(scalePixel(s, s >> 24), d); }
inline Pixel erasePixel(Pixel s, Pixel d) { return scalePixel(d, 255 - (s >> 24)); }

void spanOver(Pixel* d, const Pixel* s, int n) {
    int i = 0;
#if STAGE_AVX2
    if (avx2::available()) i = avx2::over(d, s, n);
#endif
#if STAGE_SSE2
    for (; i + 4 <= n; i += 4) {
        const __m128i sv = load4(s + i);
        const int m = opaqueMask(sv);
        if (m == 0xFFFF) {
            store4(d + i, sv);
            continue;
        }
        // The mask test is a cheap filter before the full comparison. A group is skipped only when
        // its colours are zero too, since a premultiplied colour without alpha still adds.
        if (m == 0 && _mm_movemask_epi8(_mm_cmpeq_epi32(sv, _mm_setzero_si128())) == 0xFFFF) continue;
        store4(d + i, _mm_adds_epu8(sv, byInvAlpha(load4(d + i), sv)));
    }
#endif
    for (; i < n; ++i) {
        const Pixel sp = s[i];
        // Alpha is the top byte, so this comparison is true exactly when alpha is 255. A pixel
        // that is wholly zero changes nothing and is not written.
        if (sp >= 0xFF000000u) d[i] = sp;
        else if (sp) d[i] = overPixel(sp, d[i]);
    }
}

void spanAlphaOver(Pixel* d, const Pixel* s, int n) {
    int i = 0;
#if STAGE_AVX2
    if (avx2::available()) i = avx2::alphaOver(d, s, n);
#endif
#if STAGE_SSE2
    for (; i + 4 <= n; i += 4) {
        const __m128i sv = load4(s + i);
        // Skipping also avoids reading and rewriting the destination where a sprite is empty.
        if (allZeroAlpha(sv)) continue;
        store4(d + i, _mm_adds_epu8(byAlpha(sv), byInvAlpha(load4(d + i), sv)));
    }
#endif
    for (; i < n; ++i)
        if (s[i] >> 24) d[i] = alphaOverPixel(s[i], d[i]);
}

void spanAlphaAdd(Pixel* d, const Pixel* s, int n) {
    int i = 0;
#if STAGE_AVX2
    if (avx2::available()) i = avx2::alphaAdd(d, s, n);
#endif
#if STAGE_SSE2
    for (; i + 4 <= n; i += 4) {
        const __m128i sv = load4(s + i);
        if (allZeroAlpha(sv)) continue;
        store4(d + i, _mm_adds_epu8(byAlpha(sv), load4(d + i)));
    }
#endif
    for (; i < n; ++i)
        if (s[i] >> 24) d[i] = alphaAddPixel(s[i], d[i]);
}

// Each channel is added on its own and stops at 255, alpha included: 200 + 100 gives 255 and does
// not carry into the next channel.
void spanAdd(Pixel* d, const Pixel* s, int n) {
    int i = 0;
#if STAGE_SSE2
    for (; i + 4 <= n; i += 4) store4(d + i, _mm_adds_epu8(load4(s + i), load4(d + i)));
#endif
    for (; i < n; ++i) d[i] = addSat(s[i], d[i]);
}

// The source's colours play no part; its alpha says how much to take away from every destination
// channel. 255 clears the pixel to zero, and 0 leaves it as it was.
void spanErase(Pixel* d, const Pixel* s, int n) {
    int i = 0;
#if STAGE_SSE2
    for (; i + 4 <= n; i += 4) {
        const __m128i sv = load4(s + i);
        if (allZeroAlpha(sv)) continue;
        if (opaqueMask(sv) == 0xFFFF) {
            store4(d + i, _mm_setzero_si128());
            continue;
        }
        store4(d + i, byInvAlpha(load4(d + i), sv));
    }
#endif
    for (; i < n; ++i)
        if (s[i] >> 24) d[i] = erasePixel(s[i], d[i]);
}

// All four channels are multiplied, alpha too, so an opaque white source leaves the destination
// unchanged.
void spanMultiply(Pixel* d, const Pixel* s, int n) {
    int i = 0;
#if STAGE_SSE2
    for (; i + 4 <= n; i += 4) store4(d + i, mulv(load4(s + i), load4(d + i)));
#endif
    for (; i < n; ++i) d[i] = mulPixels(s[i], d[i]);
}

void spanGeneric(const BlendOp& op, Pixel* d, const Pixel* s, int n) {
    // The mask works bit by bit: with 0x00FFFFFF the colours come from the blend and the alpha
    // byte stays the destination's.
    for (int i = 0; i < n; ++i) d[i] = (blendPixel(op.func, s[i], d[i]) & op.writeMask) | (d[i] & ~op.writeMask);
}

}  // namespace

bool setWideKernels(bool on) {
#if STAGE_AVX2
    // This has to be read before the assignment below. It keeps what the processor can do from the
    // first call on, so switching the kernels off does not prevent switching them on again, and
    // asking for them without AVX2 leaves them off.
    static const bool supported = avx2::enabled();
    const bool was = avx2::enabled();
    avx2::enabled() = on && supported;
    // The earlier setting goes back to the caller, who can pass it in again to restore it.
    return was;
#else
    (void)on;
    return false;
#endif
}

bool wideKernels() {
#if STAGE_AVX2
    return avx2::enabled();
#else
    return false;
#endif
}

// The general rule, one channel at a time, with both factors taken from the pixels as they were
// before the blend. With SRC_ALPHA and ONE_MINUS_SRC_ALPHA, a source alpha of 128 over 255 gives
// 64 + 127 = 191, because alpha is weighed by itself as well.
Pixel blendPixel(BlendFunc f, Pixel s, Pixel d) {
    Pixel out = 0;
    for (int c = 0; c < 4; ++c) {
        const uint32_t v = mul255(channel(s, c), factor(f.src, s, d, c)) + mul255(channel(d, c), factor(f.dst, s, d, c));
        // Two full weights can add up to 510, so the sum is cut to 255 before it is shifted, or it
        // would spill into the next channel.
        out |= std::min(v, 255u) << (8 * c);
    }
    return out;
}

// Decided by the destination factor alone. For a zero source ONE_MINUS_SRC_COLOR is 255 - 0 = 255,
// so the destination stays, while SRC_ALPHA would be 0 and clear it.
bool BlendOp::transparentIsNoop() const {
    // A zero source adds nothing; the destination survives if its factor is one for s = 0.
    return func.dst == blend::ONE || func.dst == blend::ONE_MINUS_SRC_ALPHA || func.dst == blend::ONE_MINUS_SRC_COLOR;
}

// opaqueSource is the caller's promise that every source alpha is 255. The source factor is then
// 255 and the destination's 0, so both kinds of over become a plain copy; a source that breaks the
// promise would be copied with its transparent pixels.
BlendOp makeBlendOp(BlendFunc f, bool opaqueSource, uint32_t writeMask) {
    BlendOp op;
    // One unknown factor replaces the whole pair, so the two factors stay a matching set.
    if (!knownFactor(f.src) || !knownFactor(f.dst)) f = BlendFunc::premultiplied();
    op.func = f;
    op.writeMask = writeMask;
    using namespace blend;
    // Tested first because the special loops write whole pixels; only the generic one respects a
    // partial mask.
    if (writeMask != 0xFFFFFFFFu) op.kind = BlendKind::Generic;
    else if (f.src == ONE && f.dst == ZERO) op.kind = BlendKind::Store;
    else if (f.src == ONE && f.dst == ONE_MINUS_SRC_ALPHA) op.kind = opaqueSource ? BlendKind::Store : BlendKind::Over;
    else if (f.src == SRC_ALPHA && f.dst == ONE_MINUS_SRC_ALPHA) op.kind = opaqueSource ? BlendKind::Store : BlendKind::AlphaOver;
    else if (f.src == SRC_ALPHA && f.dst == ONE) op.kind = BlendKind::AlphaAdd;
    else if (f.src == ONE && f.dst == ONE) op.kind = BlendKind::Add;
    else if (f.src == ZERO && f.dst == ONE_MINUS_SRC_ALPHA) op.kind = BlendKind::Erase;
    else if (f.src == DST_COLOR && f.dst == ZERO) op.kind = BlendKind::Multiply;
    else op.kind = BlendKind::Generic;
    return op;
}

void blendSpan(const BlendOp& op, Pixel* d, const Pixel* s, int n) {
    // A negative n would turn into a huge size in the memcpy below. An empty span is simply left
    // alone.
    if (n <= 0) return;
    switch (op.kind) {
        // Being a memcpy, this needs source and destination rows that do not overlap.
        case BlendKind::Store: std::memcpy(d, s, size_t(n) * sizeof(Pixel)); break;
        case BlendKind::Over: spanOver(d, s, n); break;
        case BlendKind::AlphaOver: spanAlphaOver(d, s, n); break;
        case BlendKind::AlphaAdd: spanAlphaAdd(d, s, n); break;
        case BlendKind::Add: spanAdd(d, s, n); break;
        case BlendKind::Erase: spanErase(d, s, n); break;
        case BlendKind::Multiply: spanMultiply(d, s, n); break;
        case BlendKind::Generic: spanGeneric(op, d, s, n); break;
    }
}

// --- sources -----------------------------------------------------------------

void lerpRows(const Pixel* r0, const Pixel* r1, uint32_t f, Pixel* out, int n) {
    int i = 0;
#if STAGE_AVX2
    if (avx2::available()) i = avx2::lerpRows(r0, r1, f, out, n);
#endif
#if STAGE_SSE2
    // After the AVX2 kernel at most 7 pixels are left: one group of four here, and up to three in
    // the scalar loop.
    const __m128i z = _mm_setzero_si128(), vf = _mm_set1_epi16(short(f)), vg = _mm_set1_epi16(short(256 - f)),
                  half = _mm_set1_epi16(128);
    for (; i + 4 <= n; i += 4) {
        const __m128i a = load4(r0 + i), b = load4(r1 + i);
        const __m128i lo = _mm_srli_epi16(
            _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(a, z), vg), _mm_mullo_epi16(_mm_unpacklo_epi8(b, z), vf)), half), 8);
        const __m128i hi = _mm_srli_epi16(
            _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(a, z), vg), _mm_mullo_epi16(_mm_unpackhi_epi8(b, z), vf)), half), 8);
        store4(out + i, _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) out[i] = lerp2(r0[i], r1[i], f);
}

void sampleColumns(const Pixel* row, const int32_t* x0, const uint64_t* w, Pixel* out, int n, Pixel mod) {
    int i = 0;
#if STAGE_AVX2
    if (avx2::available()) i = avx2::sampleColumns(row, x0, w, out, n, mod);
#endif
    // The AVX2 kernel has already applied `mod` to its pixels, so the multiply at the end starts
    // here. With n = 10 it covers pixels 8 and 9; starting at 0 would tint the first eight twice.
    const int wide = i;
#if STAGE_SSE2
    const __m128i z = _mm_setzero_si128(), k256 = _mm_set1_epi16(256), half = _mm_set1_epi16(128);
    for (; i + 2 <= n; i += 2) {
        const __m128i a = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + x0[i]));
        const __m128i b = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + x0[i + 1]));
        const __m128i ab = _mm_unpacklo_epi32(a, b);  // left A, left B, right A, right B
        // The low half holds the four weights of pixel A, the high half those of B, matching the
        // order of the widened texels.
        const __m128i f = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(w + i)),
                                             _mm_loadl_epi64(reinterpret_cast<const __m128i*>(w + i + 1)));
        const __m128i l = _mm_mullo_epi16(_mm_unpacklo_epi8(ab, z), _mm_sub_epi16(k256, f));
        const __m128i r = _mm_mullo_epi16(_mm_unpackhi_epi8(ab, z), f);
        const __m128i v = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(l, r), half), 8);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(v, v));
    }
#endif
    for (; i < n; ++i) {
        // One weight is enough for a whole pixel here, so just the lowest of the four copies in w
        // is read.
        const Pixel* p = row + x0[i];
        out[i] = lerp2(p[0], p[1], uint32_t(w[i] & 0xFFFF));
    }
    if (mod != 0xFFFFFFFFu && n > wide) modulate(out + wide, out + wide, n - wide, mod);
}

void sampleAffine(const AffineSource& s, Pixel* out, int n) {
    // Positions are 16.16 fixed point, so these are the centres of the last column and row. They
    // fit in 32 bits for sizes up to 32768.
    const int32_t maxU = (s.width - 1) << 16, maxV = (s.height - 1) << 16;
    int32_t u = s.u, v = s.v;
    for (int i = 0; i < n; ++i, u += s.du, v += s.dv) {
        // Positions outside are pulled to the edge and so repeat the edge texel. With a width of
        // 4, u = 5 << 16 becomes 3 << 16: column 3 with fraction 0.
        const int32_t cu = std::clamp(u, 0, maxU), cv = std::clamp(v, 0, maxV);
        const int32_t x = cu >> 16, y = cv >> 16;
        const uint32_t fx = uint32_t(cu >> 8) & 255, fy = uint32_t(cv >> 8) & 255;
        // On the last column or row the neighbour is the texel itself, so the four taps stay
        // inside the picture.
        const int32_t x1 = x + (x < s.width - 1), y1 = y + (y < s.height - 1);
        const Pixel* r0 = s.texels + size_t(y) * size_t(s.stride);
        const Pixel* r1 = s.texels + size_t(y1) * size_t(s.stride);
        out[i] = bilerp(r0[x], r0[x1], r1[x], r1[x1], fx, fy);
    }
    if (s.mod != 0xFFFFFFFFu) modulate(out, out, n, s.mod);
}

// Nothing is clamped, which is where the speed comes from: for every sample the texel, its right
// neighbour and the two below them must exist. Spans that touch an edge belong to sampleAffine.
void sampleAffineInterior(const AffineSource& s, Pixel* out, int n) {
    int32_t u = s.u, v = s.v;
    const size_t stride = size_t(s.stride);
    int i = 0;
#if STAGE_AVX2
    if (avx2::available()) {
        i = avx2::sampleAffineInterior(s, out, n);
        // The position is moved past the pixels already made, so the loops below carry on from
        // pixel i.
        u += i * s.du;
        v += i * s.dv;
    }
#endif
    const int wide = i;
#if STAGE_SSE2
    for (; i + 2 <= n; i += 2) {
        const __m128i r = sample2(s, u, v, u + s.du, v + s.dv);
        u += 2 * s.du;
        v += 2 * s.dv;
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(r, r));
    }
#endif
    for (; i < n; ++i, u += s.du, v += s.dv) {
        const Pixel* p = s.texels + ptrdiff_t(v >> 16) * ptrdiff_t(stride) + (u >> 16);
        out[i] = bilerp(p[0], p[1], p[stride], p[stride + 1], uint32_t(u >> 8) & 255, uint32_t(v >> 8) & 255);
    }
    // Pixels before `wide` were multiplied inside the AVX2 kernel; this tints just those made by
    // the loops after it.
    if (s.mod != 0xFFFFFFFFu && n > wide) modulate(out + wide, out + wide, n - wide, s.mod);
}

// `in` and `out` may be the same row, as the samplers here use it: each group is loaded before its
// result is stored.
void modulate(const Pixel* in, Pixel* out, int n, Pixel mod) {
    int i = 0;
#if STAGE_AVX2
    if (avx2::available()) i = avx2::modulate(in, out, n, mod);
#endif
#if STAGE_SSE2
    const __m128i z = _mm_setzero_si128();
    const __m128i m16 = _mm_unpacklo_epi8(_mm_set1_epi32(int(mod)), z);
    for (; i + 4 <= n; i += 4) {
        const __m128i s = load4(in + i);
        store4(out + i, _mm_packus_epi16(mul255v(_mm_unpacklo_epi8(s, z), m16), mul255v(_mm_unpackhi_epi8(s, z), m16)));
    }
#endif
    for (; i < n; ++i) out[i] = mulPixels(in[i], mod);
}

void premultiply(const Pixel* in, Pixel* out, size_t n) {
    size_t i = 0;
#if STAGE_SSE2
    const __m128i z = _mm_setzero_si128();
    // Alpha must not be multiplied by itself. ORing 255 into its place makes that factor 255, so
    // alpha 128 stays 128 while the colours beside it are scaled by 128.
    const __m128i keepAlpha = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i opaque = _mm_set1_epi32(int(0xFF000000u));
    for (; i + 4 <= n; i += 4) {
        const __m128i s = load4(in + i);
        // Opaque runs (most of a picture) go through untouched.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, opaque), opaque)) == 0xFFFF) {
            store4(out + i, s);
            continue;
        }
        const __m128i lo = _mm_unpacklo_epi8(s, z), hi = _mm_unpackhi_epi8(s, z);
        store4(out + i, _mm_packus_epi16(mul255v(lo, _mm_or_si128(alphas16(lo), keepAlpha)),
                                         mul255v(hi, _mm_or_si128(alphas16(hi), keepAlpha))));
    }
#endif
    for (; i < n; ++i) {
        const Pixel p = in[i];
        const uint32_t a = alphaOf(p);
        // A colour of 200 at alpha 128 becomes 100, and alpha 0 clears the colours as well. Alpha
        // goes into the result unscaled, as in the loop above.
        out[i] = a == 255 ? p : pack(mul255(p & 255, a), mul255(p >> 8 & 255, a), mul255(p >> 16 & 255, a), a);
    }
}

}  // namespace stage::px
