// The clay digging level on its real art: strokes count by box
// intersection and only five times, tools are busy while animating, the
// change-over to the scoop and tray, two loads, and the completion that
// grows the next button 6 s after the last load.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ExitPopoupView.h"
#include "GameHarness.h"
#include "Level1.h"
#include "Particle.h"
#include "setting_penal.h"

namespace {

using stage::Vec2;

// Each test gets a fresh game opened straight on the level, then drives it with drags and
// simulated time. The usual path is stroke() up to five times, the change-over, then load() twice.
// Strokes and loads are counted at the release while their animations run on, so a test must
// advance time before it can use the same tool again.
struct Level1Test : ::testing::Test {
    GameHarness h;
    // Belongs to the running scene and is only borrowed here, so a test must not read it after
    // moving on to another layer.
    Level1* level = nullptr;

    void SetUp() override {
        h.launchIntoBuilt([] { return Level1::createScene(); });
        level = h.layerAs<Level1>();
        ASSERT_NE(level, nullptr);
        // The slide-in is still running at 0.4 s and over by 0.55 s. A tool in flight refuses
        // touches, so a shorter wait would make the first drag of a test do nothing.
        h.advance(0.6);  // the digging tool has slid in
    }
    // Turns a point of the 1024 x 768 design grid into layer coordinates, with a separate factor
    // for each axis. Expected positions go through it so that they hold when the scale is not 1.
    Vec2 s(float x, float y) const { return {x * level->scaleX, y * level->scaleY}; }
    // Sprites report positions in the layer's space while touches are given in window points, so a
    // sprite position must pass through here before it is used as a touch.
    Vec2 window(Vec2 layerPoint) const { return h.windowPointOf(level, layerPoint); }
    // Picks the tool up at its centre and lets go with its centre at `drop`.
    void dragTool(stage::Sprite* tool, Vec2 drop) { h.drag(window(tool->getPosition()), window(drop), 0.3); }
    // Returns right after the release. The count has changed by then, but the tool stays busy for
    // about 2 s, so callers wait 2.5 s before the next stroke.
    void stroke() { dragTool(level->digTool, level->targetCircle->getPosition()); }
    // Works only after the change-over, since the scoop is parked off the screen until then.
    void load() { dragTool(level->scoopTool, level->holeSprite->getPosition()); }
    // Five strokes and the change-over.
    void digAll() {
        // The loop ends 2.5 s after the fifth stroke. The counter is reset at 3 s and the scoop is
        // home by 3.55 s, so the further 1.5 s ends at 4.0 s with the scoop ready.
        for (int i = 0; i < 5; ++i) {
            stroke();
            h.advance(2.5);
        }
        h.advance(1.5);
    }
    // Needs both sprites at full opacity. It is not the opposite of markerHidden(): with one
    // sprite shown or a fade half done both return false, so a false result here does not prove
    // that the marker is hidden.
    bool markerShown() const {
        return level->targetCircle->getOpacity() == 255 && level->guideArrow->getOpacity() == 255;
    }
    bool markerHidden() const {
        return level->targetCircle->getOpacity() == 0 && level->guideArrow->getOpacity() == 0;
    }
    // A burst is added as a child of this node, so the child count tells whether the celebration
    // has started.
    size_t bursts() const { return level->celebrationParticle->getChildrenCount(); }
};

// Compares the axes one by one, so the tolerance is a square and not a circle. The checks do not
// stop the test, so both coordinates are reported when both are off.
void expectNear(Vec2 a, Vec2 b, float tol = 0.5f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
}

}  // namespace

