// The clay preparation level on its real art: the layout, the three drops
// and their timelines, missed drops (the cutter's included) that send an
// item home where it is busy until it arrives, drops that count by box on
// the shipped picture sizes, and the completion that leads to position 3.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "GameHarness.h"
#include "Level2.h"
#include "Level3.h"
#include "Particle.h"
#include "setting_penal.h"

namespace {

using stage::Sprite;
using stage::Vec2;

struct Level3Test : ::testing::Test {
    GameHarness h;
    Level3* level = nullptr;

    void SetUp() override {
        level = h.launchLevel<Level3>();
        ASSERT_NE(level, nullptr);
    }
    Vec2 s(float x, float y) const { return {x * level->scaleX, y * level->scaleY}; }
    Vec2 window(Vec2 layerPoint) const { return h.windowPointOf(level, layerPoint); }
    // Picks the item up at its centre and lets go with its centre at `drop`.
    void dragItem(Sprite* item, Vec2 drop) { h.drag(window(item->getPosition()), window(drop), 0.2); }
    // The same within one instant, so that the step's times count from 0.
    void dropAt(Sprite* item, Vec2 drop) {
        h.touchDown(window(item->getPosition()));
        h.touchMove(window(drop));
        h.touchUp(window(drop));
    }
    // Advances to `t` seconds after the last dropAt.
    void at(double t) {
        h.advance(t - elapsed);
        elapsed = t;
    }
    double elapsed = 0;
    bool picksUp(Sprite* item, const bool& dragging) {
        h.touchDown(window(item->getPosition()));
        const bool picked = dragging;
        h.touchUp(window(item->getPosition()));
        return picked;
    }
    void sieve() {
        dragItem(level->clayToolSprite, level->soilPlateSprite->getPosition());
        h.advance(4.6);
    }
    void water() {
        dragItem(level->jugSprite, level->soilSprite->getPosition());
        h.advance(8.8);
    }
    size_t bursts() const { return level->celebrationParticle->getChildrenCount(); }
};

}  // namespace

