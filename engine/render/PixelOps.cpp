#include "render/PixelOps.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#define STAGE_SSE2 1
#endif

namespace stage::px {
namespace {

constexpr uint32_t channel(Pixel p, int c) { return (p >> (8 * c)) & 255; }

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

bool knownFactor(uint32_t f) {
    return f == blend::ZERO || f == blend::ONE || (f >= blend::SRC_COLOR && f <= blend::ONE_MINUS_DST_COLOR);
}

#if STAGE_SSE2
inline __m128i mul255v(__m128i a, __m128i b) {
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(a, b), _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}
inline __m128i alphas16(__m128i p16) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(p16, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}
inline __m128i load4(const Pixel* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void store4(Pixel* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
// 0xFFFF when all four alphas are 255, 0 when none is.
inline int opaqueMask(__m128i s) {
    const __m128i a = _mm_set1_epi32(int(0xFF000000u));
    return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, a), a));
}
inline bool allZeroAlpha(__m128i s) {
    return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, _mm_set1_epi32(int(0xFF000000u))), _mm_setzero_si128())) == 0xFFFF;
}
// d * (255 - alpha(s)) for four pixels.
inline __m128i scaleByInvAlpha(__m128i d, __m128i s) {
    const __m128i z = _mm_setzero_si128(), k255 = _mm_set1_epi16(255);
    const __m128i ilo = _mm_sub_epi16(k255, alphas16(_mm_unpacklo_epi8(s, z)));
    const __m128i ihi = _mm_sub_epi16(k255, alphas16(_mm_unpackhi_epi8(s, z)));
    return _mm_packus_epi16(mul255v(_mm_unpacklo_epi8(d, z), ilo), mul255v(_mm_unpackhi_epi8(d, z), ihi));
}
// s * alpha(s) for four pixels.
inline __m128i scaleByAlpha(__m128i s) {
    const __m128i z = _mm_setzero_si128();
    const __m128i lo = _mm_unpacklo_epi8(s, z), hi = _mm_unpackhi_epi8(s, z);
    return _mm_packus_epi16(mul255v(lo, alphas16(lo)), mul255v(hi, alphas16(hi)));
}
inline __m128i mulv(__m128i a, __m128i b) {
    const __m128i z = _mm_setzero_si128();
    return _mm_packus_epi16(mul255v(_mm_unpacklo_epi8(a, z), _mm_unpacklo_epi8(b, z)),
                            mul255v(_mm_unpackhi_epi8(a, z), _mm_unpackhi_epi8(b, z)));
}
#endif

// --- scalar pixel rules (tails, and builds without SSE2) --------------------

inline Pixel overPixel(Pixel s, Pixel d) { return addSat(s, scalePixel(d, 255 - (s >> 24))); }
inline Pixel alphaOverPixel(Pixel s, Pixel d) {
    return addSat(scalePixel(s, s >> 24), scalePixel(d, 255 - (s >> 24)));
}
inline Pixel alphaAddPixel(Pixel s, Pixel d) { return addSat(scalePixel(s, s >> 24), d); }
inline Pixel erasePixel(Pixel s, Pixel d) { return scalePixel(d, 255 - (s >> 24)); }

void spanOver(Pixel* d, const Pixel* s, int n) {
    int i = 0;
#if STAGE_SSE2
    for (; i + 4 <= n; i += 4) {
        const __m128i sv = load4(s + i);
        const int m = opaqueMask(sv);
        if (m == 0xFFFF) {
            store4(d + i, sv);
            continue;
        }
        if (m == 0 && _mm_movemask_epi8(_mm_cmpeq_epi32(sv, _mm_setzero_si128())) == 0xFFFF) continue;
        store4(d + i, _mm_adds_epu8(sv, scaleByInvAlpha(load4(d + i), sv)));
    }
#endif
    for (; i < n; ++i) {
        const Pixel sp = s[i];
        if (sp >= 0xFF000000u) d[i] = sp;
        else if (sp) d[i] = overPixel(sp, d[i]);
    }
}

void spanAlphaOver(Pixel* d, const Pixel* s, int n) {
    int i = 0;
#if STAGE_SSE2
    for (; i + 4 <= n; i += 4) {
        const __m128i sv = load4(s + i);
        if (allZeroAlpha(sv)) continue;
        store4(d + i, _mm_adds_epu8(scaleByAlpha(sv), scaleByInvAlpha(load4(d + i), sv)));
    }
#endif
    for (; i < n; ++i)
        if (s[i] >> 24) d[i] = alphaOverPixel(s[i], d[i]);
}

