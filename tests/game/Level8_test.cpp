// The clay statue level on its real art: the board's pages and greyed
// arrows, choosing a design, watering the lump (hits and misses by box),
// the six tools strictly in order along their paths while the statue
// fades in, the ending with fireworks, and the sizes that make it work.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DropSweep.h"
#include "GameHarness.h"
#include "Hint.h"
#include "Level8.h"
#include "scene/ParticleSystem.h"
#include "setting_penal.h"

namespace {

using stage::Rect;
using stage::Sprite;
using stage::Vec2;

// Each tool's path: 0.5 s per point, then 0.5 s home.
constexpr double kToolSeconds[7] = {0, 9.5, 12.5, 7, 9.5, 9.5, 7};
// Indexed by tool number, so entry 0 is only a filler. The statue gains 42 a tool (5 x 42 = 210)
// and the last tool jumps to the full 255.
constexpr int kStatueOpacity[7] = {0, 42, 84, 126, 168, 210, 255};
// Entry 0 is a filler here too. The first tool leaves the clay solid, the second takes off 45, the
// next three 42 each (210, 168, 126, 84), and the sixth clears the rest.
constexpr int kClayOpacity[7] = {255, 255, 210, 168, 126, 84, 0};

// Moves a box, not its sprite: the same size with its centre at c. It lets a test ask what an item
// would touch elsewhere without dragging it there.
Rect centredOn(const Rect& r, Vec2 c) { return Rect(c.x - r.size.width / 2, c.y - r.size.height / 2, r.size.width, r.size.height); }

struct Level8Test : ::testing::Test {
    GameHarness h;
    Level8* level = nullptr;

    void SetUp() override {
        level = h.launchLevel<Level8>();
        ASSERT_NE(level, nullptr);
        h.advance(1.0);  // the bowl and the wet hand have slid in
        h.audio().clear();
    }
    Vec2 s(float x, float y) const { return {x * level->scaleX, y * level->scaleY}; }
    Vec2 window(Vec2 layerPoint) const { return h.windowPointOf(level, layerPoint); }
    Sprite* tool(int n) const { return level->toolSprites[n]; }
    Sprite* design(int n) const { return level->statueChoices[n]; }
    Sprite* handHint() const { return level->hint->handHintSprite; }

    // Pages to the design's page and taps it; the board is shut afterwards.
    void choose(int n) {
        // Two designs share a page, so whole-number division gives the taps needed: 0 for designs
        // 1 and 2, 1 for 3 and 4, 2 for 5 and 6. The wait lets each slide end before the next tap.
        for (int page = 0; page < (n - 1) / 2; ++page) {
            h.tapNode(level->popupNextButton);
            h.advance(1.1);
        }
        h.tapNode(design(n));
        // Covers both the press on the design and the shrinking of the board, which keeps the hand
        // and the tools out of reach until it has shut.
        h.advance(0.8);
    }
    // The start point is read as a layer point, so this suits the wet hand and the tools. Designs
    // and arrows live in the board's space and are tapped with tapNode instead.
    void dragTo(Sprite* item, Vec2 layerPoint, double seconds = 0.5) {
        h.drag(window(item->getPosition()), window(layerPoint), seconds);
    }
    // Waters the lump and waits for the tool board.
    void water() {
        dragTo(level->waterHandSprite, level->dropTarget->getPosition());
        // Counted from the drop: three strokes take 9.9 s, then the hand, the bowl and the tool
        // board move for 0.5 s each, one after the other. That makes 11.4 s, with 0.1 s to spare.
        h.advance(11.5);
    }
    // The tool's path starts at the release, so times that follow are counted from the return of
    // this call.
    void useTool(int n) { dragTo(tool(n), level->claySprite->getPosition(), 0.3); }
    // Uses tool n and waits until the next one is offered (or the ending).
    void finishTool(int n) {
        useTool(n);
        // The extra 0.05 s steps past the end of the path, where the next tool becomes available.
        // Called for tools out of order it would wait for a path that never began.
        h.advance(kToolSeconds[n] + 0.05);
    }
    // A real press and release, not a mere query. The flags have to be read between the two, as
    // letting go ends the drag, and a successful pick-up also parks the hand hint and then counts
    // as a drop on the spot.
    bool picksUp(Sprite* item) {
        h.touchDown(h.centreOf(item));
        const bool picked = level->toolDragging || level->waterHandDragging;
        h.touchUp(h.centreOf(item));
        return picked;
    }
    size_t fireworks() const {
        size_t n = 0;
        // The comparison adds 0 or 1 for each direct child. A burst that has stopped emitting
        // still counts for as long as it stays attached to the level.
        for (const auto& c : level->getChildren()) n += dynamic_cast<stage::ParticleSystem*>(c.get()) != nullptr;
        return n;
    }
};

}  // namespace