TEST_F(Level3Test, BuildsEveryRowInPlaceWithItsImageScaleAndDepth) {
    const float sx = level->scaleX, sy = level->scaleY;
    struct Row {
        std::string name;
        const Sprite* member;
        std::string image;
        Vec2 at;  // unscaled
        bool shown;
        int z;
    };
    std::vector<Row> rows = {
        {"backgroundSprite", level->backgroundSprite, "Level3_Bg.png", {512, 384}, true, 0},
        {"tableSprite", level->tableSprite, "L3_Table.png", {332, 139}, true, 0},
        {"traySprites[1]", level->traySprites[1], "L3_Tray_1.png", {878, 141}, true, 0},
        {"traySprites[2]", level->traySprites[2], "L3_Tray_2.png", {807, 240}, true, 0},
        {"traySprites[3]", level->traySprites[3], "L3_Tray_3.png", {812, 167}, true, 0},
        {"bowlSprites[1]", level->bowlSprites[1], "l3_Bowl_1.png", {306, 247}, true, 0},
        {"handSprites[1]", level->handSprites[1], "hand1_1.png", {-1224, 491}, true, 10},
        {"bowlSprites[2]", level->bowlSprites[2], "l3_Bowl_2.png", {306, 255}, true, 2},
        {"handSprites[2]", level->handSprites[2], "hand2_1.png", {-1381, 491}, true, 10},
        {"clayToolSprite", level->clayToolSprite, "l3_Clay_Tool_2.png", {792, 278}, true, 0},
        {"guideArrow", level->guideArrow, "L4_Arrow.png", {792, 388}, true, 90},
        {"soilSprite", level->soilSprite, "l3_MatiAnim_1.png", {308, 367}, true, 0},
        {"soilPlateSprite", level->soilPlateSprite, "l3_MatiPlate.png", {305, 435}, true, 0},
        {"jugSprite", level->jugSprite, "l3_jug_1.png", {1836, 222}, true, 0},
        {"waterDrops[1]", level->waterDrops[1], "L2_water_1.png", {290, 452}, false, 0},
        {"waterDrops[8]", level->waterDrops[8], "L2_water_1.png", {351, 360}, false, 0},
        {"waterDrops[15]", level->waterDrops[15], "L2_water_1.png", {129, 319}, false, 0},
        {"clayPlates[1]", level->clayPlates[1], "l3_ClayPlate_1.png", {303, 250}, false, 0},
        {"clayPlates[2]", level->clayPlates[2], "l3_ClayPlate_2.png", {294, 175}, false, 0},
        {"clayPlates[3]", level->clayPlates[3], "l3_ClayPlate_3.png", {297, 127}, false, 0},
        {"clayBlockSprite", level->clayBlockSprite, "l3_ClayAnim_1.png", {299, 266}, false, 0},
        {"clayPieces[1]", level->clayPieces[1], "l3_Clay_3.png", {592, 192}, false, 0},
        {"clayPieces[6]", level->clayPieces[6], "l3_Clay_3.png", {76, 264}, false, 0},
        {"cutterSprite", level->cutterSprite, "l3_Cutter.png", {-1299, 266}, true, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_NE(r.member, nullptr);
        EXPECT_EQ(h.find(r.name), r.member);
        EXPECT_EQ(r.member->getImageName(), r.image);
        expectNear(r.member->getPosition(), {r.at.x * sx, r.at.y * sy}, 0.01f);
        EXPECT_FLOAT_EQ(r.member->getScaleX(), r.shown ? sx : 0);
        EXPECT_FLOAT_EQ(r.member->getScaleY(), r.shown ? sy : 0);
        EXPECT_EQ(r.member->getLocalZOrder(), r.z);
        const bool child = r.name == "clayPlates[2]" || r.name == "clayPlates[3]";
        EXPECT_EQ(r.member->getParent(), child ? static_cast<stage::Node*>(level->clayPlates[1]) : level);
    }
    // Rows are made in order, bowl and hand alternating: the front of the
    // bowl draws over the soil, the sieve over the soil.
    EXPECT_LT(level->bowlSprites[1]->getOrderOfArrival(), level->handSprites[1]->getOrderOfArrival());
    EXPECT_LT(level->handSprites[1]->getOrderOfArrival(), level->bowlSprites[2]->getOrderOfArrival());
    EXPECT_LT(level->soilSprite->getOrderOfArrival(), level->soilPlateSprite->getOrderOfArrival());
    EXPECT_FALSE(level->toolDragging || level->jugDragging || level->cutterDragging);

    // The arrow bobs over the tool without end.
    h.advance(1.0);
    expectNear(level->guideArrow->getPosition(), s(792, 328));
    h.advance(0.5);
    expectNear(level->guideArrow->getPosition(), s(792, 388));
    h.advance(600);
    expectNear(level->guideArrow->getPosition(), s(792, 388));
    EXPECT_EQ(level->guideArrow->getNumberOfRunningActions(), 1u);
}

TEST_F(Level3Test, PickingUpRaisesTheItemAndMovesTheArrowOverTheSieve) {
    h.advance(0.7);
    h.touchDown(window(level->clayToolSprite->getPosition()));
    EXPECT_TRUE(level->toolDragging);
    EXPECT_EQ(level->clayToolSprite->getLocalZOrder(), 100);
    EXPECT_EQ(h.audio().countEffect("tool_pick_up.mp3"), 1u);
    expectNear(level->guideArrow->getPosition(), s(130, 469));
    h.advance(0.5);
    expectNear(level->guideArrow->getPosition(), s(310, 592));
    h.advance(0.5);
    expectNear(level->guideArrow->getPosition(), s(310, 545));
    // The tool's centre follows the finger.
    h.touchMove(window(s(500, 600)));
    expectNear(level->clayToolSprite->getPosition(), s(500, 600));
    h.touchUp(window(s(500, 600)));
}

// A miss sends the item to its return point; it is busy on the way and can
// be taken again once there. The cutter comes back onto the block instead
// of staying where it was left, still clinging to the next touch.
TEST(Level3, AMissedDropGoesHomeAndIsTakenAgainOnlyOnceThere) {
    struct Row {
        const char* item;
        int stepsBefore;  // drops to make first: 0 tool, 1 jug, 2 cutter
        Vec2 home;        // unscaled
        bool arrowShown;
    };
    const Row rows[] = {
        {"clayToolSprite", 0, {780, 275}, true},
        {"jugSprite", 1, {849, 183}, true},
        {"cutterSprite", 2, {299, 266}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.item);
        GameHarness h;
        auto* level = h.launchLevel<Level3>();
        auto s = [&](float x, float y) { return Vec2(x * level->scaleX, y * level->scaleY); };
        auto w = [&](Vec2 p) { return h.windowPointOf(level, p); };
        if (row.stepsBefore >= 1) {
            h.drag(w(level->clayToolSprite->getPosition()), w(level->soilPlateSprite->getPosition()), 0.2);
            h.advance(4.6);
        }
        if (row.stepsBefore >= 2) {
            h.drag(w(level->jugSprite->getPosition()), w(level->soilSprite->getPosition()), 0.2);
            h.advance(8.8);
        }
        auto* item = static_cast<Sprite*>(h.find(row.item));
        const bool& dragging = item == level->clayToolSprite ? level->toolDragging
                               : item == level->jugSprite    ? level->jugDragging
                                                             : level->cutterDragging;
        h.audio().clear();

        // Far from every target, in the upper right.
        const Vec2 away = s(700, 640);
        h.drag(w(item->getPosition()), w(away), 0.2);
        EXPECT_FALSE(dragging);
        EXPECT_EQ(item->getOpacity(), Level3::kBusy);
        EXPECT_EQ(level->guideArrow->isVisible(), row.arrowShown);
        EXPECT_EQ(h.audio().countEffect("put.mp3"), 0u) << "a miss makes no put-down sound";

        // The next touch elsewhere no longer carries it along.
        h.touchDown(w(s(600, 100)));
        h.touchMove(w(s(620, 120)));
        EXPECT_NE(item->getPosition(), s(620, 120));
        h.touchUp(w(s(620, 120)));

        // On its way home it cannot be taken.
        h.touchDown(w(item->getPosition()));
        EXPECT_FALSE(dragging);
        h.touchUp(w(item->getPosition()));
        h.advance(0.3);
        expectNear(item->getPosition(), s(row.home.x, row.home.y));
        EXPECT_EQ(item->getOpacity(), Level3::kReady);
        h.touchDown(w(item->getPosition()));
        EXPECT_TRUE(dragging);
        EXPECT_EQ(h.audio().countEffect("tool_pick_up.mp3"), 2u) << "first pick-up and this one";
        h.touchUp(w(away));
    }
}

TEST_F(Level3Test, TheToolOnTheSieveRubsItEmptyAndTheJugComesIn) {
    dropAt(level->clayToolSprite, level->soilPlateSprite->getPosition());
    EXPECT_FALSE(level->toolDragging);
    EXPECT_EQ(level->clayToolSprite->getOpacity(), Level3::kBusy);
    EXPECT_FALSE(level->guideArrow->isVisible());
    EXPECT_EQ(h.audio().countEffect("put.mp3"), 1u);

    at(0.3);
    expectNear(level->clayToolSprite->getPosition(), s(350, 573));
    EXPECT_EQ(level->clayToolSprite->getImageName(), "l3_Clay_Tool_1.png");
    EXPECT_EQ(level->soilPlateSprite->getImageName(), "l3_PlateAnim_1.png");
    EXPECT_EQ(h.audio().countEffect("sand-paper.mp3"), 0u);
    at(0.85);
    EXPECT_EQ(h.audio().effects().back(), "sand-paper.mp3");
    EXPECT_EQ(h.audio().calls()[h.audio().calls().size() - 2].op, "stopAll") << "effects stop before the rubbing";
    EXPECT_EQ(level->soilPlateSprite->getImageName(), "l3_PlateAnim_2.png");
    EXPECT_EQ(level->soilSprite->getImageName(), "l3_MatiAnim_1.png");
    at(1.1);  // the first push is over; the tool has left to the right
    EXPECT_NEAR(level->soilPlateSprite->getPositionX(), 305 * level->scaleX - 20, 0.5f);
    expectNear(level->clayToolSprite->getPosition(), s(1792, 278));
    at(1.2);
    EXPECT_EQ(level->soilSprite->getImageName(), "l3_MatiAnim_2.png");
    at(1.5);  // the trays have slid off to the right
    for (int i = 1; i <= 3; ++i) EXPECT_GT(level->traySprites[i]->getPositionX(), 1700 * level->scaleX) << i;
    expectNear(level->traySprites[2]->getPosition(), {807 * level->scaleX + 1000, 240 * level->scaleY});
    at(3.0);  // both animations have played to their end
    EXPECT_EQ(level->soilPlateSprite->getImageName(), "l3_PlateAnim_8.png");
    EXPECT_EQ(level->soilSprite->getImageName(), "l3_MatiAnim_5.png");
    const size_t stopsBefore = h.audio().countOp("stopAll");
    at(3.3);  // four pushes each way, then silence
    EXPECT_EQ(h.audio().countOp("stopAll"), stopsBefore + 1);
    EXPECT_NEAR(level->soilPlateSprite->getPositionX(), 305 * level->scaleX + 20, 0.5f);

    // The jug cannot be taken before it has come in.
    at(3.9);
    h.touchDown(window(s(836, 222)));
    EXPECT_FALSE(level->jugDragging);
    h.touchUp(window(s(836, 222)));
    at(4.3);
    expectNear(level->soilPlateSprite->getPosition(), s(-1305, 435));
    at(4.5);
    expectNear(level->jugSprite->getPosition(), s(836, 222));
    EXPECT_TRUE(level->guideArrow->isVisible());
    expectNear(level->guideArrow->getPosition(), s(792, 388));
    at(5.5);
    expectNear(level->guideArrow->getPosition(), s(792, 328));
    EXPECT_TRUE(picksUp(level->jugSprite, level->jugDragging));
    // Used up: the tool is never taken again.
    EXPECT_EQ(level->clayToolSprite->getOpacity(), Level3::kBusy);
}

TEST_F(Level3Test, TheJugOnTheSoilWatersItAndTheHandsKneadIt) {
    sieve();
    dropAt(level->jugSprite, level->soilSprite->getPosition());
    EXPECT_FALSE(level->jugDragging);
    EXPECT_EQ(level->jugSprite->getOpacity(), Level3::kBusy);
    EXPECT_FALSE(level->guideArrow->isVisible());
    EXPECT_EQ(level->guideArrow->getNumberOfRunningActions(), 0u);

    at(0.5);
    expectNear(level->jugSprite->getPosition(), s(315, 483));
    EXPECT_EQ(h.audio().countEffect("water.mp3"), 0u);
    at(1.05);  // the pour begins
    EXPECT_EQ(h.audio().effects().back(), "water.mp3");
    EXPECT_EQ(level->jugSprite->getImageName(), "l3_WaterAnim_1.png");

    // Odd drops splash first, even ones 0.2 s later, then wobble sideways.
    at(2.05);
    EXPECT_FLOAT_EQ(level->waterDrops[1]->getScaleX(), 1);
    EXPECT_FLOAT_EQ(level->waterDrops[1]->getScaleY(), 1) << "drops show at 1 on every screen";
    EXPECT_FLOAT_EQ(level->waterDrops[2]->getScaleX(), 0);
    at(2.25);
    EXPECT_FLOAT_EQ(level->waterDrops[2]->getScaleX(), 1);
    at(2.5);
    expectNear(level->waterDrops[1]->getPosition(), s(290, 452) + Vec2(10, -10));
    at(2.7);
    expectNear(level->waterDrops[2]->getPosition(), s(247, 433) + Vec2(-10, -10));

    at(3.45);  // the soil has turned to wet clay
    EXPECT_EQ(level->soilSprite->getImageName(), "l3_Clay_1.png");
    at(3.75);  // the pour is over
    EXPECT_EQ(h.audio().calls().back().op, "stopAll");
    EXPECT_EQ(level->jugSprite->getImageName(), "l3_WaterAnim_1.png");
    at(4.05);
    EXPECT_EQ(level->waterDrops[1]->getOpacity(), 0) << "gone after two wobbles";
    EXPECT_EQ(level->waterDrops[2]->getOpacity(), 255);
    at(4.5);  // the hands are over the bowl; the clay is being kneaded
    expectNear(level->handSprites[1]->getPosition(), s(224, 491), 1);
    expectNear(level->handSprites[2]->getPosition(), s(381, 491), 1);
    EXPECT_EQ(level->soilSprite->getImageName(), "l3_HandAnim_1.png");
    at(4.55);
    expectNear(level->jugSprite->getPosition(), s(1836, 222));
    EXPECT_EQ(level->jugSprite->getImageName(), "l3_jug_1.png");
    at(5.0);  // the first press
    expectNear(level->handSprites[1]->getPosition(), s(224, 441), 1);
    EXPECT_EQ(level->soilSprite->getImageName(), "l3_HandAnim_2.png");
    at(6.2);
    EXPECT_EQ(level->soilSprite->getImageName(), "l3_HandAnim_3.png");
    at(7.25);  // kneaded, and the lump gives way
    EXPECT_FLOAT_EQ(level->soilSprite->getScaleX(), 0);
    EXPECT_EQ(level->soilSprite->getImageName(), "l3_HandAnim_4.png");
    EXPECT_FLOAT_EQ(level->bowlSprites[1]->getScaleX(), level->scaleX);

    at(7.55);  // the bowls go, the plates come
    for (int i = 1; i <= 2; ++i) EXPECT_FLOAT_EQ(level->bowlSprites[i]->getScaleX(), 0) << i;
    for (int i = 1; i <= 3; ++i) EXPECT_FLOAT_EQ(level->clayPlates[i]->getScaleY(), 1) << i;
    at(8.05);  // the first and the third go again; the second keeps its scale
    EXPECT_FLOAT_EQ(level->clayPlates[1]->getScaleX(), 0);
    EXPECT_FLOAT_EQ(level->clayPlates[3]->getScaleX(), 0);
    EXPECT_FLOAT_EQ(level->clayPlates[2]->getScaleX(), 1);
    EXPECT_FLOAT_EQ(level->clayBlockSprite->getScaleX(), 0);
    at(8.25);
    EXPECT_FLOAT_EQ(level->clayBlockSprite->getScaleX(), 1);
    EXPECT_FLOAT_EQ(level->clayBlockSprite->getScaleY(), 1) << "the block shows at 1 on every screen";
    expectNear(level->handSprites[1]->getPosition(), s(-1224, 491));
    expectNear(level->handSprites[2]->getPosition(), s(-1381, 491));
    at(8.75);
    expectNear(level->cutterSprite->getPosition(), s(299, 266));
    EXPECT_FALSE(level->guideArrow->isVisible()) << "no arrow for kneading and cutting";
    EXPECT_EQ(level->jugSprite->getOpacity(), Level3::kBusy);
}

TEST_F(Level3Test, TheCutterCutsSixPiecesAndTheNextButtonLeadsToPositionThree) {
    sieve();
    water();
    h.audio().clear();
    // The cutter rests on the block, so letting go where it lies cuts.
    dropAt(level->cutterSprite, level->cutterSprite->getPosition());
    EXPECT_FALSE(level->cutterDragging);
    EXPECT_EQ(level->cutterSprite->getOpacity(), Level3::kBusy);
    EXPECT_EQ(h.audio().countEffect("put.mp3"), 1u);

    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        at(n - 0.1);
        EXPECT_EQ(h.audio().countEffect("claycut.mp3"), size_t(n - 1));
        EXPECT_FLOAT_EQ(level->clayPieces[n]->getScaleX(), 0);
        at(n + 0.1);
        EXPECT_EQ(level->clayBlockSprite->getImageName(), "l3_ClayAnim_" + std::to_string(n + 1) + ".png");
        EXPECT_FLOAT_EQ(level->clayPieces[n]->getScaleX(), level->scaleX);
        EXPECT_FLOAT_EQ(level->clayPieces[n]->getScaleY(), level->scaleY);
        EXPECT_EQ(h.audio().countEffect("claycut.mp3"), size_t(n));
    }
    at(4.9);
    EXPECT_EQ(bursts(), 0u);
    at(5.1);  // the fifth stroke cuts the last two pieces together
    EXPECT_EQ(level->clayBlockSprite->getImageName(), "l3_ClayAnim_7.png");
    EXPECT_FLOAT_EQ(level->clayPieces[5]->getScaleX(), level->scaleX);
    EXPECT_FLOAT_EQ(level->clayPieces[6]->getScaleX(), level->scaleX);
    EXPECT_EQ(h.audio().countEffect("claycut.mp3"), 6u);
    EXPECT_EQ(bursts(), 1u) << "the star burst with the last cut";

    auto* next = level->settingsPanel->panelNextButton;
    at(5.5);
    expectNear(level->cutterSprite->getPosition(), s(-1137, 176));
    at(6.45);
    EXPECT_EQ(next->getImageName(), "btnskip.png");
    at(6.55);
    EXPECT_EQ(next->getImageName(), "btnnext.png");
    EXPECT_EQ(level->settingsPanel->watchVideoBoard->getImageName(), "watchvidpopnext.png");
    at(8.45);
    EXPECT_FLOAT_EQ(next->getScaleX(), 0);
    at(9.0);
    EXPECT_NEAR(next->getScaleX(), 0.8f, 0.02f);

    // Nothing on the table reacts any more.
    for (Sprite* item : {level->clayToolSprite, level->jugSprite, level->cutterSprite})
        EXPECT_EQ(item->getOpacity(), Level3::kBusy);
    h.touchDown(window(s(299, 266)));
    EXPECT_FALSE(level->cutterDragging);
    h.touchUp(window(s(299, 266)));

    h.tapNode(next);
    EXPECT_EQ(whichLevel, 3);
    h.advance(0.3);
    EXPECT_TRUE(h.log().contains("Level3 loaded Redirect to level3"));
    EXPECT_EQ(h.layerClass(), "Level2");
}

