// The house display level on its real art: the sold pot slides into the
// first room and cannot be taken on its way, the room buttons page from 1 to
// 5 and are faint (and do nothing) at either end, a pot dropped outside the
// bounds flies back, the slider sizes the pot above 8 percent, and the
// camera photographs the room and the pot without the controls for the
// album, with an alert that tells the truth and a praise a second later.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "GameHarness.h"
#include "Level7.h"
#include "Level8.h"
#include "scene/AlertBox.h"
#include "setting_penal.h"
#include "storage/FileSystem.h"

namespace {

using stage::Image;
using stage::Node;
using stage::Vec2;

const std::set<std::string> kPraise = {"excellent.mp3", "great.mp3", "fantastic.mp3", "awesome.mp3"};

std::optional<Image> readPng(const std::string& path) {
    auto bytes = stage::FileSystem::readFile(path);
    if (!bytes) return std::nullopt;
    return stage::decodePng(bytes->data(), bytes->size());
}

// The mean colour of a picture round a point (y up), as red, green, blue,
// alpha: a photo resamples the room, so single pixels at an outline differ.
std::array<int, 4> pixel(const Image& img, int x, int y) {
    std::array<int, 4> sum{};
    int n = 0;
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx) {
            const int px = std::clamp(x + dx, 0, img.width - 1), py = std::clamp(y + dy, 0, img.height - 1);
            const size_t i = (size_t(img.height - 1 - py) * size_t(img.width) + size_t(px)) * 4;
            for (int k = 0; k < 4; ++k) sum[k] += img.rgba[i + k];
            ++n;
        }
    for (int& v : sum) v /= n;
    return sum;
}
bool near(const std::array<int, 4>& a, const std::array<int, 4>& b, int tol = 8) {
    for (int k = 0; k < 4; ++k)
        if (std::abs(a[k] - b[k]) > tol) return false;
    return true;
}

struct House {
    GameHarness h;
    Level7* level = nullptr;

    explicit House(int sellingPot = 4, int pot = 0) {
        h.launchIntoBuilt([&] {
            whichSellingPot = sellingPot;
            whichpot = pot;
            return Level7::createScene();
        });
        level = h.layerAs<Level7>();
    }
    Vec2 s(float x, float y) const { return {x * level->scaleX, y * level->scaleY}; }
    Vec2 window(Vec2 layerPoint) const { return h.windowPointOf(level, layerPoint); }
    // Picks the pot up at its centre and lets go with its centre at `drop` (layer points).
    void dragPotTo(Vec2 drop) { h.drag(h.centreOf(level->potSprite), window(drop), 0.3); }
    // A point of the slider's bar, at `percent` of its width.
    Vec2 onSlider(float percent) const {
        auto* bar = level->sizeSlider;
        const auto size = bar->getContentSize();
        return h.windowPointOf(bar, {size.width * percent / 100.0f, size.height / 2});
    }
    // A tap on the bar jumps straight to its percentage; the far end is
    // reached by dragging the thumb past it.
    void slideTo(int percent) {
        if (percent < 100)
            h.tap(onSlider(percent));
        else
            h.drag(onSlider(level->sizeSlider->getPercent()), onSlider(110), 0.2);
    }
};

struct Level7Test : ::testing::Test, House {
    void SetUp() override {
        ASSERT_NE(level, nullptr);
        h.advance(0.6);  // the pot has arrived
    }
};

void expectNear(Vec2 a, Vec2 b, float tol = 0.5f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
}

}  // namespace

