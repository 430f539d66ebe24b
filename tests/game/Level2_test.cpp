// The wheel level on its real art: the shape board and whichpot, balls that
// land only on the wheel's fixed rectangle and only three times, the wet hand
// and the clay's rectangle, the forming into the chosen pot, the touch guard
// for half-open panel pop-ups, and the Back key during the wait, which must
// not lose the forming.
#include <gtest/gtest.h>

#include <string>

#include "ExitPopoupView.h"
#include "GameHarness.h"
#include "Level2.h"
#include "Particle.h"
#include "DropSweep.h"
#include "setting_penal.h"

namespace {

using stage::Vec2;

// Runs the real level under a simulated clock. The helpers follow the order of play and depend on
// it: choose() first, because the board blocks the balls until it has gone, then landAll(),
// because the wet hand comes in only with the third ball, then water(). Layer points must go
// through window() before they are used as touches.
struct Level2Test : ::testing::Test {
    GameHarness h;
    Level2* level = nullptr;

    void SetUp() override {
        level = h.launchLevel<Level2>();
        // A fatal failure in SetUp keeps the test body from running, so no test uses a null level.
        ASSERT_NE(level, nullptr);
    }
    // Turns unscaled layout coordinates into layer points. Sizes that the level leaves unscaled,
    // such as the 300 x 300 of the wheel rectangle, must not go through it.
    Vec2 s(float x, float y) const { return {x * level->scaleX, y * level->scaleY}; }
    Vec2 window(Vec2 layerPoint) const { return h.windowPointOf(level, layerPoint); }
    Vec2 wheelCentre() const { return s(441, 295); }
    Vec2 clayCentre() const { return s(494, 414); }

    // Taps shape n and waits until the board is gone.
    void choose(int n) {
        h.tapNode(level->shapeSprites[n]);
        // The board waits 1 s, slides out and is scaled to 0 by 1.7 s after the tap; 1.8 leaves a
        // small margin.
        h.advance(1.8);
    }
    // Picks the item up at its centre and lets go with its centre at `drop`.
    void dragTo(stage::Sprite* item, Vec2 drop) { h.drag(window(item->getPosition()), window(drop), 0.3); }
    void landAll() {
        // The balls are numbered from 1. The 0.8 s lets each hop finish, which happens by 0.75 s,
        // before the next ball is taken.
        for (int i = 1; i <= 3; ++i) {
            dragTo(level->clayBalls[i], wheelCentre());
            h.advance(0.8);
        }
    }
    // Needs all three balls landed and the hand at rest beside the jug, since the drag starts from
    // wherever the hand is now.
    void water() { dragTo(level->waterHandSprite, clayCentre()); }
    // The hint is hidden by a scale of 0, so its visible flag or position would say nothing here.
    bool hintShown() const { return level->hintHand->getScaleX() > 0; }
    size_t bursts() const { return level->celebrationParticle->getChildrenCount(); }
};

}  // namespace

TEST_F(Level2Test, TheBoardCoversEverythingUntilAShapeIsTapped) {
    EXPECT_EQ(whichLevel, 3);
    // Set after the launch to a number no touch below could choose by accident, so a stray hit on
    // a shape would show as a change.
    whichpot = 5;  // as an earlier play left it
    // Equal z-order: the board arrives after the panel and so draws over it.
    EXPECT_EQ(level->shapeBoard->getLocalZOrder(), level->settingsPanel->getLocalZOrder());
    EXPECT_GT(level->shapeBoard->getOrderOfArrival(), level->settingsPanel->getOrderOfArrival());
    EXPECT_LT(level->celebrationParticle->getOrderOfArrival(), level->backgroundSprite->getOrderOfArrival());
    // The clay on the wheel has neither picture nor size until the first ball has landed.
    EXPECT_EQ(level->wheelClaySprite->getImageName(), "");
    EXPECT_FLOAT_EQ(level->wheelClaySprite->getBoundingBox().size.width, 0);
    EXPECT_EQ(h.find("shapeSprites[12]"), level->shapeSprites[12]);
    EXPECT_EQ(h.find("waterDrops[15]"), level->waterDrops[15]);

    // A ball, and places of the board where no shape lies, do nothing.
    for (Vec2 p : {level->clayBalls[2]->getPosition(), s(512, 280), s(60, 650), s(990, 300)}) {
        h.drag(window(p), window(wheelCentre()), 0.3);
        h.advance(0.6);
    }
    EXPECT_EQ(level->clayDragging, 0);
    EXPECT_EQ(level->clayOnWheel, 0);
    EXPECT_EQ(whichpot, 5);
    EXPECT_EQ(h.audio().countEffect("tool_pick_up.mp3"), 0u);
    EXPECT_FLOAT_EQ(level->shapeBoard->getScaleX(), 1.0f);
    expectNear(level->clayBalls[2]->getPosition(), level->clayHomePositions[2]);
}

