// Render targets: queued drawing recorded as a snapshot, flushing, the
// masking node's erase pass, saving and reloading, and clipping nodes on
// screen and inside targets.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "render_fixtures.h"
#include "scene/ClippingNode.h"
#include "scene/RenderTarget.h"
#include "storage/FileSystem.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

using namespace stage;
using rt::rgba;

namespace {

// kClear is zero in all four channels. The screen's background in these tests is opaque black
// instead, so a hole in a target and an empty spot on screen compare differently.
const rt::Pixel kRed = rgba(255, 0, 0, 255), kGreen = rgba(0, 255, 0, 255), kClear = 0;

// Copies the target's present pixels in the form the rt helpers take. It does not carry out queued
// drawing, so callers flush or run a frame first unless they want the state before it. The result
// is marked premultiplied because that is how targets store colour.
Image pixelsOf(RenderTarget* t) {
    Image img;
    img.width = t->getTexture()->width();
    img.height = t->getTexture()->height();
    img.rgba = t->getTexture()->pixels();
    img.premultiplied = true;
    return img;
}

class RenderTargetTest : public ::testing::Test {
protected:
    // Googletest builds a new fixture for each test, so a test may change the world, even take its
    // renderer away, without affecting the next one.
    rt::World world;
};

TEST_F(RenderTargetTest, DrawingWaitsForTheNextFrameOrAFlush) {
    auto target = RenderTarget::create(4, 4);
    auto node = rt::World::block(0, 0, 4, 4, kRed);
    target->begin();
    target->visitNode(node.get());
    target->end();
    // Reading the pixels must not run the queue by itself; the block shows up only after flush()
    // below.
    EXPECT_EQ(rt::at(pixelsOf(target.get()), 0, 0), kClear);
    EXPECT_GT(target->queuedCommands(), 0u);
    target->flush();
    EXPECT_EQ(rt::at(pixelsOf(target.get()), 0, 0), kRed);
    EXPECT_EQ(target->queuedCommands(), 0u);

    // The next frame carries out whatever is queued, renderer or not.
    for (bool withRenderer : {true, false}) {
        SCOPED_TRACE(withRenderer);
        // The renderer is not put back, so this round has to be the second of the two.
        if (!withRenderer) Runtime::get().setRenderer(nullptr);
        auto t2 = RenderTarget::create(2, 2);
        // A clear with no node visited is enough to be queued and carried out later.
        t2->beginWithClear(0, 1, 0, 1);
        t2->end();
        EXPECT_EQ(rt::at(pixelsOf(t2.get()), 1, 1), kClear);
        world.platform.frames(1);
        EXPECT_EQ(rt::at(pixelsOf(t2.get()), 1, 1), kGreen);
    }
}

TEST_F(RenderTargetTest, RecordsWhatIsVisibleWhenVisitedNotWhenDrawn) {
    // The photo: hide the controls, record, show them again at once.
    auto layer = Node::create();
    auto picture = rt::World::block(0, 0, 2, 4, kGreen);
    auto control = rt::World::block(2, 0, 2, 4, kRed);
    layer->addChild(picture.get());
    layer->addChild(control.get());
    auto target = RenderTarget::create(4, 4);
    // The visibility has to be changed before visitNode, which is the moment the layer is
    // recorded; changes after it no longer reach the recording.
    control->setVisible(false);
    target->begin();
    target->visitNode(layer.get());
    target->end();
    control->setVisible(true);
    picture->setPosition(2, 0);  // moving it afterwards changes nothing either
    world.platform.frames(1);
    const Image img = pixelsOf(target.get());
    // Green in columns 0 and 1 shows that the picture was recorded at its old place. Had the queue
    // looked at the nodes when it ran, green would not be there, and the control would have been
    // visible again.
    for (int y = 0; y < 4; ++y) EXPECT_EQ(rt::row(img, y), rt::strs({kGreen, kGreen, kClear, kClear}));
}

TEST_F(RenderTargetTest, VisitedNodesKeepTheirOwnTransformFromTheOrigin) {
    // Target rows are top first; (0, 0) is the lower-left corner.
    auto target = RenderTarget::create(4, 4);
    auto s = Sprite::createWithTexture(rt::solid(1, 1, kRed));
    s->setPosition(1, 1);
    s->setScale(2);  // covers (0, 0) to (2, 2)
    target->begin();
    target->visitNode(s.get());
    target->end();
    target->flush();
    const Image img = pixelsOf(target.get());
    EXPECT_EQ(rt::row(img, 0), rt::strs({kClear, kClear, kClear, kClear}));
    // Row r of a target four high covers y from 3 - r to 4 - r, so the sprite's span from y 0 to 2
    // fills rows 2 and 3.
    EXPECT_EQ(rt::row(img, 2), rt::strs({kRed, kRed, kClear, kClear}));
    EXPECT_EQ(rt::row(img, 3), rt::strs({kRed, kRed, kClear, kClear}));
}

TEST_F(RenderTargetTest, MaskPassErasesColourAndAlpha) {
    // The masking node: object, then a mask drawn with (ZERO,
    // ONE_MINUS_SRC_ALPHA) between an alpha-only colour mask and a full one.
    // Columns of the mask: opaque, clear, half, opaque.
    auto object = Sprite::createWithTexture(rt::solid(4, 4, rgba(200, 100, 50, 255)));
    // Sprites are placed by their centre, so a 4x4 sprite at (2, 2) covers the target exactly.
    object->setPosition(2, 2);
    Image m = rt::image(4, 4, {});
    const rt::Pixel cols[4] = {rgba(255, 255, 255, 255), 0, rgba(128, 128, 128, 128), rgba(0, 0, 0, 255)};
    // Writes pixels byte by byte, lowest byte (red) first. i % 4 is the column, so all four rows
    // are alike.
    for (int i = 0; i < 16; ++i)
        for (int c = 0; c < 4; ++c) m.rgba[size_t(i * 4 + c)] = uint8_t(cols[i % 4] >> (8 * c));
    auto mask = Sprite::createWithTexture(Texture::fromImage(m, "mask"));
    mask->setPosition(2, 2);
    // Leaves what is already in the target multiplied by one minus the mask's alpha: opaque mask
    // pixels erase it, clear ones keep it.
    mask->setBlendFunc({blend::ZERO, blend::ONE_MINUS_SRC_ALPHA});

    auto target = RenderTarget::create(4, 4);
    // The object is opaque and covers the whole target, so the second pass paints over the first
    // one's holes before the mask cuts them again.
    for (int pass = 0; pass < 2; ++pass) {  // twice: the same image as once
        target->begin();
        target->visitNode(object.get());
        target->setColorMask(false, false, false, true);
        target->visitNode(mask.get());
        // The full mask is restored so that later drawing, such as the object in the second pass,
        // reaches the colour channels again.
        target->setColorMask(true, true, true, true);
        target->end();
        world.platform.frames(1);
        const Image img = pixelsOf(target.get());
        // In the half column 127/255 remains: 200 becomes 100, 100 becomes 50, 50 becomes 25 and
        // alpha 255 becomes 127. Colour has to shrink with alpha even under the alpha-only mask,
        // or the pixel would no longer be validly premultiplied.
        for (int y = 0; y < 4; ++y)
            EXPECT_EQ(rt::row(img, y), rt::strs({kClear, rgba(200, 100, 50, 255), rgba(100, 50, 25, 127), kClear}));
    }

    // Shown in a scene with premultiplied blending, the hole shows what is below.
    world.scene->addChild(rt::World::block(0, 0, 4, 4, kGreen).get());
    target->setPosition(2, 2);
    world.scene->addChild(target.get());
    const Image& f = world.frame();
    // In the half column the green below is let through by 1 - 127/255, which adds 128 to the
    // recorded 50 and gives 178. Alpha adds up to 127 + 128 = 255.
    EXPECT_EQ(rt::row(f, 0), rt::strs({kGreen, rgba(200, 100, 50, 255), rgba(100, 178, 25, 255), kGreen}));
}

TEST_F(RenderTargetTest, SaveWritesStraightAlphaAndCallsBackOnTheNextFrame) {
    auto target = RenderTarget::create(2, 2);
    auto s = Sprite::createWithTexture(rt::texture(2, 2, {rgba(64, 0, 0, 128), kRed, rgba(0, 0, 0, 0), rgba(10, 20, 30, 40)}));
    s->setPosition(1, 1);
    target->beginWithClear(0, 0, 0, 0, 1);
    target->visitNode(s.get());
    target->end();
    int calls = 0;
    std::string gotPath;
    RenderTarget* gotTarget = nullptr;
    ASSERT_TRUE(target->saveToFile("shot.png", true, [&](RenderTarget* t, const std::string& path) {
        ++calls;
        gotTarget = t;
        gotPath = path;
        EXPECT_TRUE(FileSystem::exists(path));  // complete before the call
    }));
    // The bare name given to saveToFile is resolved against the writable path, and the callback
    // receives this full path.
    const std::string full = FileSystem::get().getWritablePath() + "shot.png";
    EXPECT_TRUE(FileSystem::exists(full));
    // The file is there as soon as saveToFile returns, but the callback waits for a frame.
    EXPECT_EQ(calls, 0);
    world.platform.frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(gotTarget, target.get());
    EXPECT_EQ(gotPath, full);
    // More frames must not repeat the callback.
    world.platform.frames(3);
    EXPECT_EQ(calls, 1);
    // No temporary file is left beside it.
    int files = 0;
    // rfind with position 0 tests for a prefix, so a leftover such as "shot.png.tmp" would be
    // counted too.
    for (auto& e : std::filesystem::directory_iterator(FileSystem::get().getWritablePath()))
        files += e.path().filename().string().rfind("shot.png", 0) == 0;
    EXPECT_EQ(files, 1);

    // The file holds straight alpha ...
    auto bytes = FileSystem::readFile(full);
    ASSERT_TRUE(bytes);
    int w = 0, h = 0, n = 0;
    // The final 4 asks for four channels whatever the file has, while n reports what the file
    // really contains. That is how the two saves are told apart: 4 with alpha, 3 without.
    stbi_uc* raw = stbi_load_from_memory(bytes->data(), int(bytes->size()), &w, &h, &n, 4);
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(n, 4);
    // The premultiplied red 64 at alpha 128 is divided out: 64 * 255 / 128 is 127.5, rounded to
    // 128.
    EXPECT_EQ(rt::str(rt::rgba(raw[0], raw[1], raw[2], raw[3])), rt::str(rgba(128, 0, 0, 128)));
    stbi_image_free(raw);
    // ... and reloads as the very pixels of the target.
    auto back = Texture::fromFile(full, "shot");
    ASSERT_TRUE(back);
    // Loading multiplies again, 128 * 128 / 255 being about 64, so the rounding on the way out is
    // not lost ground on the way back.
    EXPECT_EQ(back->pixels(), target->getTexture()->pixels());

    // Without alpha: RGB as seen over black.
    ASSERT_TRUE(target->saveToFile("opaque.png", false));
    bytes = FileSystem::readFile(FileSystem::get().getWritablePath() + "opaque.png");
    raw = stbi_load_from_memory(bytes->data(), int(bytes->size()), &w, &h, &n, 4);
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(n, 3);
    // Premultiplied colour is already the colour over black, so 64 is written as it is. The alpha
    // of 255 is filled in by the reader, as the file has none.
    EXPECT_EQ(rt::str(rt::rgba(raw[0], raw[1], raw[2], raw[3])), rt::str(rgba(64, 0, 0, 255)));
    stbi_image_free(raw);
}

TEST_F(RenderTargetTest, AGoneTargetsPixelsServeTheNextOfItsSizeOnlyWhenNothingElseShowsThem) {
    // A size no other test uses, so that no spare buffer of it lies about.
    auto drawnRed = [](int w, int h) {
        auto t = RenderTarget::create(w, h);
        t->beginWithClear(1, 0, 0, 1);
        t->end();
        t->flush();
        return t;
    };
    auto allClear = [](RenderTarget* t) {
        const auto& px = t->getTexture()->pixels();
        return !px.empty() && std::all_of(px.begin(), px.end(), [](uint8_t b) { return b == 0; });
    };

    auto a = drawnRed(7, 5);
    const uint8_t* buffer = a->getTexture()->pixels().data();
    a = nullptr;
    auto b = RenderTarget::create(7, 5);
    EXPECT_EQ(b->getTexture()->pixels().data(), buffer);
    EXPECT_TRUE(allClear(b.get())) << "a reused buffer starts transparent, as a fresh one";
    b = nullptr;

    // A texture or a sprite of the target still held elsewhere keeps its
    // pixels, and the next target of the size gets fresh ones.
    for (bool keepSprite : {false, true}) {
        SCOPED_TRACE(keepSprite);
        auto c = drawnRed(7, 5);
        Ref<Texture> texture = keepSprite ? nullptr : Ref<Texture>(c->getTexture());
        Ref<Sprite> sprite = keepSprite ? Ref<Sprite>(c->getSprite()) : nullptr;
        c = nullptr;
        Texture* shown = keepSprite ? sprite->getTexture() : texture.get();
        auto d = RenderTarget::create(7, 5);
        EXPECT_TRUE(allClear(d.get()));
        ASSERT_EQ(shown->pixels().size(), 7u * 5u * 4u);
        EXPECT_EQ(rt::at(shown->pixels(), 7, 3, 2), kRed);
        EXPECT_NE(d->getTexture()->pixels().data(), shown->pixels().data());
    }
}

TEST_F(RenderTargetTest, RefusesAbsurdSizes) {
    EXPECT_FALSE(RenderTarget::create(0, 10));
    EXPECT_FALSE(RenderTarget::create(-5, 10));
    // This would be ten thousand million pixels, a product that does not fit in 32 bits, so a size
    // check has to multiply in a wider type or limit each side.
    EXPECT_FALSE(RenderTarget::create(100000, 100000));
    EXPECT_TRUE(RenderTarget::create(1024, 768));
}

// --- clipping ----------------------------------------------------------------

struct ClipCase {
    const char* name;
    float threshold;
    bool inverted;
    std::vector<bool> shown;  // per column
};

// The stencil's alphas 0, 50, 128 and 255 are about 0, 0.20, 0.502 and 1 on the threshold's scale,
// so at 0.5 the third column only just passes. A threshold of 1 does not demand full alpha but
// switches the test off, and even the column with alpha 0 shows.
const ClipCase kClipCases[] = {
    {"threshold 0: any alpha counts", 0.0f, false, {false, true, true, true}},
    {"threshold 0.5", 0.5f, false, {false, false, true, true}},
    {"threshold 1: the stencil's whole quad", 1.0f, false, {true, true, true, true}},
    {"inverted at 0.5", 0.5f, true, {true, true, false, false}},
};

// A clipping node over a red 4x4 block, the stencil's columns of alpha 0, 50, 128, 255.
Ref<ClippingNode> clipped(const ClipCase& c) {
    Image st = rt::image(4, 4, {});
    const uint8_t alphas[4] = {0, 50, 128, 255};
    // All four bytes get the alpha value, which is white in premultiplied form.
    for (int i = 0; i < 16; ++i)
        for (int k = 0; k < 4; ++k) st.rgba[size_t(i * 4 + k)] = alphas[i % 4];
    auto stencil = Sprite::createWithTexture(Texture::fromImage(st, "stencil"));
    // With the anchor in its corner the stencil covers (0, 0) to (4, 4), the same area as the red
    // block, so stencil columns and content columns match.
    stencil->setAnchorPoint({0, 0});
    auto clip = ClippingNode::create(stencil);
    clip->setAlphaThreshold(c.threshold);
    clip->setInverted(c.inverted);
    clip->addChild(rt::World::block(0, 0, 4, 4, kRed).get());
    return clip;
}

TEST_F(RenderTargetTest, ClippingShowsContentWhereTheStencilPassesOnScreenAndInTargets) {
    for (const auto& c : kClipCases) {
        SCOPED_TRACE(c.name);
        auto clip = clipped(c);
        world.scene->removeAllChildren();
        world.scene->addChild(clip.get());
        const Image& f = world.frame();
        auto target = RenderTarget::create(4, 4);
        target->beginWithClear(0, 0, 0, 0, 1);
        // The same clip is a child of the scene and is visited into the target, so both routes are
        // checked on one node.
        target->visitNode(clip.get());
        target->end();
        target->flush();
        const Image img = pixelsOf(target.get());
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(rt::at(f, x, 2), c.shown[size_t(x)] ? kRed : rgba(0, 0, 0, 255)) << "screen column " << x;
            EXPECT_EQ(rt::at(img, x, 2), c.shown[size_t(x)] ? kRed : kClear) << "target column " << x;
        }
    }
}

