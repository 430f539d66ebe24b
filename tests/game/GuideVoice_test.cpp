// The guide: its setting, the spoken start and praise, the help when stuck
// (on the clay preparation, whose steps are declared), the next button's
// nudge, and the levels marked done.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "GuideVoice.h"
#include "Hint.h"
#include "Level3.h"
#include "setting_penal.h"

using namespace stage;

namespace {

struct GuideTest : ::testing::Test {
    GameHarness h;
    Level3* level = nullptr;

    void launch(bool voice) {
        KeyValueStore::get().setBoolForKey("guideVoice", voice);
        level = h.launchLevel<Level3>();
        ASSERT_NE(level, nullptr);
    }
    bool helping() const { return level->stuckHelp->showing(); }
    size_t said(const char* line) { return h.audio().countEffect(line); }
    Vec2 window(Vec2 p) const { return h.windowPointOf(level, p); }
};

TEST(GuideVoiceSetting, OnUnlessTheStoreSaysOff) {
    GameHarness h;
    auto& store = KeyValueStore::get();
    store.deleteValueForKey("guideVoice");
    EXPECT_TRUE(guideVoiceOn());
    store.setBoolForKey("guideVoice", false);
    EXPECT_FALSE(guideVoiceOn());
    store.setBoolForKey("guideVoice", true);
    EXPECT_TRUE(guideVoiceOn());
}

TEST(GuideVoiceSetting, LevelsDoneAreKeptAndTheNextToPlayIsTheFirstNotDone) {
    GameHarness h;
    EXPECT_EQ(guide::nextToPlay(), 1);
    guide::markLevelDone(1);
    guide::markLevelDone(3);
    guide::markLevelDone(0);   // no such level
    guide::markLevelDone(10);
    EXPECT_TRUE(guide::levelDone(1));
    EXPECT_FALSE(guide::levelDone(2));
    EXPECT_EQ(guide::nextToPlay(), 2);
    // Written to the file: a fresh read (a new launch) still has them.
    KeyValueStore::get().load();
    EXPECT_TRUE(guide::levelDone(3));
    EXPECT_FALSE(KeyValueStore::get().hasKey("levelDone0"));
    for (int p = 1; p <= 9; ++p) guide::markLevelDone(p);
    EXPECT_EQ(guide::nextToPlay(), 0);
}

TEST_F(GuideTest, TheStartIsSpokenOnlyWithTheVoiceOn) {
    launch(true);
    EXPECT_EQ(said("Level3Audio.mp3"), 1u);
    h.audio().clear();
    launch(false);
    EXPECT_EQ(said("Level3Audio.mp3"), 0u);
}

TEST_F(GuideTest, EightIdleSecondsBringTheHelpAndTheLineAtMostEveryFifteen) {
    launch(true);
    h.audio().clear();
    const float arrowScale = level->guideArrow->getScaleX();
    h.advance(7.8);
    EXPECT_FALSE(helping());
    h.advance(0.4);
    ASSERT_TRUE(helping());
    EXPECT_EQ(said("Level3Audio.mp3"), 1u);
    // From the pestle towards the sieve, and the arrow grows.
    expectNear(level->stuckHelp->hint->handHintSprite->getPosition(), level->clayToolSprite->getPosition(), 40);
    h.advance(0.35);
    EXPECT_GT(level->guideArrow->getScaleX(), arrowScale * 1.2f);
    // The arrow pulses a few times only; the hand slides on until a touch.
    h.advance(3);
    EXPECT_FLOAT_EQ(level->guideArrow->getScaleX(), arrowScale);
    EXPECT_EQ(level->guideArrow->getNumberOfRunningActions(), 1u);
    // Still stuck: the line again, and the arrow grows again, 15 s after the first time.
    h.advance(11);
    EXPECT_TRUE(helping());
    EXPECT_EQ(said("Level3Audio.mp3"), 1u);
    h.advance(0.7);
    EXPECT_EQ(said("Level3Audio.mp3"), 2u);
    EXPECT_EQ(level->guideArrow->getNumberOfRunningActions(), 2u);
}

TEST_F(GuideTest, TheFirstTouchEndsTheHelpAndTheWaitStartsOver) {
    launch(true);
    h.advance(8.2);
    ASSERT_TRUE(helping());
    h.tap(window({600, 700}));
    EXPECT_FALSE(helping());
    EXPECT_EQ(level->stuckHelp->hint->handHintSprite->getPosition(), Hint::kParked);
    EXPECT_FLOAT_EQ(level->guideArrow->getScaleX(), level->scaleX);
    h.advance(7.5);
    EXPECT_FALSE(helping());
}

TEST_F(GuideTest, NoHelpWhileAnItemIsHeldOrBehindThePopupOrWithInputOff) {
    launch(true);
    // Held for ten seconds: the item is taken, the help never runs for it.
    h.touchDown(window(level->clayToolSprite->getPosition()));
    ASSERT_TRUE(level->toolDragging);
    h.advance(10);
    EXPECT_FALSE(helping());
    h.touchUp(window({600, 700}));
    h.advance(2);  // home again
    // The exit popup: the level waits behind it, and so does the help.
    h.pressBack();
    ASSERT_TRUE(isExitShow);
    h.advance(12);
    EXPECT_FALSE(helping());
    isExitShow = false;
    Runtime::get().resume();
    // Input switched off, as during an animation the child watches.
    level->TouchOff();
    h.advance(12);
    EXPECT_FALSE(helping());
    level->TouchOn();
    h.advance(8.2);
    EXPECT_TRUE(helping());
}

TEST_F(GuideTest, WithTheVoiceOffTheHelpShowsButSaysNothing) {
    launch(false);
    h.advance(8.2);
    EXPECT_TRUE(helping());
    EXPECT_TRUE(h.audio().effects().empty());
}

TEST_F(GuideTest, TheFinishedLevelPraisesMarksItDoneAndNudgesTheNextButton) {
    launch(true);
    auto drop = [&](Sprite* item, Sprite* on, double then) {
        h.drag(window(item->getPosition()), window(on->getPosition()), 0.2);
        h.advance(then);
    };
    drop(level->clayToolSprite, level->soilPlateSprite, 4.7);
    EXPECT_EQ(said("Level3Audio_2.mp3"), 1u);
    drop(level->jugSprite, level->soilSprite, 8.8);
    EXPECT_EQ(said("Level3Audio_3.mp3"), 1u);
    EXPECT_FALSE(guide::levelDone(2));
    drop(level->cutterSprite, level->clayBlockSprite, 5.5);
    size_t praises = 0;
    for (const char* p : {"excellent.mp3", "great.mp3", "fantastic.mp3", "awesome.mp3"}) praises += said(p);
    EXPECT_EQ(praises, 1u);
    EXPECT_TRUE(guide::levelDone(2));
    // Grown at 8.5 s; not pressed by 13.5 s, it pulses larger and the guide says so.
    h.advance(7.9);
    EXPECT_EQ(said(guide::kTapTheArrow), 0u);
    h.advance(0.3);
    EXPECT_EQ(said(guide::kTapTheArrow), 1u);
    float biggest = 0;
    for (int i = 0; i < 50; ++i) {
        h.frames(1);
        biggest = std::max(biggest, level->settingsPanel->panelNextButton->getScaleX());
    }
    EXPECT_GT(biggest, 1.2f);
}

}  // namespace
