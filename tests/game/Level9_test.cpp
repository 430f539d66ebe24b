// The pot shop on its real art: each pot's price on its tag, choosing a pot
// (the last tap before the popup opens decides), dragging it into the box or
// back to its place, and the packing that hands the pot to the billing keypad.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "Level9.h"
#include "Level9_Pay.h"
#include "scene/Label.h"

namespace {

using stage::Vec2;

// Gives each test a newly built shop. The pot being sold and the box are placed in the popup's own
// space, so their positions need popupWindow before they can be used as touch points.
struct Level9Test : ::testing::Test {
    GameHarness h;
    Level9* level = nullptr;

    void SetUp() override {
        h.launchIntoBuilt([] { return Level9::createScene(); });
        level = h.layerAs<Level9>();
        ASSERT_NE(level, nullptr);
    }
    Vec2 s(float x, float y) const { return {x * level->scaleX, y * level->scaleY}; }
    stage::Sprite* pot(int i) const { return level->potSprites[i - 1]; }
    // A point of the popup's space in window points.
    Vec2 popupWindow(Vec2 p) const { return h.windowPointOf(level->sellPopup, p); }
    // The popup opens 0.8 s after the tap, so 0.85 s is just enough. A failed ASSERT here leaves
    // only this helper; the calling test would carry on.
    void openPopupWith(int i) {
        h.tapNode(pot(i));
        h.advance(0.85);
        ASSERT_TRUE(level->popupOpen());
    }
    void dragSellPotTo(Vec2 popupPoint) { h.drag(h.centreOf(level->sellPot), popupWindow(popupPoint), 0.3); }
};

void expectNear(Vec2 a, Vec2 b, float tol = 0.5f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
}

}  // namespace

TEST_F(Level9Test, EveryPotWearsItsPriceAndCanBeTappedOnItsOwn) {
    // Listed in pot order, so pot 4 costs 26. Pots 8 and 10 both cost 18, which means a price
    // alone does not tell which pot was chosen.
    const char* const prices[12] = {"$13", "$11", "$21", "$26", "$12", "$15", "$16", "$18", "$23", "$18", "$17", "$25"};
    for (int i = 1; i <= 12; ++i) {
        SCOPED_TRACE(i);
        auto* label = level->potPriceLabels[i - 1];
        EXPECT_EQ(label->getString(), prices[i - 1]);
        // The price hangs on the tag and the tag on the pot, so both follow the pot when it
        // squeezes or moves.
        EXPECT_EQ(label->getParent(), level->potTags[i - 1]);
        EXPECT_EQ(level->potTags[i - 1]->getParent(), pot(i));
        EXPECT_FLOAT_EQ(label->getRotation(), -10);
        EXPECT_TRUE(label->hasFont());
        const auto box = pot(i)->getBoundingBox();
        EXPECT_GE(box.size.width, 90) << "a child's finger";
        // Neighbours never share a point, so one tap picks one pot.
        for (int j = i + 1; j <= 12; ++j) {
            const auto other = pot(j)->getBoundingBox();
            // Boxes may share an edge here, since the comparison allows equality; only a real
            // overlap fails.
            const bool apart = box.maxX() <= other.minX() || other.maxX() <= box.minX() ||
                               box.maxY() <= other.minY() || other.maxY() <= box.minY();
            EXPECT_TRUE(apart) << "pots " << i << " and " << j;
        }
    }
    // A quiet scene: no panel and not a single sound.
    EXPECT_EQ(level->settingsPanel, nullptr);
    h.advance(0.3);
    EXPECT_EQ(h.host().count("cacheInterstitial"), 1u);
    EXPECT_TRUE(h.audio().effects().empty());
    EXPECT_EQ(h.audio().countOp("stopAll"), 0u);
}

