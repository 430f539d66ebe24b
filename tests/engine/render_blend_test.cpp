// Blend factors, tint and opacity, the erase pass of a mask, exact copies and
// bilinear sampling, on a few pixels with exact expected values.
#include <gtest/gtest.h>

#include <array>
#include <random>

#include "render/Canvas.h"
#include "render/PixelOps.h"
#include "render_fixtures.h"

using namespace stage;
using rt::rgba;

namespace {

// Checks the blending and sampling arithmetic on two levels: pixel and span functions called
// directly, and the same rules reached by drawing through a canvas onto a small image. One table
// of factor pairs feeds both the canvas test and the span test, so a row added there is run
// through both. Positions are given in points with y up, while expected rows are listed from the
// top of the image. Two switches, for the wide loops and for skipping transparent parts, live
// outside any one canvas, so tests that flip them keep the returned earlier setting and put it
// back.
struct BlendCase {
    const char* name;
    // Source factor first, destination factor second.
    BlendFunc func;
    // For SRC_ALPHA, ONE_MINUS_SRC_ALPHA the red is round(200 * 128 / 255) = 100 with nothing from
    // the destination, and the alpha is 64 from the source plus 127 from the destination, 191.
    // Alpha goes through the same factors as colour, so an opaque destination can end up less than
    // opaque.
    rt::Pixel src, dst, expected;
};

// Expected values are round(a * b / 255) per product, summed and clamped.
const BlendCase kBlendCases[] = {
    {"ONE, ONE_MINUS_SRC_ALPHA (premultiplied over)", {blend::ONE, blend::ONE_MINUS_SRC_ALPHA},
     rgba(100, 50, 0, 128), rgba(0, 0, 200, 255), rgba(100, 50, 100, 255)},
    {"SRC_ALPHA, ONE_MINUS_SRC_ALPHA", {blend::SRC_ALPHA, blend::ONE_MINUS_SRC_ALPHA},
     rgba(200, 100, 0, 128), rgba(0, 0, 200, 255), rgba(100, 50, 100, 191)},
    {"SRC_ALPHA, ONE (additive)", {blend::SRC_ALPHA, blend::ONE},
     rgba(200, 100, 0, 128), rgba(10, 20, 200, 255), rgba(110, 70, 200, 255)},
    {"ZERO, ONE_MINUS_SRC_ALPHA (erase)", {blend::ZERO, blend::ONE_MINUS_SRC_ALPHA},
     rgba(0, 0, 0, 192), rgba(200, 100, 40, 255), rgba(49, 25, 10, 63)},
    {"DST_COLOR, ZERO (multiply)", {blend::DST_COLOR, blend::ZERO},
     rgba(128, 255, 0, 255), rgba(200, 100, 50, 255), rgba(100, 100, 0, 255)},
    {"ONE, ONE saturates", {blend::ONE, blend::ONE},
     rgba(200, 100, 0, 128), rgba(100, 20, 200, 255), rgba(255, 120, 200, 255)},
    {"ONE, ZERO replaces", {blend::ONE, blend::ZERO},
     rgba(10, 20, 30, 40), rgba(200, 100, 50, 255), rgba(10, 20, 30, 40)},
    {"SRC_COLOR, ONE_MINUS_SRC_COLOR", {blend::SRC_COLOR, blend::ONE_MINUS_SRC_COLOR},
     rgba(200, 100, 0, 128), rgba(0, 0, 200, 255), rgba(157, 39, 200, 191)},
    {"DST_ALPHA, ONE_MINUS_DST_ALPHA", {blend::DST_ALPHA, blend::ONE_MINUS_DST_ALPHA},
     rgba(200, 100, 0, 128), rgba(60, 30, 90, 100), rgba(114, 57, 55, 111)},
    {"ONE_MINUS_DST_COLOR, ONE", {blend::ONE_MINUS_DST_COLOR, blend::ONE},
     rgba(200, 100, 0, 128), rgba(60, 30, 90, 100), rgba(213, 118, 90, 178)},
    {"ZERO, SRC_COLOR", {blend::ZERO, blend::SRC_COLOR},
     rgba(200, 100, 0, 128), rgba(60, 30, 90, 100), rgba(47, 12, 0, 50)},
};

// The rule is checked on its own before the canvas is, so a failure tells wrong arithmetic from a
// wrong draw. The first check lets the test go on, while the pixel loop stops at the first
// mismatch.
TEST(RenderBlend, EachFactorPairOnEveryPixelOfA4x4) {
    for (const auto& c : kBlendCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rt::str(px::blendPixel(c.func, c.src, c.dst)), rt::str(c.expected));
        // Through the canvas: a 4x4 image over a 4x4 destination, every pixel the same.
        rt::Surface s(4, 4, c.dst);
        // White at full opacity is the neutral tint, since a * 255 / 255 = a, so the source
        // reaches the blend unchanged.
        s.draw(*rt::solid(4, 4, c.src), Affine::identity(), {255, 255, 255, 255}, c.func);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) ASSERT_EQ(rt::str(s.at(x, y)), rt::str(c.expected)) << x << "," << y;
    }
}