TEST_F(Level7Test, CreationLaysOutTheFirstRoomWithTheSoldPot) {
    struct Row { const char* name; std::string image; Vec2 pos; float sx, sy; int z; uint8_t opacity; };
    const float sx = level->scaleX, sy = level->scaleY;
    const Row rows[] = {
        {"backgroundSprite", "L7_House_1.png", s(512, 384), sx, sy, 0, 255},
        {"nextButton", "NextBtn.png", {954, 505}, 0.8f, 0.8f, 0, Level7::kEnabled},
        {"prevButton", "PrevBtn.png", {70, 505}, 0.8f, 0.8f, 0, Level7::kDisabled},
        {"potSprite", "PotterySelling_Pot_4.png", s(177, 237), 1, 1, 0, Level7::kReady},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto* n = dynamic_cast<stage::Sprite*>(h.find(row.name));
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->getImageName(), row.image);
        expectNear(n->getPosition(), row.pos);
        EXPECT_FLOAT_EQ(n->getScaleX(), row.sx);
        EXPECT_FLOAT_EQ(n->getScaleY(), row.sy);
        EXPECT_EQ(n->getLocalZOrder(), row.z);
        EXPECT_EQ(n->getOpacity(), row.opacity);
    }
    EXPECT_EQ(level->houseIndex, 1);
    EXPECT_FLOAT_EQ(level->potScale, 1);
    auto* slider = level->sizeSlider;
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->getName(), "sizeSlider");
    expectNear(slider->getPosition(), s(508, 42));
    EXPECT_FLOAT_EQ(slider->getScaleX(), 0.7f);
    EXPECT_EQ(slider->getLocalZOrder(), 80);
    EXPECT_EQ(slider->getPercent(), 50);
    EXPECT_EQ(slider->getThumb()->getImageName(), "dot2.png");
    // No goal to reach: the panel's next button is there from the start, and still.
    auto* next = level->settingsPanel->panelNextButton;
    EXPECT_EQ(next->getImageName(), "btnnext.png");
    EXPECT_FLOAT_EQ(next->getScaleX(), sx);
    EXPECT_FLOAT_EQ(next->getScaleY(), sy);
    EXPECT_EQ(next->getNumberOfRunningActions(), 0u);
    // A child's finger: the paging buttons and the pot.
    for (const auto* n : {static_cast<stage::Node*>(level->nextButton), static_cast<stage::Node*>(level->prevButton),
                          static_cast<stage::Node*>(level->potSprite)})
        EXPECT_GE(n->getBoundingBox().size.width, 90) << n->getName();
}

TEST(Level7, WhichpotBecomesOneOnlyWhenItWasZero) {
    const struct { int before, after; } rows[] = {{0, 1}, {1, 1}, {7, 7}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.before);
        House house(2, row.before);
        ASSERT_NE(house.level, nullptr);
        EXPECT_EQ(whichpot, row.after);
        EXPECT_EQ(whichLevel, 8);
        EXPECT_EQ(house.level->potSprite->getImageName(), "PotterySelling_Pot_2.png");
    }
}

TEST(Level7, ThePotCannotBeTakenWhileItSlidesIn) {
    House house;
    auto& h = house.h;
    auto* pot = house.level->potSprite;
    h.advance(0.45);  // nearly there, its centre on screen
    ASSERT_GT(pot->getPositionX(), 20);
    EXPECT_EQ(pot->getOpacity(), Level7::kMoving);
    h.touchDown(h.centreOf(pot));
    EXPECT_FALSE(house.level->potDragging);
    h.touchUp(h.centreOf(pot));
    h.advance(0.1);
    expectNear(pot->getPosition(), house.s(177, 237));
    EXPECT_EQ(pot->getOpacity(), Level7::kReady);
    h.touchDown(h.centreOf(pot));
    EXPECT_TRUE(house.level->potDragging);
}

