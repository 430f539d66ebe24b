/*
 * Blends a row of bilinear texture samples, or one flat colour, into destination pixels. For the
 * four common blends, sampling and blending happen in a single pass, without a temporary row in
 * between. sampleBlendInterior tries the eight-pixel loop, then the four-pixel one, and falls back
 * to sampleThenBlend, whose pixels the vector loops have to reproduce. blendColour instead reduces
 * its blend to one added pixel and one destination factor, so a single loop serves all four. No
 * state is kept between calls, and fusesBlend and blendsColour tell a caller beforehand which
 * blends have a vector loop.
 */
#include "render/FusedOps.h"

#include <algorithm>

#include "render/VectorPixels.h"

namespace stage::px {
namespace {

using namespace vec;

// The long way, in chunks: also the rule the vector loops must match.
void sampleThenBlend(const AffineSource& s, const BlendOp& op, Pixel* dst, int n) {
    // Bounds the stack buffer whatever n is: 150 pixels go as 64, 64 and 22. The position moves on
    // by k steps after each chunk, so the samples continue exactly where the last chunk stopped.
    constexpr int kChunk = 64;
    Pixel row[kChunk];
    AffineSource at = s;
    for (int i = 0; i < n; i += kChunk) {
        const int k = std::min(kChunk, n - i);
        sampleAffineInterior(at, row, k);
        blendSpan(op, dst + i, row, k);
        at.u += k * s.du;
        at.v += k * s.dv;
    }
}

#if STAGE_SSE2
inline __m128i alphaBits() { return _mm_set1_epi32(int(0xFF000000u)); }
// The byte mask has 16 bits, four per pixel, so 0xFFFF means that all four pixels passed the
// compare.
inline bool allOpaque(__m128i s) {
    return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alphaBits()), alphaBits())) == 0xFFFF;
}
inline bool noAlpha(__m128i s) {
    return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alphaBits()), _mm_setzero_si128())) == 0xFFFF;
}
// Stricter than noAlpha: a pixel with zero alpha can still carry colour, and Over adds that colour
// to the destination. Over may therefore skip only pixels that are zero in all channels.
inline bool allZero(__m128i s) { return _mm_movemask_epi8(_mm_cmpeq_epi32(s, _mm_setzero_si128())) == 0xFFFF; }

// Four pixels of one blend, as blendSpan's loops do them.
template <BlendKind K>
inline void blend4(Pixel* d, __m128i s) {
    if constexpr (K == BlendKind::Over) {
        // With alpha 255 the destination's factor is 0, so the source can be stored without
        // reading the destination.
        if (allOpaque(s)) store4(d, s);
        else if (!allZero(s)) store4(d, _mm_adds_epu8(s, byInvAlpha(load4(d), s)));
    } else if constexpr (K == BlendKind::AlphaOver) {
        // Here the source is multiplied by its own alpha, so zero alpha adds nothing and keeps the
        // destination whole, whatever the colour channels hold.
        if (!noAlpha(s)) store4(d, _mm_adds_epu8(byAlpha(s), byInvAlpha(load4(d), s)));
    } else if constexpr (K == BlendKind::AlphaAdd) {
        if (!noAlpha(s)) store4(d, _mm_adds_epu8(byAlpha(s), load4(d)));
    } else {
        // Stops the build if the template is instantiated for a kind without a branch here, which
        // would otherwise be blended as Add.
        static_assert(K == BlendKind::Add);
        store4(d, _mm_adds_epu8(s, load4(d)));
    }
}

template <BlendKind K>
void sampleBlendSse2(const AffineSource& s, const BlendOp& op, Pixel* dst, int n) {
    // A tint of all ones multiplies by 255/255, so the multiplication can be left out.
    const bool tinted = s.mod != 0xFFFFFFFFu;
    const __m128i m16 = _mm_unpacklo_epi8(_mm_set1_epi32(int(s.mod)), _mm_setzero_si128());
    int32_t u = s.u, v = s.v;
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        // The samples stay as 16-bit channels, two pixels to a register, so the tint is applied
        // before they are packed to bytes.
        __m128i lo = sample2(s, u, v, u + s.du, v + s.dv);
        __m128i hi = sample2(s, u + 2 * s.du, v + 2 * s.dv, u + 3 * s.du, v + 3 * s.dv);
        u += 4 * s.du;
        v += 4 * s.dv;
        if (tinted) {
            lo = mul255v(lo, m16);
            hi = mul255v(hi, m16);
        }
        blend4<K>(dst + i, _mm_packus_epi16(lo, hi));
    }
    // One to three pixels are left. u and v already stand at pixel i, so the long way takes over
    // from there with the same steps.
    if (i < n) {
        AffineSource rest = s;
        rest.u = u;
        rest.v = v;
        sampleThenBlend(rest, op, dst + i, n - i);
    }
}

