// The title screen: its entry, the play button's loops and press, the idle
// effect, the more-apps button and the Back key that closes the app.
#include <gtest/gtest.h>

#include <string>

#include "GameHarness.h"
#include "LevelScreen.h"
#include "MainScreen.h"
#include "runtime/Runtime.h"
#include "scene/ParticleSystem.h"
#include "storage/FileSystem.h"

using namespace stage;

namespace {

struct MainScreenTest : ::testing::Test {
    void SetUp() override {
        h.launchGame();
        storeRectAds(true);
        h.host().clear();
        h.audio().clear();
        Runtime::get().replaceScene(MainScreen::createScene());
        h.frames(1);
        screen = h.layerAs<MainScreen>();
        ASSERT_NE(screen, nullptr);
    }
    Vec2 scaled(float x, float y) const { return {x * screen->scaleX, y * screen->scaleY}; }
    // One burst per press; none while the particle file is missing (the
    // asset check reports that).
    static size_t burst() { return FileSystem::get().assetExists("fireworksParticles.plist") ? 1 : 0; }
    size_t fireworks() const {
        size_t n = 0;
        for (const auto& c : screen->getChildren())
            if (dynamic_cast<ParticleSystem*>(c.get())) ++n;
        return n;
    }
    static void expectAt(const Node* n, Vec2 p) {
        EXPECT_NEAR(n->getPositionX(), p.x, 1e-3) << n->getName();
        EXPECT_NEAR(n->getPositionY(), p.y, 1e-3) << n->getName();
    }
    GameHarness h;
    MainScreen* screen = nullptr;
};

}  // namespace

TEST_F(MainScreenTest, CreationPreparesAnAdPlaysTheTitleAndMarksTheWayIn) {
    EXPECT_FALSE(h.rectAds());
    EXPECT_EQ(h.host().count("cacheInterstitial"), 1u);
    EXPECT_TRUE(isFromMainScreen);
    EXPECT_EQ(screen->getTag(), 100);
    EXPECT_FLOAT_EQ(screen->getScaleY(), 0.91f);
    // Effects of the previous scene stop before the title is spoken.
    const auto& calls = h.audio().calls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0].op, "stopAll");
    EXPECT_EQ(calls[1].op, "effect");
    EXPECT_EQ(calls[1].file, "MainTitleAudio.mp3");
    EXPECT_EQ(h.audio().countEffect("MainTitleAudio.mp3"), 1u);
}

TEST_F(MainScreenTest, EverythingFliesJumpsAndRollsToItsPlace) {
    h.advance(6.0);
    const Vec2 titles[4] = {scaled(332, 538), scaled(391, 433), scaled(332, 369), scaled(226, 436)};
    for (int i = 1; i <= 4; ++i) expectAt(h.find("titlePieces[" + std::to_string(i) + "]"), titles[i - 1]);
    // The fifth pot stands in the row, beside the others, not in the corner.
    const Vec2 pots[6] = {{}, scaled(370, 150), scaled(169, 149), scaled(268, 146), scaled(57, 169), scaled(470, 150)};
    for (int i = 1; i <= 5; ++i) {
        Node* pot = h.find("titlePots[" + std::to_string(i) + "]");
        ASSERT_NE(pot, nullptr);
        EXPECT_EQ(pot->getAnchorPoint(), Vec2(0.5f, 0.0f));
        expectAt(pot, pots[i]);
        EXPECT_EQ(screen->potTargets[i], pots[i]);
    }
    // The fifth pot's whole picture is on screen and clear of the potter's stand.
    const Rect pot5 = screen->titlePots[5]->getBoundingBox();
    EXPECT_GT(pot5.minX(), screen->titlePots[1]->getBoundingBox().maxX() - 1);
    EXPECT_LT(pot5.maxX(), screen->standSprite->getBoundingBox().minX());
    expectAt(h.find("moreAppsButton"), scaled(946, 603));
    for (const char* name : {"standSprite", "characterSprite", "mainPotSprite"})
        EXPECT_NE(h.find(name), nullptr) << name;
}

TEST_F(MainScreenTest, PlayButtonRollsInThenLoops) {
    Node* wheel = h.find("playPieces[2]");
    Node* bar = h.find("playPieces[1]");
    ASSERT_TRUE(wheel && bar);
    expectAt(wheel, scaled(235, 88) - Vec2(500, 0));
    h.advance(2.0);
    expectAt(wheel, scaled(235, 88));
    expectAt(bar, scaled(240, 23));
    EXPECT_NEAR(wheel->getRotation(), 720, 1e-3);
    // From 3 s: out to the right over 1 s, a pause, then back.
    h.advance(2.0);
    expectAt(wheel, scaled(379, 88));
    expectAt(bar, scaled(379, 23));
    EXPECT_NEAR(wheel->getRotation(), 1080, 1e-3);
    h.advance(0.6);  // 4.6 s: the wheel has jumped back, the bar regrown at home
    expectAt(wheel, scaled(235, 88));
    expectAt(bar, scaled(240, 23));
    EXPECT_FLOAT_EQ(bar->getScale(), 1.0f);
    h.advance(2.6);  // one more round of 2.6 s
    expectAt(wheel, scaled(235, 88));
    expectAt(bar, scaled(240, 23));
}