// Besides the positions, this pins the starting state the other tests build on: tools waiting off
// to the left, only the first one at full opacity, the statue and the drops unseen, and the first
// pair of designs on the board.
TEST_F(Level8Test, CreationLaysOutTheRoomUnderTheOpenBoard) {
    EXPECT_EQ(whichLevel, 9);
    EXPECT_EQ(level->celebrationParticle, nullptr);
    EXPECT_EQ(level->hint->getLocalZOrder(), 90);
    EXPECT_EQ(level->statuePopup->getLocalZOrder(), 80);
    EXPECT_FLOAT_EQ(level->statuePopup->getScaleX(), level->scaleX);
    EXPECT_FLOAT_EQ(level->statuePopup->getScaleY(), level->scaleY);
    EXPECT_FLOAT_EQ(level->popupBackground->getScaleX(), 1.4f * level->scaleX);
    EXPECT_EQ(level->dropTarget->getLocalZOrder(), -1) << "hidden behind the background";
    EXPECT_EQ(level->backgroundSprite->getLocalZOrder(), 0);

    expectNear(level->waterBowlSprite->getPosition(), s(920, 127));
    expectNear(level->waterHandSprite->getPosition(), s(897, 210));
    // The tool board and its tools start 500 points left of their places and come in only after
    // the watering.
    expectNear(level->toolPanelSprite->getPosition(), s(125, 323) - Vec2(500, 0));
    // Row 0 is an empty filler so that the index equals the tool's number.
    const float homes[7][2] = {{}, {120, 475}, {115, 418}, {118, 359}, {119, 298}, {122, 244}, {115, 177}};
    for (int i = 1; i <= 6; ++i) {
        SCOPED_TRACE(i);
        expectNear(tool(i)->getPosition(), s(homes[i][0], homes[i][1]) - Vec2(500, 0));
        EXPECT_EQ(tool(i)->getOpacity(), i == 1 ? 255 : 150);
        EXPECT_EQ(tool(i)->getName(), "toolSprites[" + std::to_string(i) + "]");
    }
    EXPECT_EQ(level->statueSprite->getOpacity(), 0);
    EXPECT_EQ(level->claySprite->getImageName(), "Clay_Statue_Clay_Anim_1.png");
    for (int i = 1; i <= 30; ++i) EXPECT_EQ(level->waterDrops[i]->getOpacity(), 0) << i;
    expectNear(level->waterDrops[30]->getPosition(), s(428, 313));

    EXPECT_EQ(level->popupPrevButton->getOpacity(), 150);
    EXPECT_EQ(level->popupNextButton->getOpacity(), 255);
    // Board coordinates, hence no s(): designs 1 and 2 stand at 312 and 712, while the other four
    // wait to the right at 1324.
    const float xs[7] = {0, 312, 712, 1324, 1324, 1324, 1324};
    for (int i = 1; i <= 6; ++i) expectNear(design(i)->getPosition(), {xs[i], 284});
    expectNear(handHint()->getPosition(), Hint::kParked);
}