// An item sliding in cannot be grabbed in the last part of its flight, where
// its move would fight the finger; it can once it has arrived.
TEST_F(Level3Test, TheJugAndTheCutterCanBeTakenOnlyOnceTheyHaveArrived) {
    dropAt(level->clayToolSprite, level->soilPlateSprite->getPosition());
    at(4.45);  // the jug is almost in
    EXPECT_FALSE(picksUp(level->jugSprite, level->jugDragging));
    at(4.55);
    EXPECT_TRUE(picksUp(level->jugSprite, level->jugDragging));
    h.advance(0.4);  // its missed drop sends it home

    dropAt(level->jugSprite, level->soilSprite->getPosition());
    elapsed = 0;
    at(8.65);  // the cutter is almost on the block
    EXPECT_FALSE(picksUp(level->cutterSprite, level->cutterDragging));
    at(8.75);
    EXPECT_TRUE(picksUp(level->cutterSprite, level->cutterDragging));
}

TEST_F(Level3Test, ADragUnderWayWhenThePopupOpensLetsGoAfterStay) {
    h.touchDown(window(level->clayToolSprite->getPosition()));
    ASSERT_TRUE(level->toolDragging);
    const Vec2 onSieve = level->soilPlateSprite->getPosition();
    h.touchMove(window(onSieve));
    h.pressBack();
    ASSERT_TRUE(isExitShow);
    // Behind the popup the tool neither follows nor drops.
    h.touchMove(window(s(700, 500)));
    expectNear(level->clayToolSprite->getPosition(), onSieve);
    h.touchUp(window(s(700, 500)));
    EXPECT_TRUE(level->toolDragging);
    EXPECT_EQ(h.audio().countEffect("put.mp3"), 0u);
    h.advance(1);
    // Stay: the drop is made where the tool was, and the sieving runs.
    h.tapNode(h.find("stayButton"));
    EXPECT_FALSE(level->toolDragging);
    EXPECT_EQ(level->clayToolSprite->getOpacity(), Level3::kBusy);
    EXPECT_EQ(h.audio().countEffect("put.mp3"), 1u);
    h.advance(0.4);
    EXPECT_EQ(level->soilPlateSprite->getImageName(), "l3_PlateAnim_1.png");
}