TEST_F(Level1Test, CreationPlaysItsSoundAndLaysOutBothPhases) {
    const auto& calls = h.audio().calls();
    // The size of the list stands for not found. A missing stopAll therefore fails the comparison
    // below, while a missing sound would pass it and is caught by the count of exactly one.
    size_t stop = calls.size(), sound = calls.size();
    for (size_t i = 0; i < calls.size(); ++i) {
        // Keeps the first stopAll, whereas the line below keeps the last match of the sound.
        if (calls[i].op == "stopAll" && stop == calls.size()) stop = i;
        if (calls[i].op == "effect" && calls[i].file == "Level1Audio.mp3") sound = i;
    }
    EXPECT_LT(stop, sound) << "stops the previous effects, then plays its own";
    EXPECT_EQ(h.audio().countEffect("Level1Audio.mp3"), 1u);
    EXPECT_FALSE(level->isUpdateScheduled());
    ASSERT_NE(level->celebrationParticle, nullptr);
    EXPECT_EQ(level->digCount, 0);
    expectNear(level->digTool->getPosition(), s(837, 383));
    // The scoop waits right of the 1024 wide grid and the tray left of it. Both are created now
    // but come into view only at the change-over.
    expectNear(level->scoopTool->getPosition(), s(1837, 383));
    expectNear(level->traySprite->getPosition(), s(-174, 229));
    // A scale of zero is how the hole is kept out of sight before the first stroke.
    EXPECT_FLOAT_EQ(level->holeSprite->getScaleX(), 0);
    EXPECT_EQ(level->targetCircle->getLocalZOrder(), 2);
    EXPECT_EQ(level->guideArrow->getLocalZOrder(), 2);
    // The title flies through once and is gone after 3 s.
    h.advance(2.5);
    EXPECT_FLOAT_EQ(level->titleSprite->getScaleX(), 0);
}

TEST(Level1, ADropCountsWhenTheBoxesMeetEvenIfTheFingerIsOutsideTheRing) {
    // A positive overlap pushes the tool's box into the ring's by that many points, and a negative
    // one leaves a gap of that size.
    struct Row { const char* name; float overlap; bool counts; };
    for (const Row row : {Row{"boxes overlap by a sliver", 0.25f, true}, Row{"a point apart", -1.0f, false}}) {
        SCOPED_TRACE(row.name);
        GameHarness h;
        h.launchIntoBuilt([] { return Level1::createScene(); });
        auto* l = h.layerAs<Level1>();
        h.advance(0.6);
        const auto ring = l->targetCircle->getBoundingBox();
        const auto tool = l->digTool->getBoundingBox();
        // Without its picture the ring would have an empty box, and the edge arithmetic below
        // would prove nothing.
        ASSERT_GT(ring.size.width, 0) << "the ring's art is needed";
        // The tool's left edge just over (or just short of) the ring's right edge.
        const Vec2 drop(ring.maxX() + tool.size.width / 2 - row.overlap, ring.midY());
        // The finger ends at the tool's centre, half a tool's width away from the ring's edge.
        // This makes sure that a counted drop can only come from the boxes meeting.
        ASSERT_FALSE(ring.containsPoint(drop));
        h.drag(h.windowPointOf(l, l->digTool->getPosition()), h.windowPointOf(l, drop), 0.3);
        // The count changes at the release, before any of the strike is played.
        EXPECT_EQ(l->digCount, row.counts ? 1 : 0);
        // Busy either way: striking, or flying home.
        EXPECT_EQ(l->digTool->getOpacity(), Level1::kBusy);
        EXPECT_EQ(h.audio().countEffect("put.mp3"), 1u);
        h.advance(2.5);
        EXPECT_FLOAT_EQ(l->holeSprite->getScaleX(), row.counts ? 1.0f : 0.0f);
        // Home is (827, 387), slightly off the (837, 383) where the slide-in ends, so a tool that
        // has been used once rests at a different point.
        expectNear(l->digTool->getPosition(), {827 * l->scaleX, 387 * l->scaleY});
        EXPECT_EQ(l->digTool->getOpacity(), Level1::kReady);
    }
}