TEST_F(Level8Test, BoardPagesTwoDesignsAtATimeAndGreysItsEndArrows) {
    enum Arrow { Next, Prev };
    struct Step {
        Arrow tap;
        int page, prev, next;
        // Page p shows designs 2p + 1 and 2p + 2 at 312 and 712. Lower numbers are parked at -200
        // and higher ones at 1324; on page 1, for example, 3 and 4 show, 1 and 2 are left, 5 and 6
        // right.
        float x[6];  // designs 1 to 6 after the slide
    };
    const Step steps[] = {
        {Next, 1, 255, 255, {-200, -200, 312, 712, 1324, 1324}},
        {Next, 2, 255, 150, {-200, -200, -200, -200, 312, 712}},
        {Next, 2, 255, 150, {-200, -200, -200, -200, 312, 712}},  // greyed: ignored
        {Prev, 1, 255, 255, {-200, -200, 312, 712, 1324, 1324}},
        {Prev, 0, 150, 255, {312, 712, 1324, 1324, 1324, 1324}},
        {Prev, 0, 150, 255, {312, 712, 1324, 1324, 1324, 1324}},  // greyed: ignored
    };
    int n = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE("step " + std::to_string(++n));
        Sprite* arrow = step.tap == Next ? level->popupNextButton : level->popupPrevButton;
        // Has to be read before the tap, because the tap itself may grey the arrow by reaching the
        // first or last page.
        const bool active = arrow->getOpacity() == 255;
        h.tapNode(arrow);
        h.advance(0.2 - 2.0 / 60);  // a tap takes two frames
        // An arrow rests at the level's scale and is squeezed to 0.8 of it 0.2 s after the tap. A
        // greyed one must not move at all.
        EXPECT_NEAR(arrow->getScaleX(), active ? 0.8f * level->scaleX : level->scaleX, 0.01f) << "pressed";
        // Brings the time since the tap to about 1.15 s, enough for the slide to finish and the
        // positions to be compared at rest.
        h.advance(0.95);
        EXPECT_EQ(level->popupPage, step.page);
        EXPECT_EQ(level->popupPrevButton->getOpacity(), step.prev);
        EXPECT_EQ(level->popupNextButton->getOpacity(), step.next);
        for (int i = 1; i <= 6; ++i) expectNear(design(i)->getPosition(), {step.x[i - 1], 284});
        EXPECT_EQ(level->chosenStatue, 0);
    }
}

// The expected places are fixed ones, whatever point a slide was interrupted at. Forward and back
// must end on page 0, and two quick taps forward on page 2, with design 3 having gone from 1324
// past its place to -200.
TEST_F(Level8Test, QuickPageTapsStillLeaveEachDesignOnItsPlace) {
    // A second tap while the first slide runs: the slides must not add up.
    h.tapNode(level->popupNextButton);
    h.advance(0.2);
    h.tapNode(level->popupPrevButton);
    h.advance(1.2);
    EXPECT_EQ(level->popupPage, 0);
    expectNear(design(1)->getPosition(), {312, 284});
    expectNear(design(2)->getPosition(), {712, 284});
    expectNear(design(3)->getPosition(), {1324, 284});

    h.tapNode(level->popupNextButton);
    h.advance(0.3);
    h.tapNode(level->popupNextButton);
    h.advance(1.2);
    EXPECT_EQ(level->popupPage, 2);
    expectNear(design(3)->getPosition(), {-200, 284});
    expectNear(design(5)->getPosition(), {312, 284});
    expectNear(design(6)->getPosition(), {712, 284});
}