// out = k + d * f / 255 per channel, saturated: every blend blendsColour takes.
void addScaledSse2(Pixel* d, Pixel k, uint32_t f, int n) {
    // f is at most 255, so it fits a signed 16-bit lane.
    const __m128i z = _mm_setzero_si128(), kv = _mm_set1_epi32(int(k)), fv = _mm_set1_epi16(short(f));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i dv = load4(d + i);
        store4(d + i, _mm_adds_epu8(kv, _mm_packus_epi16(mul255v(_mm_unpacklo_epi8(dv, z), fv), mul255v(_mm_unpackhi_epi8(dv, z), fv))));
    }
    for (; i < n; ++i) d[i] = addSat(k, scalePixel(d[i], f));
}
#endif

#if STAGE_AVX2
namespace avx2 {

using namespace vec::wide;

// Only the four kinds sampleBlendInterior instantiates get here, so default stands for Add.
AVX2_FN inline __m256i blended(BlendKind k, __m256i s, __m256i d) {
    switch (k) {
        case BlendKind::Over: return _mm256_adds_epu8(s, byInvAlpha(d, s));
        case BlendKind::AlphaOver: return _mm256_adds_epu8(byAlpha(s), byInvAlpha(d, s));
        case BlendKind::AlphaAdd: return _mm256_adds_epu8(byAlpha(s), d);
        default: return _mm256_adds_epu8(s, d);
    }
}

// Four fractions of eight (the 32-bit lanes `pick` names), spread over their pixels' channels.
AVX2_FN inline __m256i spread(__m256i f32, __m256i pick) {
    // A fraction is at most 255 << 7 = 32640, below 1 << 16, so the shifted copy fills the empty
    // upper half of its lane without overlapping. `pick` names each fraction twice, which makes
    // four 16-bit copies, one per channel.
    const __m256i p = _mm256_permutevar8x32_epi32(f32, pick);
    return _mm256_or_si256(p, _mm256_slli_epi32(p, 16));
}

// Eight samples at the positions in the lanes of u and v, tinted, packed in order.
struct Sampler {
    const Pixel* texels;
    int stride;
    bool tinted;
    // k255 keeps the top eight fraction bits of a 16.16 position, scaled by 128 for lerp16f7. For
    // u = 0x18000 (1.5), u >> 1 is 0xC000 and the mask leaves 0x4000, which is 128 << 7, or half
    // way.
    __m256i m16, stride8, k255, low4, high4;
    AVX2_FN explicit Sampler(const AffineSource& s)
        : texels(s.texels), stride(s.stride), tinted(s.mod != 0xFFFFFFFFu),
          m16(_mm256_unpacklo_epi8(_mm256_set1_epi32(int(s.mod)), _mm256_setzero_si256())),
          stride8(_mm256_set1_epi32(s.stride)), k255(_mm256_set1_epi32(255 << 7)),
          low4(_mm256_setr_epi32(0, 0, 1, 1, 2, 2, 3, 3)), high4(_mm256_setr_epi32(4, 4, 5, 5, 6, 6, 7, 7)) {}