TEST_F(Level9Test, ATapChoosesThePotAndThePopupOpensWithIt) {
    h.tapNode(pot(4));
    EXPECT_EQ(whichSellingPot, 4);
    EXPECT_EQ(SellingPotPrice, 26);
    EXPECT_EQ(level->sellPot->getImageName(), "PotterySelling_Pot_4.png");
    h.advance(0.17);  // the tap itself took two frames
    EXPECT_NEAR(pot(4)->getScaleX(), 0.8f, 0.02f) << "the pot squeezes";
    // The waits add up to 0.72 s here and 0.82 s after the next one, and the tap's two frames come
    // on top. The popup's 0.8 s therefore falls between the two checks.
    h.advance(0.55);
    EXPECT_FLOAT_EQ(pot(4)->getScaleX(), level->scaleX);
    EXPECT_FALSE(level->popupOpen()) << "opens 0.8 s after the tap";
    h.advance(0.1);
    EXPECT_TRUE(level->popupOpen());
    EXPECT_FLOAT_EQ(level->sellPopup->getScaleY(), level->scaleY);
    EXPECT_TRUE(h.audio().effects().empty());

    // Once open, the shelf no longer answers and the popup stays.
    h.tapNode(pot(9));
    h.advance(1);
    EXPECT_EQ(whichSellingPot, 4);
    EXPECT_EQ(SellingPotPrice, 26);
    EXPECT_FLOAT_EQ(pot(9)->getScaleX(), level->scaleX);
    EXPECT_TRUE(level->popupOpen());
}

TEST_F(Level9Test, TheLastPotTappedBeforeThePopupOpensIsSold) {
    h.tapNode(pot(2));
    h.advance(0.4);
    h.tapNode(pot(11));
    // Only about 0.45 s have passed since the second tap, so an open popup shows that its timer
    // runs from the first tap and was not restarted. The choice itself still follows the second
    // tap.
    h.advance(0.45);
    EXPECT_TRUE(level->popupOpen()) << "the first tap's popup opens on time";
    EXPECT_EQ(whichSellingPot, 11);
    EXPECT_EQ(SellingPotPrice, 17);
    EXPECT_EQ(level->sellPot->getImageName(), "PotterySelling_Pot_11.png");
}

TEST_F(Level9Test, ATapBesideThePotsChangesNothing) {
    h.tap(h.windowPointOf(level, s(512, 60)));  // the cupboard under the bottom shelf
    h.advance(1);
    // Pot 1 and price 0 are the values before any choice, so a price of 0 means that no pot has
    // been picked.
    EXPECT_EQ(whichSellingPot, 1);
    EXPECT_EQ(SellingPotPrice, 0);
    EXPECT_FALSE(level->popupOpen());
    EXPECT_FLOAT_EQ(level->sellPopup->getScaleX(), 0);
}

TEST_F(Level9Test, WhereBoxesOverlapEveryPotReactsAndTheLastDecides) {
    // Pot 7 stretched over pot 8: a tap on both.
    pot(7)->setScale(3 * level->scaleX, level->scaleY);
    const auto both = pot(8)->getBoundingBox();
    // Guards the setup: if the stretched pot 7 did not cover the middle of pot 8, the tap would
    // hit one pot and the test would prove nothing.
    ASSERT_TRUE(pot(7)->getBoundingBox().containsPoint({both.midX(), both.midY()}));
    h.tapNode(pot(8));
    EXPECT_EQ(whichSellingPot, 8);
    h.advance(0.2);
    // Height is compared because the width of pot 7 was tripled above and says nothing about the
    // squeeze.
    EXPECT_LT(pot(7)->getScaleY(), level->scaleY) << "pot 7 reacted too";
    EXPECT_LT(pot(8)->getScaleY(), level->scaleY);
}

TEST_F(Level9Test, AMissedDropSendsThePotBackAndItWaitsUntilItIsThere) {
    openPopupWith(3);
    h.touchDown(h.centreOf(level->sellPot));
    EXPECT_TRUE(level->potDragging);
    // The box front is at 10, so 12 keeps the dragged pot in front of the whole box.
    EXPECT_EQ(level->sellPot->getLocalZOrder(), 12) << "above the box";
    const Vec2 far(150, 600);
    h.touchMove(popupWindow(far));
    expectNear(level->sellPot->getPosition(), far, 1.0f);
    h.touchUp(popupWindow(far));
    EXPECT_FALSE(level->potDragging);
    EXPECT_EQ(level->sellPot->getOpacity(), Level9::kMoving);
    EXPECT_TRUE(h.log().contains("Pos_Box[2]=(Vec2(POSX*150,POSY*597));"));

    // On its way back it cannot be taken.
    h.advance(0.25);
    h.touchDown(h.centreOf(level->sellPot));
    EXPECT_FALSE(level->potDragging);
    h.touchUp(h.centreOf(level->sellPot));
    h.advance(0.3);
    expectNear(level->sellPot->getPosition(), {262, 344});
    EXPECT_EQ(level->sellPot->getOpacity(), Level9::kReady);
    EXPECT_EQ(h.layerClass(), "Level9");

    // And then it can, and goes into the box.
    dragSellPotTo(level->boxBackSprite->getPosition());
    EXPECT_EQ(level->sellPot->getOpacity(), Level9::kMoving);
    // Long enough for the jump, the closing box, which ends 3.2 s after the drop, and the fade.
    h.advance(4);
    EXPECT_EQ(h.layerClass(), "Level9_Pay");
}