TEST_F(Level8Test, ChoosingShutsTheBoardAndPointsTheHandHintAtTheLump) {
    // Design 2 is taken because the statue already shows picture 1 before the choice, so only
    // another design makes the change of picture visible.
    h.tapNode(design(2));
    EXPECT_EQ(level->chosenStatue, 2);
    h.advance(0.35);
    EXPECT_EQ(level->statueSprite->getImageName(), "Clay_Statue_Statue_1.png") << "after the press";
    h.advance(0.1);
    EXPECT_EQ(level->statueSprite->getImageName(), "Clay_Statue_Statue_2.png");
    EXPECT_LT(level->statuePopup->getScaleX(), level->scaleX);
    h.advance(0.3);
    EXPECT_FLOAT_EQ(level->statuePopup->getScaleX(), 0);
    // The hand hint waits 1 s, then slides from the wet hand to the target.
    h.advance(0.9);
    expectNear(handHint()->getPosition(), Hint::kParked);
    h.advance(0.2);
    const Vec2 from = level->waterHandSprite->getPosition(), to = level->dropTarget->getPosition();
    // The hint has only just set off: it is still within a tenth of the way from the hand.
    EXPECT_LT((handHint()->getPosition() - from).length(), (to - from).length() * 0.1f);
    h.advance(0.8);
    // on its way along the line from the hand to the target
    const Vec2 way = to - from, at = handHint()->getPosition() - from;
    // The dot product over the squared length gives the part of the way covered, 0 at the hand and
    // 1 at the target.
    const float along = (at.x * way.x + at.y * way.y) / (way.length() * way.length());
    EXPECT_GT(along, 0.3f);
    EXPECT_LT(along, 0.7f);
    // The cross product is the distance from the line times the length of the way, so this bound
    // keeps the hint within 1 point of the straight line.
    EXPECT_NEAR(at.x * way.y - at.y * way.x, 0, way.length() * 1.0f);

    // Shut, the board's buttons are no longer there to tap.
    h.tap(window(s(957, 386)));
    EXPECT_EQ(level->popupPage, 0);
}

TEST_F(Level8Test, TheDesignTappedLastIsMadeAndTheBoardShutsOnce) {
    h.tapNode(design(1));
    h.advance(0.2);
    // Comes while the first press is still running and the board is open, so the later choice has
    // to replace the earlier one.
    h.tapNode(design(2));
    EXPECT_EQ(level->chosenStatue, 2);
    h.advance(0.25);
    EXPECT_EQ(level->statueSprite->getImageName(), "Clay_Statue_Statue_2.png");
    // Long enough for a second shutting or a second hint, had the first tap left one pending, to
    // show itself in the checks below.
    h.advance(3.0);
    EXPECT_EQ(level->statueSprite->getImageName(), "Clay_Statue_Statue_2.png");
    EXPECT_EQ(handHint()->getNumberOfRunningActions(), 1u) << "one hint, not two stacked on the hand";
}

TEST_F(Level8Test, ADesignSlidingAcrossTheBoardCanBeChosen) {
    h.tapNode(level->popupNextButton);
    h.advance(0.5);
    // Makes sure the tap hits a moving design: it travels from 1324 to 312, so beyond 700 it still
    // has more than a third of the way to go.
    ASSERT_GT(design(3)->getPositionX(), 700);  // still on its way in
    h.tapNode(design(3));
    EXPECT_EQ(level->chosenStatue, 3);
    h.advance(0.5);
    EXPECT_EQ(level->statueSprite->getImageName(), "Clay_Statue_Statue_3.png");
}

TEST_F(Level8Test, TheHandAndToolsWaitForTheBoardToShut) {
    EXPECT_FALSE(picksUp(level->waterHandSprite));
    choose(1);
    h.advance(1.5);
    // Without a running hint, the checks that taking the hand stops and parks it would pass for
    // nothing.
    ASSERT_GT(handHint()->getNumberOfRunningActions(), 0u);
    h.touchDown(h.centreOf(level->waterHandSprite));
    EXPECT_TRUE(level->waterHandDragging);
    expectNear(handHint()->getPosition(), Hint::kParked);
    EXPECT_EQ(handHint()->getNumberOfRunningActions(), 0u);
    h.touchUp(h.centreOf(level->waterHandSprite));
}

