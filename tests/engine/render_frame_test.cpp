// The CPU renderer's frame: clear, drawing order, transform chains, the
// stretch onto the window, the fade veil and saving a frame.
#include <gtest/gtest.h>

#include <functional>

#include "render/CpuRenderer.h"
#include "render_fixtures.h"
#include "storage/FileSystem.h"

using namespace stage;
using rt::rgba;

namespace {

// Renders small scenes through the headless platform and compares rows of the renderer's
// framebuffer, counted from the top, with exact colours. A test builds a World, adds nodes to its
// scene and calls frame(), which advances one frame and hands back the framebuffer by reference.
// View, renderer, scene and backdrop belong to the shared Runtime, so a backdrop set by a test has
// to be removed again. The last test leaves the scene out and drives a canvas directly, where
// settle() must come before the pixels are read.
const rt::Pixel kRed = rgba(255, 0, 0, 255), kGreen = rgba(0, 255, 0, 255), kBlue = rgba(0, 0, 255, 255),
                kBlack = rgba(0, 0, 0, 255);

TEST(RenderFrame, ClearsToOpaqueBlack) {
    rt::World w;
    const Image& f = w.frame();
    ASSERT_EQ(f.width, 4);
    ASSERT_EQ(f.height, 4);
    for (int y = 0; y < 4; ++y) EXPECT_EQ(rt::row(f, y), rt::strs({kBlack, kBlack, kBlack, kBlack}));
}

// Red was added first but has the higher z, so it is drawn last and wins pixel (1, 2), which both
// blocks cover.
TEST(RenderFrame, ZOrderThenArrivalAndNegativeZBeforeTheParent) {
    rt::World w;
    auto a = rt::World::block(0, 0, 2, 2, kRed);    // pixels x 0-1, rows 2-3
    auto b = rt::World::block(1, 1, 2, 2, kGreen);  // pixels x 1-2, rows 1-2
    w.scene->addChild(a.get(), 1);
    w.scene->addChild(b.get(), 0);
    // A child at z -1 of the green block goes below it; one at z 0 above.
    auto under = rt::World::block(1, 1, 1, 1, kBlue);  // in b's space: pixel (2, 1)
    auto over = rt::World::block(0, 1, 1, 1, kBlue);   // in b's space: pixel (1, 1)
    b->addChild(under.get(), -1);
    b->addChild(over.get(), 0);
    const Image& f = w.frame();
    // The blue at z -1 lies under pixel (2, 1) and is hidden by its own parent; the one at z 0
    // shows at (1, 1).
    EXPECT_EQ(rt::row(f, 1), rt::strs({kBlack, kBlue, kGreen, kBlack}));
    EXPECT_EQ(rt::row(f, 2), rt::strs({kRed, kRed, kGreen, kBlack}));
    EXPECT_EQ(rt::row(f, 3), rt::strs({kRed, kRed, kBlack, kBlack}));
}

TEST(RenderFrame, TransformChainsAndInvisibleSubtrees) {
    rt::World w;
    auto parent = Node::create();
    parent->setPosition(2, 2);
    parent->setScale(2);
    // The parent's scale acts on the child too: one point centred on (2, 2) grows to two, from 1
    // to 3 on both axes, which is the middle four pixels.
    auto child = Sprite::createWithTexture(rt::solid(1, 1, kBlue));  // centred on the parent's origin
    parent->addChild(child.get());
    w.scene->addChild(parent.get());
    const Image& f = w.frame();
    EXPECT_EQ(rt::row(f, 0), rt::strs({kBlack, kBlack, kBlack, kBlack}));
    EXPECT_EQ(rt::row(f, 1), rt::strs({kBlack, kBlue, kBlue, kBlack}));
    EXPECT_EQ(rt::row(f, 2), rt::strs({kBlack, kBlue, kBlue, kBlack}));
    // Only the parent's flag changes; the child is left out because the walk stops at its parent.
    parent->setVisible(false);
    const Image& g = w.frame();
    EXPECT_EQ(rt::row(g, 1), rt::strs({kBlack, kBlack, kBlack, kBlack}));
}

TEST(RenderFrame, DesignPointsStretchOntoTheWindow) {
    // A 4 x 4 design area on an 8 x 2 window: one point is 2 x 0.5 pixels.
    rt::World w({8, 2}, {4, 4});
    // The Ref from block() is gone at the end of this statement, so the scene has to keep the
    // sprite alive itself. Its 1 x 2 points become 2 x 1 pixels in the bottom row.
    w.scene->addChild(rt::World::block(0, 0, 1, 2, kRed).get());
    const Image& f = w.frame();
    ASSERT_EQ(f.width, 8);
    ASSERT_EQ(f.height, 2);
    EXPECT_EQ(rt::row(f, 0), rt::strs({kBlack, kBlack, kBlack, kBlack, kBlack, kBlack, kBlack, kBlack}));
    EXPECT_EQ(rt::row(f, 1), rt::strs({kRed, kRed, kBlack, kBlack, kBlack, kBlack, kBlack, kBlack}));
}

TEST(RenderFrame, FadeVeilDarkensToBlackAtTheMiddleAndLiftsAfter) {
    rt::World w;
    w.scene->addChild(rt::World::block(0, 0, 4, 4, kRed).get());
    auto next = Scene::create();
    next->addChild(rt::World::block(0, 0, 4, 4, kGreen).get());
    EXPECT_EQ(rt::at(w.frame(), 0, 0), kRed);
    Runtime::get().replaceSceneWithFade(next, 1.0f);
    w.platform.frames(1);  // the fade starts
    std::vector<int> reds, greens;
    // The indices below take 60 frames as the one second of the fade, so index 29 is the thirtieth
    // frame, the middle.
    for (int i = 0; i < 60; ++i) {
        const rt::Pixel p = rt::at(w.frame(), 1, 1);
        // Red can come only from the old scene and green only from the new one, so the two
        // channels follow the scenes separately.
        reds.push_back(int(p & 255));
        greens.push_back(int(p >> 8 & 255));
    }
    // Old scene darkens over the first half, the new one brightens over the second.
    EXPECT_LT(reds[5], 255);
    EXPECT_GT(reds[5], reds[20]);
    // Neither value can be negative, so a sum of 0 means both scenes are black at the changeover.
    EXPECT_EQ(reds[29] + greens[29], 0);
    EXPECT_GT(greens[50], greens[35]);
    // One frame past the loop no trace of the veil may remain, hence the exact match.
    EXPECT_EQ(rt::at(w.frame(), 1, 1), kGreen);
}

TEST(RenderFrame, SavedFrameReadsBackAsTheSamePixels) {
    rt::World w;
    // The block is off centre and does not fill the window, so a shifted or flipped picture would
    // not compare equal.
    w.scene->addChild(rt::World::block(1, 0, 2, 3, rgba(10, 200, 30, 255)).get());
    // Taken as a copy, so the comparison does not depend on what happens to the framebuffer after
    // this frame.
    const Image f = w.frame();
    ASSERT_TRUE(w.renderer->savePng("frame.png"));
    auto bytes = FileSystem::readFile(w.platform.writableDir() + "/frame.png");
    ASSERT_TRUE(bytes);
    auto back = decodePng(bytes->data(), bytes->size());
    ASSERT_TRUE(back);
    // PNG is lossless, so the bytes must match exactly.
    EXPECT_EQ(back->rgba, f.rgba);
}

}  // namespace