TEST(RenderBlend, FastSpansAgreeWithThePixelRule) {
    // The vector spans handle four pixels at a time and fall back for the
    // rest; both must give what the per-pixel rule gives, on any input.
    std::mt19937 rng(7);
    // 37 is nine blocks of four and one pixel over, so both the block loop and the fallback for
    // the rest have work to do.
    std::vector<rt::Pixel> src(37), dst(37);
    for (int round = 0; round < 50; ++round) {
        for (size_t i = 0; i < src.size(); ++i) {
            // The test for 5 comes first: pixels 0 and 35 are opaque although 7 divides them too,
            // and 7, 14, 21 and 28 are fully transparent.
            const uint32_t a = (i % 5 == 0) ? 255 : (i % 7 == 0) ? 0 : rng() % 256;
            // Mostly valid premultiplied colours, some not (colour above alpha).
            const uint32_t top = (i % 11 == 3) ? 255 : a;
            // The modulus keeps a colour at or below its limit. Pixel 14 has alpha 0 but a limit
            // of 255, so it usually carries colour with no alpha, which a loop that skips on alpha
            // alone would lose. The order in which the arguments draw their numbers is up to the
            // compiler; that is harmless here, because both sides of the comparison read the same
            // arrays.
            src[i] = rgba(rng() % (top + 1), rng() % (top + 1), rng() % (top + 1), a);
            dst[i] = rgba(rng() % 256, rng() % 256, rng() % 256, rng() % 256);
        }
        // Eight pixels make two whole blocks of four with nothing in them.
        if (round == 1) std::fill(src.begin(), src.begin() + 8, 0u);             // skipped blocks
        // Red is the low byte, so this is (48, 32, 16, 255).
        if (round == 2) std::fill(src.begin(), src.begin() + 8, 0xFF102030u);    // opaque blocks
        for (const auto& c : kBlendCases) {
            for (bool wide : {true, false}) {
                // The switch is set before the op is built and stays set until the span has run,
                // so the choice of loop holds whichever of the two steps reads it.
                const bool was = px::setWideKernels(wide);
                // The span blends in place. It gets a copy, because the untouched destination is
                // needed for the per-pixel result below and for the next table row.
                auto d = dst;
                const px::BlendOp op = px::makeBlendOp(c.func, false, 0xFFFFFFFFu);
                px::blendSpan(op, d.data(), src.data(), int(src.size()));
                // Put back before the assertions: a failing ASSERT returns from the test at once
                // and would leave the switch changed for the tests that follow.
                px::setWideKernels(was);
                for (size_t i = 0; i < src.size(); ++i)
                    ASSERT_EQ(rt::str(d[i]), rt::str(px::blendPixel(c.func, src[i], dst[i]))) << c.name << " pixel " << i << (wide ? " (wide)" : "");
            }
        }
        // Tint and opacity: the wide loop and the others agree with the pixel rule.
        for (bool wide : {true, false}) {
            const bool was = px::setWideKernels(wide);
            std::vector<rt::Pixel> out(src.size());
            px::modulate(src.data(), out.data(), int(src.size()), rgba(200, 100, 50, 128));
            px::setWideKernels(was);
            // The raw words are compared, so all four channels have to match exactly.
            for (size_t i = 0; i < src.size(); ++i) ASSERT_EQ(out[i], px::mulPixels(src[i], rgba(200, 100, 50, 128)));
        }
    }
}