TEST(Level8, TheWetHandCountsWhenItsBoxMeetsTheTarget) {
    struct Row { const char* name; float overlap; bool counts; };
    for (const Row row : {Row{"boxes overlap by a sliver", 0.5f, true}, Row{"a point apart", -1.0f, false}}) {
        SCOPED_TRACE(row.name);
        GameHarness h;
        auto* l = h.launchLevel<Level8>();
        h.advance(1.0);
        h.tapNode(l->statueChoices[1]);
        h.advance(0.8);
        const Rect target = l->dropTarget->getBoundingBox(), hand = l->waterHandSprite->getBoundingBox();
        ASSERT_GT(target.size.width, 0) << "the target's art is needed";
        const Vec2 drop(target.maxX() + hand.size.width / 2 - row.overlap, target.midY());
        // slow enough for the press to end before the drop
        h.drag(h.windowPointOf(l, l->waterHandSprite->getPosition()), h.windowPointOf(l, drop), 0.5);
        EXPECT_FALSE(l->waterHandDragging);
        EXPECT_EQ(l->waterHandSprite->getOpacity(), Level8::kReturning);
        h.advance(0.5 - 1.0 / 60);  // the drag's last frame counts
        if (row.counts) {
            expectNear(l->waterHandSprite->getPosition(), l->waterHandPoints[2]);
            EXPECT_EQ(l->waterHandSprite->getOpacity(), Level8::kReturning) << "used";
        } else {
            expectNear(l->waterHandSprite->getPosition(), l->waterHandPoints[1]);
            EXPECT_EQ(l->waterHandSprite->getOpacity(), Level8::kReady) << "home and ready again";
        }
    }
}

TEST_F(Level8Test, WateringThreeTimesThenTheToolBoardComesIn) {
    choose(3);
    dragTo(level->waterHandSprite, level->dropTarget->getPosition(), 0.3);
    EXPECT_FALSE(picksUp(level->waterHandSprite)) << "busy watering";
    h.advance(0.5 - 1.0 / 60);  // the drag's last frame counts
    expectNear(level->waterHandSprite->getPosition(), level->waterHandPoints[2]);
    h.advance(0.3);
    expectNear(level->waterHandSprite->getPosition(), level->waterHandPoints[3]);
    // The drops run down the lump, odd ones starting to the left.
    Sprite* odd = level->waterDrops[1];
    Sprite* even = level->waterDrops[2];
    const Vec2 o = level->waterDropPositions[1], e = level->waterDropPositions[2];
    h.advance(0.1);
    EXPECT_EQ(odd->getOpacity(), 255);
    h.advance(0.5);
    expectNear(odd->getPosition(), o + Vec2(-10, -20));
    expectNear(even->getPosition(), e + Vec2(10, -20));
    h.advance(1.0);
    expectNear(odd->getPosition(), o + Vec2(10, -50));
    h.advance(0.5);
    expectNear(even->getPosition(), e + Vec2(0, -90));
    h.advance(0.5);
    EXPECT_EQ(even->getOpacity(), 0);

    // Two more strokes (3.3 s each), the hand leaves, then the bowl and the board.
    h.advance(9.9 - 3.4 + 0.5);
    expectNear(level->waterHandSprite->getPosition(), level->waterHandPoints[2] + Vec2(700, 0));
    EXPECT_EQ(level->claySprite->getImageName(), "Clay_Statue_Clay_Anim_3.png");
    h.advance(0.5);
    expectNear(level->waterBowlSprite->getPosition(), level->waterBowlPosition + Vec2(700, 0));
    h.advance(0.5);
    expectNear(level->toolPanelSprite->getPosition(), level->panelPosition);
    for (int i = 1; i <= 6; ++i) expectNear(tool(i)->getPosition(), level->toolPositions[i]);
    // The hint then slides from the board to the lump until a tool is taken.
    h.advance(1.1);
    EXPECT_GT(handHint()->getNumberOfRunningActions(), 0u);
    // Checked soon after the hint sets off, so it must still be within 40 points of the tool board
    // where it starts.
    EXPECT_LT((handHint()->getPosition() - level->toolPanelSprite->getPosition()).length(), 40);
    EXPECT_TRUE(picksUp(tool(1)));
    expectNear(handHint()->getPosition(), Hint::kParked);
}

