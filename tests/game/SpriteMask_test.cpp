// The masking node on a 4 x 4 window: the object drawn with a hole where
// the mask is opaque, passes that repeat without change, the mask erased
// again after a move, snapshots, its references and its checked arguments.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../engine/render_fixtures.h"
#include "SpriteMask.h"
#include "core/Assert.h"
#include "core/Log.h"

using namespace stage;
using rt::rgba;

namespace {

const rt::Pixel kRed = rgba(200, 0, 0, 255), kBlue = rgba(0, 0, 200, 255), kClear = 0;
const rt::Pixel kBlack = rgba(0, 0, 0, 255);  // the window behind everything

Image pixelsOf(SpriteMask* m) {
    Image img;
    img.width = m->getMasked()->getTexture()->width();
    img.height = m->getMasked()->getTexture()->height();
    img.rgba = m->getMasked()->getTexture()->pixels();
    return img;
}

// A 1 x 1 opaque mask sprite whose lower-left corner sits at (x, y).
Ref<Sprite> maskAt(float x, float y, int w = 1, int h = 1) { return rt::World::block(x, y, w, h, rgba(255, 255, 255, 255)); }

struct SpriteMaskTest : ::testing::Test {
    rt::World world;  // a 4 x 4 window: the masker's target is 4 x 4
    Ref<Sprite> object = rt::World::block(0, 0, 4, 4, kRed);
};

TEST_F(SpriteMaskTest, ShowsTheObjectWithAHoleWhereTheMaskIsOpaque) {
    auto mask = maskAt(1, 2, 2, 1);
    auto masker = SpriteMask::createMaskForObject(object.get(), mask.get());
    ASSERT_TRUE(masker);
    EXPECT_EQ(masker->getChildrenCount(), 1u);
    EXPECT_EQ(masker->getMasked()->getPosition(), Vec2(2, 2)) << "the target covers the window";
    EXPECT_EQ(mask->getBlendFunc(), SpriteMask::kEraseBlend);
    // Creation alone draws nothing.
    world.platform.frames(1);
    EXPECT_EQ(rt::row(pixelsOf(masker.get()), 0), rt::strs({kClear, kClear, kClear, kClear}));

    masker->mask();
    world.platform.frames(1);
    const Image img = pixelsOf(masker.get());  // top row first; the hole is at y = 2, row 1
    EXPECT_EQ(rt::row(img, 0), rt::strs({kRed, kRed, kRed, kRed}));
    EXPECT_EQ(rt::row(img, 1), rt::strs({kRed, kClear, kClear, kRed}));
    EXPECT_EQ(rt::row(img, 3), rt::strs({kRed, kRed, kRed, kRed}));

    // In the scene, over something blue, the hole shows the blue and no red.
    world.scene->addChild(rt::World::block(0, 0, 4, 4, kBlue).get());
    world.scene->addChild(masker.get());
    EXPECT_EQ(rt::row(world.frame(), 1), rt::strs({kRed, kBlue, kBlue, kRed}));
}

TEST_F(SpriteMaskTest, AnOpaqueMaskOverTheWholeWindowHidesEverything) {
    auto mask = maskAt(0, 0, 4, 4);
    auto masker = SpriteMask::createMaskForObject(object.get(), mask.get());
    ASSERT_TRUE(masker);
    masker->maskWithClear(0, 1, 0, 1);  // even a cleared colour goes
    world.platform.frames(1);
    const Image img = pixelsOf(masker.get());
    for (int y = 0; y < 4; ++y) EXPECT_EQ(rt::row(img, y), rt::strs({kClear, kClear, kClear, kClear})) << y;
    world.scene->addChild(masker.get());
    EXPECT_EQ(rt::row(world.frame(), 2), rt::strs({kBlack, kBlack, kBlack, kBlack}));
}

TEST_F(SpriteMaskTest, PassesRepeatWithoutChangeAndClearingStartsAfresh) {
    auto mask = maskAt(2, 0, 1, 4);
    auto masker = SpriteMask::createMaskForObject(object.get(), mask.get());
    ASSERT_TRUE(masker);
    masker->maskWithoutClear();
    world.platform.frames(1);
    const Image once = pixelsOf(masker.get());
    masker->maskWithoutClear();
    world.platform.frames(1);
    EXPECT_EQ(pixelsOf(masker.get()).rgba, once.rgba) << "an opaque object: twice is the same as once";

    // An object that covers only the left half: a cleared pass loses the
    // old right half, a kept pass would not.
    auto half = rt::World::block(0, 0, 2, 4, kBlue);
    masker->setObject(half.get());
    masker->maskWithoutClear();
    world.platform.frames(1);
    EXPECT_EQ(rt::row(pixelsOf(masker.get()), 0), rt::strs({kBlue, kBlue, kClear, kRed}));
    masker->maskWithClear(0, 0, 0, 0);
    world.platform.frames(1);
    EXPECT_EQ(rt::row(pixelsOf(masker.get()), 0), rt::strs({kBlue, kBlue, kClear, kClear}));
}

TEST_F(SpriteMaskTest, RedrawingTheMaskAfterAMoveAddsTheNewHoleAndKeepsTheOld) {
    auto mask = maskAt(0, 3);
    auto masker = SpriteMask::createMaskForObject(object.get(), mask.get());
    ASSERT_TRUE(masker);
    masker->mask();
    world.platform.frames(1);
    // Moving the object or the mask changes nothing until a pass.
    mask->setPosition(3, 0);
    object->setColor({0, 0, 255});  // drawn again, it would turn black
    world.platform.frames(1);
    EXPECT_EQ(rt::row(pixelsOf(masker.get()), 0), rt::strs({kClear, kRed, kRed, kRed}));
    EXPECT_EQ(rt::row(pixelsOf(masker.get()), 3), rt::strs({kRed, kRed, kRed, kRed}));
    // reDrawMask erases the new place and does not draw the object again.
    masker->reDrawMask();
    world.platform.frames(1);
    EXPECT_EQ(rt::row(pixelsOf(masker.get()), 0), rt::strs({kClear, kRed, kRed, kRed}));
    EXPECT_EQ(rt::row(pixelsOf(masker.get()), 3), rt::strs({kRed, kRed, kRed, kClear}));
}

TEST_F(SpriteMaskTest, HoldsWhatItIsGivenAndSettingTheSameAgainChangesNothing) {
    Sprite* mask = nullptr;
    Node* obj = nullptr;
    Ref<SpriteMask> masker;
    {
        auto m = maskAt(0, 0);
        auto o = rt::World::block(0, 0, 4, 4, kRed);
        mask = m.get();
        obj = o.get();
        masker = SpriteMask::createMaskForObject(o.get(), m.get());
    }
    ASSERT_TRUE(masker);
    // The masker alone keeps both alive; the same again neither frees nor changes them.
    EXPECT_EQ(mask->referenceCount(), 1u);
    EXPECT_EQ(obj->referenceCount(), 1u);
    masker->setMask(mask);
    masker->setObject(obj);
    EXPECT_EQ(masker->maskSprite(), mask);
    EXPECT_EQ(masker->getObject(), obj);
    EXPECT_EQ(mask->referenceCount(), 1u);
    EXPECT_EQ(obj->referenceCount(), 1u);
    masker->mask();
    world.platform.frames(1);
    EXPECT_EQ(rt::row(pixelsOf(masker.get()), 3), rt::strs({kClear, kRed, kRed, kRed}));

    // A new mask gets the erasing blend too.
    auto other = maskAt(3, 3);
    masker->setMask(other.get());
    EXPECT_EQ(other->getBlendFunc(), SpriteMask::kEraseBlend);

    // The target: the same again stays; a new one becomes the only child.
    RenderTarget* first = masker->getMasked();
    masker->setMasked(first);
    EXPECT_EQ(masker->getMasked(), first);
    EXPECT_EQ(first->getParent(), masker.get());
    auto second = RenderTarget::create(4, 4);
    masker->setMasked(second.get());
    EXPECT_EQ(masker->getMasked(), second.get());
    ASSERT_EQ(masker->getChildrenCount(), 1u);
    EXPECT_EQ(masker->getChildren()[0].get(), second.get());
}

TEST_F(SpriteMaskTest, AMissingObjectOrMaskIsReportedAndMakesNoMasker) {
    std::vector<std::string> reported;
    AssertHandler previous = setAssertHandler([&](const std::string& m) { reported.push_back(m); });
    auto mask = maskAt(0, 0);
    LogCapture log;
    struct Case {
        Node* object;
        Sprite* mask;
        std::vector<std::string> messages;
    } cases[] = {
        {nullptr, mask.get(), {"Invalid sprite for object"}},
        {object.get(), nullptr, {"Invalid sprite for mask"}},
        {nullptr, nullptr, {"Invalid sprite for object", "Invalid sprite for mask"}},
    };
    for (const auto& c : cases) {
        reported.clear();
        EXPECT_FALSE(SpriteMask::createMaskForObject(c.object, c.mask));
        EXPECT_EQ(reported, c.messages);
    }
    EXPECT_TRUE(log.contains("Assert failed: Invalid sprite for object"));
    EXPECT_EQ(mask->getBlendFunc(), BlendFunc{}) << "a refused mask is left as it was";
    setAssertHandler(previous);
}

}  // namespace