TEST_F(Level2Test, ATappedShapeBecomesThePotAndTheBoardLeaves) {
    for (int n : {1, 7, 12}) {
        SCOPED_TRACE(n);
        // A fresh level for each shape, as the board does not come back once a shape has been
        // chosen.
        GameHarness g;
        auto* l = g.launchLevel<Level2>();
        // Tapped off centre: the hit test is made in the board's own space.
        const auto box = g.screenBox(l->shapeSprites[n]);
        // Three points inside the upper left corner of the shape's box, in window coordinates.
        g.tap({box.minX() + 3, box.maxY() - 3});
        EXPECT_EQ(whichpot, n);
        g.advance(0.2);
        EXPECT_NEAR(l->shapeSprites[n]->getScaleX(), 0.8f, 0.03f);
        // Now 1.0 s after the tap. The following steps reach 1.5 s, when the slide has ended at x
        // = 1500, and 1.7 s, when the board is scaled to 0.
        g.advance(0.8);
        EXPECT_FLOAT_EQ(l->shapeBoard->getScaleX(), 1.0f) << "a second's wait first";
        g.advance(0.5);
        EXPECT_NEAR(l->shapeBoard->getPositionX(), 1500, 0.5f);
        g.advance(0.2);
        EXPECT_FLOAT_EQ(l->shapeBoard->getScaleX(), 0.0f);
        // Now the balls answer.
        g.touchDown(g.centreOf(l->clayBalls[2]));
        // clayDragging is a flag, 1 while a ball is held; which ball it is stands in draggedClay.
        EXPECT_EQ(l->clayDragging, 1);
        EXPECT_EQ(l->draggedClay, 2);
        g.touchUp(g.centreOf(l->clayBalls[2]));
    }
}

TEST_F(Level2Test, TheLastShapeTappedWhileTheBoardIsUpIsThePotFormed) {
    h.tapNode(level->shapeSprites[3]);
    h.advance(1.2);  // the board has started to slide
    h.tapNode(level->shapeSprites[9]);
    EXPECT_EQ(whichpot, 9);
    // Counted from the second tap, this outlasts the full 1.7 s departure, so the board is gone
    // even if that tap started it anew.
    h.advance(2.5);
    EXPECT_FLOAT_EQ(level->shapeBoard->getScaleX(), 0.0f);
    landAll();
    water();
    // 4 s of waiting after the water, then 4.3 s of forming, enough to reach the fifth and last
    // picture of the pot.
    h.advance(4.0 + 4.3);
    EXPECT_EQ(level->wheelClaySprite->getImageName(), "L2_Pot9_5.png");
}

