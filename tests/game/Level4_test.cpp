// The kiln level on its real art: coal into the kiln or back to its heap,
// the stones lighting one unlit piece per drop (the lowest-numbered one
// under stone 1), the pot brought in once all three burn, the pump on the
// flame, and the pot taken out ready by a tap or over-fired after 7.5 s.
#include <gtest/gtest.h>

#include <string>

#include "ExitPopoupView.h"
#include "DropSweep.h"
#include "GameHarness.h"
#include "Level4.h"
#include "Particle.h"
#include "setting_penal.h"

namespace {

using stage::Sprite;
using stage::Vec2;

constexpr uint8_t kReady = Level4::kReady, kInUse = Level4::kInUse, kDone = Level4::kDone;

// One kiln level running on its own harness, with the child's moves.
struct Kiln {
    GameHarness h;
    Level4* level = nullptr;

    explicit Kiln(int shape = 7) {
        h.launchIntoBuilt([shape] {
            whichpot = shape;
            return Level4::createScene();
        });
        level = h.layerAs<Level4>();
    }

    Vec2 s(float x, float y) const { return {x * level->scaleX, y * level->scaleY}; }
    Vec2 window(Vec2 layerPoint) const { return h.windowPointOf(level, layerPoint); }
    Sprite* coal(int i) const { return level->coalSprites[i]; }
    Sprite* stone(int i) const { return level->stoneSprites[i]; }
    Sprite* pot() const { return level->potSprite; }
    Sprite* pump() const { return level->pumpSprite; }
    Vec2 heap(int i) const { return i == 1 ? s(265, 61) : i == 2 ? s(626, 65) : s(429, 58); }
    Vec2 slot(int i) const { return i == 1 ? s(620, 201) : i == 2 ? s(410, 197) : s(517, 196); }

    // Picks the item up at its centre and lets go with the finger at `drop`.
    void dragTo(const stage::Node* item, Vec2 drop) { h.drag(h.centreOf(item), window(drop), 0.2); }
    void coalIn(int i) {
        dragTo(coal(i), s(520, 275));
        h.advance(0.9);
    }
    void allCoalsIn() {
        for (int i = 1; i <= 3; ++i) coalIn(i);
    }
    // The stones are dropped with the finger on a coal's slot: stone 1
    // hangs 35 px left of the finger. Lit in the order 1, 2, 3, each drop
    // meets no unlit piece of lower number than the one it lights.
    void light(int i) {
        dragTo(stone(1), slot(i));
        h.advance(2.5);
    }
    void lightAll() {
        for (int i = 1; i <= 3; ++i) light(i);
        h.advance(0.2);  // the pot has slid in 2.6 s after the last strike
    }
    void potIn() {
        dragTo(pot(), s(519, 280));
        h.advance(0.6);
    }
    void readyToFire() {
        allCoalsIn();
        lightAll();
        potIn();
    }
    void pumpOnTheFlame() { dragTo(pump(), level->fireStormSprite->getPosition()); }
    size_t bursts() const { return level->celebrationParticle ? level->celebrationParticle->getChildrenCount() : 0; }
    bool guideShown() const { return level->guideArrow->isVisible(); }
};

struct Level4Test : ::testing::Test, Kiln {
    void SetUp() override { ASSERT_NE(level, nullptr); }
};

}  // namespace