TEST_F(MainScreenTest, PlayLeadsToTheLevelSelectAfterItsPressWithoutAFade) {
    h.advance(2.5);
    h.tapNode(screen->playPieces[2]);
    EXPECT_EQ(h.audio().countEffect("blub.mp3"), 1u);
    EXPECT_EQ(fireworks(), burst());
    // The press sequence lasts 1 s (60 frames) from the touch; the tap ran two.
    h.frames(57);
    EXPECT_EQ(h.layerClass(), "MainScreen");
    h.frames(1);
    EXPECT_EQ(h.layerClass(), "LevelScreen");
    EXPECT_FALSE(Runtime::get().isInTransition());
    EXPECT_EQ(h.host().count("showInterstitial"), 0u);
}

TEST_F(MainScreenTest, PlayPressedTwiceStillOpensOneLevelSelectWithItsSlide) {
    h.advance(2.5);
    h.tapNode(screen->playPieces[2]);
    h.advance(0.3);
    h.tapNode(screen->playPieces[2]);
    EXPECT_EQ(h.audio().countEffect("blub.mp3"), 2u);
    h.advance(0.7);
    ASSERT_EQ(h.layerClass(), "LevelScreen");
    auto* levels = h.layerAs<LevelScreen>();
    // The second press went with the title screen: the level select that
    // opened is not replaced by one that skips the entry slide.
    h.advance(1.0);
    EXPECT_EQ(h.layerAs<LevelScreen>(), levels);
    EXPECT_GT(levels->levelStrip->getNumberOfRunningActions(), 0u);
}

TEST_F(MainScreenTest, OnlyTheRollingPieceAndTheMoreAppsButtonAnswer) {
    h.advance(2.5);
    h.tapNode(screen->playPieces[1]);
    h.tapNode(screen->backgroundSprite);
    h.tapNode(screen->titlePieces[1]);
    h.advance(1.5);
    EXPECT_EQ(h.layerClass(), "MainScreen");
    EXPECT_EQ(h.audio().countEffect("blub.mp3"), 0u);
    EXPECT_EQ(screen->touchEndCount, 4);
}

TEST_F(MainScreenTest, NothingAnswersWhileTheExitPopupIsShowing) {
    h.advance(2.5);
    isExitShow = true;
    h.tapNode(screen->playPieces[2]);
    h.tapNode(screen->moreAppsButton);
    h.advance(1.5);
    EXPECT_EQ(h.layerClass(), "MainScreen");
    EXPECT_EQ(h.audio().countEffect("blub.mp3"), 0u);
    EXPECT_EQ(h.host().count("showMore"), 0u);
}

TEST_F(MainScreenTest, MoreAppsOpensTheCatalogueHalfASecondLater) {
    h.advance(1.0);
    h.tapNode(screen->moreAppsButton);
    EXPECT_EQ(h.audio().countEffect("blub.mp3"), 1u);
    EXPECT_EQ(fireworks(), burst());
    h.advance(0.4);
    EXPECT_EQ(h.host().count("showMore"), 0u);
    h.advance(0.1);
    EXPECT_EQ(h.host().count("showMore"), 1u);
    EXPECT_EQ(h.layerClass(), "MainScreen");
    // The press pulse ends at full size and the wobble goes on.
    h.advance(1.0);
    EXPECT_FLOAT_EQ(screen->moreAppsButton->getScale(), 1.0f);
    EXPECT_GT(screen->moreAppsButton->getNumberOfRunningActions(), 0u);
}

TEST_F(MainScreenTest, BackClosesTheAppAtOnceEvenDuringTheIntro) {
    h.advance(0.3);
    h.audio().clear();
    h.pressBack();
    EXPECT_EQ(h.audio().countOp("stopAll"), 1u);
    EXPECT_FALSE(screen->isScheduled("IdealEffect"));
    h.frames(1);
    EXPECT_TRUE(Runtime::get().hasEnded());
}

TEST_F(MainScreenTest, IdleEffectStartsAtFiveAndAHalfSeconds) {
    h.advance(5.4);
    auto busy = [this] {
        int n = 0;
        for (int i = 1; i <= 4; ++i) n += screen->titlePieces[i]->getNumberOfRunningActions() > 0;
        return n;
    };
    EXPECT_EQ(busy(), 0);
    h.advance(0.1);
    h.frames(1);
    EXPECT_EQ(busy(), 1);
    h.advance(0.5);
    EXPECT_EQ(busy(), 0);
    h.advance(0.5);
    EXPECT_EQ(busy(), 1);
    // Every hop lands its pot back on its own place.
    h.advance(0.6);
    for (int a = 1; a <= 5; ++a) expectAt(screen->titlePots[a], screen->potTargets[a]);
}

TEST_F(MainScreenTest, IdleEffectReachesEveryTitlePieceAndEveryPot) {
    h.advance(5.4);  // entries done, the idle effect not started yet
    for (int i = 0; i < 200; ++i) screen->IdealEffect();
    for (int i = 1; i <= 4; ++i) EXPECT_GT(screen->titlePieces[i]->getNumberOfRunningActions(), 0u) << i;
    for (int a = 1; a <= 5; ++a) EXPECT_GT(screen->titlePots[a]->getNumberOfRunningActions(), 0u) << a;
}