TEST_F(Level7Test, TheRoomButtonsPageFromOneToFiveAndBackAndAreFaintAtTheEnds) {
    auto* next = level->nextButton;
    auto* prev = level->prevButton;
    auto expectRoom = [&](int index, uint8_t nextOpacity, uint8_t prevOpacity) {
        SCOPED_TRACE(index);
        EXPECT_EQ(level->houseIndex, index);
        EXPECT_EQ(level->backgroundSprite->getImageName(), "L7_House_" + std::to_string(index) + ".png");
        EXPECT_EQ(next->getOpacity(), nextOpacity);
        EXPECT_EQ(prev->getOpacity(), prevOpacity);
    };
    // At the first room the faint previous button does nothing.
    h.tapNode(prev);
    h.advance(0.5);
    expectRoom(1, 255, 150);
    EXPECT_EQ(h.audio().countEffect("blub.mp3"), 0u);
    EXPECT_FLOAT_EQ(prev->getScaleX(), 0.8f);

    for (int i = 2; i <= 5; ++i) {
        h.tapNode(next);
        // The press squeezes the button to 0.6 and lets it back to 0.8.
        float smallest = next->getScaleX();
        for (int f = 0; f < 27; ++f) {
            h.frames(1);
            smallest = std::min(smallest, next->getScaleX());
        }
        EXPECT_NEAR(smallest, 0.6f, 0.001f);
        EXPECT_FLOAT_EQ(next->getScaleX(), 0.8f);
        expectRoom(i, i == 5 ? 150 : 255, 255);
    }
    EXPECT_EQ(h.audio().countEffect("blub.mp3"), 4u);
    h.tapNode(next);
    h.advance(0.5);
    expectRoom(5, 150, 255);
    EXPECT_EQ(h.audio().countEffect("blub.mp3"), 4u) << "the faint next button does nothing";
    EXPECT_FLOAT_EQ(next->getScaleX(), 0.8f);

    for (int i = 4; i >= 1; --i) {
        h.tapNode(prev);
        h.advance(0.45);
        EXPECT_FLOAT_EQ(prev->getScaleX(), 0.8f);
        expectRoom(i, 255, i == 1 ? 150 : 255);
    }
    EXPECT_EQ(h.audio().countEffect("blub.mp3"), 8u);
    EXPECT_FALSE(level->potDragging) << "the buttons come before the pot";
}

TEST_F(Level7Test, APotDroppedOutsideTheBoundsFliesBackAndInsideStaysWhereItWasDropped) {
    // Bounds in layer points: x 30 to 960, y 30 to 600, both ends inside.
    const struct { Vec2 drop; bool back; } rows[] = {
        {{20, 300}, true},  {{970, 300}, true}, {{500, 650}, true}, {{500, 20}, true},
        {{500, 300}, false}, {{30, 30}, false}, {{850, 120}, false}, {{960, 400}, false}, {{500, 600}, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.drop.x << ", " << row.drop.y);
        dragPotTo(row.drop);
        EXPECT_FALSE(level->potDragging);
        if (!row.back) {
            expectNear(level->potSprite->getPosition(), row.drop, 1);
            EXPECT_EQ(level->potSprite->getOpacity(), Level7::kReady);
            h.advance(0.6);
            expectNear(level->potSprite->getPosition(), row.drop, 1);
            continue;
        }
        // On its way back it cannot be caught.
        h.advance(0.25);
        EXPECT_EQ(level->potSprite->getOpacity(), Level7::kMoving);
        h.touchDown(h.centreOf(level->potSprite));
        EXPECT_FALSE(level->potDragging);
        h.touchUp(h.centreOf(level->potSprite));
        h.advance(0.3);
        expectNear(level->potSprite->getPosition(), s(118, 247));
        EXPECT_EQ(level->potSprite->getOpacity(), Level7::kReady);
    }
}

TEST_F(Level7Test, ASmallPotDroppedOnAButtonFliesBackInsteadOfHidingUnderIt) {
    // A touch on a button presses it first: a small pot left on one could
    // never be taken again.
    slideTo(25);
    ASSERT_NEAR(level->potSprite->getScaleX(), 0.3f, 1e-4);
    auto* panel = level->settingsPanel;
    for (Node* button : {static_cast<Node*>(level->nextButton), static_cast<Node*>(level->prevButton),
                         static_cast<Node*>(level->cameraButton), static_cast<Node*>(panel->panelBackButton),
                         static_cast<Node*>(panel->moreAppsButton), static_cast<Node*>(panel->panelNextButton)}) {
        SCOPED_TRACE(button->getName());
        h.host().clear();
        h.drag(h.centreOf(level->potSprite), h.centreOf(button), 0.3);
        h.advance(0.6);
        expectNear(level->potSprite->getPosition(), s(118, 247));
        EXPECT_EQ(h.host().count("SaveImageAndroidJNI"), 0u) << "a drop presses nothing";
        EXPECT_EQ(level->houseIndex, 1);
        EXPECT_EQ(h.layerClass(), "Level7");
    }
    // Beside a button it stays, and is taken again.
    const Vec2 beside = {954, 420};
    dragPotTo(beside);
    h.advance(0.6);
    expectNear(level->potSprite->getPosition(), beside, 1);
    h.touchDown(h.centreOf(level->potSprite));
    EXPECT_TRUE(level->potDragging);
}