TEST_F(Level2Test, ABallLandsWhenItsBoxMeetsTheWheelRectangle) {
    // The rectangle's corner is scaled, its 300 x 300 is not.
    const auto ball = level->clayBalls[1]->getBoundingBox().size;
    // The ball's box reaches half its width to each side of its centre. Dropped at right + width /
    // 2 - 0.5, its left edge lies half a point inside the rectangle and it lands; with + 1.5 it
    // lies outside and misses. The top edge works the same way with the height.
    const float right = 291 * level->scaleX + 300, top = 145 * level->scaleY + 300;
    struct Row { const char* name; Vec2 drop; bool lands; };
    const Row rows[] = {
        {"centre on the wheel", wheelCentre(), true},
        {"over the right edge by a sliver", {right + ball.width / 2 - 0.5f, 300}, true},
        {"a point right of it", {right + ball.width / 2 + 1.5f, 300}, false},
        {"over the top edge by a sliver", {441, top + ball.height / 2 - 0.5f}, true},
        {"a point above it", {441, top + ball.height / 2 + 1.5f}, false},
        {"let go where it lies", level->clayHomePositions[1], false},
    };
    // The drop points are worked out on the fixture's level and used on a new one for each row,
    // which works because both are launched in the same way and so have the same scale.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        GameHarness g;
        auto* l = g.launchLevel<Level2>();
        g.tapNode(l->shapeSprites[1]);
        g.advance(1.8);
        g.drag(g.windowPointOf(l, l->clayBalls[1]->getPosition()), g.windowPointOf(l, row.drop), 0.3);
        EXPECT_EQ(l->clayOnWheel, row.lands ? 1 : 0);
        // The opacity doubles as the ball's state: it turns to kUsed at the moment of letting go,
        // before the hop has run.
        EXPECT_EQ(l->clayBalls[1]->getOpacity(), row.lands ? Level2::kUsed : Level2::kReady);
        // The put-down sound is played for a miss as well as for a landing.
        EXPECT_EQ(g.audio().countEffect("put.mp3"), 1u);
        // Long enough for either outcome: the hop has ended and changed the wheel's picture, or
        // the ball is back at home.
        g.advance(0.75);
        EXPECT_EQ(l->wheelClaySprite->getImageName(), row.lands ? "L2_Clay_1.png" : "");
        if (!row.lands) expectNear(l->clayBalls[1]->getPosition(), l->clayHomePositions[1]);
    }
}

TEST_F(Level2Test, ALandingHopsOntoTheWheelAndUsesTheBallUp) {
    choose(4);
    h.touchDown(h.centreOf(level->clayBalls[2]));
    EXPECT_EQ(h.audio().countEffect("tool_pick_up.mp3"), 1u);
    h.advance(0.5);
    // The hint points at the wheel while a ball is held.
    expectNear(level->hintHand->getPosition(), s(508, 584), 1);
    h.touchMove(window(wheelCentre()));
    h.touchUp(window(wheelCentre()));
    // The landing is counted on release, while the picture on the wheel follows only when the hop
    // ends.
    EXPECT_EQ(level->clayOnWheel, 1);
    EXPECT_FALSE(hintShown());
    // The hop goes by way of (288, 300), reached at 0.2 s, to (493, 251). At 0.65 s the wheel is
    // still empty; at 0.75 s it shows the clay and the hint is back.
    h.advance(0.2);
    expectNear(level->clayBalls[2]->getPosition(), s(288, 300));
    h.advance(0.45);
    EXPECT_FALSE(hintShown()) << "hidden for the hop";
    EXPECT_EQ(level->wheelClaySprite->getImageName(), "");
    h.advance(0.1);
    expectNear(level->clayBalls[2]->getPosition(), s(493, 251));
    EXPECT_EQ(level->wheelClaySprite->getImageName(), "L2_Clay_1.png");
    EXPECT_TRUE(hintShown());
    // From here on the clay on the wheel stands for the ball, which stays in place at (493, 251)
    // but cannot be seen.
    EXPECT_EQ(level->clayBalls[2]->getOpacity(), 0);
    EXPECT_FLOAT_EQ(level->clayBalls[2]->getScaleX(), 0);
    EXPECT_NEAR(level->hintHand->getPositionX(), s(130, 0).x, 0.5f) << "back over the balls";

    // The used ball cannot be picked again, where it was or where it went.
    h.audio().clear();
    for (Vec2 p : {level->clayHomePositions[2], s(493, 251)}) {
        h.touchDown(window(p));
        EXPECT_EQ(level->clayDragging, 0);
        h.touchUp(window(p));
    }
    EXPECT_EQ(h.audio().countEffect("tool_pick_up.mp3"), 0u);
}

