// A module's side of the pixel kernels (the game's and the image worker's;
// see kernels/KernelExports.cpp): the pixel-loop interface, each call passed
// on to the kernel module. lib/kernel-link.js binds these imports to the
// kernel module's functions themselves, so a call goes from module to
// module without JavaScript in between (lib/kernels.js marks them).
#include <cstddef>
#include <cstdint>

#include "render/FusedOps.h"
#include "render/PixelOps.h"

using namespace stage;
using namespace stage::px;

extern "C" {
void k_lerpRows(const Pixel*, const Pixel*, uint32_t, Pixel*, int);
void k_sampleColumns(const Pixel*, const int32_t*, const uint64_t*, Pixel*, int, Pixel);
void k_sampleAffine(const AffineSource*, Pixel*, int);
void k_sampleAffineInterior(const AffineSource*, Pixel*, int);
void k_modulate(const Pixel*, Pixel*, int, Pixel);
void k_premultiply(const Pixel*, Pixel*, size_t);
void k_makeBlendOp(BlendOp*, const BlendFunc*, int, uint32_t);
int k_transparentIsNoop(const BlendOp*);
void k_blendSpan(const BlendOp*, Pixel*, const Pixel*, int);
int k_setWideKernels(int);
int k_wideKernels();
Pixel k_blendPixel(const BlendFunc*, Pixel, Pixel);
int k_fusesBlend(const BlendOp*);
void k_sampleBlendInterior(const AffineSource*, const BlendOp*, Pixel*, int);
int k_blendsColour(const BlendOp*);
void k_blendColour(const BlendOp*, Pixel*, Pixel, int);

// The kernels' own stack: their deepest frame is a few hundred bytes.
alignas(16) static unsigned char kernelStack[16384];
__attribute__((used)) uintptr_t pottery_kernel_stack_top() {
    return reinterpret_cast<uintptr_t>(kernelStack + sizeof kernelStack);
}
}

namespace stage::px {

void lerpRows(const Pixel* r0, const Pixel* r1, uint32_t f, Pixel* out, int n) { k_lerpRows(r0, r1, f, out, n); }
void sampleColumns(const Pixel* row, const int32_t* x0, const uint64_t* w, Pixel* out, int n, Pixel mod) {
    k_sampleColumns(row, x0, w, out, n, mod);
}
void sampleAffine(const AffineSource& s, Pixel* out, int n) { k_sampleAffine(&s, out, n); }
void sampleAffineInterior(const AffineSource& s, Pixel* out, int n) { k_sampleAffineInterior(&s, out, n); }
void modulate(const Pixel* in, Pixel* out, int n, Pixel mod) { k_modulate(in, out, n, mod); }
void premultiply(const Pixel* in, Pixel* out, size_t n) { k_premultiply(in, out, n); }
BlendOp makeBlendOp(BlendFunc f, bool opaqueSource, uint32_t writeMask) {
    BlendOp op;
    k_makeBlendOp(&op, &f, opaqueSource, writeMask);
    return op;
}
bool BlendOp::transparentIsNoop() const { return k_transparentIsNoop(this) != 0; }
void blendSpan(const BlendOp& op, Pixel* dst, const Pixel* src, int n) { k_blendSpan(&op, dst, src, n); }
bool setWideKernels(bool on) { return k_setWideKernels(on) != 0; }
bool wideKernels() { return k_wideKernels() != 0; }
Pixel blendPixel(BlendFunc f, Pixel src, Pixel dst) { return k_blendPixel(&f, src, dst); }
bool fusesBlend(const BlendOp& op) { return k_fusesBlend(&op) != 0; }
void sampleBlendInterior(const AffineSource& s, const BlendOp& op, Pixel* dst, int n) {
    k_sampleBlendInterior(&s, &op, dst, n);
}
bool blendsColour(const BlendOp& op) { return k_blendsColour(&op) != 0; }
void blendColour(const BlendOp& op, Pixel* dst, Pixel colour, int n) { k_blendColour(&op, dst, colour, n); }

}  // namespace stage::px
