// The decoration level on its real art: the layout, the paged panel and its
// three states, the colour wheels and their dots, the items, the lines and
// the slider, the masked background, and the done button's photo, album
// copy, cut-out and completion.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "../engine/file_faults.h"
#include "ExitPopoupView.h"
#include "GameHarness.h"
#include "Level5.h"
#include "Level6.h"
#include "PhotoCapture.h"
#include "Particle.h"
#include "SpriteMask.h"
#include "render/CpuRenderer.h"
#include "render/ImageWriter.h"
#include "scene/AlertBox.h"
#include "setting_penal.h"
#include "storage/FileSystem.h"

namespace {

using stage::Image;
using stage::Node;
using stage::Sprite;
using stage::Vec2;
namespace fs = std::filesystem;

// The vertical scale the level is expected to give its sprites, 758/768 or about 0.987. The
// background picture is 768 rows high, so at this scale it stands 758 points high.
constexpr float kSy = 758.0f / 768.0f;

// One pixel with its channels widened to int, so the tests can subtract and add them freely, as in
// r + g + b > 600.
struct Px {
    int r, g, b, a;
};
// Rows count from the top of the image while the layer's y runs upwards, so callers pass 768 - y.
// There are four bytes to a pixel: in a 1024 wide image, x 512 in row 5 starts at (5 * 1024 + 512)
// * 4 = 22528. Nothing checks the range here, so x and row must lie inside the image.
Px at(const Image& img, int x, int row) {
    const size_t i = (size_t(row) * size_t(img.width) + size_t(x)) * 4;
    return {img.rgba[i], img.rgba[i + 1], img.rgba[i + 2], img.rgba[i + 3]};
}
// The tolerance holds for each channel on its own, alpha included, and is inclusive. A tolerance
// of 0 asks for identical pixels.
bool near(Px p, Px q, int tol) {
    return std::abs(p.r - q.r) <= tol && std::abs(p.g - q.g) <= tol && std::abs(p.b - q.b) <= tol &&
           std::abs(p.a - q.a) <= tol;
}

// An unreadable file gives an empty optional, so callers assert on the result before they
// dereference it.
std::optional<Image> readPng(const std::string& path) {
    auto bytes = stage::FileSystem::readFile(path);
    if (!bytes) return std::nullopt;
    return stage::decodePng(bytes->data(), bytes->size());
}

// The alpha of a sprite's image under a point of its parent's space (y up).
int alphaUnder(const Image& pic, const Sprite* s, Vec2 parentPoint) {
    // Undoing the sprite's own transform turns the parent's point into a point of the picture,
    // whatever the sprite's position and scale. The transform must have an inverse, so a sprite
    // scaled to 0, like a tile that has not popped in, cannot be used here.
    const Vec2 local = s->getNodeToParentTransform().inverse()->apply(parentPoint);
    // The subtraction turns y up into rows down: in a 768 high picture a local y of 0.5 gives
    // 767.5, which is row 767, the bottom one. floor matters just left of the picture, where a
    // plain cast would turn -0.3 into column 0 instead of -1.
    const int x = int(std::floor(local.x)), row = int(std::floor(float(pic.height) - local.y));
    // Beyond the picture's edges there is nothing drawn, which counts as fully clear.
    if (x < 0 || row < 0 || x >= pic.width || row >= pic.height) return 0;
    return at(pic, x, row).a;
}

// Inside or outside an image's opaque shape by a margin, or near its edge.
enum class Where { Inside, Outside, Edge };
// Nine points are sampled, at -2, 0 and 2 around p on both axes. All of them at alpha 255 means
// Inside and all at 0 means Outside; a mix, or a half-clear pixel, is Edge. The pixel comparisons
// leave Edge points out, so smoothing along the outline cannot fail them.
Where whereIn(const Image& pic, const Sprite* s, Vec2 p) {
    int lo = 255, hi = 0;
    for (int dy = -2; dy <= 2; dy += 2)
        for (int dx = -2; dx <= 2; dx += 2) {
            const int a = alphaUnder(pic, s, {p.x + float(dx), p.y + float(dy)});
            lo = std::min(lo, a);
            hi = std::max(hi, a);
        }
    if (lo == 255) return Where::Inside;
    if (hi == 0) return Where::Outside;
    return Where::Edge;
}

struct Level5Test : ::testing::Test {
    GameHarness h;
    Level5* level = nullptr;

    void SetUp() override {
        h.host().answerCalls("SaveImageAndroidJNI", true);  // an album that takes the photo
        level = h.launchLevel<Level5>();
        ASSERT_NE(level, nullptr);
    }
    Vec2 s(float x, float y) const { return {x * level->scaleX, y * level->scaleY}; }
    Vec2 window(Vec2 layerPoint) const { return h.windowPointOf(level, layerPoint); }
    void tapAt(Vec2 layerPoint) { h.tap(window(layerPoint)); }
    void tap(const Node* n) { h.tapNode(n); }
    // Opens the items of category c (2 to 5) and lets them pop in.
    void openCategory(int c) {
        if (c == 5) {
            tap(level->lowerArrow);
            h.advance(0.6);
        }
        tap(level->categoryButtons[c]);
        h.advance(0.8);
    }
    // Pages on to item i and taps it; the sounds of that tap.
    size_t pickItem(int i) {
        const int page = (i - 1) / 4;
        for (int k = 0; k < page; ++k) {
            tap(level->lowerArrow);
            h.advance(0.6);
        }
        const size_t before = h.audio().countEffect("blub.mp3");
        tap(level->itemButtons[i]);
        h.advance(0.5);
        return h.audio().countEffect("blub.mp3") - before;
    }
    // The first colour wheel comes in and turns once.
    void showWheelOne() {
        tap(level->categoryButtons[1]);
        h.advance(3.0);
    }
    // Taps dot i of a wheel where it is drawn.
    void tapDot(int wheel, int i) {
        Sprite* d = level->wheelDots[wheel][i];
        h.tap(h.designToWindow(level->colourWheels[wheel]->convertToWorldSpace(d->getPosition())));
    }
    std::string file(const std::string& name) const { return h.writableDir() + "/" + name; }
    std::set<int> shownItems() const {
        std::set<int> out;
        for (int i = 1; i <= Level5::kItems; ++i)
            if (level->itemButtons[i]->getScaleX() > 0.99f) out.insert(i);
        return out;
    }
    std::set<int> shownCategories() const {
        std::set<int> out;
        for (int c = 1; c <= Level5::kCategories; ++c)
            if (level->categoryButtons[c]->getScaleX() > 0.98f) out.insert(c);
        return out;
    }
};

}  // namespace