TEST_F(Level1Test, AStrokeStrikesDeepensTheHoleAndComesHome) {
    stroke();
    EXPECT_EQ(level->digCount, 1);
    EXPECT_FALSE(level->digToolDragging);
    EXPECT_EQ(level->digTool->getOpacity(), Level1::kBusy);
    // Checkpoints after the release: nothing dug at 0.95 s, hole picture and striking tool at 1.05
    // s, tool picture back and hole at full size at 1.55 s, tool home and ready at 2.05 s.
    h.advance(0.95);
    EXPECT_FLOAT_EQ(level->holeSprite->getScaleX(), 0);
    h.advance(0.1);
    EXPECT_EQ(level->holeSprite->getImageName(), "L1_Dig_1.png");
    EXPECT_EQ(level->digTool->getImageName(), "L1_Tool1_2.png");
    h.advance(0.5);
    EXPECT_EQ(level->digTool->getImageName(), "L1_Tool1_1.png");
    EXPECT_FLOAT_EQ(level->holeSprite->getScaleX(), 1.0f);
    EXPECT_TRUE(markerHidden()) << "hidden until the tool is home";
    h.advance(0.5);
    EXPECT_EQ(level->digTool->getOpacity(), Level1::kReady);
    EXPECT_TRUE(markerShown());
    expectNear(level->digTool->getPosition(), s(827, 387));

    // The hole deepens one image per stroke.
    for (int n = 2; n <= 4; ++n) {
        stroke();
        h.advance(2.5);
        EXPECT_EQ(level->holeSprite->getImageName(), "L1_Dig_" + std::to_string(n) + ".png");
    }
}

TEST_F(Level1Test, ABusyToolCannotBePickedUp) {
    stroke();
    // At 1.2 s the tool is in the middle of its strike. The sounds are cleared next because the
    // stroke's own pick-up has already been recorded.
    h.advance(1.2);
    h.audio().clear();
    h.touchDown(h.centreOf(level->digTool));
    EXPECT_FALSE(level->digToolDragging);
    EXPECT_EQ(h.audio().countEffect("tool_pick_up.mp3"), 0u);
    h.touchUp(h.centreOf(level->digTool));
}

TEST_F(Level1Test, MarkerHidesWhileAToolIsHeldAndShowsWhenItIsHome) {
    // Touching down is enough to start the drag and hide the marker; no move is needed.
    h.touchDown(h.centreOf(level->digTool));
    EXPECT_TRUE(level->digToolDragging);
    EXPECT_TRUE(markerHidden());
    EXPECT_EQ(h.audio().countEffect("tool_pick_up.mp3"), 1u);
    // The tool's centre jumps under the finger on the first move.
    const Vec2 spot = s(300, 600);
    h.touchMove(window(spot));
    expectNear(level->digTool->getPosition(), spot);
    h.touchUp(window(spot));
    // After a miss the marker returns at the release, with the tool still on its way. After a
    // stroke that counts it returns only once the tool is home.
    EXPECT_TRUE(markerShown());
    EXPECT_EQ(level->digCount, 0);
    EXPECT_EQ(h.audio().countEffect("put.mp3"), 1u);
    h.advance(0.5);
    expectNear(level->digTool->getPosition(), s(827, 387));
}

TEST_F(Level1Test, FifthStrokeHandsOverToTheScoopAndTray) {
    for (int i = 0; i < 4; ++i) {
        stroke();
        h.advance(2.5);
    }
    stroke();
    EXPECT_EQ(level->digCount, 5);
    EXPECT_TRUE(markerHidden());
    h.advance(2.05);  // the stroke has ended; the tool stays busy and the marker hidden
    EXPECT_EQ(level->digTool->getOpacity(), Level1::kBusy);
    EXPECT_TRUE(markerHidden()) << "no marker while no tool is there";
    EXPECT_EQ(level->holeSprite->getImageName(), "L1_Dig_5.png");
    h.advance(0.9);
    EXPECT_EQ(level->digCount, 5);
    h.advance(0.1);
    // The same counter serves both phases. It restarts at 1, not 0, so the two loads bring it to 2
    // and 3.
    EXPECT_EQ(level->digCount, 1) << "reset 3 s after the fifth stroke";
    expectNear(level->digTool->getPosition(), s(1827, 387));
    EXPECT_FALSE(markerShown());
    h.advance(0.4);
    // This is 3.45 s after the fifth stroke. The marker must wait for the scoop, which arrives
    // within the next 0.1 s.
    EXPECT_GT(level->scoopTool->getPositionX(), s(828, 0).x) << "the scoop is still on its way";
    h.advance(0.1);
    expectNear(level->scoopTool->getPosition(), s(827, 387));
    expectNear(level->traySprite->getPosition(), s(174, 229));
    EXPECT_TRUE(markerShown());
    // The digging tool stays busy after it has left, so it does not become usable again off the
    // screen.
    EXPECT_EQ(level->digTool->getOpacity(), Level1::kBusy);
}