namespace {

TEST(RenderFrame, ABackgroundStandsInForTheClearOnlyWhereItCoversEverything) {
    rt::World w;
    const rt::Pixel k = rgba(0, 0, 0, 255), c = rgba(10, 20, 30, 255);
    struct Case {
        const char* name;
        // The case holds its own reference, so the sprite outlives its time in the scene.
        stage::Ref<stage::Sprite> s;
        // Expected rows 0 and 3. A block moved up by one point runs off the top and leaves only
        // the bottom row bare.
        std::vector<std::string> top, bottom;
    };
    auto half = stage::Sprite::createWithTexture(rt::texture(4, 1, {c, 0, c, rgba(0, 0, 0, 0)}));
    half->setAnchorPoint({0, 0});
    half->setScale(1, 4);  // stretched over the whole window, some pixels clear
    const Case cases[] = {
        {"opaque, whole window", rt::World::block(0, 0, 4, 4, c), rt::strs({c, c, c, c}), rt::strs({c, c, c, c})},
        {"opaque, one row short", rt::World::block(0, 1, 4, 4, c), rt::strs({c, c, c, c}), rt::strs({k, k, k, k})},
        {"whole window, partly transparent", half, rt::strs({c, k, c, k}), rt::strs({c, k, c, k})},
    };
    for (const auto& cs : cases) {
        SCOPED_TRACE(cs.name);
        w.scene->removeAllChildren();
        w.frame();  // leave last frame's pixels behind: a skipped clear would show them
        // Magenta occurs in no expected row, so a pixel left over from this frame cannot be
        // mistaken for a right one. All cases share one World for the same reason: the framebuffer
        // has to carry over.
        w.scene->addChild(rt::World::block(0, 0, 4, 4, rgba(255, 0, 255, 255)).get());
        w.frame();
        w.scene->removeAllChildren();
        w.scene->addChild(cs.s.get());
        const Image& f = w.frame();
        EXPECT_EQ(rt::row(f, 0), cs.top);
        EXPECT_EQ(rt::row(f, 3), cs.bottom);
    }
}

}  // namespace