TEST_F(Level8Test, ToolsAreUsedStrictlyInOrderWhileTheStatueFadesIn) {
    choose(4);
    water();
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE("tool " + std::to_string(n));
        for (int other = 1; other <= 6; ++other) {
            if (other == n) continue;
            EXPECT_FALSE(picksUp(tool(other))) << "tool " << other;
        }
        ASSERT_EQ(tool(n)->getOpacity(), 255);
        useTool(n);
        const Vec2 dropped = tool(n)->getPosition();
        EXPECT_EQ(tool(n)->getOpacity(), 150);
        // Half-way through the first move: easing out it is past half its way,
        // easing in (the fourth tool) it has hardly left.
        static const Vec2 firstStop[7] = {{}, {364, 481}, {292, 266}, {283, 185}, {285, 226}, {285, 226}, {283, 185}};
        const Vec2 stop = s(firstStop[n].x, firstStop[n].y);
        h.advance(0.25 - 1.0 / 60);
        const float left = (stop - tool(n)->getPosition()).length() / (stop - dropped).length();
        if (n == 4)
            EXPECT_GT(left, 0.8f);
        else
            EXPECT_LT(left, 0.3f);
        h.advance(0.25);
        expectNear(tool(n)->getPosition(), stop, 1.0f);
        h.advance(3.5);
        EXPECT_EQ(level->statueSprite->getOpacity(), kStatueOpacity[n]);
        EXPECT_EQ(level->claySprite->getOpacity(), kClayOpacity[n]);
        EXPECT_FALSE(picksUp(tool(n))) << "busy on its path";
        h.advance(kToolSeconds[n] - 4.0 - 0.1);
        EXPECT_FALSE(n < 6 && tool(n + 1)->getOpacity() == 255) << "offered only once the path ends";
        EXPECT_EQ(fireworks(), 0u);
        h.advance(0.1);
        if (n == 6) break;  // the ending takes the tools away at once
        expectNear(tool(n)->getPosition(), level->toolPositions[n]);
        EXPECT_EQ(tool(n + 1)->getOpacity(), 255);
        EXPECT_GT(tool(n + 1)->getNumberOfRunningActions(), 0u) << "pulsing";
        if (n == 1) {
            // Five pulses of 0.7 s leave it at a plain scale of 1.
            h.advance(3.5);
            EXPECT_FLOAT_EQ(tool(2)->getScaleX(), 1.0f);
            EXPECT_FLOAT_EQ(tool(2)->getScaleY(), 1.0f);
            EXPECT_EQ(tool(2)->getNumberOfRunningActions(), 0u);
        }
    }
    // The ending: the tools leave to the left and fireworks burst in the middle.
    EXPECT_EQ(fireworks(), 1u);
    auto* burst = dynamic_cast<stage::ParticleSystem*>(level->getChildByName("fireworks"));
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->getLocalZOrder(), 20);
    expectNear(burst->getPosition(), {512, 384});
    EXPECT_FLOAT_EQ(burst->getDuration(), 0.5f);
    h.advance(1.0);
    expectNear(level->toolPanelSprite->getPosition(), level->panelPosition - Vec2(500, 0));
    for (int i = 1; i <= 6; ++i) expectNear(tool(i)->getPosition(), level->toolPositions[i] - Vec2(500, 0));
    h.advance(5);
    EXPECT_EQ(level->statueSprite->getImageName(), "Clay_Statue_Statue_4.png");
    EXPECT_EQ(level->statueSprite->getOpacity(), 255);
    EXPECT_EQ(level->claySprite->getOpacity(), 0);
    // Three seconds after the fireworks the next button grows: it leads to the finale.
    EXPECT_GT(level->settingsPanel->panelNextButton->getScaleX(), 0.7f);
    EXPECT_EQ(level->settingsPanel->panelNextButton->getImageName(), "btnnext.png");
    EXPECT_EQ(fireworks(), 1u);
    EXPECT_EQ(h.audio().countOp("effect") + h.audio().countOp("stopAll"), 0u) << "a level without sound effects";
}