// The mask is canvas state and stays in force for later draws until it is set again. The second
// half therefore starts from the pixel the first half left, (10, 20, 30, 255).
TEST(RenderBlend, ColourWriteMaskKeepsTheMaskedChannels) {
    rt::Surface s(2, 1, rgba(10, 20, 30, 40));
    s.canvas.setColorMask(false, false, false, true);
    s.draw(*rt::solid(2, 1, rgba(200, 200, 200, 255)), Affine::identity());
    EXPECT_EQ(rt::str(s.at(0, 0)), rt::str(rgba(10, 20, 30, 255)));
    s.canvas.setColorMask(true, false, true, false);
    // ONE, ZERO is needed here: under the default blend a fully transparent source changes
    // nothing, and the test could not tell a masked channel from an untouched one. Red and blue
    // are overwritten with 0, while green and alpha keep 20 and 255.
    s.draw(*rt::solid(2, 1, rgba(0, 0, 0, 0)), Affine::identity(), {255, 255, 255, 255}, {blend::ONE, blend::ZERO});
    EXPECT_EQ(rt::str(s.at(1, 0)), rt::str(rgba(0, 20, 0, 255)));
}

// Texels are premultiplied, so opacity has to scale colour as well as alpha. For the orange case
// red is 255 * 128 / 255 = 128 and green is 128 * 128 / 255, rounded to 64.
TEST(RenderBlend, TintMultipliesColourAndOpacityAllFourChannels) {
    struct Case {
        const char* name;
        rt::Pixel texel;
        Color4B tint;
        // Over a clear destination the blend adds nothing, so the result is the tinted texel
        // itself. In the opacity-only case 100, 50, 20 and 128 times 51 / 255 give 20, 10, 4 and
        // 26.
        rt::Pixel expectedOverTransparent;
    };
    const Case cases[] = {
        {"white texel, orange tint, half opacity", rgba(255, 255, 255, 255), {255, 128, 0, 128}, rgba(128, 64, 0, 128)},
        {"tint only", rgba(200, 100, 50, 255), {128, 255, 0, 255}, rgba(100, 100, 0, 255)},
        {"opacity only, on a half-covered texel", rgba(100, 50, 20, 128), {255, 255, 255, 51}, rgba(20, 10, 4, 26)},
        {"opacity zero draws nothing", rgba(255, 255, 255, 255), {255, 255, 255, 0}, rgba(0, 0, 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rt::Surface s(4, 4, 0);
        s.draw(*rt::solid(4, 4, c.texel), Affine::identity(), c.tint);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) ASSERT_EQ(rt::str(s.at(x, y)), rt::str(c.expectedOverTransparent));
    }
    // Over opaque black, the faded orange keeps half of the black.
    rt::Surface s(1, 1, rgba(0, 0, 0, 255));
    // Black adds no colour but does add alpha: 128 from the source and 127 from the destination
    // bring it back to 255.
    s.draw(*rt::solid(1, 1, rgba(255, 255, 255, 255)), Affine::identity(), {255, 128, 0, 128});
    EXPECT_EQ(rt::str(s.at(0, 0)), rt::str(rgba(128, 64, 0, 255)));
}

TEST(RenderBlend, EraseWithAMaskMultipliesEveryChannelByOneMinusItsAlpha) {
    // The masking node's pass: an opaque object, then the mask drawn with
    // (ZERO, ONE_MINUS_SRC_ALPHA). Columns: mask opaque, clear, half, quarter.
    const rt::Pixel red = rgba(255, 0, 0, 255);
    rt::Surface s(4, 4, 0);
    s.draw(*rt::solid(4, 4, red), Affine::identity());
    auto mask = rt::texture(4, 4, {});
    const rt::Pixel col[4] = {rgba(255, 255, 255, 255), rgba(0, 0, 0, 0), rgba(128, 128, 128, 128), rgba(0, 0, 0, 64)};
    stage::Image mi = rt::image(4, 4, {});
    // Red sits in the low byte, so shifting by 8 * c writes the bytes in the order red, green,
    // blue, alpha.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            for (int c = 0; c < 4; ++c) mi.rgba[size_t((y * 4 + x) * 4 + c)] = uint8_t(col[x] >> (8 * c));
    // With ZERO as the source factor the mask's own colour never reaches the surface; only its
    // alpha counts. Alpha 128 leaves 127 / 255 of the red and of its alpha, and alpha 64 leaves
    // 191 / 255, so the result stays premultiplied.
    s.draw(*Texture::fromImage(mi, "mask"), Affine::identity(), {255, 255, 255, 255}, {blend::ZERO, blend::ONE_MINUS_SRC_ALPHA});
    for (int y = 0; y < 4; ++y) {
        EXPECT_EQ(rt::row(s.img, y), rt::strs({rgba(0, 0, 0, 0), red, rgba(127, 0, 0, 127), rgba(191, 0, 0, 191)}));
    }
}

// A whole-pixel offset puts pixel centres on texel centres, where the bilinear weights of the
// neighbours are zero, so the values must come through without rounding.
TEST(RenderSampling, WholePixelPlacementIsAnExactCopy) {
    auto t = rt::texture(2, 2, {rgba(1, 2, 3, 255), rgba(4, 5, 6, 255), rgba(7, 8, 9, 255), rgba(10, 11, 12, 255)});
    rt::Surface s(4, 4, 0);
    // Lower-left corner at (1, 1) in points: rows 1 and 2 from the top.
    s.draw(*t, Affine::translation(1, 1));
    EXPECT_EQ(rt::row(s.img, 0), rt::strs({0, 0, 0, 0}));
    // The image's first row ends up uppermost: image rows run downwards while points run upwards,
    // and the draw has to undo that flip.
    EXPECT_EQ(rt::row(s.img, 1), rt::strs({0, rgba(1, 2, 3, 255), rgba(4, 5, 6, 255), 0}));
    EXPECT_EQ(rt::row(s.img, 2), rt::strs({0, rgba(7, 8, 9, 255), rgba(10, 11, 12, 255), 0}));
    EXPECT_EQ(rt::row(s.img, 3), rt::strs({0, 0, 0, 0}));
}

TEST(RenderSampling, BilinearCases) {
    // The background differs from both ends of the ramp, so a pixel left undrawn cannot pass for a
    // black texel.
    const rt::Pixel black = rgba(0, 0, 0, 255), white = rgba(255, 255, 255, 255), bg = rgba(9, 9, 9, 9);
    auto ramp = rt::texture(2, 1, {black, white});
    struct Case {
        const char* name;
        Affine m;
        std::vector<std::string> row;
    };
    // A pixel belongs to the draw when its centre lies in a half-open span: the left edge counts,
    // the right one does not. Moved by 0.5, the image covers 0.5 to 2.5, so pixel 0 (centre 0.5)
    // is drawn and pixel 2 (centre 2.5) is not. At double width, pixel 1 has its centre at 1.5,
    // which is 0.75 in the image and 0.25 of the way between the texel centres, hence 64.
    const Case cases[] = {
        // Pixel centres at texel 0 and 1 -> samples at -0.5 (edge, clamped) and 0.5 (halfway).
        {"half a pixel to the right", Affine::translation(0.5f, 0), rt::strs({black, rgba(128, 128, 128, 255), bg, bg})},
        {"twice as wide", Affine::scaling(2, 1),
         rt::strs({black, rgba(64, 64, 64, 255), rgba(191, 191, 191, 255), white})},
        {"mirrored", Affine{-1, 0, 0, 1, 3, 0}, rt::strs({bg, white, black, bg})},
        {"three quarters of a pixel to the right", Affine::translation(0.75f, 0),
         rt::strs({bg, rgba(64, 64, 64, 255), rgba(255, 255, 255, 255), bg})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rt::Surface s(4, 1, bg);
        s.draw(*ramp, c.m);
        EXPECT_EQ(rt::row(s.img, 0), c.row);
    }
}

TEST(RenderSampling, RotationIsClockwiseAndExactOnTexelCentres) {
    // 2x2: a b / c d. Turned 90 degrees clockwise about its centre: c a / d b.
    const rt::Pixel a = rgba(10, 0, 0, 255), b = rgba(20, 0, 0, 255), c = rgba(30, 0, 0, 255), d = rgba(40, 0, 0, 255);
    auto t = rt::texture(2, 2, {a, b, c, d});
    rt::Surface s(2, 2, 0);
    // The rightmost factor acts first: the image's centre goes to the origin, is turned there, and
    // is then moved back.
    const Affine m = Affine::translation(1, 1) * Affine::rotation(90) * Affine::translation(-1, -1);
    s.draw(*t, m);
    EXPECT_EQ(rt::row(s.img, 0), rt::strs({c, a}));
    EXPECT_EQ(rt::row(s.img, 1), rt::strs({d, b}));
}

TEST(RenderSampling, RotatedDrawsCoverOnlyPixelsWhoseCentreIsInside) {
    // A 2x2 opaque square turned 45 degrees about (2, 2) on a 4x4 surface
    // covers the four centre pixels (their centres are 0.71 from (2, 2)) and
    // nothing whose centre lies outside the diamond.
    rt::Surface s(4, 4, 0);
    // The diamond reaches 1.41 from its centre along the axes. Pixel centre (1.5, 1.5) is 0.5 +
    // 0.5 = 1 away in summed distance and inside; (0.5, 1.5) is 2 away and outside.
    const Affine m = Affine::translation(2, 2) * Affine::rotation(45) * Affine::translation(-1, -1);
    s.draw(*rt::solid(2, 2, rgba(255, 255, 255, 255)), m);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const bool inside = (x == 1 || x == 2) && (y == 1 || y == 2);
            // Together the two checks rule out partly covered edge pixels: inside is fully opaque,
            // outside is untouched.
            EXPECT_EQ(px::alphaOf(s.at(x, y)) == 255, inside) << x << "," << y;
            EXPECT_EQ(s.at(x, y) == 0, !inside) << x << "," << y;
        }
}

TEST(RenderSampling, SourceRectangleAndFill) {
    // The right half of a 4x1 image stretched over 4 pixels; then a straight
    // colour fill with SRC_ALPHA blending over part of it.
    auto t = rt::texture(4, 1, {rgba(1, 0, 0, 255), rgba(2, 0, 0, 255), rgba(100, 0, 0, 255), rgba(100, 0, 0, 255)});
    rt::Surface s(4, 1, 0);
    // Sampling must clamp at the source rectangle and not at the image. Pixel 0 falls at 2.25 in
    // the image, between the centres of texels 1 and 2, and without the clamp a quarter of texel 1
    // would pull the red down to about 75.
    s.canvas.drawTexture(*t, Rect(2, 0, 2, 1), Size(4, 1), Affine::identity(), {255, 255, 255, 255}, {});
    EXPECT_EQ(rt::row(s.img, 0), rt::strs({rgba(100, 0, 0, 255), rgba(100, 0, 0, 255), rgba(100, 0, 0, 255), rgba(100, 0, 0, 255)}));
    // The fill colour goes in straight, and SRC_ALPHA does the scaling: blue is 255 * 128 / 255 =
    // 128. A colour already multiplied by its alpha would give 64.
    s.canvas.fillRect(Size(2, 1), Affine::translation(1, 0), {0, 0, 255, 128}, {blend::SRC_ALPHA, blend::ONE_MINUS_SRC_ALPHA});
    const rt::Pixel mixed = rgba(50, 0, 128, 191);
    EXPECT_EQ(rt::row(s.img, 0), rt::strs({rgba(100, 0, 0, 255), mixed, mixed, rgba(100, 0, 0, 255)}));
}

TEST(RenderSampling, HostileGeometryDrawsNothingAndDoesNotCrash) {
    auto t = rt::solid(2, 2, rgba(255, 255, 255, 255));
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const Affine cases[] = {
        Affine::scaling(0, 1), Affine::scaling(1e-30f, 1e-30f), Affine{nan, 0, 0, 1, 0, 0},
        Affine::translation(inf, 0), Affine::translation(-1e9f, 1e9f), Affine::scaling(1e6f, 1e6f),
    };
    for (const auto& m : cases) {
        rt::Surface s(3, 3, 0);
        s.draw(*t, m);
        // The red fill uses the same quad and transform as the white texture before it, so a pixel
        // the texture reached must end up red. White left behind means the two calls disagree
        // about coverage.
        s.canvas.fillRect(Size(2, 2), m, {255, 0, 0, 255}, {});
        // A huge scale covers the surface; everything else leaves it clear.
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x) {
                const rt::Pixel p = s.at(x, y);
                EXPECT_TRUE(p == 0 || p == rgba(255, 0, 0, 255)) << rt::str(p);
            }
    }
    rt::Surface s(3, 3, 0);
    // Here the geometry is sound and the source is not: first a rectangle of zero width, then one
    // wholly outside the 2x2 image.
    s.canvas.drawTexture(*t, Rect(0, 0, 0, 2), Size(2, 2), Affine::identity(), {255, 255, 255, 255}, {});
    s.canvas.drawTexture(*t, Rect(5, 5, 2, 2), Size(2, 2), Affine::identity(), {255, 255, 255, 255}, {});
    // The lower-left pixel is covered by the quad of both calls, so it would show a sample had
    // either drawn one.
    EXPECT_EQ(s.at(0, 2), 0u);
}

}  // namespace