void spanAlphaAdd(Pixel* d, const Pixel* s, int n) {
    int i = 0;
#if STAGE_SSE2
    for (; i + 4 <= n; i += 4) {
        const __m128i sv = load4(s + i);
        if (allZeroAlpha(sv)) continue;
        store4(d + i, _mm_adds_epu8(scaleByAlpha(sv), load4(d + i)));
    }
#endif
    for (; i < n; ++i)
        if (s[i] >> 24) d[i] = alphaAddPixel(s[i], d[i]);
}

void spanAdd(Pixel* d, const Pixel* s, int n) {
    int i = 0;
#if STAGE_SSE2
    for (; i + 4 <= n; i += 4) store4(d + i, _mm_adds_epu8(load4(s + i), load4(d + i)));
#endif
    for (; i < n; ++i) d[i] = addSat(s[i], d[i]);
}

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
        store4(d + i, scaleByInvAlpha(load4(d + i), sv));
    }
#endif
    for (; i < n; ++i)
        if (s[i] >> 24) d[i] = erasePixel(s[i], d[i]);
}

void spanMultiply(Pixel* d, const Pixel* s, int n) {
    int i = 0;
#if STAGE_SSE2
    for (; i + 4 <= n; i += 4) store4(d + i, mulv(load4(s + i), load4(d + i)));
#endif
    for (; i < n; ++i) d[i] = mulPixels(s[i], d[i]);
}

void spanGeneric(const BlendOp& op, Pixel* d, const Pixel* s, int n) {
    for (int i = 0; i < n; ++i) d[i] = (blendPixel(op.func, s[i], d[i]) & op.writeMask) | (d[i] & ~op.writeMask);
}

}  // namespace

Pixel blendPixel(BlendFunc f, Pixel s, Pixel d) {
    Pixel out = 0;
    for (int c = 0; c < 4; ++c) {
        const uint32_t v = mul255(channel(s, c), factor(f.src, s, d, c)) + mul255(channel(d, c), factor(f.dst, s, d, c));
        out |= std::min(v, 255u) << (8 * c);
    }
    return out;
}

bool BlendOp::transparentIsNoop() const {
    // A zero source adds nothing; the destination survives if its factor is one for s = 0.
    return func.dst == blend::ONE || func.dst == blend::ONE_MINUS_SRC_ALPHA || func.dst == blend::ONE_MINUS_SRC_COLOR;
}

BlendOp makeBlendOp(BlendFunc f, bool opaqueSource, uint32_t writeMask) {
    BlendOp op;
    if (!knownFactor(f.src) || !knownFactor(f.dst)) f = BlendFunc::premultiplied();
    op.func = f;
    op.writeMask = writeMask;
    using namespace blend;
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
    if (n <= 0) return;
    switch (op.kind) {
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
    const uint32_t g = 256 - f;
    int i = 0;
#if STAGE_SSE2
    const __m128i z = _mm_setzero_si128(), vf = _mm_set1_epi16(short(f)), vg = _mm_set1_epi16(short(g)),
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

void sampleColumns(const Pixel* row, const int32_t* x0, const uint8_t* fx, Pixel* out, int n) {
    for (int i = 0; i < n; ++i) {
        const Pixel* p = row + x0[i];
        out[i] = fx[i] ? lerp2(p[0], p[1], fx[i]) : p[0];
    }
}

void sampleAffine(const AffineSource& s, Pixel* out, int n) {
    const int32_t maxU = (s.width - 1) << 16, maxV = (s.height - 1) << 16;
    int32_t u = s.u, v = s.v;
    for (int i = 0; i < n; ++i, u += s.du, v += s.dv) {
        const int32_t cu = std::clamp(u, 0, maxU), cv = std::clamp(v, 0, maxV);
        const int32_t x = cu >> 16, y = cv >> 16;
        const uint32_t fx = uint32_t(cu >> 8) & 255, fy = uint32_t(cv >> 8) & 255;
        const int32_t x1 = x + (x < s.width - 1), y1 = y + (y < s.height - 1);
        const Pixel* r0 = s.texels + size_t(y) * size_t(s.stride);
        const Pixel* r1 = s.texels + size_t(y1) * size_t(s.stride);
        out[i] = bilerp(r0[x], r0[x1], r1[x], r1[x1], fx, fy);
    }
}

void modulate(const Pixel* in, Pixel* out, int n, Pixel mod) {
    int i = 0;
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

}  // namespace stage::px