TEST_F(Level7Test, TheSliderSizesThePotOnlyAboveEightPercent) {
    auto* pot = level->potSprite;
    // Each step follows the one before: up to 8 percent the size stays.
    const struct { int percent; float scale; } rows[] = {
        {5, 1.0f}, {50, 0.6f}, {8, 0.6f}, {9, 0.108f}, {100, 1.2f}, {3, 1.2f}, {25, 0.3f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.percent);
        slideTo(row.percent);
        EXPECT_EQ(level->sizeSlider->getPercent(), row.percent);
        EXPECT_NEAR(pot->getScaleX(), row.scale, 1e-4);
        EXPECT_NEAR(pot->getScaleY(), row.scale, 1e-4);
        EXPECT_FALSE(level->potDragging);
    }
    EXPECT_NEAR(level->potScale, 0.3f, 1e-4);
    // A sized pot is still dragged and dropped by its new box.
    dragPotTo({600, 400});
    expectNear(pot->getPosition(), {600, 400}, 1);
    EXPECT_NEAR(pot->getBoundingBox().size.width, pot->getContentSize().width * 0.3f, 0.5f);
}

// --- the camera ----------------------------------------------------------------

TEST_F(Level7Test, TheCameraIsAFingerSizedButtonClearOfThePanelsButtons) {
    auto* camera = level->cameraButton;
    EXPECT_EQ(camera->getImageName(), "camera.png");
    EXPECT_TRUE(camera->isVisible());
    EXPECT_EQ(camera->getLocalZOrder(), 80);
    const auto box = camera->getBoundingBox();
    EXPECT_GE(box.size.width, 90);
    EXPECT_GE(box.size.height, 90);
    auto* panel = level->settingsPanel;
    for (const Node* n : {static_cast<Node*>(panel->panelBackButton), static_cast<Node*>(panel->moreAppsButton),
                          static_cast<Node*>(panel->panelNextButton), static_cast<Node*>(level->nextButton),
                          static_cast<Node*>(level->prevButton)}) {
        SCOPED_TRACE(n->getName());
        EXPECT_FALSE(box.intersectsRect(n->getBoundingBox()));
    }
    // One tap takes a photo and does nothing else.
    h.host().clear();
    h.tapNode(camera);
    h.advance(0.5);
    EXPECT_EQ(h.host().count("SaveImageAndroidJNI"), 1u);
    EXPECT_EQ(h.host().count("showMore"), 0u);
    EXPECT_EQ(whichLevel, 8);
    EXPECT_EQ(h.layerClass(), "Level7");
    EXPECT_EQ(level->houseIndex, 1);
}