namespace {

// A plain reference: for each pixel centre, the inverse map, a bilinear
// sample with the edges clamped, tint, then premultiplied "over".
rt::Pixel referenceSample(const Image& t, double u, double v) {
    // Texel i has its centre at i + 0.5, hence the shift. Clamping first also keeps the value
    // non-negative, so the int conversion below rounds down: 0.25 becomes -0.25 and then 0.
    u = std::clamp(u - 0.5, 0.0, double(t.width - 1));
    v = std::clamp(v - 0.5, 0.0, double(t.height - 1));
    const int x = int(u), y = int(v);
    // On the last texel the neighbour would lie outside the image, so it is the texel itself.
    const int x1 = std::min(x + 1, t.width - 1), y1 = std::min(y + 1, t.height - 1);
    // Weights are whole 256ths, cut off and not rounded: 0.75 becomes 192.
    const auto fx = uint32_t((u - x) * 256), fy = uint32_t((v - y) * 256);
    return px::bilerp(rt::at(t, x, y), rt::at(t, x1, y), rt::at(t, x, y1), rt::at(t, x1, y1), fx, fy);
}

TEST(RenderSampling, TransformedDrawsMatchAReferenceSamplerWithEveryKernel) {
    std::mt19937 rng(3);
    Image img = rt::image(13, 9, {});
    for (size_t i = 0; i < img.rgba.size(); i += 4) {
        const uint8_t a = uint8_t(rng() % 4 == 0 ? 255 : rng() % 256);
        img.rgba[i + 3] = a;
        // Colour never exceeds alpha, as premultiplied pixels require.
        for (int c = 0; c < 3; ++c) img.rgba[i + size_t(c)] = uint8_t(rng() % (a + 1u));
    }
    auto tex = Texture::fromImage(img, "random");
    const Color4B tint{200, 255, 120, 180};
    // (6.5, 4.5) is the centre of the 13x9 image, so the first two cases turn and scale about it;
    // the others work from the image's corner.
    const Affine cases[] = {
        Affine::translation(20.3f, 19.7f) * Affine::rotation(30) * Affine::scaling(1.7f, 1.7f) * Affine::translation(-6.5f, -4.5f),
        Affine::translation(18.1f, 21.4f) * Affine::rotation(-75) * Affine::scaling(0.6f, 0.6f) * Affine::translation(-6.5f, -4.5f),
        Affine::translation(3.37f, 5.61f) * Affine::scaling(2.3f, 0.7f),
        Affine::translation(30.2f, 4.9f) * Affine::rotation(200) * Affine::scaling(-1.3f, 2.1f),
        Affine::translation(2, 3) * Affine::scaling(2.5f, 3),
    };
    for (size_t k = 0; k < std::size(cases); ++k) {
        SCOPED_TRACE(k);
        const Affine& m = cases[k];
        std::vector<uint8_t> results[2];
        for (bool wide : {true, false}) {
            const bool was = px::setWideKernels(wide);
            rt::Surface s(40, 40, rgba(10, 20, 30, 255));
            s.draw(*tex, m, tint);
            px::setWideKernels(was);
            // The flag is the index: 1 holds the wide loops' result, 0 the others'. The bytes are
            // copied out because the surface goes away with the iteration.
            results[wide] = s.img.rgba;
        }
        EXPECT_EQ(results[0], results[1]);  // wide loops and the others agree exactly
        const Image got{40, 40, results[1], true};
        // Pixel centre -> design point (y up) -> texel (y down).
        const auto inv = (m * Affine{1, 0, 0, -1, 0, 9}).inverse();
        ASSERT_TRUE(inv);
        // The tint is straight while texels are premultiplied, so its colour is multiplied by its
        // opacity first: red 200 at opacity 180 becomes 141.
        const rt::Pixel mod = px::pack(px::mul255(tint.r, tint.a), px::mul255(tint.g, tint.a), px::mul255(tint.b, tint.a), tint.a);
        int drawn = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                const Vec2 t = inv->apply({x + 0.5f, 40 - (y + 0.5f)});
                const bool inside = t.x >= 0 && t.x < 13 && t.y >= 0 && t.y < 9;
                // A centre this close to an edge may fall on either side through float rounding
                // alone, so it is not compared.
                const bool nearEdge = std::fabs(t.x) < 1e-3 || std::fabs(t.x - 13) < 1e-3 || std::fabs(t.y) < 1e-3 || std::fabs(t.y - 9) < 1e-3;
                if (nearEdge) continue;
                const rt::Pixel bg = rgba(10, 20, 30, 255);
                const rt::Pixel want = inside ? px::blendPixel({}, px::mulPixels(referenceSample(img, t.x, t.y), mod), bg) : bg;
                const rt::Pixel have = rt::at(got, x, y);
                drawn += inside;
                // One step per channel is allowed, because the renderer may round its sample
                // positions differently from the double arithmetic here.
                for (int c = 0; c < 4; ++c)
                    ASSERT_LE(std::abs(int(want >> (8 * c) & 255) - int(have >> (8 * c) & 255)), 1)
                        << "pixel " << x << "," << y << " want " << rt::str(want) << " have " << rt::str(have);
            }
        // Without this, a transform that put the image off the surface would pass on background
        // pixels alone.
        EXPECT_GT(drawn, 20);
    }
}

}  // namespace