TEST_F(Level3Test, EveryTouchEndLogsWhereItEnded) {
    h.tap(window(s(300, 200)));
    h.tap(window(level->clayToolSprite->getPosition()));
    EXPECT_TRUE(h.log().contains("Img_HandHint->setPosition(Vec2(POSX*300,POSY*197));"));
    EXPECT_TRUE(h.log().contains("Img_HandHint->setPosition(Vec2(POSX*792,POSY*274));"));
}

// The drop tests use the shipped pictures' sizes: an item dropped with its
// centre on its target's centre counts; resting where it waits, it does not.
TEST_F(Level3Test, DropsCountOnTheShippedPicturesOnlyWhereTheyAreMeant) {
    struct Row {
        const char* item;
        Sprite* sprite;
        Sprite* target;
        std::vector<Vec2> rests;  // unscaled
    };
    const Row rows[] = {
        {"tool", level->clayToolSprite, level->soilPlateSprite, {{792, 278}, {780, 275}}},
        {"jug", level->jugSprite, level->soilSprite, {{836, 222}, {849, 183}, {332, 139}}},
    };
    auto boxAt = [](Sprite* sprite, Vec2 p) {
        const Vec2 keep = sprite->getPosition();
        sprite->setPosition(p);
        const auto box = sprite->getBoundingBox();
        sprite->setPosition(keep);
        return box;
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.item);
        const auto size = r.sprite->getBoundingBox().size;
        EXPECT_GE(std::min(size.width, size.height), 90) << "big enough for a child's finger";
        EXPECT_TRUE(boxAt(r.sprite, r.target->getPosition()).intersectsRect(r.target->getBoundingBox()));
        for (Vec2 rest : r.rests)
            EXPECT_FALSE(boxAt(r.sprite, s(rest.x, rest.y)).intersectsRect(r.target->getBoundingBox()))
                << rest.x << "," << rest.y;
    }
    // The cutter arrives on the block; the block has its full size from the
    // first picture to the last, so every stroke stays on it.
    level->clayBlockSprite->setScale(1);
    const auto block = level->clayBlockSprite->getBoundingBox();
    EXPECT_TRUE(boxAt(level->cutterSprite, s(299, 266)).intersectsRect(block));
    EXPECT_GE(std::min(level->cutterSprite->getBoundingBox().size.width,
                       level->cutterSprite->getBoundingBox().size.height),
              90);
    for (int k = 2; k <= 7; ++k) {
        level->clayBlockSprite->setTexture("l3_ClayAnim_" + std::to_string(k) + ".png");
        EXPECT_EQ(level->clayBlockSprite->getBoundingBox(), block) << k;
    }
}