// The sprites are looked up by node name, so the names in the table are part of what the level
// must keep, index brackets included.
TEST_F(Level5Test, CreationLaysOutEveryMemberAsOrdered) {
    struct Row {
        const char* name;
        const char* image;
        Vec2 pos;
        float sx, sy;
        int z;
        bool visible;
    };
    const float sx = 1, sy = kSy;
    // Two ways of hiding show up in these rows. Category 5 and the items are visible but scaled to
    // 0, while the decorations keep their scale and are switched invisible. The wheels are
    // neither: they wait 1000 points off to the side, the first at x 14 - 1000 = -986.
    const Row rows[] = {
        {"backgroundSprite", "Bg_1.png", s(512, 384), sx, sy, 0, true},
        {"panelSprite", "L5_panel.png", s(185, 335), sx, sy + 0.3f, 10, true},
        {"lowerArrow", "L5_Prev.png", s(185, 72), sx, sy, 10, true},
        {"upperArrow", "L5_Next.png", s(185, 591), sx, sy, 10, true},
        {"categoryButtons[1]", "panel_obj_1.png", s(185, 484), sx, sy, 10, true},
        {"categoryButtons[4]", "panel_obj_4.png", s(185, 158), sx, sy, 10, true},
        {"categoryButtons[5]", "panel_obj_5.png", s(185, 484), 0, 0, 10, true},
        {"itemButtons[1]", "panel_obj2_1.png", s(185, 484), 0, 0, 10, true},
        {"itemButtons[10]", "panel_obj2_10.png", s(185, 376), 0, 0, 10, true},
        {"potMaskSprite", "L5_Pot1.png", s(512, 334), sx, sy, 0, true},
        {"potSprite", "L5_Pot1.png", s(512, 334), sx, sy, 0, true},
        {"textureSprite", "panel_texture_3.png", s(512, 334), 1.2f, 1.2f, 0, false},
        {"patternSprite", "pattern_2.png", s(517, 243), sx, sy, 0, false},
        {"designSprite", "design_10.png", s(517, 243), sx, sy, 0, false},
        {"lineSprites[1]", "line_3.png", s(515, 469), sx, sy, 0, false},
        {"lineSprites[2]", "line_3.png", s(515, 419), sx, sy, 0, false},
        {"colourWheels[1]", "color_Box.png", {14 - 1000, 299 * sy}, sx, sy, 15, true},
        {"colourWheels[2]", "color_Box.png", s(2010, 299), sx, sy, 15, true},
        {"backButton", "Img_Back.png", s(64, 527), sx, sy, 15, true},
        {"doneButton", "btnskip.png", {854, 600}, sx, sy, 40, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The cast gives null both for a name that is not found and for a node that is no sprite.
        // The assertion then ends the test before the pointer is used.
        auto* sprite = dynamic_cast<Sprite*>(level->findNodeByName(r.name));
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getParent(), level);
        EXPECT_EQ(sprite->getImageName(), r.image);
        expectNear(sprite->getPosition(), r.pos);
        EXPECT_FLOAT_EQ(sprite->getScaleX(), r.sx);
        EXPECT_FLOAT_EQ(sprite->getScaleY(), r.sy);
        EXPECT_EQ(sprite->getLocalZOrder(), r.z);
        EXPECT_EQ(sprite->isVisible(), r.visible);
    }
    // Draw order within z 0: background, silhouette, coloured pot, then the decorations.
    auto arrival = [](const Node* n) { return n->getOrderOfArrival(); };
    // Nodes with the same z are drawn in order of arrival, so the order in which the level adds
    // them matters. A texture added before the coloured pot would be drawn underneath it.
    EXPECT_LT(arrival(level->backgroundSprite), arrival(level->potMaskSprite));
    EXPECT_LT(arrival(level->potMaskSprite), arrival(level->potSprite));
    EXPECT_LT(arrival(level->potSprite), arrival(level->textureSprite));
    EXPECT_LT(arrival(level->designSprite), arrival(level->lineSprites[1]));

    EXPECT_EQ(level->lowerArrow->getOpacity(), 255);
    EXPECT_EQ(level->upperArrow->getOpacity(), 150);
    const float slotY[4] = {484, 376, 267, 158};
    // Twelve slots make three pages of four, and the heights repeat from page to page. Slot 10
    // gives (10 - 1) % 4 = 1, the second height, 376, which is also where the table expects item
    // 10.
    for (int k = 1; k <= 12; ++k) expectNear(level->slotPositions[k], s(185, slotY[(k - 1) % 4]));

    // The masker: the background with the silhouette as its hole, at z 1.
    ASSERT_NE(level->backgroundMask, nullptr);
    // Being at z 1 puts the masked background above the pot and its decorations at z 0, so it
    // covers what sticks out of the pot, and still below the panel at z 10.
    EXPECT_EQ(level->backgroundMask->getLocalZOrder(), 1);
    EXPECT_EQ(level->backgroundMask->getObject(), level->backgroundSprite);
    EXPECT_EQ(level->backgroundMask->maskSprite(), level->potMaskSprite);
    EXPECT_EQ(level->potMaskSprite->getBlendFunc(), SpriteMask::kEraseBlend);

    ASSERT_NE(level->sizeSlider, nullptr);
    // The slider is put away by its scale as well; its setting of 50 is already there while it
    // cannot be seen.
    EXPECT_FLOAT_EQ(level->sizeSlider->getScaleX(), 0);
    EXPECT_EQ(level->sizeSlider->getPercent(), 50);
    EXPECT_EQ(level->sizeSlider->getLocalZOrder(), 100);
    expectNear(level->sizeSlider->getPosition(), s(508, 22));

    // Eleven tinted dots on each wheel, each with its highlight at its centre.
    for (int w = 1; w <= 2; ++w)
        for (int i = 1; i <= Level5::kDots; ++i) {
            Sprite* d = level->wheelDots[w][i];
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->getParent(), level->colourWheels[w]);
            EXPECT_EQ(d->getColor(), Level5::dotColours[i]);
            expectNear(level->dotHighlights[w][i]->getPosition(),
                       {d->getContentSize().width / 2, d->getContentSize().height / 2});
        }
    EXPECT_EQ(Level5::dotColours[7], (stage::Color3B{197, 1, 26}));

    // The panel's own next button waits off screen: the done button stands in for it.
    EXPECT_GT(level->settingsPanel->panelNextButton->getPositionX(), 1e9f);
    EXPECT_FALSE(isCameraPress);
    // A second of running time gives anything scheduled at the start the chance to ask for an
    // advert, so the zero count covers more than the moment of creation.
    h.advance(1.0);
    EXPECT_EQ(h.host().count("cacheInterstitial"), 0u);
}