TEST_F(RenderTargetTest, ClipsNestAndAMissingStencilShowsNothing) {
    // Outer clip keeps columns 2-3, inner keeps rows 0-1 from the top (y 2 to 4).
    auto outer = ClippingNode::create(rt::World::block(2, 0, 2, 4, kGreen));
    auto inner = ClippingNode::create(rt::World::block(0, 2, 4, 2, kGreen));
    inner->addChild(rt::World::block(0, 0, 4, 4, kRed).get());
    outer->addChild(inner.get());
    world.scene->addChild(outer.get());
    const rt::Pixel k = rgba(0, 0, 0, 255);
    const Image& f = world.frame();
    // Only the overlap of both clips is left: columns 2 and 3 from the outer one, rows 0 and 1
    // from the inner one.
    EXPECT_EQ(rt::row(f, 0), rt::strs({k, k, kRed, kRed}));
    EXPECT_EQ(rt::row(f, 1), rt::strs({k, k, kRed, kRed}));
    EXPECT_EQ(rt::row(f, 2), rt::strs({k, k, k, k}));
    // Without a stencil nothing counts as passing, so a clip that is not inverted hides all its
    // content.
    outer->setStencil(nullptr);
    EXPECT_EQ(rt::row(world.frame(), 0), rt::strs({k, k, k, k}));
    outer->setInverted(true);  // inverted without a stencil: everything passes, only the inner clip is left
    const Image& g = world.frame();
    EXPECT_EQ(rt::row(g, 0), rt::strs({kRed, kRed, kRed, kRed}));
    EXPECT_EQ(rt::row(g, 2), rt::strs({k, k, k, k}));
}

}  // namespace