namespace {

TEST(RenderFrame, ABackdropShowsWhereTheSceneLeavesTheWindowUncovered) {
    rt::World w;
    // The scene's layer squeezed to half its height, bottom-aligned.
    auto layer = Layer::create();
    // With the anchor at the bottom edge the squeeze pulls the top down, and the layer fills
    // points 0 to 2, which are rows 2 and 3.
    layer->setAnchorPoint({0.5f, 0});
    layer->setScaleY(0.5f);
    layer->addChild(rt::World::block(0, 0, 4, 4, kRed).get());
    w.scene->addChild(layer.get());
    EXPECT_EQ(rt::row(w.frame(), 0), rt::strs({kBlack, kBlack, kBlack, kBlack})) << "no backdrop: black";

    auto backdrop = Node::create();
    backdrop->addChild(rt::World::block(0, 0, 4, 4, kBlue).get());
    Runtime::get().setBackdrop(backdrop);
    const Image& f = w.frame();
    for (int y : {0, 1}) EXPECT_EQ(rt::row(f, y), rt::strs({kBlue, kBlue, kBlue, kBlue})) << y;
    for (int y : {2, 3}) EXPECT_EQ(rt::row(f, y), rt::strs({kRed, kRed, kRed, kRed})) << y;

    // Behind the incoming scene of a fade as well, veiled like the scenes.
    auto next = Scene::create();
    // The incoming scene is empty, so whatever shows in the second half of the fade is the
    // backdrop.
    Runtime::get().replaceSceneWithFade(next, 1.0f);
    // Three quarters through, the veil is only partly lifted, so the pixel must be neither black
    // nor full blue.
    w.platform.advance(0.75);
    const rt::Pixel p = rt::at(w.frame(), 0, 3);
    EXPECT_NE(p, kBlack);
    EXPECT_NE(p, kBlue);
    // This brings the total to 1.25 seconds, past the end of the fade.
    w.platform.advance(0.5);
    EXPECT_EQ(rt::row(w.frame(), 3), rt::strs({kBlue, kBlue, kBlue, kBlue}));

    // The Runtime is shared, so a backdrop left in place would show up in later tests.
    Runtime::get().setBackdrop(nullptr);
    EXPECT_EQ(rt::row(w.frame(), 0), rt::strs({kBlack, kBlack, kBlack, kBlack}));
}

}  // namespace