TEST_F(Level5Test, ButtonsAreFingerSizedAndClearOfEachOther) {
    // A tile that has not popped in has scale 0 and so an empty bounding box, which would tell
    // nothing about overlaps. Given a scale, the box is worked out from the content size around
    // the node's position, as the tile will stand later. A scale of 0 means the node's box as it
    // is now.
    auto box = [](const Node* n, float scale = 0) {
        stage::Rect r = n->getBoundingBox();
        if (scale > 0) {  // as it stands once popped in
            const stage::Size c = n->getContentSize();
            r = {n->getPositionX() - c.width * scale / 2, n->getPositionY() - c.height * scale / 2, c.width * scale,
                 c.height * scale};
        }
        return r;
    };
    auto apart = [](stage::Rect a, stage::Rect b) { return !a.intersectsRect(b); };
    const stage::Rect back = box(level->backButton);
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        const stage::Rect slot = box(level->itemButtons[k], 1);
        EXPECT_GE(std::min(slot.size.width, slot.size.height), 90);
        EXPECT_TRUE(apart(slot, back)) << "a tap on the back button must not press a tile";
        EXPECT_TRUE(apart(slot, box(level->upperArrow)));
        EXPECT_TRUE(apart(slot, box(level->lowerArrow)));
        // The fourth tile has no neighbour below it on its page; item 5 shares the first slot with
        // item 1.
        if (k < 4) {
            EXPECT_TRUE(apart(slot, box(level->itemButtons[k + 1], 1)));
        }
    }
    EXPECT_GE(box(level->doneButton).size.height, 90);
    EXPECT_GE(box(level->upperArrow).size.width, 120);
    // The lines' grip at the slider's middle setting.
    EXPECT_GE(level->lineSprites[1]->getContentSize().height * 0.6f, 40);
}

// Each press is followed by 0.6 s, enough for the old buttons to shrink and the new ones to grow,
// since the sets are read from the scales. An arrow at opacity 150 marks an end of the list and
// must do nothing when pressed.
TEST_F(Level5Test, ThePanelPagesThroughCategoriesAndItems) {
    using Set = std::set<int>;
    EXPECT_EQ(shownCategories(), (Set{1, 2, 3, 4}));
    // Category list, page 1: only the lines.
    tap(level->lowerArrow);
    h.advance(0.6);
    EXPECT_EQ(shownCategories(), (Set{5}));
    EXPECT_EQ(level->pageIndex, 1);
    EXPECT_EQ(level->upperArrow->getOpacity(), 255);
    EXPECT_EQ(level->lowerArrow->getOpacity(), 150);
    tap(level->lowerArrow);  // faint: nothing
    h.advance(0.6);
    EXPECT_EQ(level->pageIndex, 1);
    tap(level->upperArrow);
    h.advance(0.6);
    EXPECT_EQ(shownCategories(), (Set{1, 2, 3, 4}));
    EXPECT_EQ(level->upperArrow->getOpacity(), 150);

    // Patterns: three pages of items.
    h.audio().clear();
    openCategory(3);
    EXPECT_EQ(h.audio().countEffect("blub.mp3"), 1u);
    EXPECT_TRUE(level->itemsShown);
    EXPECT_EQ(level->selectedCategory, 3);
    EXPECT_EQ(shownCategories(), Set{});
    EXPECT_EQ(shownItems(), (Set{1, 2, 3, 4}));
    EXPECT_EQ(level->itemButtons[7]->getImageName(), "panel_obj3_7.png");
    struct Step {
        // A pointer to member lets the table name the arrow to press; it is resolved against the
        // level in the loop below.
        Sprite* Level5::*arrow;
        int page;
        Set items;
        int upper, lower;
    } steps[] = {
        {&Level5::lowerArrow, 1, {5, 6, 7, 8}, 255, 255}, {&Level5::lowerArrow, 2, {9, 10}, 255, 150},
        {&Level5::lowerArrow, 2, {9, 10}, 255, 150},       {&Level5::upperArrow, 1, {5, 6, 7, 8}, 255, 255},
        {&Level5::upperArrow, 0, {1, 2, 3, 4}, 150, 255},  {&Level5::upperArrow, 0, {1, 2, 3, 4}, 150, 255},
    };
    // The steps build on one another. Ten items end on page 2, so the third step presses the faint
    // lower arrow there and stays, and the last step does the same with the upper arrow on page 0.
    for (const Step& st : steps) {
        tap(level->*st.arrow);
        h.advance(0.6);
        SCOPED_TRACE(st.page);
        EXPECT_EQ(level->pageIndex, st.page);
        EXPECT_EQ(shownItems(), st.items);
        EXPECT_EQ(level->upperArrow->getOpacity(), st.upper);
        EXPECT_EQ(level->lowerArrow->getOpacity(), st.lower);
    }
    // Back from page 1 of the items: page 0 of the categories, no items.
    tap(level->lowerArrow);
    h.advance(0.6);
    // Pressed from page 1 on purpose: the page number is shared by the items and the categories,
    // so a back button that did not reset it would open the category list on its second page.
    tap(level->backButton);
    h.advance(0.6);
    EXPECT_FALSE(level->itemsShown);
    EXPECT_EQ(level->pageIndex, 0);
    EXPECT_EQ(shownItems(), Set{});
    EXPECT_EQ(shownCategories(), (Set{1, 2, 3, 4}));
    EXPECT_EQ(level->upperArrow->getOpacity(), 150);
    EXPECT_EQ(level->lowerArrow->getOpacity(), 255);
}

TEST_F(Level5Test, QuickTapsNeverLeaveTwoPagesOrButtonsAdrift) {
    using Set = std::set<int>;
    openCategory(2);
    // Forward and straight back again, faster than the buttons change.
    tap(level->lowerArrow);
    // No time passes between the two presses beyond what a tap takes, so the second arrives while
    // the first change is still running. The page shown afterwards must be the one of the last
    // press.
    tap(level->upperArrow);
    h.advance(1.0);
    EXPECT_EQ(shownItems(), (Set{1, 2, 3, 4}));

    // Colours, and back before the panel has slid away.
    tap(level->backButton);
    h.advance(0.6);
    tap(level->categoryButtons[1]);
    // After 0.2 s the slide is still under way. The way back must then end at the resting places,
    // not at an offset from wherever the buttons were caught. The buttons rest at 189 and the
    // panel at 185, as after an unhurried return.
    h.advance(0.2);
    tap(level->backButton);
    h.advance(1.0);
    for (int c = 1; c <= 4; ++c) EXPECT_NEAR(level->categoryButtons[c]->getPositionX(), 189, 0.5) << c;
    EXPECT_NEAR(level->panelSprite->getPositionX(), 185, 0.5);
    EXPECT_NEAR(level->colourWheels[1]->getPositionX(), 14 - 1000, 0.5);

    // Designs right after the second wheel was sent away: it comes back and stays.
    openCategory(4);
    tap(level->backButton);
    // The second wheel may still be on its way out after 0.4 s. The new slide in has to win over
    // the old one, or the wheel would end up off screen with the designs open.
    h.advance(0.4);
    tap(level->categoryButtons[4]);
    h.advance(1.0);
    expectNear(level->colourWheels[2]->getPosition(), {1010, 299});
}

