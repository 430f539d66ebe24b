// Large scaled draws keep the rows they sampled while they repeat frame
// after frame; whatever changes, a frame must come out exactly as a canvas
// with no history draws it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "render_fixtures.h"

using namespace stage;

namespace {

// Draws one picture through two canvases, one that lives through the whole test and one made new
// for each frame, and compares the framebuffers byte for byte. The first test takes a single draw
// state through a list of changes that build on each other; the second draws the picture three
// times within a frame. Each frame starts from a newly filled framebuffer, so a difference points
// at what the long-lived canvas remembers.
constexpr int kW = 700, kH = 420;

// A picture with a different value in every texel and some transparency.
Ref<Texture> picture() {
    Image img;
    img.width = 400;
    img.height = 300;
    img.premultiplied = true;
    img.rgba.resize(size_t(img.width) * size_t(img.height) * 4);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            uint8_t* p = &img.rgba[(size_t(y) * size_t(img.width) + size_t(x)) * 4];
            // Colours are capped at alpha so that they stay valid premultiplied values: at x = 30,
            // y = 0 red would be 210 but is stored as 128.
            const uint8_t a = uint8_t(x < 40 ? 128 : 255);
            p[0] = uint8_t(std::min<int>(a, (x * 7 + y) & 255));
            p[1] = uint8_t(std::min<int>(a, (y * 5) & 255));
            p[2] = uint8_t(std::min<int>(a, (x ^ y) & 255));
            p[3] = a;
        }
    return Texture::fromImage(std::move(img), "picture");
}

struct Draw {
    Affine m;
    Color4B tint{255, 255, 255, 255};
    bool drawn = true;
};

std::vector<uint8_t> render(Canvas& canvas, const Texture& tex, const Draw& d) {
    Image fb = rt::filled(kW, kH, rt::rgba(10, 20, 30, 255));
    // The framebuffer is new in each call and gone once render returns, so reset has to point the
    // canvas at it before anything is drawn.
    canvas.reset(fb.rgba.data(), kW, kH, Canvas::flipY(float(kH)));
    if (d.drawn)
        canvas.drawTexture(tex, Rect(0, 0, float(tex.width()), float(tex.height())), tex.contentSize(), d.m, d.tint,
                           BlendFunc::premultiplied());
    return fb.rgba;
}

TEST(KeptRows, EveryFrameMatchesACanvasWithoutHistory) {
    Ref<Texture> tex = picture();
    const Affine stretched{1.6f, 0, 0, 1.3f, 20.25f, 15.5f};
    struct Step {
        const char* what;
        std::function<void(Draw&)> change;
    };
    // Changes pile up in one Draw: an empty step repeats the previous frame, and reordering steps
    // alters what later ones test. The pixel step edits the texture in place, red at x = 200, y =
    // 10 going from 130 to 216 while size and matrix stay the same. The last scale gives 680 by
    // 420 pixels, which with the offset runs past the canvas edges.
    const Step steps[] = {
        {"first sighting: the rows are kept", [](Draw&) {}},
        {"second: the kept rows are blended", [](Draw&) {}},
        {"third", [](Draw&) {}},
        {"again", [](Draw&) {}},
        {"the pixels change", [&](Draw&) { tex->mutablePixels()[(10 * 400 + 200) * 4] ^= 0x5a; }},
        {"after the change", [](Draw&) {}},
        {"a fade", [](Draw& d) { d.tint.a = 200; }},
        {"a tint", [](Draw& d) { d.tint = {255, 128, 64, 200}; }},
        {"kept again", [](Draw&) {}},
        {"moved by a fraction", [](Draw& d) { d.m.tx += 0.375f; }},
        {"scaled a little", [](Draw& d) { d.m.a = 1.62f; }},
        {"not drawn", [](Draw& d) { d.drawn = false; }},
        {"back", [](Draw& d) { d.drawn = true; }},
        {"back, kept", [](Draw&) {}},
        {"smaller: kept in the buffer let go of", [](Draw& d) { d.m.a = 1.2f, d.m.d = 1.1f; }},
        {"smaller: replayed from it", [](Draw&) {}},
        {"moving every frame", [](Draw& d) { d.m.tx += 1.5f; }},
        {"moving on", [](Draw& d) { d.m.tx += 1.5f; }},
        {"and on", [](Draw& d) { d.m.tx += 1.5f; }},
        {"stopped", [](Draw&) {}},
        {"larger than that buffer held", [](Draw& d) { d.m.a = 1.7f, d.m.d = 1.4f; }},
        {"larger: kept", [](Draw&) {}},
        {"larger: replayed", [](Draw&) {}},
    };
    Canvas kept;
    Draw d{stretched};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // Applied before both draws, so the two canvases see the same pixels and state.
        s.change(d);
        Canvas fresh;
        const auto want = render(fresh, *tex, d);
        const auto got = render(kept, *tex, d);
        ASSERT_EQ(got.size(), want.size());
        EXPECT_TRUE(got == want);
    }
}

TEST(KeptRows, TwoDrawsOfOnePictureInAFrameBothShow) {
    // The decoration level draws its background twice, the second through a mask.
    Ref<Texture> tex = picture();
    const Draw a{{1.6f, 0, 0, 1.3f, 0.5f, 0.5f}}, b{{1.6f, 0, 0, 1.3f, 0.5f, 0.5f}, {255, 255, 255, 100}};
    auto frame = [&](Canvas& c) {
        Image fb = rt::filled(kW, kH, rt::rgba(0, 0, 0, 255));
        c.reset(fb.rgba.data(), kW, kH, Canvas::flipY(float(kH)));
        // Just the tint alpha differs, 255 against 100. The last draw replaces whatever lies under
        // opaque texels, so b shows through only in the strip from x < 40, about 40 * 1.6 = 64
        // pixels wide.
        for (const Draw* d : {&a, &b, &a})
            c.drawTexture(*tex, Rect(0, 0, 400, 300), tex->contentSize(), d->m, d->tint, BlendFunc::premultiplied());
        return fb.rgba;
    };
    Canvas kept;
    for (int i = 0; i < 4; ++i) {
        Canvas fresh;
        EXPECT_TRUE(frame(kept) == frame(fresh)) << "frame " << i;
    }
}

}  // namespace