TEST(RenderFrame, AClearLeftForLaterDrawsAsAtOnceWhateverOpaqueFillsAndBandsCoverFirst) {
    // Each case drawn after a clear left for later, and after a clear done at
    // once: the same pixels, over whatever the buffer held before.
    const rt::Pixel sky = rgba(143, 211, 244, 255);
    auto opaque = rt::solid(6, 4, rgba(40, 90, 20, 255));
    auto seeThrough = rt::solid(6, 4, rgba(40, 0, 20, 128));
    const BlendFunc over{blend::SRC_ALPHA, blend::ONE_MINUS_SRC_ALPHA};
    struct Case {
        const char* name;
        // Runs twice per case, once for each kind of clear, so it must draw the same both times.
        std::function<void(Canvas&)> draw;
    };
    const auto fill = [](Canvas& c, Size quad, Color4B colour, BlendFunc b) { c.fillRect(quad, Affine::identity(), colour, b); };
    // Whole rows of an opaque picture, `rows` high from row `from` up.
    auto stripe = rt::solid(6, 1, rgba(200, 30, 60, 255));
    // `from` counts upwards in points: on the canvas of height 4, from 3 with one row is the top
    // row and from 0 is the bottom one.
    const auto band = [&](Canvas& c, int from, int rows) {
        c.drawTexture(*stripe, Rect(0, 0, 6, 1), Size(6, float(rows)), Affine::translation(0, float(from)), {255, 255, 255, 255},
                      BlendFunc::premultiplied());
    };
    // The first fill may replace the clear altogether; the near misses may not. A fill 3.4 high
    // misses the top row, whose centre is at 3.5, alpha 254 lets a little of the black through,
    // and an additive fill needs the cleared pixels to add to.
    const Case cases[] = {
        {"the fill alone", [&](Canvas& c) { fill(c, {6, 4}, {143, 211, 244, 255}, over); }},
        {"then an opaque picture over it all",
         [&](Canvas& c) {
             fill(c, {6, 4}, {143, 211, 244, 255}, over);
             c.drawTexture(*opaque, Rect(0, 0, 6, 4), Size(6, 4), Affine::identity(), {255, 255, 255, 255}, BlendFunc::premultiplied());
         }},
        {"then a see-through picture over it all",
         [&](Canvas& c) {
             fill(c, {6, 4}, {143, 211, 244, 255}, over);
             c.drawTexture(*seeThrough, Rect(0, 0, 6, 4), Size(6, 4), Affine::identity(), {255, 255, 255, 255}, BlendFunc::premultiplied());
         }},
        {"then a smaller fill", [&](Canvas& c) {
             fill(c, {6, 4}, {143, 211, 244, 255}, over);
             fill(c, {3, 2}, {255, 0, 0, 255}, over);
         }},
        {"a row short", [&](Canvas& c) { fill(c, {6, 3.4f}, {143, 211, 244, 255}, over); }},
        {"not quite opaque", [&](Canvas& c) { fill(c, {6, 4}, {143, 211, 244, 254}, over); }},
        {"added, not stored", [&](Canvas& c) { fill(c, {6, 4}, {143, 211, 244, 255}, BlendFunc::additive()); }},
        {"turned", [&](Canvas& c) { c.fillRect({12, 12}, Affine::translation(3, -6) * Affine::rotation(30), {143, 211, 244, 255}, over); }},
        // Opaque bands of whole rows: the clear is left for the rows still uncovered.
        {"a band along the top, then the rest", [&](Canvas& c) {
             band(c, 3, 1);
             band(c, 0, 3);
         }},
        {"a band along the top, then a smaller picture", [&](Canvas& c) {
             band(c, 3, 1);
             // The picture covers only part of its two rows, so their other pixels still need the
             // clear, and it must not wipe the band already drawn.
             c.drawTexture(*opaque, Rect(0, 0, 2, 2), Size(2, 2), Affine::identity(), {255, 255, 255, 255}, BlendFunc::premultiplied());
         }},
        {"bands along the bottom and the top, then nothing", [&](Canvas& c) {
             // The two middle rows are never drawn, so it is left to settle() to clear them.
             band(c, 0, 1);
             band(c, 3, 1);
         }},
        {"a band along the top, then one across the middle", [&](Canvas& c) {
             band(c, 3, 1);
             // The bare rows now lie on both sides of this band, so what is left to clear is no
             // longer one run.
             band(c, 1, 1);
         }},
        {"a band along the top, then a fill of everything", [&](Canvas& c) {
             band(c, 3, 1);
             fill(c, {6, 4}, {143, 211, 244, 255}, over);
         }},
        {"a band along the top, then a see-through picture", [&](Canvas& c) {
             band(c, 3, 1);
             // A see-through draw reads what is beneath it: the band in the top row and the black
             // of the clear in the rest, which must therefore be in place first.
             c.drawTexture(*seeThrough, Rect(0, 0, 6, 4), Size(6, 4), Affine::identity(), {255, 255, 255, 255}, BlendFunc::premultiplied());
         }},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.name);
        std::vector<uint8_t> got[2];
        for (int later = 0; later < 2; ++later) {
            // Both runs start from the same filler. The immediate clear overwrites all of it, so a
            // row the delayed clear misses shows up as a difference.
            std::vector<uint8_t> pixels(6 * 4 * 4, 0x5A);
            Canvas c;
            c.reset(pixels.data(), 6, 4, Canvas::flipY(4));
            if (later) c.clearLater({0, 0, 0, 255});
            else c.clear({0, 0, 0, 255});
            cs.draw(c);
            // Does the clearing still owed, so it has to come before the pixels are copied.
            c.settle();
            got[later] = pixels;
        }
        EXPECT_EQ(got[1], got[0]);
    }
    // The first case really is the sky, and the short one keeps a black row.
    std::vector<uint8_t> pixels(6 * 4 * 4, 0x5A);
    // The comparison above would also pass if both runs were wrong in the same way, so one case is
    // checked against fixed colours.
    Canvas c;
    c.reset(pixels.data(), 6, 4, Canvas::flipY(4));
    c.clearLater({0, 0, 0, 255});
    fill(c, {6, 3.4f}, {143, 211, 244, 255}, over);
    c.settle();
    EXPECT_EQ(rt::at(pixels, 6, 2, 0), kBlack);
    EXPECT_EQ(rt::at(pixels, 6, 2, 3), sky);
}