TEST_F(Level2Test, AMissedBallGoesHomeAndCanBeTriedAgain) {
    choose(2);
    dragTo(level->clayBalls[3], s(800, 600));
    EXPECT_EQ(level->clayDragging, 0);
    EXPECT_EQ(level->clayOnWheel, 0);
    EXPECT_EQ(level->clayBalls[3]->getOpacity(), Level2::kReady);
    EXPECT_TRUE(hintShown());
    h.advance(0.5);
    expectNear(level->clayBalls[3]->getPosition(), level->clayHomePositions[3]);
    dragTo(level->clayBalls[3], wheelCentre());
    // The count is 1 and not 2: the miss neither used the ball up nor counted as a landing.
    EXPECT_EQ(level->clayOnWheel, 1);
}

TEST_F(Level2Test, ABallCaughtOnItsWayHomeStillEndsAtHome) {
    choose(5);
    dragTo(level->clayBalls[1], s(950, 700));
    // A missed ball is home within 0.5 s, so at 0.1 s it is still under way and its centre has to
    // be read afresh to be hit.
    h.advance(0.1);  // flying home
    // A quick tap on the flying ball: caught and let go where it is.
    const Vec2 caught = window(level->clayBalls[1]->getPosition());
    h.touchDown(caught);
    ASSERT_EQ(level->clayDragging, 1);
    h.touchUp(caught);
    EXPECT_EQ(level->clayOnWheel, 0);
    // Letting go must send the ball home again; if catching it merely stopped the flight, it would
    // stay here in mid air.
    h.advance(1.0);
    expectNear(level->clayBalls[1]->getPosition(), level->clayHomePositions[1]);
}

TEST_F(Level2Test, TheThirdLandingSendsTheWetHandBesideTheJug) {
    choose(6);
    for (int i = 1; i <= 2; ++i) {
        dragTo(level->clayBalls[i], wheelCentre());
        h.advance(0.8);
        EXPECT_EQ(level->wheelClaySprite->getImageName(), "L2_Clay_" + std::to_string(i) + ".png");
        // The wet hand waits far off to the right after the first two landings; only the third
        // brings it in.
        expectNear(level->waterHandSprite->getPosition(), s(1874, 225));
    }
    dragTo(level->clayBalls[3], wheelCentre());
    EXPECT_EQ(level->clayOnWheel, 3);
    EXPECT_EQ(level->clayBalls[3]->getOpacity(), Level2::kUsed);
    EXPECT_FALSE(hintShown());
    // The hand comes in while the last ball is still hopping: it has arrived at 0.5 s, but the
    // hop, and with it the hint, needs until about 0.75 s.
    h.advance(0.5);
    expectNear(level->waterHandSprite->getPosition(), s(899, 194));
    EXPECT_FALSE(hintShown());
    h.advance(0.25);
    EXPECT_TRUE(hintShown()) << "shown again by the last hop";
    EXPECT_EQ(level->wheelClaySprite->getImageName(), "L2_Clay_3.png");
    EXPECT_NEAR(level->hintHand->getPositionX(), s(915, 0).x, 0.5f) << "over the jug";

    // A fourth drop cannot happen: every ball is used.
    h.audio().clear();
    for (int i = 1; i <= 3; ++i) {
        h.touchDown(window(level->clayHomePositions[i]));
        h.touchUp(window(level->clayHomePositions[i]));
    }
    EXPECT_EQ(h.audio().countEffect("tool_pick_up.mp3"), 0u);
    EXPECT_EQ(level->clayOnWheel, 3);
}