TEST_F(Level4Test, CreationLaysOutTheKilnWithEverythingWaiting) {
    struct Row { const char* name; Vec2 pos; float sx, sy; float rotation; uint8_t opacity; };
    const float sx = level->scaleX, sy = level->scaleY;
    const Row rows[] = {
        {"backgroundSprite", s(512, 384), sx, sy, 0, 255},
        {"fireSprites[1]", s(611, 281), sx, sy, 0, 0},
        {"fireSprites[2]", s(400, 276), sx, sy, 0, 0},
        {"fireSprites[3]", s(507, 253), sx, sy, 0, 0},
        {"stoneSprites[1]", s(861, 80), sx, sy, -10, 255},
        {"stoneSprites[2]", s(954, 47), sx, sy, 10, 255},
        {"pumpSprite", {-1132, 154}, 0.6f, 0.6f, 0, 255},
        {"potSprite", s(-1144, 211), sx, sy, 0, 255},
        {"fireStormSprite", s(490, 298), sx, sy, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto* n = h.find(row.name);
        ASSERT_NE(n, nullptr);
        expectNear(n->getPosition(), row.pos);
        EXPECT_FLOAT_EQ(n->getScaleX(), row.sx);
        EXPECT_FLOAT_EQ(n->getScaleY(), row.sy);
        EXPECT_FLOAT_EQ(n->getRotation(), row.rotation);
        EXPECT_EQ(n->getOpacity(), row.opacity);
    }
    EXPECT_EQ(pot()->getImageName(), "L2_Pot7_5.png") << "the shape made on the wheel";
    EXPECT_FLOAT_EQ(level->guideArrow->getScaleX(), 0.6f);
    EXPECT_TRUE(guideShown());
    EXPECT_FALSE(level->dropArrow->isVisible());
    EXPECT_EQ(level->celebrationParticle, nullptr) << "made only on completion";
    // The pieces take turns to jump at their heaps, 1.3 times their size.
    for (int i = 1; i <= 3; ++i) EXPECT_FLOAT_EQ(coal(i)->getScaleX(), 1.3f);
    h.advance(0.25);
    EXPECT_GT(coal(1)->getPositionY(), heap(1).y + 20);
    expectNear(coal(2)->getPosition(), heap(2));
    h.advance(0.5);
    EXPECT_GT(coal(2)->getPositionY(), heap(2).y + 20);
    expectNear(coal(3)->getPosition(), heap(3));
    // The fires flicker unseen until their coal is lit.
    EXPECT_EQ(level->fireSprites[1]->getImageName(), "L4_Fire_1.png");
    EXPECT_EQ(level->fireSprites[1]->getOpacity(), 0);
}

TEST_F(Level4Test, ACoalDroppedOutsideTheKilnGoesHomeSmallerAndJumpsNoMore) {
    h.touchDown(h.centreOf(coal(1)));
    EXPECT_TRUE(level->coalDragging);
    EXPECT_EQ(level->draggedCoal, 1);
    EXPECT_FALSE(guideShown());
    EXPECT_EQ(h.audio().countEffect("tool_pick_up.mp3"), 1u);
    const Vec2 away = s(880, 420);
    h.touchMove(window(away));
    expectNear(coal(1)->getPosition(), away);
    h.touchUp(window(away));
    EXPECT_FALSE(level->coalDragging);
    EXPECT_EQ(coal(1)->getOpacity(), kReady);
    EXPECT_TRUE(guideShown());
    EXPECT_EQ(h.audio().countEffect("put.mp3"), 1u);
    char line[96];
    std::snprintf(line, sizeof line, "Img_HandHint->setPosition(Vec2(POSX*%2.0f,POSY*%2.0f));", double(away.x),
                  double(away.y));
    EXPECT_TRUE(h.log().contains(line)) << line;
    h.advance(0.85);
    expectNear(coal(1)->getPosition(), heap(1));
    EXPECT_NEAR(coal(1)->getScaleX(), 1.2f, 1e-4f) << "1.2, not back to 1.3";
    h.advance(3);
    expectNear(coal(1)->getPosition(), heap(1));
    // It can be picked up again.
    h.touchDown(h.centreOf(coal(1)));
    EXPECT_TRUE(level->coalDragging);
}

TEST_F(Level4Test, ACoalDroppedInTheKilnGoesThroughTheMouthOntoItsOwnSlot) {
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        dragTo(coal(i), s(520, 275));
        EXPECT_EQ(coal(i)->getOpacity(), kInUse);
        EXPECT_FALSE(guideShown());
        h.advance(0.29);
        expectNear(coal(i)->getPosition(), s(520, 172), 1);
        h.advance(0.5);
        expectNear(coal(i)->getPosition(), slot(i));
        EXPECT_NEAR(coal(i)->getScaleX(), 1.2f, 1e-4f);
        EXPECT_TRUE(guideShown());
        // Lying in the kiln it cannot be picked up.
        h.touchDown(h.centreOf(coal(i)));
        EXPECT_FALSE(level->coalDragging);
        h.touchUp(h.centreOf(coal(i)));
    }
}