TEST_F(Level1Test, ASixthStrokeDoesNotCount) {
    digAll();
    // Force the digging tool back under the finger: it still cannot strike.
    level->digCount = 5;
    // After digAll() the tool is parked and busy. Stopping its actions and restoring its ready
    // opacity removes those two obstacles, so that the count of five is the only thing left to
    // refuse the stroke.
    level->digTool->stopAllActions();
    level->digTool->setOpacity(Level1::kReady);
    level->digTool->setPosition(s(827, 387));
    stroke();
    EXPECT_EQ(level->digCount, 5);
    h.advance(2.5);
    EXPECT_EQ(level->holeSprite->getImageName(), "L1_Dig_5.png");
}

TEST_F(Level1Test, TheScoopCannotBePickedUpBeforeItArrives) {
    // Anywhere on the screen during the digging, only the digging tool reacts.
    for (float x = 8; x < 1024; x += 32)
        for (float y = 8; y < 758; y += 32) {
            h.touchDown({x, y});
            EXPECT_FALSE(level->scoopToolDragging) << x << "," << y;
            h.touchUp({x, y});
            // Cleared by hand so that a grab at one grid point cannot carry over to the next.
            level->digToolDragging = false;
        }
    h.advance(1);
    for (int i = 0; i < 5; ++i) {
        stroke();
        // The last wait is cut to 2.9 s so that the touch below comes before the scoop's arrival
        // at about 3.5 s.
        h.advance(i < 4 ? 2.5 : 2.9);
    }
    // Still on its way in at 2.9 s after the fifth stroke.
    h.touchDown(window(s(827, 387)));
    EXPECT_FALSE(level->scoopToolDragging);
    EXPECT_FALSE(level->digToolDragging);
    h.touchUp(window(s(827, 387)));
}

TEST(Level1, AToolInFlightCannotBeGrabbedUntilItHasArrived) {
    // One flight to test. The start function plays up to the last part of that flight, and the
    // rest of the loop is the same for the three cases.
    struct Case {
        const char* flight;
        std::function<stage::Sprite*(GameHarness&, Level1*)> start;  // returns the tool, in the last part of its flight
        double rest;   // until it has arrived
        Vec2 arrival;  // where, on the 1024 x 768 grid
    };
    auto s = [](Level1* l, float x, float y) { return Vec2(x * l->scaleX, y * l->scaleY); };
    auto stroke = [&](GameHarness& h, Level1* l) {
        h.drag(h.windowPointOf(l, l->digTool->getPosition()), h.windowPointOf(l, l->targetCircle->getPosition()), 0.3);
    };
    const Case cases[] = {
        {"the digging tool sliding in",
         [](GameHarness& h, Level1* l) {
             h.advance(0.4);
             return l->digTool;
         },
         0.15, {837, 383}},
        {"the digging tool going home after a miss",
         [&](GameHarness& h, Level1* l) {
             h.advance(0.6);
             h.drag(h.windowPointOf(l, l->digTool->getPosition()), h.windowPointOf(l, s(l, 300, 650)), 0.3);
             // The flight home takes up to 0.5 s, so at 0.35 s the tool is still moving, and the
             // 0.2 s of rest takes it past the end.
             h.advance(0.35);
             return l->digTool;
         },
         0.2, {827, 387}},
        {"the scoop coming in",
         [&](GameHarness& h, Level1* l) {
             h.advance(0.6);
             for (int i = 0; i < 5; ++i) {
                 stroke(h, l);
                 h.advance(2.5);
             }
             h.advance(0.9);  // 3.4 s after the fifth stroke: the scoop is nearly home
             return l->scoopTool;
         },
         0.15, {827, 387}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flight);
        GameHarness h;
        h.launchIntoBuilt([] { return Level1::createScene(); });
        auto* level = h.layerAs<Level1>();
        stage::Sprite* tool = c.start(h, level);
        // These two preconditions keep the test honest: a tool that had already landed, or was
        // still off the screen, would make the refused touch meaningless.
        ASSERT_GT(tool->getNumberOfRunningActions(), 0u) << "still in flight";
        ASSERT_LT(tool->getPositionX(), 1024);
        h.audio().clear();
        const auto at = h.centreOf(tool);
        h.touchDown(at);
        h.frames(1);
        // The move is part of the check, since a tool that was wrongly taken would follow the
        // finger.
        h.touchMove(at + Vec2(-40, 0));
        h.frames(1);
        EXPECT_FALSE(level->digToolDragging || level->scoopToolDragging);
        EXPECT_EQ(h.audio().countEffect("tool_pick_up.mp3"), 0u);
        h.touchUp(at + Vec2(-40, 0));
        // The refused touch must not have stopped the flight either, so the tool still has to
        // reach its place on time.
        h.advance(c.rest);
        expectNear(tool->getPosition(), s(level, c.arrival.x, c.arrival.y));
        // Arrived: now it can be picked up, and the ring and arrow hide for it.
        h.touchDown(h.centreOf(tool));
        EXPECT_TRUE(level->digToolDragging || level->scoopToolDragging);
        EXPECT_EQ(level->targetCircle->getOpacity(), 0);
        h.touchUp(h.centreOf(tool));
    }
}