TEST_F(Level8Test, AToolDroppedOffTheLumpGoesHomeAndCanBeTriedAgain) {
    choose(1);
    water();
    dragTo(tool(1), s(880, 420));
    EXPECT_EQ(tool(1)->getOpacity(), Level8::kReturning);
    EXPECT_EQ(level->statueSprite->getOpacity(), 0);
    h.advance(0.2);
    EXPECT_FALSE(picksUp(tool(1))) << "on its way home";
    // With the 0.2 s above, this passes the half second the tool needs to get home.
    h.advance(0.35);
    expectNear(tool(1)->getPosition(), level->toolPositions[1]);
    EXPECT_EQ(tool(1)->getOpacity(), 255);
    // A miss must not use the tool up or move the order on: the same tool is accepted on the
    // second try.
    useTool(1);
    EXPECT_EQ(tool(1)->getOpacity(), 150);
}

TEST_F(Level8Test, APulsingToolPickedUpStopsAndKeepsItsScale) {
    choose(1);
    water();
    finishTool(1);
    h.advance(0.3);  // part-way up the first pulse
    h.touchDown(h.centreOf(tool(2)));
    ASSERT_TRUE(level->toolDragging);
    EXPECT_EQ(level->draggedTool, 2);
    const float scale = tool(2)->getScaleX();
    // Proves the pulse had really changed the scale; at a plain 1 the next check could not tell a
    // kept scale from a reset one.
    EXPECT_GT(scale, 1.01f);
    // Longer than a whole 0.7 s pulse, so a pulse still running would have altered the scale on
    // its way.
    h.advance(1.0);
    EXPECT_FLOAT_EQ(tool(2)->getScaleX(), scale);
    h.touchUp(h.centreOf(tool(2)));
}

TEST_F(Level8Test, TouchEndsLogTheirPointAndBackLeavesTheLevelRunning) {
    const Vec2 p(300, 200);
    h.tap(p);
    // The log holds layer coordinates, so the window point goes through design space to the layer
    // before the expected line is built. The format rounds them to whole numbers, and the text
    // must match to the character.
    const Vec2 q = level->convertToNodeSpace(h.windowToDesign(p));
    char line[96];
    std::snprintf(line, sizeof line, "Img_Next->setPosition(Vec2(POSX*%2.0f,POSY*%2.0f));", double(q.x), double(q.y));
    EXPECT_TRUE(h.log().contains(line)) << line;

    // The exit popup opens over the watering, which goes on behind it.
    choose(2);
    dragTo(level->waterHandSprite, level->dropTarget->getPosition(), 0.3);
    h.pressBack();
    EXPECT_TRUE(isExitShow);
    EXPECT_FALSE(stage::Runtime::get().isPaused());
    // The same wait as in water(): the tool board arrives on time only if the popup has not held
    // up the actions.
    h.advance(11.5);
    expectNear(level->toolPanelSprite->getPosition(), level->panelPosition);
    // Tool 1 would be on offer by now, so it is the open popup alone that blocks it.
    EXPECT_FALSE(picksUp(tool(1))) << "touches wait for the popup to close";
}