    AVX2_FN __m256i operator()(__m256i u, __m256i v) const {
        const __m256i z = _mm256_setzero_si256();
        // Offsets fit in 32 bits (8194 x 8194 texels at most).
        alignas(32) int32_t at[8];
        _mm256_store_si256(reinterpret_cast<__m256i*>(at),
                           _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srai_epi32(v, 16), stride8), _mm256_srai_epi32(u, 16)));
        const Pixel* t = texels;
        const ptrdiff_t st = stride;
        // Reads go to the texel's row and the one below it, with no clamping. The caller must keep
        // the positions far enough inside for these neighbours to exist.
        const __m256i top0 = pairs(t + at[0], t + at[1], t + at[2], t + at[3]);
        const __m256i bot0 = pairs(t + at[0] + st, t + at[1] + st, t + at[2] + st, t + at[3] + st);
        const __m256i top1 = pairs(t + at[4], t + at[5], t + at[6], t + at[7]);
        const __m256i bot1 = pairs(t + at[4] + st, t + at[5] + st, t + at[6] + st, t + at[7] + st);
        const __m256i fx = _mm256_and_si256(_mm256_srli_epi32(u, 1), k255);
        const __m256i fy = _mm256_and_si256(_mm256_srli_epi32(v, 1), k255);
        const __m256i fx0 = spread(fx, low4), fx1 = spread(fx, high4), fy0 = spread(fy, low4), fy1 = spread(fy, high4);
        // Blends left with right in both rows by fx, then the two results by fy.
        __m256i a = lerp16f7(lerp16f7(_mm256_unpacklo_epi8(top0, z), _mm256_unpackhi_epi8(top0, z), fx0),
                             lerp16f7(_mm256_unpacklo_epi8(bot0, z), _mm256_unpackhi_epi8(bot0, z), fx0), fy0);
        __m256i b = lerp16f7(lerp16f7(_mm256_unpacklo_epi8(top1, z), _mm256_unpackhi_epi8(top1, z), fx1),
                             lerp16f7(_mm256_unpacklo_epi8(bot1, z), _mm256_unpackhi_epi8(bot1, z), fx1), fy1);
        if (tinted) {
            a = mul255(a, m16);
            b = mul255(b, m16);
        }
        // a holds pixels 0 1 | 2 3, b 4 5 | 6 7.
        return _mm256_permute4x64_epi64(_mm256_packus_epi16(a, b), _MM_SHUFFLE(3, 1, 2, 0));
    }
};

template <BlendKind K>
AVX2_FN void sampleBlend(const AffineSource& s, Pixel* dst, int n) {
    const Sampler sample(s);
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i du = _mm256_set1_epi32(s.du), dv = _mm256_set1_epi32(s.dv);
    // Lane j starts at s.u + j * du, so adding eight steps moves all lanes on to the next block.
    __m256i u = _mm256_add_epi32(_mm256_set1_epi32(s.u), _mm256_mullo_epi32(lane, du));
    __m256i v = _mm256_add_epi32(_mm256_set1_epi32(s.v), _mm256_mullo_epi32(lane, dv));
    const __m256i du8 = _mm256_slli_epi32(du, 3), dv8 = _mm256_slli_epi32(dv, 3);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i sv = sample(u, v);
        // Advance before the skips below: their `continue` would otherwise leave the position
        // behind dst.
        u = _mm256_add_epi32(u, du8);
        v = _mm256_add_epi32(v, dv8);
        __m256i* d = reinterpret_cast<__m256i*>(dst + i);
        // The same skips as blendSpan's loops.
        if constexpr (K == BlendKind::Over) {
            // All 32 mask bits set read as -1 in a signed int.
            if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(sv, alphaMask()), alphaMask())) == -1) {
                _mm256_storeu_si256(d, sv);
                continue;
            }
            if (_mm256_testz_si256(sv, sv)) continue;
        } else if constexpr (K != BlendKind::Add) {
            if (_mm256_testz_si256(sv, alphaMask())) continue;
        }
        _mm256_storeu_si256(d, blended(K, sv, _mm256_loadu_si256(d)));
    }
    if (i < n) {
        // The last few: lanes past the end repeat the last pixel (inside), and are not stored.
        const int r = n - i;
        // With r = 3 the lanes step 0 1 2 2 2 2 2 2, so the unused ones sample a position that is
        // known to be valid instead of running past the row's end.
        const __m256i k = _mm256_min_epi32(lane, _mm256_set1_epi32(r - 1));
        const __m256i ut = _mm256_add_epi32(_mm256_set1_epi32(s.u + i * s.du), _mm256_mullo_epi32(k, du));
        const __m256i vt = _mm256_add_epi32(_mm256_set1_epi32(s.v + i * s.dv), _mm256_mullo_epi32(k, dv));
        const __m256i mask = _mm256_cmpgt_epi32(_mm256_set1_epi32(r), lane);
        int* at = reinterpret_cast<int*>(dst + i);
        const __m256i sv = sample(ut, vt);
        // The masked load and store leave memory past dst + n untouched, which matters when the
        // row ends at the end of the buffer.
        _mm256_maskstore_epi32(at, mask, blended(K, sv, _mm256_maskload_epi32(at, mask)));
    }
}