TEST_F(Level1Test, TwoLoadsFillTheTrayAndCompleteTheLevel) {
    digAll();
    load();
    EXPECT_EQ(level->digCount, 2);
    EXPECT_EQ(level->scoopTool->getOpacity(), Level1::kBusy);
    // The load runs like a stroke: sound and full scoop by 1.05 s, tray picture and empty scoop by
    // 2.05 s, scoop ready by 2.55 s.
    h.advance(1.05);
    EXPECT_EQ(h.audio().countEffect("sand-digging.mp3"), 1u);
    EXPECT_EQ(level->scoopTool->getImageName(), "L1_Tool2_2.png");
    h.advance(1.0);
    EXPECT_EQ(level->traySprite->getImageName(), "L1_Tray_2.png");
    EXPECT_EQ(level->scoopTool->getImageName(), "L1_Tool2_1.png");
    h.advance(0.5);
    EXPECT_EQ(level->scoopTool->getOpacity(), Level1::kReady);
    EXPECT_TRUE(markerShown());
    EXPECT_EQ(bursts(), 0u);

    load();
    EXPECT_EQ(level->digCount, 3);
    EXPECT_TRUE(markerHidden());
    EXPECT_EQ(bursts(), 1u) << "the star burst starts at once";
    auto* next = level->settingsPanel->panelNextButton;
    h.advance(2.05);
    EXPECT_EQ(level->traySprite->getImageName(), "L1_Tray_3.png");
    h.advance(0.5);
    // After the first load the scoop was ready at this moment. After the last one it stays busy,
    // which rules out a third load.
    EXPECT_EQ(level->scoopTool->getOpacity(), Level1::kBusy);
    EXPECT_TRUE(markerHidden()) << "nothing left to mark";
    // 2.05 + 0.5 + 3.35 gives 5.9 s, just short of the 6 s, and the 0.2 s that follows crosses it.
    h.advance(3.35);
    EXPECT_FLOAT_EQ(next->getScaleX(), 0) << "5.9 s after the last load";
    EXPECT_EQ(next->getImageName(), "btnskip.png");
    h.advance(0.2);
    EXPECT_EQ(next->getImageName(), "btnnext.png");
    EXPECT_EQ(level->settingsPanel->watchVideoBoard->getImageName(), "watchvidpopnext.png");
    EXPECT_GT(next->getScaleX(), 0);
    h.advance(0.5);
    EXPECT_NEAR(next->getScaleX(), 0.8f, 0.05f);

    h.tapNode(next);
    // The level number becomes 2 while the layer that opens is of class Level3. The two do not
    // match by name, so both are checked.
    EXPECT_EQ(whichLevel, 2);
    EXPECT_EQ(CntAds, 1);
    h.advance(0.3);
    EXPECT_TRUE(h.log().contains("Level2 loaded Redirect to level2"));
    EXPECT_EQ(h.layerClass(), "Level3");
}