TEST_F(Level8Test, SizesMakeTheTapsAndDropsWork) {
    // The wet hand and the tools at rest are clear of their targets; their
    // centres dropped on the target's centre (or the lump's) count.
    const Rect target = level->dropTarget->getBoundingBox(), clay = level->claySprite->getBoundingBox();
    const Rect hand = level->waterHandSprite->getBoundingBox();
    EXPECT_FALSE(hand.intersectsRect(target));
    EXPECT_TRUE(centredOn(hand, target.center()).intersectsRect(target));
    EXPECT_TRUE(centredOn(hand, clay.center()).intersectsRect(target)) << "dropped on the lump itself";
    for (int i = 1; i <= 6; ++i) {
        SCOPED_TRACE(i);
        // The tools are still off to the left at this point, so their boxes are moved to where
        // they will rest before being measured.
        const Rect home = centredOn(tool(i)->getBoundingBox(), level->toolPositions[i]);
        EXPECT_FALSE(home.intersectsRect(clay));
        EXPECT_TRUE(centredOn(home, clay.center()).intersectsRect(clay));
        EXPECT_GE(std::min(home.size.width, home.size.height), 90) << "finger-sized";
        // a finger on a tool is on no other tool
        for (int j = 1; j <= 6; ++j) {
            if (j == i) continue;
            // Neighbouring boxes may overlap, since the closest homes are only 54 apart before
            // scaling and each box is at least 90 high. What matters is that the middle of one
            // tool lies outside the box of any other.
            EXPECT_FALSE(centredOn(tool(j)->getBoundingBox(), level->toolPositions[j]).containsPoint(level->toolPositions[i]));
        }
    }
    // On the board (its own space): the arrows and the shown pair apart,
    // the designs waiting off the page entirely off screen.
    const Rect prev = level->popupPrevButton->getBoundingBox(), next = level->popupNextButton->getBoundingBox();
    const Rect d1 = design(1)->getBoundingBox(), d2 = design(2)->getBoundingBox();
    for (const Rect& r : {prev, next, d1, d2}) EXPECT_GE(std::min(r.size.width, r.size.height), 90);
    EXPECT_FALSE(d1.intersectsRect(d2) || d1.intersectsRect(prev) || d2.intersectsRect(next));
    // The waiting places are in the board's space and have to be converted before they can be
    // compared with the screen's edges at 0 and 1024.
    const Vec2 left = level->statuePopup->convertToWorldSpace({-200, 284}), right = level->statuePopup->convertToWorldSpace({1324, 284});
    EXPECT_LT(left.x + d1.size.width / 2, 0);
    EXPECT_GT(right.x - d1.size.width / 2, 1024);
    EXPECT_GE(prev.minX(), 0);
    EXPECT_LE(next.maxX(), 1024);
}

// Adds a design number to the fixture, so each design is played in a fresh level with the same
// helpers.
struct Level8Design : Level8Test, ::testing::WithParamInterface<int> {};

// A full play for one design, checking that the picture chosen at the start is still the one
// standing at the end.
TEST_P(Level8Design, CanBeMadeToTheEnd) {
    const int d = GetParam();
    choose(d);
    water();
    for (int n = 1; n <= 6; ++n) finishTool(n);
    EXPECT_EQ(fireworks(), 1u);
    EXPECT_EQ(level->statueSprite->getImageName(), "Clay_Statue_Statue_" + std::to_string(d) + ".png");
    EXPECT_EQ(level->statueSprite->getOpacity(), 255);
    EXPECT_EQ(level->claySprite->getOpacity(), 0);
}

// The upper end of Range is left out, so 1 to 7 gives designs 1 to 6.
INSTANTIATE_TEST_SUITE_P(EachOfTheSix, Level8Design, ::testing::Range(1, 7));

// The wet hand let go with the finger anywhere on the clay lump as drawn
// waters it: the hidden drop target covers the lump.
TEST(Level8, TheWetHandWatersAnywhereOnTheVisibleLump) {
    std::vector<Vec2> points;
    {
        GameHarness h;
        auto* level = h.launchLevel<Level8>();
        points = visiblePoints(level->claySprite, level, 16);
    }
    ASSERT_GT(points.size(), 10u);
    int refused = 0;
    for (const Vec2 p : points) {
        GameHarness h;
        auto* level = h.launchLevel<Level8>();
        level->statuePopup->setScale(0);
        h.advance(1.0);
        // Long enough for the hand's press pulse to end: it is measured at full size.
        h.drag(h.windowPointOf(level, level->waterHandSprite->getPosition()), h.windowPointOf(level, p), 0.5);
        h.advance(1.0);
        // Watering: the hand is at its first stroke's point, not back home.
        if (level->waterHandSprite->getPosition().distance(level->waterHandPoints[1]) > 50) continue;
        ADD_FAILURE() << "refused at (" << p.x << ", " << p.y << ")";
        if (++refused > 3) break;
    }
}