TEST_F(Level9Test, ThePotJumpsIntoTheBoxWhichClosesAndBillingTakesOver) {
    openPopupWith(6);
    dragSellPotTo(level->boxBackSprite->getPosition());
    // The waits add up from the drop: 0.49 s at the top of the jump, 0.55 s behind the box front,
    // 1.05 s down in the box, 1.25 s shrunk to 0.8.
    h.advance(0.49);
    expectNear(level->sellPot->getPosition(), s(764, 591), 1.0f);
    h.advance(0.06);
    // The pot must leave its drag order of 12 while it is above the box. If it kept 12, it would
    // come down in front of the box front instead of behind it.
    EXPECT_EQ(level->sellPot->getLocalZOrder(), 6) << "between the box's back and front";
    EXPECT_EQ(level->boxFrontSprite->getLocalZOrder(), 10);
    EXPECT_EQ(level->boxFrontSprite->getImageName(), "SellingPot_box_5.png");
    h.advance(0.5);
    expectNear(level->sellPot->getPosition(), s(762, 353), 1.0f);
    h.advance(0.2);
    EXPECT_NEAR(level->sellPot->getScaleX(), 0.8f * level->scaleX, 0.01f);
    // The box closes: four frames of 0.5 s.
    for (int frame = 1; frame <= 4; ++frame) {
        // The first look is at 1.25 s and the others follow every 0.5 s, each about 0.05 s after a
        // picture change. The last wait is 0.4 s, which ends at 3.15 s, just before the box is
        // closed.
        EXPECT_EQ(level->boxBackSprite->getImageName(), "SellingPot_box_" + std::to_string(frame) + ".png");
        h.advance(frame < 4 ? 0.5 : 0.4);
    }
    EXPECT_EQ(h.layerClass(), "Level9") << "3.15 s after the drop";
    h.advance(0.6);  // the box has closed at 3.2 s; then the fade
    ASSERT_EQ(h.layerClass(), "Level9_Pay");
    EXPECT_EQ(whichSellingPot, 6);
    EXPECT_EQ(SellingPotPrice, 15);
    EXPECT_EQ(h.layerAs<Level9_Pay>()->packedBoxSprite->getImageName(), "SellingPayPot_box_6.png");
}

TEST_F(Level9Test, BackWhileThePotGoesInLetsTheShopFinishBehindThePopupAndWaitForStay) {
    openPopupWith(2);
    dragSellPotTo(level->boxBackSprite->getPosition());
    // The pot is on its way down and the box has not started to close, so Back still opens the
    // popup.
    h.advance(0.6);
    h.pressBack();
    ASSERT_TRUE(isExitShow);
    EXPECT_FALSE(stage::Runtime::get().isPaused()) << "the shop goes on behind the popup";
    // Well past the 3.2 s the packing takes, so only the open popup can be holding the scene
    // change back.
    h.advance(4);
    EXPECT_EQ(level->boxBackSprite->getImageName(), "SellingPot_box_4.png");
    EXPECT_EQ(h.layerClass(), "Level9") << "the billing keypad waits for the popup";
    h.tapNode(h.find("stayButton"));
    h.advance(0.6);
    ASSERT_EQ(h.layerClass(), "Level9_Pay");
    EXPECT_FALSE(isExitShow);
    EXPECT_EQ(SellingPotPrice, 11);
}

TEST_F(Level9Test, OnceTheBoxIsClosingBackOpensNoPopup) {
    openPopupWith(2);
    dragSellPotTo(level->boxBackSprite->getPosition());
    // The closing starts about 1.2 s after the drop. From then on Back is ignored, and the change
    // to billing goes ahead without waiting for an answer.
    h.advance(2.0);  // the lid is coming down
    h.pressBack();
    EXPECT_FALSE(isExitShow);
    EXPECT_EQ(h.find("exitPopup"), nullptr);
    h.advance(1.8);
    EXPECT_EQ(h.layerClass(), "Level9_Pay");
}
