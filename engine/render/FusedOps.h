// stage/render: blending without a row of source pixels in between.
//
// Sampling and blending in one pass, for small turned sprites:
// A particle's rows are short (a few dozen pixels) and there are thousands
// of them a frame: sampling into a row and then blending that row costs a
// store, a reload and a second loop per row. These kernels blend each group
// of samples while it is still in registers. The pixels are exactly those of
// sampleAffineInterior followed by blendSpan.
//
// One colour blended over a span (a fade's veil over the whole window): the
// colour's part is worked out once, not for every pixel. The pixels are
// those of blendSpan over a row of that colour.
#pragma once

#include "render/PixelOps.h"

namespace stage::px {

// Whether sampleBlendInterior takes this blend (the others go the long way).
bool fusesBlend(const BlendOp& op);
// blendSpan(op, dst, samples of s, n), for a span whose taps all lie inside
// (see sampleAffineInterior); op must be one fusesBlend takes.
void sampleBlendInterior(const AffineSource& s, const BlendOp& op, Pixel* dst, int n);

// Whether blendColour takes this blend.
bool blendsColour(const BlendOp& op);
// blendSpan(op, dst, a row of n pixels `colour`, n); op must be one blendsColour takes.
void blendColour(const BlendOp& op, Pixel* dst, Pixel colour, int n);

}  // namespace stage::px