AVX2_FN void addScaled(Pixel* d, Pixel k, uint32_t f, int n) {
    const __m256i z = _mm256_setzero_si256(), kv = _mm256_set1_epi32(int(k)), fv = _mm256_set1_epi16(short(f));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i* p = reinterpret_cast<__m256i*>(d + i);
        const __m256i dv = _mm256_loadu_si256(p);
        _mm256_storeu_si256(p, _mm256_adds_epu8(kv, _mm256_packus_epi16(mul255(_mm256_unpacklo_epi8(dv, z), fv),
                                                                         mul255(_mm256_unpackhi_epi8(dv, z), fv))));
    }
    for (; i < n; ++i) d[i] = addSat(k, scalePixel(d[i], f));
}

}  // namespace avx2
#endif

}  // namespace

// This is advice about speed, not a precondition: sampleBlendInterior accepts other kinds too and
// takes them the long way.
bool fusesBlend(const BlendOp& op) {
#if STAGE_SSE2
    return op.kind == BlendKind::Over || op.kind == BlendKind::AlphaOver || op.kind == BlendKind::AlphaAdd ||
           op.kind == BlendKind::Add;
#else
    // Nothing to gain without vectors: the long way stays as it was.
    (void)op;
    return false;
#endif
}

void sampleBlendInterior(const AffineSource& s, const BlendOp& op, Pixel* dst, int n) {
    if (n <= 0) return;
#if STAGE_AVX2
    // The wide loops are compiled in but run only if wideKernels() allows it. A kind without a
    // case leaves this switch, then the next one, and ends at sampleThenBlend.
    if (wideKernels()) {
        switch (op.kind) {
            case BlendKind::Over: return avx2::sampleBlend<BlendKind::Over>(s, dst, n);
            case BlendKind::AlphaOver: return avx2::sampleBlend<BlendKind::AlphaOver>(s, dst, n);
            case BlendKind::AlphaAdd: return avx2::sampleBlend<BlendKind::AlphaAdd>(s, dst, n);
            case BlendKind::Add: return avx2::sampleBlend<BlendKind::Add>(s, dst, n);
            default: break;
        }
    }
#endif
#if STAGE_SSE2
    switch (op.kind) {
        case BlendKind::Over: return sampleBlendSse2<BlendKind::Over>(s, op, dst, n);
        case BlendKind::AlphaOver: return sampleBlendSse2<BlendKind::AlphaOver>(s, op, dst, n);
        case BlendKind::AlphaAdd: return sampleBlendSse2<BlendKind::AlphaAdd>(s, op, dst, n);
        case BlendKind::Add: return sampleBlendSse2<BlendKind::Add>(s, op, dst, n);
        default: break;
    }
#endif
    sampleThenBlend(s, op, dst, n);
}

bool blendsColour(const BlendOp& op) { return fusesBlend(op); }

void blendColour(const BlendOp& op, Pixel* dst, Pixel colour, int n) {
    if (n <= 0) return;
    // Each blend as "k + d * f": the colour's part and the destination's factor.
    const uint32_t a = colour >> 24;
    // These starting values are already right for Add: the colour goes in unchanged and the
    // destination keeps its full 255/255.
    Pixel k = colour;
    uint32_t f = 255;
    switch (op.kind) {
        case BlendKind::Over: f = 255 - a; break;
        // For a red of 255 with alpha 51, k's red is 51 and f is 204. A destination red of 100
        // becomes 51 + 80 = 131.
        case BlendKind::AlphaOver: k = scalePixel(colour, a), f = 255 - a; break;
        case BlendKind::AlphaAdd: k = scalePixel(colour, a); break;
        case BlendKind::Add: break;
        default: {
            // Not one of ours: a row of the colour, the long way.
            constexpr int kChunk = 64;
            Pixel row[kChunk];
            // The row is filled once and serves all the chunks, since the colour doesn't change
            // along the span.
            std::fill(row, row + kChunk, colour);
            for (int i = 0; i < n; i += kChunk) blendSpan(op, dst + i, row, std::min(kChunk, n - i));
            return;
        }
    }
#if STAGE_AVX2
    if (wideKernels()) return avx2::addScaled(dst, k, f, n);
#endif
#if STAGE_SSE2
    addScaledSse2(dst, k, f, n);
#else
    for (int i = 0; i < n; ++i) dst[i] = addSat(k, scalePixel(dst[i], f));
#endif
}

}  // namespace stage::px