TEST(RenderBlend, RotatedDrawsLeaveOutOnlyPixelsThatSeeNoTexel) {
    // A spark: a disc and a cross with empty corners, and a lone texel off
    // the diagonal, so the octagon round the texels is no square. Drawn
    // turned, scaled, tinted and faded over noise, in blends where a
    // transparent source changes nothing and one where it does: the same
    // pixels whether the empty parts are left out or not.
    Image img = rt::filled(24, 24, 0);
    // There is no bounds check; callers must stay within 24x24.
    const auto put = [&](int x, int y, std::array<uint8_t, 4> c) {
        std::copy(c.begin(), c.end(), img.rgba.begin() + (size_t(y) * 24 + size_t(x)) * 4);
    };
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            const int dx = x - 12, dy = y - 11;
            const bool on = dx * dx + dy * dy < 30 || (std::abs(dx) < 2 && std::abs(dy) < 11) || (std::abs(dy) < 2 && std::abs(dx) < 10);
            // The shape ends at column 21 and row 21, so the sums stay within a byte: at most 221
            // for red and 225 for alpha.
            if (on) put(x, y, {uint8_t(200 + x), uint8_t(100 + y), 60, uint8_t(120 + 5 * x)});
        }
    put(20, 3, {30, 30, 30, 40});
    // The colours are straight, for instance red 212 with alpha 180 in column 12. The fixture
    // marks its images premultiplied, so the flag has to be cleared before the texture is made.
    img.premultiplied = false;
    Ref<Texture> spark = Texture::fromImage(img, "spark");
    // DST_COLOR, ZERO is the blend in which a transparent source does count: it turns the
    // destination to zero, so leaving those pixels out would show.
    const BlendFunc blends[] = {BlendFunc::premultiplied(), BlendFunc::additive(), {blend::SRC_ALPHA, blend::ONE_MINUS_SRC_ALPHA},
                                {blend::DST_COLOR, blend::ZERO}};
    std::mt19937 rng(11);
    Image noise = rt::filled(96, 80, 0);
    for (auto& b : noise.rgba) b = uint8_t(rng());
    for (size_t i = 3; i < noise.rgba.size(); i += 4) noise.rgba[i] = 255;
    for (const BlendFunc& b : blends) {
        for (int k = 0; k < 24; ++k) {
            // The scale steps through 0.6, 1.05, 1.5, 1.95 and 2.4, so the image is both shrunk
            // and enlarged.
            const float angle = float(k) * 17.3f, scale = 0.6f + float(k % 5) * 0.45f;
            const Affine m = Affine::translation(30.0f + float(k % 4) * 9.3f, 25.0f + float(k % 3) * 7.7f) * Affine::rotation(angle) *
                             Affine::scaling(scale, scale * 0.9f) * Affine::translation(-12, -12);
            const Color4B tint{uint8_t(255 - k * 3), 200, uint8_t(100 + k), uint8_t(k % 2 ? 255 : 150)};
            std::vector<uint8_t> got[2];
            for (int skip = 0; skip < 2; ++skip) {
                const bool was = Canvas::setSkipTransparent(skip == 1);
                rt::Surface s(96, 80, 0);
                // The canvas already points into this buffer. The noise has the same 96x80 size,
                // so the assignment reuses the storage; an image of another size could move it and
                // leave the canvas with a stale pointer.
                s.img.rgba = noise.rgba;
                s.draw(*spark, m, tint, b);
                Canvas::setSkipTransparent(was);
                got[skip] = s.img.rgba;
            }
            ASSERT_EQ(got[0], got[1]) << "blend " << b.src << "/" << b.dst << " draw " << k;
        }
    }
}