TEST_F(Level7Test, ThePhotoShowsTheRoomAndThePotWithoutTheControls) {
    h.host().answerCalls("SaveImageAndroidJNI", true);
    h.tapNode(level->nextButton);
    h.tapNode(level->nextButton);
    h.advance(0.5);
    dragPotTo({700, 300});
    slideTo(80);
    h.audio().clear();
    const unsigned alerts = stage::AlertBox::shownCount();
    const Vec2 camera = h.centreOf(level->cameraButton);
    h.touchDown(camera);
    EXPECT_EQ(h.audio().countEffect("blub.mp3"), 1u);
    // Back on screen at once.
    for (const Node* n : {static_cast<Node*>(level->nextButton), static_cast<Node*>(level->prevButton),
                          static_cast<Node*>(level->sizeSlider), static_cast<Node*>(level->cameraButton),
                          static_cast<Node*>(level->settingsPanel)})
        EXPECT_TRUE(n->isVisible()) << n->getName();

    auto photo = readPng(h.writableDir() + "/Morvatti.png");
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->width, 1024);
    EXPECT_EQ(photo->height, 768);
    auto room = readPng(std::string(POTTERY_ASSET_DIR) + "/L7_House_3.png");
    ASSERT_TRUE(room);
    // The room's own pixel under a point of the layer.
    auto roomAt = [&](Vec2 p) {
        const Vec2 local = level->backgroundSprite->getNodeToParentTransform().inverse()->apply(p);
        return pixel(*room, int(local.x), int(local.y));
    };
    auto photoAt = [&](Vec2 p) { return pixel(*photo, int(p.x), int(p.y)); };
    auto inLayer = [&](const Node* n) { return level->convertToNodeSpace(n->getParent()->convertToWorldSpace(n->getPosition())); };
    // Left out: the room shows where the controls are.
    for (const Node* n : {static_cast<Node*>(level->nextButton), static_cast<Node*>(level->prevButton),
                          static_cast<Node*>(level->cameraButton), static_cast<Node*>(level->sizeSlider->getThumb()),
                          static_cast<Node*>(level->settingsPanel->panelBackButton),
                          static_cast<Node*>(level->settingsPanel->moreAppsButton),
                          static_cast<Node*>(level->settingsPanel->panelNextButton)}) {
        SCOPED_TRACE(n->getName());
        EXPECT_TRUE(near(photoAt(inLayer(n)), roomAt(inLayer(n))));
    }
    // Kept: the pot, where it was put and at its size.
    EXPECT_FALSE(near(photoAt({700, 300}), roomAt({700, 300})));

    // On the next frame: the album copy with true, then the alert.
    h.frames(1);
    h.touchUp(camera);
    ASSERT_EQ(h.host().count("SaveImageAndroidJNI"), 1u);
    const auto& call = h.host().calls().back();
    ASSERT_EQ(call.args.size(), 1u);
    EXPECT_EQ(std::get<bool>(call.args[0]), true);
    EXPECT_EQ(stage::AlertBox::shownCount(), alerts + 1);
    EXPECT_EQ(stage::AlertBox::title(), "Image Save Successfully!!");
    // No cut-out: the photo is the only picture written.
    h.advance(1.5);
    for (const auto& entry : std::filesystem::directory_iterator(h.writableDir()))
        EXPECT_EQ(entry.path().filename().string().rfind("ClipPot", 0), std::string::npos) << entry.path();
}

TEST(Level7Album, TheAlertSaysWhetherThePhotoReachedTheAlbum) {
    const struct { const char* what; std::optional<bool> answer; bool saved; } cases[] = {
        {"the host copies it", true, true},
        {"the copy fails", false, false},
        {"the host gives no answer", std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        House house;
        if (c.answer) house.h.host().answerCalls("SaveImageAndroidJNI", *c.answer);
        house.h.advance(0.6);
        house.h.tapNode(house.level->cameraButton);
        house.h.frames(1);
        ASSERT_TRUE(stage::AlertBox::isShowing());
        EXPECT_EQ(stage::AlertBox::title(), c.saved ? "Image Save Successfully!!" : "Photo Not Saved");
        EXPECT_TRUE(stage::FileSystem::exists(house.h.writableDir() + "/Morvatti.png")) << "the photo is kept";
        stage::AlertBox::dismiss();
    }
}

TEST_F(Level7Test, EachPhotoIsPraisedASecondLaterWithOneOfFourWords) {
    std::set<std::string> heard;
    for (int k = 0; k < 24; ++k) {
        SCOPED_TRACE(k);
        h.audio().clear();
        h.tapNode(level->cameraButton);
        h.advance(0.9);
        EXPECT_EQ(h.audio().effects(), std::vector<std::string>{"blub.mp3"}) << "not yet";
        h.advance(0.2);
        const auto effects = h.audio().effects();
        ASSERT_EQ(effects.size(), 2u);
        EXPECT_TRUE(kPraise.count(effects[1])) << effects[1];
        heard.insert(effects[1]);
        // Whatever was playing stops for it.
        const auto& calls = h.audio().calls();
        ASSERT_GE(calls.size(), 2u);
        EXPECT_EQ(calls[calls.size() - 2].op, "stopAll");
        stage::AlertBox::dismiss();
    }
    EXPECT_EQ(heard, kPraise) << "all four come up";
}

TEST_F(Level7Test, ThePanelsNextButtonLeadsToTheLastLevel) {
    h.tapNode(level->settingsPanel->panelNextButton);
    h.advance(0.5);
    EXPECT_EQ(whichLevel, 9);
    EXPECT_EQ(h.layerClass(), "Level8");
}
