// The pixel-kernel module of the browser build: the pixel loops alone, in a
// small module of their own, built twice (WebAssembly SIMD and scalar). The
// game module has no vector code, so one game module serves every browser;
// the page links it to the kernel module its browser can run (as the image
// worker does its module; lib/kernel-link.js). The kernels work in that
// module's memory (imported) on a stack of their own (kernelStack,
// KernelImports.cpp). Only plain values and pointers cross: both modules
// come from the same compiler and headers.
#include <cstddef>
#include <cstdint>

#include "render/FusedOps.h"
#include "render/PixelOps.h"

using namespace stage;
using namespace stage::px;

// No C library is linked here: the one call the loops make (a row copy).
extern "C" void* memcpy(void* dst, const void* src, size_t n) {
    auto* d = static_cast<unsigned char*>(dst);
    const auto* s = static_cast<const unsigned char*>(src);
    if (((reinterpret_cast<uintptr_t>(d) | reinterpret_cast<uintptr_t>(s)) & 3) == 0) {
        for (; n >= 4; n -= 4, d += 4, s += 4) *reinterpret_cast<uint32_t*>(d) = *reinterpret_cast<const uint32_t*>(s);
    }
    for (; n; --n) *d++ = *s++;
    return dst;
}

#define KERNEL extern "C" __attribute__((used, visibility("default")))

KERNEL void k_lerpRows(const Pixel* r0, const Pixel* r1, uint32_t f, Pixel* out, int n) { lerpRows(r0, r1, f, out, n); }
KERNEL void k_sampleColumns(const Pixel* row, const int32_t* x0, const uint64_t* w, Pixel* out, int n, Pixel mod) {
    sampleColumns(row, x0, w, out, n, mod);
}
KERNEL void k_sampleAffine(const AffineSource* s, Pixel* out, int n) { sampleAffine(*s, out, n); }
KERNEL void k_sampleAffineInterior(const AffineSource* s, Pixel* out, int n) { sampleAffineInterior(*s, out, n); }
KERNEL void k_modulate(const Pixel* in, Pixel* out, int n, Pixel mod) { modulate(in, out, n, mod); }
KERNEL void k_premultiply(const Pixel* in, Pixel* out, size_t n) { premultiply(in, out, n); }
KERNEL void k_makeBlendOp(BlendOp* out, const BlendFunc* f, int opaqueSource, uint32_t writeMask) {
    *out = makeBlendOp(*f, opaqueSource != 0, writeMask);
}
KERNEL int k_transparentIsNoop(const BlendOp* op) { return op->transparentIsNoop(); }
KERNEL void k_blendSpan(const BlendOp* op, Pixel* dst, const Pixel* src, int n) { blendSpan(*op, dst, src, n); }
KERNEL int k_setWideKernels(int on) { return setWideKernels(on != 0); }
KERNEL int k_wideKernels() { return wideKernels(); }
KERNEL Pixel k_blendPixel(const BlendFunc* f, Pixel src, Pixel dst) { return blendPixel(*f, src, dst); }
KERNEL int k_fusesBlend(const BlendOp* op) { return fusesBlend(*op); }
KERNEL void k_sampleBlendInterior(const AffineSource* s, const BlendOp* op, Pixel* dst, int n) {
    sampleBlendInterior(*s, *op, dst, n);
}
KERNEL int k_blendsColour(const BlendOp* op) { return blendsColour(*op); }
KERNEL void k_blendColour(const BlendOp* op, Pixel* dst, Pixel colour, int n) { blendColour(*op, dst, colour, n); }