// The four points are fixed behaviour. The panel and its arrows return to x 185, while category
// buttons and items come to rest at 185 + 4 = 189. Lining them up in the level would fail this
// test.
TEST_F(Level5Test, ReturningFromTheWheelPutsTheButtonsFourPointsRight) {
    showWheelOne();
    EXPECT_TRUE(level->colourWheelShown);
    expectNear(level->colourWheels[1]->getPosition(), s(14, 299));
    // The turn leaves the rotation at 360 and not at 0, so later checks of a turn compare with the
    // value read beforehand.
    EXPECT_FLOAT_EQ(level->colourWheels[1]->getRotation(), 360);
    EXPECT_NEAR(level->panelSprite->getPositionX(), 185 - 600, 0.5);
    // The items slide away with the panel even while scaled to 0. Otherwise they would pop in at
    // the wrong place after the return.
    EXPECT_NEAR(level->itemButtons[9]->getPositionX(), 185 - 600, 0.5);
    tap(level->backButton);
    h.advance(0.6);
    EXPECT_FALSE(level->colourWheelShown);
    expectNear(level->colourWheels[1]->getPosition(), {14 - 1000, 299 * kSy});
    for (Node* n : {(Node*)level->panelSprite, (Node*)level->upperArrow, (Node*)level->lowerArrow})
        EXPECT_NEAR(n->getPositionX(), 185, 0.5);
    for (int c = 1; c <= 5; ++c) EXPECT_NEAR(level->categoryButtons[c]->getPositionX(), 189, 0.5);
    for (int i = 1; i <= 10; ++i) EXPECT_NEAR(level->itemButtons[i]->getPositionX(), 189, 0.5);
}

// The cases run on one level in this order, so each row lists what the earlier rows left on the
// pot as well. Texture 6 from the first row stays to the end, a design and a pattern replace each
// other, and the lines are added on top of both others.
TEST_F(Level5Test, ItemsDecorateThePot) {
    struct Case {
        int category, item;
        const char* texture;  // null: hidden
        const char* pattern;
        const char* design;
        const char* lines;
    } cases[] = {
        {2, 6, "panel_texture_6.png", nullptr, nullptr, nullptr},
        {3, 9, "panel_texture_6.png", "pattern_9.png", nullptr, nullptr},
        {4, 2, "panel_texture_6.png", nullptr, "design_2.png", nullptr},
        {3, 1, "panel_texture_6.png", "pattern_1.png", nullptr, nullptr},  // a pattern hides the design again
        {5, 10, "panel_texture_6.png", "pattern_1.png", nullptr, "line_10.png"},
    };
    auto check = [](Sprite* sp, const char* image) {
        EXPECT_EQ(sp->isVisible(), image != nullptr) << sp->getName();
        if (image) {
            EXPECT_EQ(sp->getImageName(), image);
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.category) + "/" + std::to_string(c.item));
        openCategory(c.category);
        // The 1 is the number of sounds the tap made; each choice must sound once.
        EXPECT_EQ(pickItem(c.item), 1u);
        check(level->textureSprite, c.texture);
        check(level->patternSprite, c.pattern);
        check(level->designSprite, c.design);
        check(level->lineSprites[1], c.lines);
        check(level->lineSprites[2], c.lines);
        // The new image brings its own size.
        if (c.pattern) {
            EXPECT_EQ(level->patternSprite->getContentSize().width, 420);
        }
        // Going back after every case returns to the first page of the categories, which
        // openCategory needs.
        tap(level->backButton);
        h.advance(0.6);
    }
    EXPECT_FLOAT_EQ(level->sizeSlider->getScaleX(), 0) << "the back button puts the slider away";
}

TEST_F(Level5Test, DotsColourWhereTheyAreDrawnHoweverTheWheelHasTurned) {
    showWheelOne();
    // Turned a quarter and a bit, the dots are somewhere else on screen.
    level->colourWheels[1]->setRotation(100);
    // Three dots that can be reached are enough. Dots passed over do not count, and the check
    // after the loop makes sure that three were really tapped, so the test cannot pass by skipping
    // them all.
    int tested = 0;
    for (int i = 1; i <= Level5::kDots && tested < 3; ++i) {
        const Vec2 p = level->colourWheels[1]->convertToWorldSpace(level->wheelDots[1][i]->getPosition());
        if (p.x < 40 || p.y < 40 || p.y > 440) continue;  // off screen or under the back button
        SCOPED_TRACE(i);
        tapDot(1, i);
        EXPECT_EQ(level->potSprite->getColor(), Level5::dotColours[i]);
        ++tested;
    }
    EXPECT_EQ(tested, 3);
    // The tap on a dot also took hold of the wheel (and let go with the finger).
    const Vec2 dotAt = level->colourWheels[1]->convertToWorldSpace(level->wheelDots[1][3]->getPosition());
    h.touchDown(dotAt);
    EXPECT_TRUE(level->wheelOneDragging);
    h.touchUp(dotAt);
    EXPECT_FALSE(level->wheelOneDragging);

    // The second wheel colours the design in designs, the lines in lines, nothing elsewhere.
    struct Case {
        int category;
        bool design, lines;
    } cases[] = {{4, true, false}, {5, false, true}, {3, false, false}};
    // Each round first presses back, which leaves the first wheel in the first round and the
    // previous category in the later ones. Lines sit on the second page and need the arrow.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        tap(level->backButton);
        h.advance(0.6);
        if (c.category == 5) {
            tap(level->lowerArrow);
            h.advance(0.6);
        }
        tap(level->categoryButtons[c.category]);
        h.advance(0.8);
        // Only designs and lines bring the wheel in; put it there for the others.
        level->colourWheels[2]->setPosition(1010, 299);
        // All three sprites start white in every round. The same dot is tapped each time, so a
        // colour left over from the round before could otherwise pass for a new one.
        level->designSprite->setColor({255, 255, 255});
        level->lineSprites[1]->setColor({255, 255, 255});
        level->lineSprites[2]->setColor({255, 255, 255});
        tapDot(2, 2);
        const stage::Color3B white{255, 255, 255};
        EXPECT_EQ(level->designSprite->getColor(), c.design ? Level5::dotColours[2] : white);
        EXPECT_EQ(level->lineSprites[1]->getColor(), c.lines ? Level5::dotColours[2] : white);
        EXPECT_EQ(level->lineSprites[2]->getColor(), c.lines ? Level5::dotColours[2] : white);
        // Dot 3 was the last one pressed on the first wheel, by the hold tested above, and the
        // second wheel must not touch the pot.
        EXPECT_EQ(level->potSprite->getColor(), Level5::dotColours[3]) << "the pot keeps its colour";
    }
}

