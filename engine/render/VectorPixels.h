// stage/render: the vector helpers both pixel-loop files build on: the
// rounded x * y / 255 of 8-bit channels, alpha spread over a pixel's
// channels, scaling by a pixel's alpha or its inverse, and bilinear samples.
#pragma once

#include <cstdint>

#include "render/PixelOps.h"
#include "render/SimdLevel.h"

namespace stage::px::vec {

#if STAGE_SSE2
// Adding 128 and folding the high byte back in divides by 255, rounded, without a division: 100 *
// 128 = 12800 becomes 12928, plus 50 is 12978, whose high byte is 50. Both inputs must be at most
// 255; the largest sum, 65153 + 254, still fits an unsigned 16-bit lane.
inline __m128i mul255v(__m128i a, __m128i b) {
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(a, b), _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}
// Takes two pixels widened to 16-bit lanes and copies lane 3 of each over its other lanes, so that
// one multiply scales whole pixels.
inline __m128i alphas16(__m128i p16) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(p16, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}
inline __m128i load4(const Pixel* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void store4(Pixel* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
// d * (255 - alpha(s)) for four pixels.
inline __m128i byInvAlpha(__m128i d, __m128i s) {
    const __m128i z = _mm_setzero_si128(), k255 = _mm_set1_epi16(255);
    // Alpha 255 gives a factor of 0, and alpha 0 gives 255, for which mul255v returns d unchanged.
    const __m128i ilo = _mm_sub_epi16(k255, alphas16(_mm_unpacklo_epi8(s, z)));
    const __m128i ihi = _mm_sub_epi16(k255, alphas16(_mm_unpackhi_epi8(s, z)));
    return _mm_packus_epi16(mul255v(_mm_unpacklo_epi8(d, z), ilo), mul255v(_mm_unpackhi_epi8(d, z), ihi));
}
// s * alpha(s) for four pixels.
inline __m128i byAlpha(__m128i s) {
    const __m128i z = _mm_setzero_si128();
    const __m128i lo = _mm_unpacklo_epi8(s, z), hi = _mm_unpackhi_epi8(s, z);
    // The alpha lane is multiplied by itself as well: alpha 128 comes out as 64, so a caller that
    // wants the original alpha has to put it back.
    return _mm_packus_epi16(mul255v(lo, alphas16(lo)), mul255v(hi, alphas16(hi)));
}
// Two samples, before tint: [a a a a b b b b] in 16-bit lanes.
inline __m128i sample2(const AffineSource& s, int32_t ua, int32_t va, int32_t ub, int32_t vb) {
    // Coordinates are 16.16 fixed point: the high half picks the texel, the next 8 bits are the
    // weight. Each sample reads a 2 x 2 block without clamping, so the texel to the right and the
    // row below must be readable too.
    const __m128i z = _mm_setzero_si128(), k256 = _mm_set1_epi16(256), half = _mm_set1_epi16(128);
    const ptrdiff_t stride = s.stride;
    const Pixel* pa = s.texels + ptrdiff_t(va >> 16) * stride + (ua >> 16);
    const Pixel* pb = s.texels + ptrdiff_t(vb >> 16) * stride + (ub >> 16);
    // Interleaving by pixel puts both left texels in the low half and both right texels in the
    // high half, so one unpack gives each side of the blend.
    const __m128i top = _mm_unpacklo_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(pa)),
                                           _mm_loadl_epi64(reinterpret_cast<const __m128i*>(pb)));
    const __m128i bot = _mm_unpacklo_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(pa + stride)),
                                           _mm_loadl_epi64(reinterpret_cast<const __m128i*>(pb + stride)));
    const auto spread = [](uint32_t a, uint32_t b) {
        const __m128i w = _mm_shufflelo_epi16(_mm_cvtsi32_si128(int(a | b << 16)), _MM_SHUFFLE(1, 1, 0, 0));
        return _mm_unpacklo_epi16(w, w);
    };
    const __m128i fx = spread(uint32_t(ua >> 8) & 255, uint32_t(ub >> 8) & 255);
    const __m128i fy = spread(uint32_t(va >> 8) & 255, uint32_t(vb >> 8) & 255);
    const __m128i gx = _mm_sub_epi16(k256, fx);
    // The weights add up to 256, so the largest sum, 255 * 256 + 128, fits 16 bits. Left 100,
    // right 200 and fx 64 give (19200 + 12800 + 128) >> 8 = 125.
    const __m128i t = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(top, z), gx),
                                                                 _mm_mullo_epi16(_mm_unpackhi_epi8(top, z), fx)), half), 8);
    const __m128i b = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(bot, z), gx),
                                                                 _mm_mullo_epi16(_mm_unpackhi_epi8(bot, z), fx)), half), 8);
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(t, _mm_sub_epi16(k256, fy)), _mm_mullo_epi16(b, fy)), half), 8);
}
#endif

#if STAGE_AVX2
namespace wide {  // AVX2
AVX2_FN inline __m256i mul255(__m256i a, __m256i b) {
    const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(a, b), _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
}
AVX2_FN inline __m256i alphas(__m256i p16) {
    return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(p16, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}
AVX2_FN inline __m256i alphaMask() { return _mm256_set1_epi32(int(0xFF000000u)); }
AVX2_FN inline __m256i byInvAlpha(__m256i d, __m256i s) {
    const __m256i z = _mm256_setzero_si256(), k = _mm256_set1_epi16(255);
    // Unpacking and packing both work within each 128-bit half, so the eight pixels come out in
    // the order they went in.
    const __m256i lo = mul255(_mm256_unpacklo_epi8(d, z), _mm256_sub_epi16(k, alphas(_mm256_unpacklo_epi8(s, z))));
    const __m256i hi = mul255(_mm256_unpackhi_epi8(d, z), _mm256_sub_epi16(k, alphas(_mm256_unpackhi_epi8(s, z))));
    return _mm256_packus_epi16(lo, hi);
}
AVX2_FN inline __m256i byAlpha(__m256i s) {
    const __m256i z = _mm256_setzero_si256();
    const __m256i lo = _mm256_unpacklo_epi8(s, z), hi = _mm256_unpackhi_epi8(s, z);
    return _mm256_packus_epi16(mul255(lo, alphas(lo)), mul255(hi, alphas(hi)));
}
// Two pixels in each 128-bit half: A, B below and C, D above.
AVX2_FN inline __m256i pairs(const Pixel* a, const Pixel* b, const Pixel* c, const Pixel* d) {
    const __m128i lo = _mm_unpacklo_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(a)),
                                          _mm_loadl_epi64(reinterpret_cast<const __m128i*>(b)));
    const __m128i hi = _mm_unpacklo_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(c)),
                                          _mm_loadl_epi64(reinterpret_cast<const __m128i*>(d)));
    return _mm256_inserti128_si256(_mm256_castsi128_si256(lo), hi, 1);
}
// l + ((r - l) * f + 128) >> 8 with f7 = f << 7 (f at most 255): the same
// value as lerp2, since mulhrs rounds (a * b + 2^14) >> 15.
AVX2_FN inline __m256i lerp16f7(__m256i l, __m256i r, __m256i f7) {
    // r - l may be negative, so the multiply has to be signed; f at most 255 keeps f7 within
    // 32640, inside a signed lane. l = 100, r = 200, f = 64 adds 25.
    return _mm256_add_epi16(l, _mm256_mulhrs_epi16(_mm256_sub_epi16(r, l), f7));
}
}  // namespace wide
#endif

}  // namespace stage::px::vec