TEST_F(Level4Test, TheThirdPieceInTheKilnAnnouncesTheStones) {
    coalIn(1);
    coalIn(2);
    EXPECT_EQ(stone(1)->getNumberOfRunningActions(), 0u);
    dragTo(coal(3), s(520, 275));
    // The arrow leaves for the stones at once and shows once the piece is in.
    h.advance(0.9);
    EXPECT_TRUE(guideShown());
    EXPECT_NEAR(level->guideArrow->getPositionX(), 890 * level->scaleX, 0.5f);
    EXPECT_NEAR(level->guideArrow->getPositionY(), 175 * level->scaleY, 25 * level->scaleY + 0.5f);
    const float rest = stone(1)->getPositionY();
    h.advance(0.18);  // 1.1 s: stone 1 is in its jump, stone 2 not yet
    EXPECT_GT(stone(1)->getPositionY(), rest + 5);
    expectNear(stone(2)->getPosition(), s(954, 47));
    h.advance(1.0);
    EXPECT_NE(stone(1)->getRotation(), -10.0f) << "the wobble has begun";
}

TEST(Level4, StonesOnAPieceAtItsHeapOrAlreadyLitLightNothingAndGoHomeSilently) {
    struct Row { const char* name; bool lightFirst; };
    for (const Row row : {Row{"a piece still at its heap", false}, Row{"a piece already lit", true}}) {
        SCOPED_TRACE(row.name);
        Kiln k;
        ASSERT_NE(k.level, nullptr);
        Vec2 finger = k.heap(1) + Vec2(35, 0);  // stone 1 right over coal 1's heap
        if (row.lightFirst) {
            k.coalIn(2);
            k.light(2);
            ASSERT_EQ(k.coal(2)->getOpacity(), kDone);
            finger = k.slot(2) + Vec2(35, 0);  // right over the burning piece
        }
        k.h.audio().clear();
        k.dragTo(k.stone(1), finger);
        EXPECT_FALSE(k.level->stonesDragging);
        EXPECT_EQ(k.h.audio().effects(), std::vector<std::string>{"tool_pick_up.mp3"}) << "no sound at the drop";
        EXPECT_TRUE(k.guideShown());
        EXPECT_EQ(k.coal(1)->getOpacity(), kReady);
        if (row.lightFirst) {
            EXPECT_EQ(k.coal(2)->getOpacity(), kDone);
        }
        EXPECT_EQ(k.stone(1)->getOpacity(), kInUse) << "busy on the way home";
        EXPECT_EQ(k.stone(1)->getImageName(), "L4_Stone_1.png");
        k.h.advance(0.65);
        expectNear(k.stone(1)->getPosition(), k.s(861, 80));
        expectNear(k.stone(2)->getPosition(), k.s(954, 47));
        EXPECT_EQ(k.stone(1)->getOpacity(), kReady);
        EXPECT_EQ(k.stone(2)->getOpacity(), kReady);
        EXPECT_EQ(k.h.audio().countEffect("fire.mp3"), 0u);
    }
}

TEST_F(Level4Test, StonesOverTwoUnlitPiecesLightOnlyTheLowerNumberedOne) {
    allCoalsIn();
    // The finger on coal 3's slot puts stone 1 over coals 2 and 3 both.
    const auto struck = stone(1);
    dragTo(struck, slot(3));
    ASSERT_TRUE(stone(1)->getBoundingBox().intersectsRect(coal(3)->getBoundingBox()));
    EXPECT_EQ(coal(2)->getOpacity(), kDone);
    EXPECT_EQ(coal(3)->getOpacity(), kInUse);
    EXPECT_EQ(coal(1)->getOpacity(), kInUse);
    // The stones strike where coal 2 lies, and its fire flares up.
    h.advance(0.5 - 1 / 60.0);  // the drag's last frame has passed
    expectNear(stone(1)->getPosition(), s(418, 278) + Vec2(-35, 10), 1);
    expectNear(stone(2)->getPosition(), s(418, 279) + Vec2(35, -10), 1);
    h.advance(1.35);
    EXPECT_EQ(level->fireSprites[2]->getOpacity(), 255);
    EXPECT_EQ(level->fireSprites[3]->getOpacity(), 0);
}

