// Blending without a row of source pixels in between: sampling and blending
// in one pass (small turned sprites), and one colour over a span (a fade's
// veil). Every blend they take, every span length around the vector widths,
// on both kernel widths, gives the pixels of the long way.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "render/PixelOps.h"
#include "render/FusedOps.h"

using namespace stage;
using px::Pixel;

namespace {

// Premultiplied texels with runs of transparent and of opaque ones, so the
// loops' skips and stores are all taken.
std::vector<Pixel> texels(int w, int h, std::mt19937& rng) {
    std::vector<Pixel> t(size_t(w) * size_t(h));
    for (size_t i = 0; i < t.size(); ++i) {
        const int kind = int(i / 7 % 4);
        const uint32_t a = kind == 0 ? 0 : kind == 1 ? 255 : rng() % 256;
        const auto c = [&] { return px::mul255(rng() % 256, a); };
        t[i] = px::pack(c(), c(), c(), a);
    }
    return t;
}

}  // namespace

TEST(FusedBlend, FusedSpansGiveThePixelsOfSamplingThenBlending) {
    constexpr int kW = 48, kH = 40;
    std::mt19937 rng(5);
    const std::vector<Pixel> tex = texels(kW, kH, rng);
    const BlendFunc blends[] = {BlendFunc::premultiplied(), BlendFunc::additive(), {blend::SRC_ALPHA, blend::ONE_MINUS_SRC_ALPHA},
                                {blend::ONE, blend::ONE}};
    const Pixel mods[] = {0xFFFFFFFFu, px::pack(200, 90, 30, 200), px::pack(20, 20, 20, 20)};
    for (const BlendFunc& b : blends) {
        const px::BlendOp op = px::makeBlendOp(b, false, 0xFFFFFFFFu);
        ASSERT_TRUE(px::fusesBlend(op)) << b.src << "/" << b.dst;
        for (int wide = 0; wide < 2; ++wide) {
            const bool was = px::setWideKernels(wide == 1);
            for (int n = 0; n <= 37; ++n) {
                for (const Pixel mod : mods) {
                    // Anywhere in the middle, turned any way: at most a quarter texel a step.
                    px::AffineSource s{tex.data() + 2 * kW + 2, kW - 4, kH - 4, kW, int32_t(12 * 65536 + rng() % (10 * 65536)),
                                       int32_t(12 * 65536 + rng() % (10 * 65536)), int32_t(rng() % 32768) - 16384,
                                       int32_t(rng() % 32768) - 16384, mod};
                    std::vector<Pixel> dst(size_t(n) + 2);
                    for (auto& d : dst) d = rng();
                    std::vector<Pixel> want = dst, row(size_t(n) + 1);
                    px::sampleAffineInterior(s, row.data(), n);
                    px::blendSpan(op, want.data() + 1, row.data(), n);
                    px::sampleBlendInterior(s, op, dst.data() + 1, n);
                    // The pixels beside the span stay as they were.
                    ASSERT_EQ(dst, want) << "blend " << b.src << "/" << b.dst << " wide " << wide << " n " << n << " mod " << mod;
                }
            }
            px::setWideKernels(was);
        }
    }
}

TEST(FusedBlend, OneColourOverASpanGivesThePixelsOfBlendingARowOfIt) {
    std::mt19937 rng(9);
    const BlendFunc blends[] = {BlendFunc::premultiplied(), BlendFunc::additive(), {blend::SRC_ALPHA, blend::ONE_MINUS_SRC_ALPHA},
                                {blend::ONE, blend::ONE}};
    // A fade's black veil, clear, opaque, and colours whose sums saturate.
    const Pixel colours[] = {px::pack(0, 0, 0, 128), 0, px::pack(0, 0, 0, 255), px::pack(30, 200, 90, 255),
                             px::pack(250, 120, 7, 201), px::pack(3, 1, 2, 1)};
    for (const BlendFunc& b : blends) {
        for (const Pixel c : colours) {
            const px::BlendOp op = px::makeBlendOp(b, (c >> 24) == 255, 0xFFFFFFFFu);
            for (int wide = 0; wide < 2; ++wide) {
                const bool was = px::setWideKernels(wide == 1);
                for (int n = 0; n <= 37; ++n) {
                    std::vector<Pixel> dst(size_t(n) + 2);
                    for (auto& d : dst) d = rng();
                    std::vector<Pixel> want = dst, row(size_t(n), c);
                    px::blendSpan(op, want.data() + 1, row.data(), n);
                    if (px::blendsColour(op)) px::blendColour(op, dst.data() + 1, c, n);
                    else dst = want;
                    ASSERT_EQ(dst, want) << "blend " << b.src << "/" << b.dst << " colour " << c << " wide " << wide << " n " << n;
                }
                px::setWideKernels(was);
            }
        }
    }
}