TEST_F(Level5Test, AWheelTurnsWithTheFingerOnTheSqueezedScreenAndGoesOnUnderThePopup) {
    showWheelOne();
    ASSERT_FLOAT_EQ(level->getScaleY(), 0.91f) << "the banner squeeze is on";
    Sprite* wheel = level->colourWheels[1];
    const Vec2 c = wheel->getPosition();
    // A finger on a circle round the wheel's centre, in the layer's space,
    // from 40 to 130 degrees clockwise from straight up.
    auto fingerAt = [&](float degrees) {
        const float a = degrees * 3.14159265f / 180;
        return c + Vec2(150 * std::sin(a), 150 * std::cos(a));
    };
    // The fixture shows the fault: measured in the window's space the same
    // path would turn the wheel by far more than 90 degrees.
    auto windowAngle = [&](float degrees) {
        const Vec2 d = c - level->convertToWorldSpace(fingerAt(degrees));
        return std::atan2(d.x, d.y) * 57.2957795f;
    };
    ASSERT_GT(std::fabs((windowAngle(130) - windowAngle(40)) - 90), 4);

    const float before = wheel->getRotation();
    h.touchDown(window(fingerAt(40)));
    h.frames(1);
    for (int a = 45; a <= 85; a += 5) {
        h.touchMove(window(fingerAt(float(a))));
        h.frames(1);
    }
    EXPECT_NEAR(wheel->getRotation() - before, 45, 1);
    // The exit popup opens in mid-turn: nothing turns behind it, and the
    // finger lifted meanwhile lets go once the child stays.
    h.pressBack();
    ASSERT_TRUE(isExitShow);
    for (int a = 90; a <= 130; a += 5) {
        h.touchMove(window(fingerAt(float(a))));
        h.frames(1);
    }
    h.touchUp(window(fingerAt(130)));
    EXPECT_NEAR(wheel->getRotation() - before, 45, 1);
    EXPECT_TRUE(level->wheelOneDragging);
    // A new touch under the popup takes nothing.
    h.touchDown(window(fingerAt(40)));
    h.touchUp(window(fingerAt(40)));
    h.tapNode(h.find("stayButton"));
    EXPECT_FALSE(level->wheelOneDragging);
    EXPECT_NEAR(wheel->getRotation() - before, 45, 1);
}