TEST_F(Level4Test, AStrikeKnocksThreeTimesThenTheStonesComeBack) {
    allCoalsIn();
    h.audio().clear();
    dragTo(stone(1), slot(1));
    EXPECT_EQ(coal(1)->getOpacity(), kDone);
    EXPECT_FALSE(level->stonesDragging);
    EXPECT_EQ(stone(1)->getImageName(), "L4_Stone_3.png");
    EXPECT_EQ(stone(2)->getImageName(), "L4_Stone_4.png");
    EXPECT_EQ(stone(1)->getOpacity(), kInUse);
    EXPECT_EQ(stone(2)->getOpacity(), kInUse);
    const auto& calls = h.audio().calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().file, "fire.mp3");
    EXPECT_TRUE(calls.back().loop) << "the fire's crackle loops";
    EXPECT_EQ(h.audio().countEffect("put.mp3"), 1u);

    // Three knocks, 0.6 s apart, stone 1 coming down on the strike point;
    // each knock cuts every sound before its own.
    h.advance(0.5 - 1 / 60.0);
    expectNear(stone(1)->getPosition(), {617 * level->scaleX - 35, 279 * level->scaleY + 10}, 0.5f);
    expectNear(stone(2)->getPosition(), {617 * level->scaleX + 35, 279 * level->scaleY - 10}, 0.5f);
    for (int knock = 1; knock <= 3; ++knock) {
        if (knock > 1) h.advance(0.6);
        EXPECT_EQ(h.audio().countEffect("fallingstone.mp3"), size_t(knock));
        EXPECT_EQ(h.audio().countOp("stopAll"), size_t(knock));
    }
    h.advance(0.1);
    EXPECT_EQ(h.audio().countEffect("fire.mp3"), 1u);
    // The fire waited 0.2 s and took 1.6 s to flare up.
    EXPECT_EQ(level->fireSprites[1]->getOpacity(), 255);
    EXPECT_EQ(stone(1)->getImageName(), "L4_Stone_1.png");
    EXPECT_EQ(stone(2)->getImageName(), "L4_Stone_2.png");
    EXPECT_FALSE(guideShown());
    // Busy until they are home and have faded in.
    h.touchDown(h.centreOf(stone(2)));
    EXPECT_FALSE(level->stonesDragging);
    h.touchUp(h.centreOf(stone(2)));
    h.advance(0.6);
    expectNear(stone(1)->getPosition(), s(861, 80));
    expectNear(stone(2)->getPosition(), s(954, 47));
    EXPECT_EQ(stone(1)->getOpacity(), kReady);
    EXPECT_EQ(stone(2)->getOpacity(), kReady);
    EXPECT_TRUE(guideShown());
}

TEST_F(Level4Test, ThePotComesOnceAllThreeBurnEvenWhenOneWasLitEarly) {
    // Coal 2 is lit alone in the kiln: the stones are never announced.
    coalIn(2);
    light(2);
    ASSERT_EQ(coal(2)->getOpacity(), kDone);
    coalIn(1);
    coalIn(3);
    EXPECT_EQ(stone(1)->getNumberOfRunningActions(), 0u) << "no jump and wobble";
    light(1);
    EXPECT_EQ(coal(3)->getOpacity(), kInUse);
    expectNear(pot()->getPosition(), s(-1144, 211));
    // The last piece: the stones leave to the right and the pot slides in.
    h.audio().clear();
    dragTo(stone(1), slot(3));
    EXPECT_EQ(coal(3)->getOpacity(), kDone);
    EXPECT_EQ(h.audio().countEffect("put.mp3"), 2u) << "the strike's and the pot's";
    EXPECT_FALSE(guideShown());
    h.advance(2.58);
    expectNear(pot()->getPosition(), s(144, 211), 1);
    EXPECT_GT(stone(1)->getPositionX(), 1100);
    EXPECT_GT(stone(2)->getPositionX(), 1100);
    EXPECT_TRUE(guideShown());
    EXPECT_NEAR(level->guideArrow->getPositionX(), 150 * level->scaleX, 0.5f);
    EXPECT_EQ(pot()->getOpacity(), kReady);
}

