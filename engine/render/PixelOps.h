// stage/render: span kernels of the CPU renderer.
//
// Pixels are premultiplied RGBA8 packed little-endian in a uint32_t
// (R in the low byte, A in the high byte), which is the byte order of the
// framebuffer and of texture rows. Every product of two 8-bit values is
// rounded the same way, mul255(a, b) = round(a * b / 255), so that the SSE2
// spans and the portable ones give identical pixels.
//
// Bilinear taps use 8-bit weights out of 256 (a half-texel offset is exactly
// 128); the four-tap weights always add up to 256, so no channel can exceed
// 255 and two channels fit in one 32-bit word while they are summed.
#pragma once

#include <cstddef>
#include <cstdint>

#include "render/DrawContext.h"

namespace stage::px {

using Pixel = uint32_t;

constexpr uint32_t mul255(uint32_t a, uint32_t b) {
    const uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}
constexpr Pixel pack(uint32_t r, uint32_t g, uint32_t b, uint32_t a) { return r | g << 8 | b << 16 | a << 24; }
constexpr uint32_t alphaOf(Pixel p) { return p >> 24; }

// Two channels at once: multiplies the 0x00FF00FF fields of `v` by k/255.
constexpr uint32_t mul255x2(uint32_t v, uint32_t k) {
    uint32_t t = v * k + 0x00800080u;
    return ((t + ((t >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}
// All four channels by k/255.
constexpr Pixel scalePixel(Pixel p, uint32_t k) {
    return mul255x2(p & 0x00FF00FFu, k) | mul255x2((p >> 8) & 0x00FF00FFu, k) << 8;
}
// Channel by channel product (tint, DST_COLOR).
constexpr Pixel mulPixels(Pixel a, Pixel b) {
    return pack(mul255(a & 255, b & 255), mul255(a >> 8 & 255, b >> 8 & 255), mul255(a >> 16 & 255, b >> 16 & 255),
                mul255(a >> 24, b >> 24));
}
// Per channel saturating sum.
constexpr Pixel addSat(Pixel a, Pixel b) {
    uint32_t rb = (a & 0x00FF00FFu) + (b & 0x00FF00FFu);
    uint32_t ag = ((a >> 8) & 0x00FF00FFu) + ((b >> 8) & 0x00FF00FFu);
    rb |= 0x01000100u - ((rb >> 8) & 0x00010001u);
    ag |= 0x01000100u - ((ag >> 8) & 0x00010001u);
    return (rb & 0x00FF00FFu) | (ag & 0x00FF00FFu) << 8;
}
// c0 + (c1 - c0) * f / 256, rounded.
constexpr Pixel lerp2(Pixel c0, Pixel c1, uint32_t f) {
    const uint32_t g = 256 - f;
    const uint32_t rb = ((c0 & 0x00FF00FFu) * g + (c1 & 0x00FF00FFu) * f + 0x00800080u) >> 8;
    const uint32_t ag = ((c0 >> 8) & 0x00FF00FFu) * g + ((c1 >> 8) & 0x00FF00FFu) * f + 0x00800080u;
    return (rb & 0x00FF00FFu) | (ag & 0xFF00FF00u);
}
// Four taps: c00 left-top, c10 right-top, c01 left-bottom, c11 right-bottom;
// across first, then down (the vector code rounds in the same two steps).
constexpr Pixel bilerp(Pixel c00, Pixel c10, Pixel c01, Pixel c11, uint32_t fx, uint32_t fy) {
    return lerp2(lerp2(c00, c10, fx), lerp2(c01, c11, fx), fy);
}

// --- sources ---------------------------------------------------------------

// out = lerp of two rows, f/256 of the way from r0 to r1.
void lerpRows(const Pixel* r0, const Pixel* r1, uint32_t f, Pixel* out, int n);
// out[i] = lerp2(row[x0[i]], row[x0[i] + 1], f) with f the low 16 bits of w[i]; w[i] holds f four
// times (one per channel). row[x0[i] + 1] must exist; f may be 256 (all of the right tap).
// The samples are then multiplied by `mod` (as modulate does).
void sampleColumns(const Pixel* row, const int32_t* x0, const uint64_t* w, Pixel* out, int n, Pixel mod = 0xFFFFFFFFu);

// A texture seen through an affine map, sampled bilinearly with its edges clamped.
struct AffineSource {
    const Pixel* texels;  // the sampled rectangle's top-left texel
    int width, height;    // the sampled rectangle's size
    int stride;           // texels per row of the texture
    // 16.16 fixed-point texel position of the first pixel's sample point, and its step per pixel.
    int32_t u, v, du, dv;
    Pixel mod = 0xFFFFFFFFu;  // tint and opacity applied to the samples (as modulate does)
};
// Clamps every tap to the rectangle (for the pixels along its edges).
void sampleAffine(const AffineSource& s, Pixel* out, int n);
// For spans whose taps all lie inside (or on a padding of repeated edge
// texels around it, which may then be tapped at -1 and at width or height):
// no clamping, several pixels a step.
void sampleAffineInterior(const AffineSource& s, Pixel* out, int n);

// out = in * mod per channel (mod: premultiplied tint and opacity).
void modulate(const Pixel* in, Pixel* out, int n, Pixel mod);
// Straight alpha to premultiplied: colour * alpha, alpha kept (in may be out).
void premultiply(const Pixel* in, Pixel* out, size_t n);

// --- blending --------------------------------------------------------------

enum class BlendKind : uint8_t {
    Store,          // the source replaces the destination (opaque source, or ONE/ZERO)
    Over,           // ONE, ONE_MINUS_SRC_ALPHA
    AlphaOver,      // SRC_ALPHA, ONE_MINUS_SRC_ALPHA
    AlphaAdd,       // SRC_ALPHA, ONE
    Add,            // ONE, ONE
    Erase,          // ZERO, ONE_MINUS_SRC_ALPHA
    Multiply,       // DST_COLOR, ZERO
    Generic,        // anything else, or a colour-write mask
};

struct BlendOp {
    BlendKind kind = BlendKind::Over;
    BlendFunc func;
    uint32_t writeMask = 0xFFFFFFFFu;  // channels written (0xFF per channel kept)
    // Whether a fully transparent source leaves the destination as it is.
    bool transparentIsNoop() const;
};
BlendOp makeBlendOp(BlendFunc f, bool opaqueSource, uint32_t writeMask);
void blendSpan(const BlendOp& op, Pixel* dst, const Pixel* src, int n);
// Whether the widest (AVX2) loops may run where the processor has them;
// returns the previous setting. Tests run both ways: results must not differ.
bool setWideKernels(bool on);
// Whether they run now.
bool wideKernels();

// One pixel by the graphics-library rule (also the reference for tests).
Pixel blendPixel(BlendFunc f, Pixel src, Pixel dst);

}  // namespace stage::px