TEST_F(Level5Test, LinesFollowTheFingerAndTheSliderSizesThem) {
    openCategory(5);
    pickItem(4);
    EXPECT_FLOAT_EQ(level->sizeSlider->getScaleX(), 0.5f);
    // Line 1 goes up and down with the finger, never sideways.
    h.drag(window(level->lineSprites[1]->getPosition()), window({600, 300}), 0.3);
    // The finger ended at x 600 but the line stays at 515 and takes just the height, here 300.
    expectNear(level->lineSprites[1]->getPosition(), {515, 300});
    EXPECT_FALSE(level->lineOneDragging);
    h.drag(window(level->lineSprites[2]->getPosition()), window({700, 520}), 0.3);
    expectNear(level->lineSprites[2]->getPosition(), {515, 520});

    // The slider: a tap on its bar sets the percentage there.
    auto tapSlider = [&](int percent) {
        const stage::Size bar = level->sizeSlider->getContentSize();
        // The point is taken along the bar in the slider's own space and converted from there, so
        // the slider's half size on screen needs no extra arithmetic. At 75 percent it lies three
        // quarters along the bar.
        h.tap(h.designToWindow(level->sizeSlider->convertToWorldSpace({bar.width * float(percent) / 100, bar.height / 2})));
    };
    // From 9 percent up the scale is 1.2 times the percentage: 75 gives 0.9, 9 gives 0.108 and 100
    // gives 1.2. At 5 and 8 the slider moves but the lines keep their size, so these two rows
    // expect the 0.9 of the row before them. The order of the rows therefore matters.
    struct Case {
        int percent;
        float scale;
    } cases[] = {{75, 0.9f}, {5, 0.9f}, {8, 0.9f}, {9, 0.108f}, {100, 1.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        tapSlider(c.percent);
        EXPECT_EQ(level->sizeSlider->getPercent(), c.percent);
        EXPECT_NEAR(level->lineSprites[1]->getScaleX(), c.scale, 1e-4);
        EXPECT_NEAR(level->lineSprites[2]->getScaleY(), c.scale, 1e-4);
    }
}

// Each case opens one popup, taps a category that must stay closed, and shuts the popup again so
// that it does not block the next case. The two video layers count as open by their scale, so
// setting it to 1 or 0 is enough.
TEST_F(Level5Test, TouchesWaitWhileAPopupIsOpen) {
    struct Case {
        const char* what;
        std::function<void()> open, close;
    } cases[] = {
        {"exit popup", [&] { h.pressBack(); }, [&] {
             // The exit popup is closed by hand here: its flag is cleared and the runtime set
             // going again, or the time in the following cases would not run.
             isExitShow = false;
             stage::Runtime::get().resume();
         }},
        {"watch-video layer", [&] { level->settingsPanel->watchVideoLayer->setScale(1); },
         [&] { level->settingsPanel->watchVideoLayer->setScale(0); }},
        {"video pop-up", [&] { level->settingsPanel->videoPopupLayer->setScale(1); },
         [&] { level->settingsPanel->videoPopupLayer->setScale(0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.open();
        tap(level->categoryButtons[3]);
        h.advance(0.8);
        EXPECT_FALSE(level->itemsShown);
        c.close();
        h.advance(0.1);
    }
    // With nothing open the same tap works. This shows that the taps above were on target and were
    // held back by the popups.
    tap(level->categoryButtons[3]);
    h.advance(0.8);
    EXPECT_TRUE(level->itemsShown);
}

// Three frames are compared: the decorated pot under its mask, the same without the mask, and the
// bare background. Inside the outline the first must equal the second, so the mask hides nothing
// of the pot; outside it must equal the third, so nothing sticks out.
TEST_F(Level5Test, DecorationsShowOnlyInsideThePotWhoseRimStaysWhole) {
    auto renderer = std::make_shared<stage::CpuRenderer>();
    stage::Runtime::get().setRenderer(renderer);
    // Texture and pattern reach well past the outline of the vase.
    openCategory(2);
    pickItem(1);
    tap(level->backButton);
    h.advance(0.6);
    openCategory(3);
    pickItem(4);
    auto frame = [&] {
        // A frame has to run after each change of visibility, since the framebuffer holds what was
        // drawn last.
        h.frames(1);
        return renderer->framebuffer();
    };
    const Image decorated = frame();
    level->backgroundMask->setVisible(false);
    const Image unmasked = frame();
    level->backgroundMask->setVisible(true);
    for (Node* n : {(Node*)level->potSprite, (Node*)level->potMaskSprite, (Node*)level->textureSprite,
                    (Node*)level->patternSprite})
        n->setVisible(false);
    const Image bare = frame();

    auto pot = readPng(std::string(POTTERY_ASSET_DIR) + "/L5_Pot1.png");
    ASSERT_TRUE(pot);
    int inside = 0, outside = 0, wrongIn = 0, wrongOut = 0, rimWrong = 0;
    // About 197 points above the pot's centre. It only sorts the mismatches, so that the failure
    // message can say how many lie at the rim.
    const float top = level->potSprite->getPositionY() + 200 * kSy;  // the rim's height in the layer
    for (int row = 0; row < decorated.height; row += 3)
        for (int x = 300; x < 724; x += 3) {
            // The middle of the pixel, turned from rows down to y up, is brought into the layer's
            // space because the layer is squeezed on screen while the outline is tested in layer
            // points. Every third pixel is enough, in a band of 212 points on either side of x
            // 512.
            const Vec2 layerPoint = level->convertToNodeSpace({float(x) + 0.5f, float(decorated.height - row) - 0.5f});
            const Where w = whereIn(*pot, level->potSprite, layerPoint);
            if (w == Where::Inside) {
                ++inside;
                const bool same = near(at(decorated, x, row), at(unmasked, x, row), 2);
                wrongIn += !same;
                if (!same && layerPoint.y > top) ++rimWrong;
            } else if (w == Where::Outside) {
                ++outside;
                wrongOut += !near(at(decorated, x, row), at(bare, x, row), 2);
            }
        }
    // Without a good number of points on both sides the zero counts below would prove nothing.
    EXPECT_GT(inside, 1000);
    EXPECT_GT(outside, 1000);
    EXPECT_EQ(wrongIn, 0) << "the masked background covers part of the pot (" << rimWrong << " at the rim)";
    EXPECT_EQ(wrongOut, 0) << "decorations show outside the pot's outline";
}

// --- the photo, the album, the cut-out -------------------------------------

TEST_F(Level5Test, ThePhotoShowsTheLevelAtFullHeightWithoutItsControls) {
    openCategory(4);  // the second wheel comes in
    tapDot(2, 7);
    pickItem(5);
    ASSERT_FLOAT_EQ(level->getScaleY(), 0.91f);
    h.host().clear();
    h.audio().clear();
    // The count of alerts runs on across tests, so the check further down compares with this
    // value.
    const unsigned alerts = stage::AlertBox::shownCount();
    // Taken before the press, because the press brings the layer to full height and moves the
    // button on screen.
    const Vec2 done = h.centreOf(level->doneButton);
    h.touchDown(done);
    // At full height from the press until the level completes.
    EXPECT_FLOAT_EQ(level->getScaleY(), 1.0f);
    EXPECT_EQ(level->getTag(), 100);
    EXPECT_EQ(h.audio().countEffect("blub.mp3"), 0u) << "no sound with the photo";
    // The controls are hidden just for the picture. They must be visible again by the time the
    // press has been handled, before another frame is drawn.
    for (Node* n : {(Node*)level->panelSprite, (Node*)level->backButton, (Node*)level->settingsPanel,
                    (Node*)level->itemButtons[5], (Node*)level->colourWheels[1]})
        EXPECT_TRUE(n->isVisible()) << n->getName() << " is back on screen";

    auto photo = readPng(file("Morvatti.png"));
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->width, 1024);
    EXPECT_EQ(photo->height, 768);
    auto bg = readPng(std::string(POTTERY_ASSET_DIR) + "/Bg_1.png");
    ASSERT_TRUE(bg);
    // The photo's pixel under a point of the layer, and the background's.
    auto photoAt = [&](Vec2 p) { return at(*photo, int(p.x), int(768 - p.y)); };
    auto bgAt = [&](Vec2 p) {
        // The background is scaled, so a layer point is taken back through its transform before
        // the picture is read. A y of 379 in the layer lies at about 384 in the picture.
        const Vec2 local = level->backgroundSprite->getNodeToParentTransform().inverse()->apply(p);
        return at(*bg, int(local.x), int(768 - local.y));
    };
    auto centre = [&](Node* n) {
        // Direct children of the level already have layer positions. The settings panel's buttons
        // do not, and go through world space into the layer's.
        return n->getParent() == level ? n->getPosition() : level->convertToNodeSpace(n->getParent()->convertToWorldSpace(n->getPosition()));
    };
    // Left out: the background shows where the controls are.
    for (Node* n : {(Node*)level->lowerArrow, (Node*)level->upperArrow, (Node*)level->backButton,
                    (Node*)level->itemButtons[5], (Node*)level->settingsPanel->panelBackButton,
                    (Node*)level->settingsPanel->moreAppsButton}) {
        SCOPED_TRACE(n->getName());
        EXPECT_TRUE(near(photoAt(centre(n)), bgAt(centre(n)), 8));
    }
    // Kept: the done button, the second wheel's hub, the design on the pot.
    for (Node* n : {(Node*)level->doneButton, (Node*)level->colourWheels[2], (Node*)level->designSprite}) {
        SCOPED_TRACE(n->getName());
        EXPECT_FALSE(near(photoAt(centre(n)), bgAt(centre(n)), 8));
    }
    // Full height: the top of the design area is in the photo, the rows above it are clear.
    EXPECT_EQ(at(*photo, 512, 5).a, 0);
    // The scaled background is 758 points high in a photo of 768 rows, which leaves about ten
    // clear rows at the top: row 5 is clear and row 15 is opaque.
    EXPECT_EQ(at(*photo, 512, 15).a, 255);
    EXPECT_TRUE(near(photoAt({300, 700}), bgAt({300, 700}), 8));

    // On the next frame: the album copy, then the alert.
    EXPECT_EQ(h.host().count("SaveImageAndroidJNI"), 0u);
    h.frames(1);
    h.touchUp(done);
    ASSERT_EQ(h.host().count("SaveImageAndroidJNI"), 1u);
    const auto& call = h.host().calls().back();
    EXPECT_EQ(call.classPath, HostActivity::kClassPath);
    EXPECT_EQ(call.signature, "(Z)V");
    ASSERT_EQ(call.args.size(), 1u);
    EXPECT_EQ(std::get<bool>(call.args[0]), true);
    EXPECT_EQ(level->photoPath, stage::FileSystem::get().getWritablePath() + "Morvatti.png");
    EXPECT_EQ(stage::AlertBox::shownCount(), alerts + 1);
    EXPECT_EQ(stage::AlertBox::title(), "Image Save Successfully!!");
    EXPECT_EQ(stage::AlertBox::message(), "Photo Save");
}

TEST(Level5Album, TheAlertSaysWhetherThePhotoReachedTheAlbum) {
    struct Case {
        const char* what;
        std::function<void(GameHarness&)> host;
        bool saved;
    } cases[] = {
        {"the host copies it", [](GameHarness& h) { h.host().answerCalls("SaveImageAndroidJNI", true); }, true},
        {"the copy fails", [](GameHarness& h) { h.host().answerCalls("SaveImageAndroidJNI", false); }, false},
        {"the host gives no answer", [](GameHarness&) {}, false},
        {"the host has no such method", [](GameHarness&) { stage::HostBridge::get().unregisterAll(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameHarness h;
        c.host(h);
        auto* level = h.launchLevel<Level5>();
        ASSERT_NE(level, nullptr);
        h.tapNode(level->doneButton);
        h.frames(1);
        ASSERT_TRUE(stage::AlertBox::isShowing());
        EXPECT_EQ(stage::AlertBox::title(), c.saved ? "Image Save Successfully!!" : "Photo Not Saved");
        if (!c.saved) {
            EXPECT_EQ(stage::AlertBox::message(), "The photo could not be saved to the album.");
        }
        EXPECT_TRUE(stage::FileSystem::exists(h.writableDir() + "/Morvatti.png")) << "the photo is kept";
        stage::AlertBox::dismiss();
    }
    // A host that answers later: the alert waits for its answer.
    GameHarness h;
    h.host().holdAnswers("SaveImageAndroidJNI");
    h.launchIntoBuilt([] { return Level5::createScene(); });
    h.tapNode(h.layerAs<Level5>()->doneButton);
    h.advance(1.0);
    EXPECT_FALSE(stage::AlertBox::isShowing());
    EXPECT_TRUE(h.host().answerHeld("SaveImageAndroidJNI", true));
    EXPECT_EQ(stage::AlertBox::title(), "Image Save Successfully!!");
}

TEST_F(Level5Test, TheCutOutIsExactlyTheDecoratedPotOfThisPhoto) {
    // Shape 3, after an old cut-out of shape 1 was left behind.
    const std::string other = "an older cut-out of another pot";
    ASSERT_TRUE(stage::FileSystem::writeFileAtomic(file("ClipPot1.png"), other));
    // The pot's number selects both the picture, L5_Pot3.png, and the cut-out's name,
    // ClipPot3.png. The fixture has already built a level for another pot, so the number is set
    // first and then a new scene is made.
    whichpot = 3;
    stage::Runtime::get().replaceScene(Level5::createScene());
    h.frames(1);
    // The pointer from SetUp belongs to the scene that was just replaced.
    level = h.layerAs<Level5>();
    ASSERT_NE(level, nullptr);
    showWheelOne();
    tapDot(1, 3);
    tap(level->backButton);
    h.advance(0.6);
    openCategory(4);
    pickItem(6);
    tap(level->doneButton);
    // 0.45 s and then another 0.1 s bracket the half second after which the cut-out is made: no
    // file yet at 0.45, and a complete one at 0.55.
    h.advance(0.45);
    EXPECT_FALSE(stage::FileSystem::exists(file("ClipPot3.png"))) << "the cut-out comes half a second later";
    h.advance(0.1);
    auto cut = readPng(file("ClipPot3.png"));
    auto photo = readPng(file("Morvatti.png"));
    auto pot = readPng(std::string(POTTERY_ASSET_DIR) + "/L5_Pot3.png");
    ASSERT_TRUE(cut && photo && pot);
    EXPECT_EQ(cut->width, 1024);
    EXPECT_EQ(cut->height, 768);
    EXPECT_EQ(stage::FileSystem::readText(file("ClipPot1.png")), other);
    // Where the pot stands in the photo: the photo's own pixels; elsewhere clear.
    int inside = 0, outside = 0, wrongIn = 0, wrongOut = 0;
    for (int row = 0; row < 768; row += 2)
        for (int x = 0; x < 1024; x += 2) {
            // The layer is at full height while the photo is taken, so photo pixels and layer
            // points match one to one and need no conversion beyond the flip of y.
            const Where w = whereIn(*pot, level->potSprite, {float(x) + 0.5f, 768 - float(row) - 0.5f});
            if (w == Where::Inside) {
                ++inside;
                // Tolerance 0, because the cut-out must carry the photo's own pixels and not a
                // second drawing of the pot. Full alpha is asked for separately.
                wrongIn += !near(at(*cut, x, row), at(*photo, x, row), 0) || at(*cut, x, row).a != 255;
            } else if (w == Where::Outside) {
                ++outside;
                wrongOut += at(*cut, x, row).a != 0;
            }
        }
    EXPECT_GT(inside, 10000);
    EXPECT_GT(outside, 10000);
    EXPECT_EQ(wrongIn, 0);
    EXPECT_EQ(wrongOut, 0);
    // The pot in the cut-out is the coloured one, with its star.
    const Px body = at(*cut, 512, int(768 - 440));
    EXPECT_EQ(body.a, 255);
    EXPECT_GT(body.g, body.r + 60) << "coloured with dot 3, a blue-green";
    // The design was not coloured in this test, so its centre stays near white: the sum may reach
    // 765 and must be above 600.
    const Px star = at(*cut, 517, int(768 - level->designSprite->getPositionY()));
    EXPECT_GT(star.r + star.g + star.b, 600) << "the white star";
}

TEST_F(Level5Test, ACutOutWaitsForItsOwnPhotoAndIgnoresACachedOlderOne) {
    // An older photo sits in the cache under the photo's path.
    const std::string path = h.writableDir() + "/Morvatti.png";
    stage::Image red;
    red.width = 1024;
    red.height = 768;
    red.rgba.assign(size_t(1024) * 768 * 4, 0);
    // Opaque red is easy to recognise, and with alpha at 255 the premultiplied flag set below
    // makes no difference to the colour.
    for (size_t i = 0; i < red.rgba.size(); i += 4) red.rgba[i] = red.rgba[i + 3] = 255;
    red.premultiplied = true;
    // The key is the writable path followed by the file name, the same string the level keeps as
    // its photo path. With any other spelling the old photo would not be found and the test would
    // check nothing.
    stage::TextureCache::instance().insert(stage::FileSystem::get().getWritablePath() + "Morvatti.png",
                                           stage::Texture::fromImage(red, "old photo"));
    // The photo, then the cut-out at once, before the photo-written call has come.
    level->capturePhotoToSave();
    // Called directly, without the usual half second, so the request arrives before its photo is
    // ready. It has to be kept and carried out once the photo is written, which one frame brings
    // about.
    level->ClipMe();
    EXPECT_FALSE(stage::FileSystem::exists(file("ClipPot1.png"))) << "it waits for the photo";
    h.frames(1);
    auto cut = readPng(file("ClipPot1.png"));
    auto photo = readPng(path);
    ASSERT_TRUE(cut && photo);
    const int x = 512, row = int(768 - level->potSprite->getPositionY());
    EXPECT_EQ(at(*cut, x, row).a, 255);
    EXPECT_TRUE(near(at(*cut, x, row), at(*photo, x, row), 0));
    // Had the cut-out been made from the cached picture, this pixel would be pure red.
    EXPECT_FALSE(near(at(*cut, x, row), {255, 0, 0, 255}, 30));
}

TEST_F(Level5Test, WithTheWriterOffTheFrameTheCutOutIsHandedOverOnTheFrameAfterItIsDrawn) {
    level->capturePhotoToSave();
    h.frames(1);
    ASSERT_EQ(level->lastPhoto()->file, PhotoCapture::Shot::File::Written);
    // Written at once: the file as it has always been.
    level->ClipMe();
    const auto atOnce = stage::FileSystem::readFile(file("ClipPot1.png"));
    ASSERT_TRUE(atOnce);

    std::vector<std::shared_ptr<stage::ImageWriter::Job>> taken;
    stage::ImageWriter::setEncoder([&](const std::shared_ptr<stage::ImageWriter::Job>& j) {
        taken.push_back(j);
        return true;
    });
    level->ClipMe();
    EXPECT_TRUE(taken.empty()) << "the frame that draws the cut-out hands nothing over";
    h.frames(1);
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0]->path, file("ClipPot1.png"));
    const auto png = stage::encodePng(taken[0]->image, taken[0]->alpha);
    EXPECT_EQ(png, *atOnce) << "the same cut-out";
    stage::ImageWriter::finishEncoded(taken[0], png);
    stage::ImageWriter::setEncoder(nullptr);
}

TEST_F(Level5Test, AFullDiskKeepsTheOldFilesAndStillHandsOnTheNewPot) {
    const std::string oldPhoto = "the photo of an earlier day", oldCut = "the cut-out of an earlier day";
    // Plain text stands in for both pictures, so a single comparison shows whether a failed write
    // left the old file untouched.
    ASSERT_TRUE(stage::FileSystem::writeFileAtomic(file("Morvatti.png"), oldPhoto));
    ASSERT_TRUE(stage::FileSystem::writeFileAtomic(file("ClipPot1.png"), oldCut));
    tapAt(level->categoryButtons[1]->getPosition());
    h.advance(3.0);
    tapDot(1, 7);  // a red pot
    h.host().clear();
    {
        // The limit lasts as long as this block. A second inside it covers the photo, the cut-out
        // half a second later and the completion, so all of them meet the full disk.
        faults::FileSizeLimit full(4 * 1024);  // the cut-out, mostly clear, packs small
        tap(level->doneButton);
        h.advance(1.0);
    }
    EXPECT_EQ(stage::FileSystem::readText(file("Morvatti.png")), oldPhoto);
    EXPECT_EQ(stage::FileSystem::readText(file("ClipPot1.png")), oldCut);
    EXPECT_EQ(h.host().count("SaveImageAndroidJNI"), 0u) << "the album would get the old photo";
    EXPECT_EQ(stage::AlertBox::title(), "Photo Not Saved");
    // An empty path goes with the photo that was not written, so nothing later can pick up the old
    // file as the new one.
    EXPECT_TRUE(level->photoPath.empty());
    EXPECT_TRUE(isCameraPress) << "the level completes all the same";
    // The packing level, loading the cut-out by its path, gets today's red pot.
    auto tex = stage::TextureCache::instance().addImage(stage::FileSystem::get().getWritablePath() + "ClipPot1.png");
    // The file on disk still holds the old text, which is no picture, so a texture here can only
    // come from the cache. The level must therefore put the new cut-out there under the file's
    // path even when writing it fails.
    ASSERT_TRUE(tex);
    Image img;
    img.width = tex->width();
    img.height = tex->height();
    img.rgba = tex->pixels();
    const Px middle = at(img, 512, int(768 - level->potSprite->getPositionY()));
    EXPECT_EQ(middle.a, 255);
    EXPECT_GT(middle.r, middle.g + 60);
    EXPECT_EQ(at(img, 20, 20).a, 0);
}

// A cut-out kept only in memory (the disk full) is still the packing level's
// after a later photo (the house level's, say) has emptied the texture cache.
TEST_F(Level5Test, ACutOutKeptInMemoryOutlivesALaterPhoto) {
    tapAt(level->categoryButtons[1]->getPosition());
    h.advance(3.0);
    tapDot(1, 7);  // a red pot
    {
        faults::FileSizeLimit full(4 * 1024);
        tap(level->doneButton);
        h.advance(1.0);
    }
    ASSERT_FALSE(std::filesystem::exists(file("ClipPot1.png")));
    {
        PhotoCapture later(level);
        auto shot = later.take({}, {});
        h.advance(0.1);
    }
    stage::Runtime::get().replaceScene(Level6::createScene());
    h.frames(1);
    auto* packing = h.layerAs<Level6>();
    ASSERT_NE(packing, nullptr);
    const stage::Texture* tex = packing->potSprite->getTexture();
    ASSERT_NE(tex, nullptr);
    ASSERT_EQ(tex->width(), 1024) << "the cut-out, not the fired pot";
    Image img;
    img.width = tex->width();
    img.height = tex->height();
    img.rgba = tex->pixels();
    const Px middle = at(img, 512, int(768 - 334 * 758.0f / 768.0f));
    EXPECT_GT(middle.r, middle.g + 60);
}

TEST_F(Level5Test, TheDoneButtonCompletesAfterThePhotoAndThenLeadsOn) {
    tap(level->doneButton);
    h.advance(0.7);
    EXPECT_FALSE(isCameraPress);
    EXPECT_FLOAT_EQ(level->getScaleY(), 1.0f);
    h.advance(0.1);
    EXPECT_TRUE(isCameraPress);
    EXPECT_FLOAT_EQ(level->getScaleY(), 0.91f) << "squeezed again at completion";
    EXPECT_EQ(level->doneButton->getImageName(), "btnnext.png");
    EXPECT_EQ(level->settingsPanel->watchVideoBoard->getImageName(), "watchvidpopnext.png");
    // The stars wait for the photo's alert to be closed, not to burst behind it.
    ASSERT_TRUE(stage::AlertBox::isShowing());
    h.advance(1);
    EXPECT_EQ(level->celebrationParticle ? level->celebrationParticle->getChildrenCount() : 0u, 0u);
    h.tap({100, 100});
    EXPECT_FALSE(stage::AlertBox::isShowing());
    h.advance(0.1);
    ASSERT_NE(level->celebrationParticle, nullptr);
    EXPECT_EQ(level->celebrationParticle->getLocalZOrder(), 1000);
    EXPECT_EQ(level->celebrationParticle->getChildrenCount(), 1u);
    // The pulse starts 2 s after completion and goes on.
    h.advance(0.75);
    EXPECT_FLOAT_EQ(level->doneButton->getScaleX(), 1.0f);
    h.advance(0.6);
    EXPECT_LT(level->doneButton->getScaleX(), 0.95f);
    // The banner check is back to every 10 s.
    h.log().clear();
    h.advance(10.0);
    EXPECT_EQ(h.log().count("Scene_TAG 100"), 1u);

    // Pressed now, it leads on to position 6, once however often it is pressed.
    h.log().clear();
    tap(level->doneButton);
    tap(level->doneButton);
    h.pressBack();
    EXPECT_FALSE(isExitShow) << "no popup over a scene on its way out";
    EXPECT_EQ(whichLevel, 6);
    h.advance(0.35);
    EXPECT_EQ(h.layerClass(), "Level5");
    h.advance(0.4);
    EXPECT_EQ(h.log().count("Level6 loaded Redirect to level6"), 1u);
    h.advance(0.5);
    EXPECT_EQ(h.layerClass(), "Level6");
}

TEST_F(Level5Test, EveryPressBeforeCompletionTakesAndCutsOutANewPhoto) {
    tap(level->doneButton);
    h.advance(0.3);
    // The first photo's alert takes the next tap for itself.
    tap(level->doneButton);
    EXPECT_EQ(h.host().count("SaveImageAndroidJNI"), 1u);
    EXPECT_FALSE(stage::AlertBox::isShowing());
    tapDot(2, 1);  // nothing to colour: the second wheel is away
    tap(level->doneButton);
    h.advance(1.5);
    EXPECT_EQ(h.host().count("SaveImageAndroidJNI"), 2u);
    h.tap({100, 100});
    h.advance(0.1);
    ASSERT_NE(level->celebrationParticle, nullptr);
    EXPECT_EQ(level->celebrationParticle->getChildrenCount(), 2u) << "two completions";
    size_t clips = 0;
    for (const auto& c : level->getChildren()) clips += c->getName() == "potClip";
    EXPECT_EQ(clips, 2u);
    EXPECT_EQ(level->doneButton->getNumberOfRunningActions(), 1u) << "one pulse, not two at odds";
}