TEST_F(Level4Test, ThePotDroppedInTheKilnShrinksAndCallsThePumpElsewhereItGoesBack) {
    allCoalsIn();
    lightAll();
    struct Row { const char* name; Vec2 drop; bool in; };
    const Row rows[] = {{"beside the kiln", s(180, 560), false}, {"in the kiln", s(519, 280), true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        h.touchDown(h.centreOf(pot()));
        EXPECT_TRUE(level->potDragging);
        EXPECT_TRUE(level->dropArrow->isVisible());
        EXPECT_FALSE(guideShown());
        h.touchMove(window(row.drop));
        h.touchUp(window(row.drop));
        EXPECT_FALSE(level->potDragging);
        EXPECT_FALSE(level->dropArrow->isVisible());
        EXPECT_EQ(pot()->getOpacity(), row.in ? kInUse : kReady);
        h.advance(0.55);
        if (row.in) {
            expectNear(pot()->getPosition(), s(519, 280));
            EXPECT_NEAR(pot()->getScaleX(), 0.7f, 1e-4f);
            expectNear(pump()->getPosition(), {132, 154}, 1);
            EXPECT_TRUE(guideShown());
            EXPECT_NEAR(level->guideArrow->getPositionX(), 132, 0.5f);
        } else {
            expectNear(pot()->getPosition(), {144, 211 * level->scaleY});
            EXPECT_TRUE(guideShown());
            expectNear(pump()->getPosition(), {-1132, 154});
        }
    }
}

TEST_F(Level4Test, APumpDroppedOffTheFlameEndsItsDragAndWaitsAgain) {
    readyToFire();
    dragTo(pump(), s(160, 600));
    EXPECT_FALSE(level->pumpDragging);
    EXPECT_EQ(pump()->getOpacity(), kReady);
    EXPECT_TRUE(guideShown());
    h.advance(0.55);
    expectNear(pump()->getPosition(), s(137, 171));
    // A finger moving on does not carry it.
    h.touchMove(window(s(700, 500)));
    expectNear(pump()->getPosition(), s(137, 171));
    EXPECT_EQ(pot()->getImageName(), "L2_Pot7_5.png");
}

TEST_F(Level4Test, LeftInTheKilnThePotComesOutOverFired7_5sAfterThePumpReachesTheFlame) {
    readyToFire();
    h.audio().clear();
    pumpOnTheFlame();
    EXPECT_EQ(pump()->getOpacity(), kInUse);
    EXPECT_EQ(pump()->getLocalZOrder(), 10);
    EXPECT_EQ(level->guideArrow->getLocalZOrder(), 20);
    EXPECT_FALSE(guideShown());
    h.advance(0.55);
    // The pump cannot be picked up while it blows.
    expectNear(pump()->getPosition(), s(370, 294));
    h.touchDown(h.centreOf(pump()));
    EXPECT_FALSE(level->pumpDragging);
    h.touchUp(h.centreOf(pump()));
    EXPECT_EQ(h.audio().countEffect("airflow.mp3"), 1u);
    EXPECT_EQ(level->fireStormSprite->getOpacity(), 255);
    h.advance(3.5);  // 4 s: the arrow points at the pot
    EXPECT_TRUE(guideShown());
    expectNear(level->guideArrow->getPosition(), s(532, 513), 10.5f);
    h.advance(2.0);  // 6 s: full size again, still in the kiln
    EXPECT_FLOAT_EQ(pot()->getScaleX(), 1.0f);
    expectNear(pot()->getPosition(), s(519, 280));
    h.advance(1.4);  // 7.47 s: on its way out, not yet burnt
    EXPECT_EQ(pot()->getImageName(), "L2_Pot7_5.png");
    EXPECT_EQ(bursts(), 0u);
    h.advance(0.05);
    EXPECT_EQ(pot()->getImageName(), "L4_OverHitPot_7.png");
    expectNear(pot()->getPosition(), s(856, 186));
    EXPECT_FALSE(guideShown());
    const size_t stops = h.audio().countOp("stopAll");
    h.advance(0.5);  // 8 s: the level completes
    EXPECT_EQ(h.audio().countOp("stopAll"), stops + 1);
    ASSERT_NE(level->celebrationParticle, nullptr);
    EXPECT_EQ(level->celebrationParticle->getLocalZOrder(), 1000);
    EXPECT_EQ(bursts(), 1u);
    EXPECT_EQ(level->settingsPanel->panelNextButton->getImageName(), "btnnext.png");
    EXPECT_LT(pump()->getPositionX(), -1000) << "the pump has gone";
    EXPECT_FLOAT_EQ(level->fireStormSprite->getScaleX(), 0);
}

TEST(Level4, ATapTakesThePotOutReadyBeforeOrWhileThePumpBlows) {
    struct Row { const char* name; bool pumpUsed; };
    for (const Row row : {Row{"before the pump is used", false}, Row{"while the pump blows", true}}) {
        SCOPED_TRACE(row.name);
        Kiln k(11);
        ASSERT_NE(k.level, nullptr);
        k.readyToFire();
        if (row.pumpUsed) {
            k.pumpOnTheFlame();
            k.h.advance(5);
        }
        k.h.tapNode(k.pot());
        EXPECT_EQ(k.pot()->getImageName(), "L4_Ready_11.png");
        EXPECT_FLOAT_EQ(k.pot()->getScaleX(), 1.0f);
        EXPECT_FALSE(k.guideShown());
        k.h.advance(1.5);
        expectNear(k.pot()->getPosition(), k.s(856, 186));
        EXPECT_LT(k.pump()->getPositionX(), -1000);
        EXPECT_EQ(k.level->fireStormSprite->getOpacity(), 0);
        EXPECT_EQ(k.bursts(), 0u);
        k.h.advance(0.5);  // 2 s after the tap
        EXPECT_EQ(k.bursts(), 1u);
        auto* next = k.level->settingsPanel->panelNextButton;
        EXPECT_FLOAT_EQ(next->getScaleX(), 0);
        k.h.advance(2.5);
        EXPECT_GT(next->getScaleX(), 0.5f) << "pulsing 2 s after the completion";
        // Nothing over-fires it later.
        k.h.advance(10);
        EXPECT_EQ(k.pot()->getImageName(), "L4_Ready_11.png");
        EXPECT_EQ(k.bursts(), 1u);
    }
}

// Once out of the kiln the pot stays as it came out: further taps neither
// take it out again (a second star burst, a burnt pot turning ready) nor
// restart its way out.
TEST(Level4, APotThatHasComeOutCannotBeTakenOutAgain) {
    struct Row { const char* name; bool overFired; const char* image; };
    for (const Row row : {Row{"tapped out ready", false, "L4_Ready_3.png"},
                          Row{"come out over-fired", true, "L4_OverHitPot_3.png"}}) {
        SCOPED_TRACE(row.name);
        Kiln k(3);
        ASSERT_NE(k.level, nullptr);
        k.readyToFire();
        if (row.overFired) {
            k.pumpOnTheFlame();
            k.h.advance(7.55);
        } else {
            k.h.tapNode(k.pot());
            k.h.advance(0.3);
            k.h.tapNode(k.pot());  // while it is on its way out
            k.h.advance(1.2);
            expectNear(k.pot()->getPosition(), k.s(856, 186));
        }
        EXPECT_EQ(k.pot()->getOpacity(), kDone);
        k.h.advance(0.6);
        EXPECT_EQ(k.bursts(), 1u);
        k.h.tapNode(k.pot());
        k.h.advance(3);
        EXPECT_EQ(k.pot()->getImageName(), row.image);
        EXPECT_EQ(k.bursts(), 1u);
        EXPECT_EQ(k.level->settingsPanel->panelNextButton->getNumberOfRunningActions(), 1u) << "one pulse";
    }
}

TEST_F(Level4Test, AnotherFingerStillHoldingThePumpCannotOverFireAReadyPot) {
    readyToFire();
    h.touchDown(h.centreOf(pump()), 0);
    ASSERT_TRUE(level->pumpDragging);
    h.frames(1);
    h.touchDown(h.centreOf(pot()), 1);  // a second finger takes the pot out
    h.touchUp(h.centreOf(pot()), 1);
    h.frames(1);
    EXPECT_EQ(pot()->getImageName(), "L4_Ready_7.png");
    const Vec2 flame = window(level->fireStormSprite->getPosition());
    h.touchMove(flame, 0);
    h.touchUp(flame, 0);
    EXPECT_FALSE(level->pumpDragging);
    EXPECT_EQ(pump()->getOpacity(), kInUse) << "the pump leaves with the pot's way out";
    h.advance(10);
    EXPECT_EQ(pot()->getImageName(), "L4_Ready_7.png");
    EXPECT_EQ(bursts(), 1u);
    EXPECT_EQ(h.audio().countEffect("airflow.mp3"), 0u);
}

TEST_F(Level4Test, ADragUnderWayEndsAfterStayAndNewTouchesWait) {
    h.touchDown(h.centreOf(coal(1)));
    h.touchMove(window(s(520, 275)));
    h.pressBack();
    ASSERT_TRUE(isExitShow);
    h.touchUp(window(s(520, 275)));
    EXPECT_TRUE(level->coalDragging);
    h.touchDown(h.centreOf(coal(2)));
    h.touchUp(h.centreOf(coal(2)));
    EXPECT_EQ(coal(2)->getOpacity(), kReady);
    h.tapNode(h.find("stayButton"));
    EXPECT_FALSE(level->coalDragging);
    EXPECT_EQ(coal(1)->getOpacity(), kInUse);
    EXPECT_EQ(coal(2)->getOpacity(), kReady);
}

// Grabbed before it has arrived, the pot or the pump follows the finger
// alone, and the pump's arrival does not bring the guide arrow back while
// it is held.
TEST(Level4, APotOrPumpCaughtOnItsWayInFollowsTheFingerAlone) {
    struct Row { const char* name; bool pump; };
    for (const Row row : {Row{"the pot sliding in", false}, Row{"the pump sliding in", true}}) {
        SCOPED_TRACE(row.name);
        Kiln k;
        ASSERT_NE(k.level, nullptr);
        k.allCoalsIn();
        k.light(1);
        k.light(2);
        k.dragTo(k.stone(1), k.slot(3));
        if (row.pump) {
            k.h.advance(2.7);
            k.dragTo(k.pot(), k.s(519, 280));
            k.h.advance(0.25);  // half way through the pump's slide
        } else {
            k.h.advance(2.25);  // a third of the way through the pot's slide
        }
        Sprite* item = row.pump ? k.pump() : k.pot();
        ASSERT_GT(item->getNumberOfRunningActions(), 0u) << "still on its way";
        const Vec2 held = k.s(250, 600);
        k.h.touchDown(k.h.centreOf(item));
        ASSERT_TRUE(row.pump ? k.level->pumpDragging : k.level->potDragging);
        k.h.touchMove(k.window(held));
        k.h.advance(0.5);
        expectNear(item->getPosition(), held);
        // (The last strike's end shows the arrow anyway at the pot's time.)
        if (row.pump) {
            EXPECT_FALSE(k.guideShown());
        }
        k.h.touchUp(k.window(held));
        EXPECT_TRUE(k.guideShown()) << "shown again by the missed drop";
    }
}

// A piece of coal, or the pot, let go anywhere over the fires the kiln's
// mouth shows goes in: the kiln's fixed rectangles cover every fire as drawn.
TEST(Level4, CoalAndPotCountAnywhereOverTheFiresInTheKilnsMouth) {
    std::vector<Vec2> points;
    {
        Kiln k;
        for (int i = 1; i <= 3; ++i) {
            auto more = visiblePoints(k.level->fireSprites[i], k.level, 14);
            points.insert(points.end(), more.begin(), more.end());
        }
    }
    ASSERT_GT(points.size(), 10u);
    for (bool pot : {false, true}) {
        SCOPED_TRACE(pot ? "the pot" : "a piece of coal");
        int refused = 0;
        for (size_t i = 0; i < points.size(); i += pot ? 3 : 1) {
            const Vec2 p = points[i];
            Kiln k;
            if (pot) {
                k.allCoalsIn();
                k.lightAll();
            }
            Sprite* item = pot ? k.pot() : k.coal(1);
            k.dragTo(item, p);
            if (item->getOpacity() == kInUse) continue;
            ADD_FAILURE() << "refused at (" << p.x << ", " << p.y << ")";
            if (++refused > 3) break;
        }
    }
}