TEST_F(Level2Test, TheWetHandWatersWhenItsBoxMeetsTheClayRectangle) {
    // 100 x 70 unscaled above a scaled corner, over the mound as drawn.
    const auto hand = level->waterHandSprite->getBoundingBox().size;
    // As with the ball, the dropped box counts and not the finger. A hand whose centre is at
    // bottom - height / 2 + 0.5 has its upper edge half a point inside the clay rectangle and
    // waters it; at - 1.5 it falls short.
    const float bottom = 300 * level->scaleY, top = bottom + 70, right = 444 * level->scaleX + 100;
    struct Row { const char* name; Vec2 drop; bool hits; };
    const Row rows[] = {
        {"centre over the clay", {494, 414}, true},
        {"reaching up to its bottom edge", {494, bottom - hand.height / 2 + 0.5f}, true},
        {"a point short of it", {494, bottom - hand.height / 2 - 1.5f}, false},
        {"reaching down to its top edge", {494, top + hand.height / 2 - 0.5f}, true},
        {"a point above it", {494, top + hand.height / 2 + 1.5f}, false},
        {"reaching left to its right edge", {right + hand.width / 2 - 0.5f, 414}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        GameHarness g;
        auto* l = g.launchLevel<Level2>();
        g.tapNode(l->shapeSprites[8]);
        g.advance(1.8);
        // All three balls have to land first, as the hand is out of reach until then.
        for (int i = 1; i <= 3; ++i) {
            g.drag(g.windowPointOf(l, l->clayBalls[i]->getPosition()), g.windowPointOf(l, {441, 295}), 0.3);
            g.advance(0.8);
        }
        // Drops the sounds made by the balls, so the counts below belong to the hand's single
        // pick-up and release.
        g.audio().clear();
        g.drag(g.windowPointOf(l, l->waterHandSprite->getPosition()), g.windowPointOf(l, row.drop), 0.3);
        EXPECT_FALSE(l->waterHandDragging);
        EXPECT_EQ(g.audio().countEffect("tool_pick_up.mp3"), 1u);
        EXPECT_EQ(g.audio().countEffect("put.mp3"), 1u);
        EXPECT_EQ(l->waterHandSprite->getOpacity(), row.hits ? Level2::kUsed : Level2::kReady);
        // The hit that marks the hand as used also starts the timer for the forming. A miss must
        // do neither, or the pot would form without water.
        EXPECT_EQ(l->isScheduled(Level2::kPotMakingTimer), row.hits);
        g.advance(0.3);
        if (!row.hits) {
            // A missed hand returns to (889, 208), a little off the (899, 194) where it first came
            // to rest.
            expectNear(l->waterHandSprite->getPosition(), {889 * l->scaleX, 208 * l->scaleY});
            EXPECT_GT(l->hintHand->getNumberOfRunningActions(), 0u);
        }
    }
}

TEST_F(Level2Test, WaterFallsAndFourSecondsLaterThePotFormsAndTheLevelCompletes) {
    choose(7);
    landAll();
    water();
    EXPECT_FALSE(hintShown());
    // The hint is stopped as well as hidden; a running action could otherwise bring it back during
    // the wait.
    EXPECT_EQ(level->hintHand->getNumberOfRunningActions(), 0u);
    auto* drop = level->waterDrops[9];
    const Vec2 from = drop->getPosition();
    // Times count from the release of the hand. The drops appear at 1.2 s, so this stops just
    // before and the next step, at 1.25 s, just after.
    h.advance(1.15);
    EXPECT_FLOAT_EQ(drop->getScaleX(), 0) << "the drops wait 1.2 s";
    h.advance(0.1);
    EXPECT_FLOAT_EQ(drop->getScaleX(), 1);
    h.advance(1.0);
    EXPECT_EQ(drop->getOpacity(), 0) << "faded out after 1 s of its 2 s fall";
    EXPECT_LT(drop->getPositionY(), from.y - 50);
    // Now at 3.25 s. The first fall lasted from 1.2 to 3.2 s, so the second is only 0.05 s old,
    // which is why the drop may be up to 4 points from its start.
    h.advance(1.0);
    // Back at the top for the second fall.
    expectNear(drop->getPosition(), from, 4.0f);
    EXPECT_GT(drop->getOpacity(), 200);

    // 4 s after the drop: the forming starts.
    h.advance(0.7);
    EXPECT_FLOAT_EQ(level->shapingHands[1]->getScaleX(), 0);
    h.advance(0.1);
    EXPECT_FLOAT_EQ(level->shapingHands[1]->getScaleX(), level->scaleX);
    EXPECT_FLOAT_EQ(level->shapingHands[2]->getScaleY(), level->scaleY);
    EXPECT_EQ(level->wheelClaySprite->getImageName(), "L2_ClayAnim_1.png");
    EXPECT_FLOAT_EQ(level->waterHandSprite->getScaleX(), 0) << "the wet hand is gone after its pats";

    // Touches during the forming do nothing: every item is used up.
    h.audio().clear();
    // Covers the window with touches 48 points apart, each dragged 200 points to the right, so any
    // item that still answered would be picked up.
    for (float x = 16; x < 1024; x += 48)
        for (float y = 16; y < 758; y += 48) {
            h.touchDown({x, y});
            h.touchMove({x + 200, y});
            h.touchUp({x + 200, y});
        }
    EXPECT_EQ(h.audio().countEffect("tool_pick_up.mp3"), 0u);
    EXPECT_EQ(level->clayDragging, 0);
    EXPECT_FALSE(level->waterHandDragging);

    h.advance(2.5);  // the ninth frame, the opened clay
    EXPECT_EQ(level->wheelClaySprite->getImageName(), "L2_ClayAnim_7.png");
    // The forming is 2.85 s old and changes from the shared clay pictures to those of the chosen
    // pot. The burst waits for the fifth pot picture, which the check at 8.25 s after the water
    // finds in place.
    h.advance(0.3);
    EXPECT_EQ(level->wheelClaySprite->getImageName(), "L2_Pot7_1.png");
    EXPECT_EQ(bursts(), 0u);
    h.advance(1.4);
    EXPECT_EQ(level->wheelClaySprite->getImageName(), "L2_Pot7_5.png");
    EXPECT_EQ(bursts(), 1u);
    EXPECT_FLOAT_EQ(level->shapingHands[1]->getScaleX(), 0);
    EXPECT_EQ(level->wheelSprite->getNumberOfRunningActions(), 0u) << "seven turns, then the wheel stops";
    auto* next = level->settingsPanel->panelNextButton;
    // Completing the level changes the button's picture and the one on the watch-video board, so
    // both are checked.
    EXPECT_EQ(next->getImageName(), "btnnext.png");
    EXPECT_EQ(level->settingsPanel->watchVideoBoard->getImageName(), "watchvidpopnext.png");
    h.advance(0.5);
    EXPECT_NEAR(next->getScaleX(), 0.8f, 0.05f) << "pulses with no wait first";

    h.tapNode(next);
    h.advance(0.3);
    EXPECT_EQ(h.layerClass(), "Level4");
    EXPECT_EQ(whichLevel, 4);
    // The chosen shape outlasts the change of level, whereas whichLevel moves on to 4.
    EXPECT_EQ(whichpot, 7);
    EXPECT_TRUE(h.log().contains("Level4 loaded Redirect to level4"));
}

TEST_F(Level2Test, EveryShapeFormsItsOwnPot) {
    // Goes through the shapes from 1 to kShapes inclusive; the number becomes part of the
    // picture's name.
    for (int n = 1; n <= Level2::kShapes; ++n) {
        SCOPED_TRACE(n);
        GameHarness g;
        auto* l = g.launchLevel<Level2>();
        g.tapNode(l->shapeSprites[n]);
        g.advance(1.8);
        for (int i = 1; i <= 3; ++i) {
            g.drag(g.windowPointOf(l, l->clayBalls[i]->getPosition()), g.windowPointOf(l, {441, 295}), 0.3);
            g.advance(0.8);
        }
        g.drag(g.windowPointOf(l, l->waterHandSprite->getPosition()), g.windowPointOf(l, {494, 414}), 0.3);
        // The wait and the forming together, 8.25 s after the water, by which time the last
        // picture is up.
        g.advance(4.0 + 4.25);
        EXPECT_EQ(l->wheelClaySprite->getImageName(), "L2_Pot" + std::to_string(n) + "_5.png");
        // The name alone does not prove that a picture was loaded for it.
        EXPECT_NE(l->wheelClaySprite->getTexture(), nullptr) << "the picture exists";
        EXPECT_EQ(l->settingsPanel->panelNextButton->getImageName(), "btnnext.png");
    }
}

TEST_F(Level2Test, TouchesWaitWhileAPanelPopupIsEvenPartlyOpen) {
    choose(10);
    // watch and video are the scales given to the two pop-up layers. Any scale above 0 counts as
    // open, even 0.01, so a touch during the opening animation does not reach the balls behind it.
    struct Row { const char* name; float watch, video; bool picks; };
    const Row rows[] = {
        {"both closed", 0, 0, true},
        {"watch-video layer half open", 0.5f, 0, false},
        {"video pop-up just opening", 0, 0.01f, false},
        {"watch-video layer open", 1, 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The scales are set directly, which holds a layer half open where the real animation
        // would run on.
        level->settingsPanel->watchVideoLayer->setScale(row.watch);
        level->settingsPanel->videoPopupLayer->setScale(row.video);
        h.touchDown(h.centreOf(level->clayBalls[1]));
        EXPECT_EQ(level->clayDragging == 1, row.picks);
        h.touchUp(h.centreOf(level->clayBalls[1]));
        // When the ball was picked up, it needs this time to settle at home before the next row.
        h.advance(0.6);
    }
}

TEST_F(Level2Test, BackDuringTheWaitPausesItAndStayLetsThePotForm) {
    choose(11);
    landAll();
    water();
    // 2.5 s of the 4 s wait are used up, which leaves 1.5 s for after Stay.
    h.advance(2.5);
    h.pressBack();
    EXPECT_TRUE(isExitShow);
    EXPECT_TRUE(stage::Runtime::get().isPaused());
    h.pressBack();  // a second press cancels the timers once more
    // Far longer than the rest of the wait, so a timer still running behind the popup would have
    // started the forming.
    h.advance(10);
    EXPECT_FLOAT_EQ(level->shapingHands[1]->getScaleX(), 0);

    h.tapNode(h.find("stayButton"));
    EXPECT_FALSE(isExitShow);
    // The rest of the wait, 1.5 s, not the whole 4 s again.
    h.advance(1.4);
    EXPECT_FLOAT_EQ(level->shapingHands[1]->getScaleX(), 0);
    // The last tenth brings the time spent unpaused to 2.5 + 1.4 + 0.1 = 4 s, and the shaping
    // hands appear.
    h.advance(0.1);
    EXPECT_GT(level->shapingHands[1]->getScaleX(), 0);
    h.advance(4.3);
    EXPECT_EQ(level->wheelClaySprite->getImageName(), "L2_Pot11_5.png");
    EXPECT_EQ(level->settingsPanel->panelNextButton->getImageName(), "btnnext.png");
}

TEST_F(Level2Test, BackWhileTheBoardIsUpOrDuringTheFormingOnlyPauses) {
    // Before the wait nothing is pending, and nothing starts the forming.
    h.pressBack();
    h.tapNode(h.find("stayButton"));
    // Stay must resume a wait that was interrupted, not start one: here no water has been poured
    // and no timer may exist.
    EXPECT_FALSE(level->isScheduled(Level2::kPotMakingTimer));
    choose(12);
    landAll();
    water();
    h.advance(5.0);  // 1 s into the forming
    const std::string frame = level->wheelClaySprite->getImageName();
    h.pressBack();
    // The picture changes several times in 3 s of forming, so an unchanged name shows that the
    // animation is paused too.
    h.advance(3);
    EXPECT_EQ(level->wheelClaySprite->getImageName(), frame);
    h.tapNode(h.find("stayButton"));
    // Together with the 1 s before the popup this makes 4.3 s of forming, the time it takes
    // without an interruption.
    h.advance(3.3);
    EXPECT_EQ(level->wheelClaySprite->getImageName(), "L2_Pot12_5.png");
    // One burst and not two: Stay did not start the forming a second time.
    EXPECT_EQ(bursts(), 1u);
}

TEST_F(Level2Test, LeavingDuringTheWaitGoesToTheLevelSelect) {
    choose(1);
    landAll();
    water();
    h.advance(1);
    h.pressBack();
    h.tapNode(h.find("leaveButton"));
    h.advance(0.1);
    EXPECT_EQ(h.layerClass(), "LevelScreen");
    // Back paused the whole runtime, so leaving has to undo that or the level select would stand
    // still.
    EXPECT_FALSE(stage::Runtime::get().isPaused());
    // Outlasts the 3 s that were left of the wait: the timer of the level that was left must not
    // act on the new screen.
    h.advance(5);
    EXPECT_EQ(h.layerClass(), "LevelScreen");
}

// The wet hand let go with the finger anywhere on the clay mound as drawn
// counts, and so does a ball let go anywhere on the wheel head; both are
// tested against fixed rectangles, which must cover what the child sees.
TEST(Level2, DropsCountAnywhereOnTheVisibleClayAndWheelHead) {
    struct Row { const char* name; bool hand; };
    for (const Row row : {Row{"the wet hand on the clay", true}, Row{"a ball on the wheel head", false}}) {
        SCOPED_TRACE(row.name);
        // Collected on a level of its own that is gone after the block; only the coordinates are
        // kept for the drops below.
        std::vector<Vec2> points;
        {
            GameHarness h;
            auto* level = h.launchLevel<Level2>();
            level->wheelClaySprite->setTexture("L2_Clay_3.png");
            points = visiblePoints(level->wheelClaySprite, level, 12);
        }
        // With an empty or tiny list the loop below would pass without testing anything.
        ASSERT_GT(points.size(), 20u);
        int refused = 0;
        for (const Vec2 p : points) {
            // Every point gets a new level, because a drop that counts uses the item up.
            GameHarness h;
            auto* level = h.launchLevel<Level2>();
            // Takes the board away at once instead of choosing a shape and waiting for it to
            // leave.
            level->shapeBoard->setScale(0);
            stage::Sprite* item = level->clayBalls[1];
            if (row.hand) {
                // Sets up by hand what three landings would leave behind: the count, the third
                // clay picture and the hand beside the jug. Playing the landings for every point
                // would cost far more steps.
                level->clayOnWheel = 3;
                level->wheelClaySprite->setTexture("L2_Clay_3.png");
                level->waterHandSprite->setPosition({899 * level->scaleX, 194 * level->scaleY});
                item = level->waterHandSprite;
            }
            h.drag(h.windowPointOf(level, item->getPosition()), h.windowPointOf(level, p), 0.1);
            // The hand shows a hit by its used mark, the ball by the landing count; both change on
            // release, so no time has to pass first.
            const bool taken = row.hand ? level->waterHandSprite->getOpacity() == Level2::kUsed : level->clayOnWheel == 1;
            if (!taken) {
                ++refused;
                ADD_FAILURE() << "refused at (" << p.x << ", " << p.y << ")";
                // Stops this row at the sixth refusal, enough to show where the gap lies without
                // flooding the output.
                if (refused > 5) break;
            }
        }
    }
}