TEST_F(Level1Test, AMissedLoadGoesHomeWithoutCounting) {
    digAll();
    // The drop point lies far from the hole, so the counter keeps the 1 it was given at the
    // change-over.
    dragTool(level->scoopTool, s(200, 650));
    EXPECT_EQ(level->digCount, 1);
    EXPECT_EQ(level->scoopTool->getOpacity(), Level1::kBusy) << "until it is home";
    EXPECT_TRUE(markerShown());
    h.advance(0.5);
    expectNear(level->scoopTool->getPosition(), s(827, 387));
    EXPECT_EQ(level->scoopTool->getOpacity(), Level1::kReady);
}

TEST_F(Level1Test, BackPausesTheLevelMidStrokeAndStayGoesOn) {
    stroke();
    h.advance(0.3);
    h.pressBack();
    EXPECT_TRUE(stage::Runtime::get().isPaused());
    EXPECT_TRUE(isExitShow);
    const Vec2 frozen = level->digTool->getPosition();
    h.advance(1);
    // Exact equality is meant here: while paused, not even a tiny step is allowed.
    EXPECT_EQ(level->digTool->getPosition(), frozen);
    h.audio().clear();
    h.tapNode(h.find("stayButton"));
    EXPECT_FALSE(stage::Runtime::get().isPaused());
    EXPECT_FALSE(level->digToolDragging) << "the stay tap lies over the tool's home";
    EXPECT_EQ(h.audio().countEffect("tool_pick_up.mp3"), 0u);
    // 0.3 s before the pause and 2 s after it make 2.3 s of running time, enough for the 2.05 s
    // stroke to finish.
    h.advance(2);
    EXPECT_EQ(level->digTool->getOpacity(), Level1::kReady);
    EXPECT_EQ(level->holeSprite->getImageName(), "L1_Dig_1.png");
}

TEST_F(Level1Test, TouchesOnTheLevelWaitWhileThePopupIsOpen) {
    h.pressBack();
    h.drag(h.centreOf(level->digTool), window(level->targetCircle->getPosition()), 0.3);
    EXPECT_FALSE(level->digToolDragging);
    EXPECT_EQ(level->digCount, 0);
    // Even a missed drop plays this sound, so its absence shows that the release was ignored as
    // well as the pick-up.
    EXPECT_EQ(h.audio().countEffect("put.mp3"), 0u);
}

TEST(Level1, PlayableFromLaunchThroughTheMenusToPositionTwo) {
    GameHarness h;
    h.launchGame();
    h.advance(5.1 + 0.6);
    ASSERT_EQ(h.layerClass(), "MainScreen");
    h.advance(2.5);
    h.tapNode(h.find("playPieces[2]"));
    h.advance(1.2);
    ASSERT_EQ(h.layerClass(), "LevelScreen");
    h.advance(3.2);
    h.tapNode(h.find("levelSpots[1]"));
    h.advance(0.8);
    ASSERT_EQ(h.layerClass(), "Level1");
    // Entering from the level select has already counted once. The next button raises it to 2, and
    // by then one interstitial has been shown.
    EXPECT_EQ(CntAds, 1);
    auto* level = h.layerAs<Level1>();
    h.advance(0.6);

    auto dragOnto = [&](const char* item, const char* target) {
        // Finds the sprites by name and works in window points throughout, so it needs neither the
        // layer nor its scale.
        h.drag(h.centreOf(h.find(item)), h.centreOf(h.find(target)), 0.5);
    };
    for (int i = 1; i <= 5; ++i) {
        dragOnto("digTool", "targetCircle");
        EXPECT_EQ(level->digCount, i);
        h.advance(2.6);
    }
    // 3.7 s after the fifth drop, past the scoop's arrival.
    h.advance(1.1);
    // Starts at 2 because the change-over has set the counter to 1, so the loop variable is again
    // the expected count.
    for (int i = 2; i <= 3; ++i) {
        dragOnto("scoopTool", "holeSprite");
        EXPECT_EQ(level->digCount, i);
        h.advance(2.6);
    }
    // Together with the loop's last wait this is 6.6 s after the last load, so the next button has
    // grown and can be tapped.
    h.advance(4.0);
    h.tapNode(h.find("panelNextButton"));
    h.advance(0.4);
    EXPECT_EQ(h.layerClass(), "Level3");
    EXPECT_EQ(whichLevel, 2);
    EXPECT_EQ(CntAds, 2);
    EXPECT_EQ(h.host().count("showInterstitial"), 1u);
}
