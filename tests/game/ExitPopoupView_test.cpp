// The exit popup: "rectads" true only while it is open, stay resumes the
// level where it was, leave goes to the level select screen at once, more
// apps lets the level run on behind the still open popup.
#include <gtest/gtest.h>

#include "ExitPopoupView.h"
#include "GameHarness.h"
#include "Level3.h"
#include "Level9.h"
#include "LevelScene.h"

namespace {

// Starts each test inside a running Level3. A failed assertion in SetUp keeps the test body from
// running, so the tests use level without checking it again.
struct ExitPopupTest : ::testing::Test {
    GameHarness h;
    Level3* level = nullptr;
    void SetUp() override {
        level = h.launchLevel<Level3>();
        ASSERT_NE(level, nullptr);
    }
    // Looks through the level's direct children afresh on each call, so null means the popup is
    // closed. Call it again after a step that may close the popup rather than keep the old
    // pointer.
    ExitPopoupView* popup() const {
        for (const auto& c : level->getChildren())
            if (auto* p = dynamic_cast<ExitPopoupView*>(c.get())) return p;
        return nullptr;
    }
};

}  // namespace

TEST_F(ExitPopupTest, LayoutIsAColumnAtTheRightEdge) {
    h.pressBack();
    auto* p = popup();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getLocalZOrder(), LevelScene::kExitPopupZ) << "over everything of the level";
    EXPECT_EQ(p->popupContainer->getLocalZOrder(), 10);
    // The layout is scaled from a height of 768 to 758: the middle, 384, becomes 379, which puts
    // the three buttons at 229, 379 and 529.
    const float sy = 758.0f / 768.0f;
    EXPECT_EQ(p->stayButton->getPosition(), stage::Vec2(906, 384 * sy));
    EXPECT_EQ(p->leaveButton->getPosition(), stage::Vec2(906, 384 * sy + 150));
    EXPECT_EQ(p->moreAppsButton->getPosition(), stage::Vec2(906, 384 * sy - 150));
    EXPECT_FLOAT_EQ(p->popupBoard->getScaleX(), 0) << "the board is built but never shown";
    EXPECT_EQ(p->dimBackground->getPosition(), stage::Vec2(512, 379));
}

TEST_F(ExitPopupTest, RectAdsIsTrueOnlyWhileOpen) {
    EXPECT_FALSE(h.rectAds());
    h.pressBack();
    EXPECT_TRUE(h.rectAds());
    h.tapNode(popup()->stayButton);
    EXPECT_FALSE(h.rectAds());
    // Opened a second time because stay and leave are separate ways out, and each has to put the
    // flag back.
    h.pressBack();
    EXPECT_TRUE(h.rectAds());
    h.tapNode(popup()->leaveButton);
    EXPECT_FALSE(h.rectAds());
}

TEST_F(ExitPopupTest, StayClosesAndResumesWithoutTouchingTheLevelBelow) {
    h.pressBack();
    ASSERT_TRUE(stage::Runtime::get().isPaused());
    h.tapNode(popup()->stayButton);
    EXPECT_FALSE(isExitShow);
    EXPECT_FALSE(stage::Runtime::get().isPaused());
    EXPECT_EQ(popup(), nullptr);
    EXPECT_FALSE(level->toolDragging) << "the stay tap must not reach the level";
    // Catches a pick-up that began and ended within the tap, which toolDragging alone would no
    // longer show.
    EXPECT_EQ(h.audio().countEffect("tool_pick_up.mp3"), 0u);
    EXPECT_EQ(h.layerClass(), "Level3");
}

// The timer has 0.3 s left when back is pressed, and a full second passes after stay. Had it only
// been paused it would have fired by then, so back must have cancelled it.
TEST_F(ExitPopupTest, StayAfterBackLeavesPendingTimersCancelled) {
    bool fired = false;
    level->scheduleOnce([&](float) { fired = true; }, 0.5f, "pending");
    h.advance(0.2);
    h.pressBack();
    h.tapNode(popup()->stayButton);
    h.advance(1);
    EXPECT_FALSE(fired);
}

TEST_F(ExitPopupTest, LeaveSwitchesToTheLevelSelectScreenAtOnce) {
    h.pressBack();
    h.host().clear();
    auto* leave = popup()->leaveButton;
    // Only a press, with no release and no frame after it: the flags and the advert request must
    // change on the touch itself. The new scene is checked one frame later.
    h.touchDown(h.centreOf(leave));
    EXPECT_FALSE(isExitShow);
    EXPECT_FALSE(stage::Runtime::get().isPaused());
    EXPECT_EQ(h.host().count("cacheInterstitial"), 1u);
    h.frames(1);
    EXPECT_EQ(h.layerClass(), "LevelScreen");
    EXPECT_FALSE(stage::Runtime::get().isInTransition()) << "no fade";
    EXPECT_EQ(h.host().count("showInterstitial"), 0u);
}

TEST_F(ExitPopupTest, MoreAppsLetsTheLevelRunBehindTheOpenPopup) {
    bool ticked = false;
    h.pressBack();
    // Scheduled after back on purpose: back cancels the timers already pending, so an earlier one
    // would stay silent even with the level running. At 0.1 s it has ample time to tick in the 0.5
    // s below.
    level->schedule([&](float) { ticked = true; }, "tick", 0.1f);
    h.host().clear();
    h.tapNode(popup()->moreAppsButton);
    EXPECT_EQ(h.host().count("showMore"), 1u);
    EXPECT_FALSE(stage::Runtime::get().isPaused());
    EXPECT_TRUE(isExitShow);
    EXPECT_TRUE(h.rectAds());
    EXPECT_NE(popup(), nullptr);
    h.advance(0.5);
    EXPECT_TRUE(ticked);
    // The level still ignores touches until stay or leave.
    h.touchDown(h.centreOf(level->clayToolSprite));
    // The engine is running again here, so a pause can't be what keeps the touch out; the open
    // popup has to.
    EXPECT_FALSE(level->toolDragging);
}

TEST_F(ExitPopupTest, BackInsideThePopupStopsEffectsAndKeepsItOpen) {
    h.pressBack();
    // Forgets the sounds of the first back press, so that the stopAll counted below comes from the
    // second.
    h.audio().clear();
    h.pressBack();
    EXPECT_GE(h.audio().countOp("stopAll"), 1u);
    EXPECT_NE(popup(), nullptr);
    EXPECT_FALSE(popup()->isUpdateScheduled());
    EXPECT_TRUE(isExitShow);
}

// In Level3 back pauses the engine; in this scene it does not. The popup must therefore leave
// alone a pause that it did not make, both on more apps and on stay.
TEST(ExitPopoupView, InTheShopNothingIsResumedThatWasNotPaused) {
    GameHarness h;
    h.launchIntoBuilt([] { return Level9::createScene(); });
    h.pressBack();
    ExitPopoupView* popup = nullptr;
    for (const auto& c : h.layer()->getChildren())
        if (auto* p = dynamic_cast<ExitPopoupView*>(c.get())) popup = p;
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(stage::Runtime::get().isPaused());
    // Something else holds the engine paused: the shop's popup leaves it so.
    stage::Runtime::get().pause();
    h.tapNode(popup->moreAppsButton);
    EXPECT_TRUE(stage::Runtime::get().isPaused());
    h.tapNode(popup->stayButton);
    EXPECT_TRUE(stage::Runtime::get().isPaused());
    EXPECT_FALSE(isExitShow);
    // The test made this pause itself, on the runtime reached through get(), so it also lifts it
    // before it ends.
    stage::Runtime::get().resume();
}
