// The cash payment on its real art: the greedy split of every shop price,
// the kinds not needed hidden, a piece counts only in the compartment of its
// own kind and only while it is owed, and the payment completes once, with
// the interstitial 0.6 s and the next button 2.1 s after the last piece.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "GameHarness.h"
#include "Hint.h"
#include "PayBillView.h"
#include "DropSweep.h"
#include "setting_penal.h"

namespace {

using stage::Vec2;
using Counts = std::array<int, 6>;

struct PayBillViewTest : ::testing::Test {
    GameHarness h;
    PayBillView* level = nullptr;

    void open(int price) {
        h.launchIntoBuilt([price] {
            SellingPotPrice = price;
            return PayBillView::createScene();
        });
        level = h.layerAs<PayBillView>();
        ASSERT_NE(level, nullptr);
        h.advance(1.6);  // the drawer is out
    }
    Vec2 s(float x, float y) const { return {x * level->scaleX, y * level->scaleY}; }
    Vec2 onScreen(const stage::Node* parent, Vec2 p) const { return h.windowPointOf(parent, p); }
    // Where kind k is picked up: a coin's fixed area (layer space), or the note.
    Vec2 pickPoint(int k) const {
        return k <= 3 ? onScreen(level, level->coinPickAreas[k - 1].center())
                      : onScreen(level->cashBoardSprite, level->moneyPositions[k - 1]);
    }
    // Drags kind k and lets go with the carried copy's centre on the centre
    // of kind `into`'s compartment (the copy rides 50 points above the finger).
    void drop(int k, int into) {
        const Vec2 target = level->drawerDropAreas[into - 1].center() - Vec2(0, 50);
        h.drag(pickPoint(k), onScreen(level->cashBoardSprite, target), 0.3);
    }
    std::string due() const { return level->amountDueLabel->getString(); }
    Counts counts() const {
        Counts c;
        for (int k = 0; k < 6; ++k) c[k] = level->moneyCounts[k];
        return c;
    }
    Vec2 hand() const { return level->moneyHint->handHintSprite->getPosition(); }
};

}  // namespace

TEST(PayBillView, EveryAmountSplitsLargestPieceFirst) {
    struct Row {
        int amount;
        Counts pieces;  // 1, 5, 10, 50, 100, 500
    };
    const Row rows[] = {
        // every price on the shop's shelves
        {11, {1, 0, 1, 0, 0, 0}}, {12, {2, 0, 1, 0, 0, 0}}, {13, {3, 0, 1, 0, 0, 0}}, {15, {0, 1, 1, 0, 0, 0}},
        {16, {1, 1, 1, 0, 0, 0}}, {17, {2, 1, 1, 0, 0, 0}}, {18, {3, 1, 1, 0, 0, 0}}, {21, {1, 0, 2, 0, 0, 0}},
        {23, {3, 0, 2, 0, 0, 0}}, {25, {0, 1, 2, 0, 0, 0}}, {26, {1, 1, 2, 0, 0, 0}},
        // and the notes
        {0, {0, 0, 0, 0, 0, 0}}, {4, {4, 0, 0, 0, 0, 0}}, {50, {0, 0, 0, 1, 0, 0}},
        {99, {4, 1, 4, 1, 0, 0}}, {687, {2, 1, 3, 1, 1, 1}}, {1500, {0, 0, 0, 0, 0, 3}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(PayBillView::splitIntoMoney(row.amount), row.pieces) << row.amount;
    }
}

TEST_F(PayBillViewTest, OnlyTheMoneyThePriceNeedsIsShownAndTheHandShowsTheFirstPiece) {
    open(13);
    EXPECT_EQ(counts(), (Counts{3, 0, 1, 0, 0, 0}));
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE(k);
        const bool needed = k == 1 || k == 3;
        EXPECT_FLOAT_EQ(level->moneySprites[k - 1]->getScaleX(), needed ? level->scaleX : 0);
        EXPECT_FLOAT_EQ(level->drawerSlotSprites[k - 1]->getScaleX(), needed ? 0.8f * level->scaleX : 0);
        EXPECT_EQ(level->drawerSlotSprites[k - 1]->getOpacity(), 100);
    }
    EXPECT_EQ(due(), "13$");
    EXPECT_TRUE(level->amountDueLabel->hasFont());
    expectNear(level->cashDrawerSprite->getPosition(), s(502, 307));
    EXPECT_EQ(h.audio().countEffect("selectoption.mp3"), 1u);
    EXPECT_EQ(h.host().count("cacheInterstitial"), 1u);
    // The hand slides from the 1 coin to its compartment, over and over.
    const Vec2 from = level->coinPickAreas[0].center(), to = level->drawerDropAreas[0].center();
    const float t = 1.6f - 0.3f;  // into its first slide of 2 s
    expectNear(hand(), from + (to - from) * (t / 2.0f), 2.0f);
    h.advance(1.0);
    expectNear(hand(), from + (to - from) * 0.15f, 4.0f);
}

TEST_F(PayBillViewTest, PayingThePriceCountsDownAndCompletesOnce) {
    open(13);
    drop(3, 3);
    EXPECT_EQ(due(), "3$");
    EXPECT_EQ(hand(), Hint::kParked) << "the first right drop ends the hint";
    EXPECT_EQ(level->drawerSlotSprites[2]->getOpacity(), 255);
    EXPECT_FALSE(level->moneyDragging);
    EXPECT_GT(level->draggedMoneySprite->getPositionX(), 10000) << "the paid copy is gone";
    for (const char* left : {"2$", "1$"}) {
        drop(1, 1);
        EXPECT_EQ(due(), left);
    }
    EXPECT_EQ(h.audio().countEffect("paymentSuccessfull.mp3"), 0u);
    drop(1, 1);
    EXPECT_EQ(due(), "$0");
    EXPECT_EQ(level->amountDue, 0);
    EXPECT_TRUE(level->paymentComplete);
    EXPECT_EQ(h.audio().countEffect("paymentSuccessfull.mp3"), 1u);
    ASSERT_NE(h.find("paymentParticle"), nullptr);
    EXPECT_FLOAT_EQ(level->draggedMoneySprite->getScaleX(), 0);
    auto* next = level->settingsPanel->panelNextButton;
    EXPECT_EQ(next->getImageName(), "btnnext.png");
    EXPECT_EQ(level->settingsPanel->watchVideoBoard->getImageName(), "watchvidpopnext.png");

    h.advance(0.55);
    EXPECT_EQ(h.host().count("showInterstitial"), 0u);
    h.advance(0.1);
    EXPECT_EQ(h.host().count("showInterstitial"), 1u) << "0.6 s after the last piece";
    h.advance(1.3);
    EXPECT_FLOAT_EQ(next->getScaleX(), 0) << "still waiting at 1.95 s";
    h.advance(0.4);
    EXPECT_GT(next->getScaleX(), 0);

    // More money afterwards is handed back and changes nothing.
    h.audio().clear();
    drop(1, 1);
    h.advance(1);
    EXPECT_EQ(due(), "$0");
    EXPECT_EQ(level->amountDue, 0);
    EXPECT_EQ(h.audio().countEffect("put.mp3"), 1u);
    EXPECT_EQ(h.audio().countEffect("paymentSuccessfull.mp3"), 0u);
    EXPECT_EQ(h.host().count("showInterstitial"), 1u);

    h.tapNode(next);
    h.advance(0.4);
    EXPECT_EQ(h.layerClass(), "Level7");
    EXPECT_EQ(whichLevel, 8);
}

TEST_F(PayBillViewTest, OnlyTheCompartmentOfTheDraggedKindCounts) {
    open(13);
    h.audio().clear();
    drop(1, 3);  // a 1 coin on the 10's compartment
    EXPECT_EQ(due(), "13$");
    EXPECT_EQ(counts(), (Counts{3, 0, 1, 0, 0, 0}));
    EXPECT_EQ(level->drawerSlotSprites[0]->getOpacity(), 100);
    EXPECT_EQ(h.audio().countEffect("put.mp3"), 1u);
    EXPECT_NE(hand(), Hint::kParked) << "the hint goes on";
    // The copy flies back to the 1 coin and then leaves the screen.
    const Vec2 home = level->moneyPositions[0];
    const float away = (level->draggedMoneySprite->getPosition() - home).length();
    h.advance(0.4);
    EXPECT_LT((level->draggedMoneySprite->getPosition() - home).length(), 0.25f * away);
    h.advance(0.15);
    EXPECT_GT(level->draggedMoneySprite->getPositionX(), 10000);
}

TEST_F(PayBillViewTest, AHiddenCoinStillComesUpButIsNotOwed) {
    open(13);
    h.audio().clear();
    h.touchDown(pickPoint(2));  // where the hidden 5 coin would lie
    EXPECT_TRUE(level->moneyDragging);
    EXPECT_EQ(level->selectedMoney, 2);
    EXPECT_EQ(level->draggedMoneySprite->getImageName(), "paycash_money_2.png");
    EXPECT_EQ(level->draggedMoneySprite->getLocalZOrder(), 50);
    EXPECT_EQ(h.audio().effects(), (std::vector<std::string>{"tool_pick_up.mp3", "pop_13.mp3"}));
    const Vec2 target = level->drawerDropAreas[1].center() - Vec2(0, 50);
    h.touchMove(onScreen(level->cashBoardSprite, target));
    expectNear(level->draggedMoneySprite->getPosition(), level->drawerDropAreas[1].center(), 1.0f);
    h.touchUp(onScreen(level->cashBoardSprite, target));
    EXPECT_EQ(due(), "13$");
    EXPECT_EQ(counts(), (Counts{3, 0, 1, 0, 0, 0}));
    EXPECT_FALSE(level->moneyDragging);
    EXPECT_TRUE(h.log().contains("Pos_Money[1]=(Vec2(POSX*"));
}

TEST_F(PayBillViewTest, NotesArePickedUpOnlyWhereTheyAreShown) {
    open(150);  // 100 + 50: the 500 note is hidden
    EXPECT_EQ(counts(), (Counts{0, 0, 0, 1, 1, 0}));
    h.touchDown(pickPoint(6));
    EXPECT_FALSE(level->moneyDragging) << "a hidden note has no box";
    h.touchUp(pickPoint(6));
    drop(5, 5);
    EXPECT_EQ(due(), "50$");
    drop(4, 4);
    EXPECT_EQ(due(), "$0");
}

// A piece let go with its carried copy anywhere over the picture of its kind
// in its own compartment pays it; the drop areas must cover what is drawn.
TEST_F(PayBillViewTest, APieceCountsAnywhereOverItsCompartmentsPicture) {
    open(666);  // one of every kind: 500 + 100 + 50 + 10 + 5 + 1
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE(k);
        const std::vector<Vec2> points = visiblePoints(level->drawerSlotSprites[k - 1], level->cashBoardSprite, 10, 250);
        ASSERT_GT(points.size(), 4u);
        int refused = 0;
        for (const Vec2 p : points) {
            h.drag(pickPoint(k), onScreen(level->cashBoardSprite, p - Vec2(0, 50)), 0.2);
            h.advance(0.6);
            if (level->moneyCounts[k - 1] == 0) {
                // paid: owe it again for the next point
                level->moneyCounts[k - 1] = 1;
                level->amountDue = 666;
                continue;
            }
            ADD_FAILURE() << "kind " << k << " refused at (" << p.x << ", " << p.y << ")";
            if (++refused > 3) break;
        }
    }
}

// The first hint waits 0.3 s: a piece of its kind taken up before then gets
// no hint sliding beside the finger.
TEST_F(PayBillViewTest, TheFirstHintIsNotShownForAPieceAlreadyTakenUp) {
    h.launchIntoBuilt([] {
        SellingPotPrice = 13;
        return PayBillView::createScene();
    });
    level = h.layerAs<PayBillView>();
    ASSERT_NE(level, nullptr);
    h.touchDown(pickPoint(1));
    h.touchMove(pickPoint(1) + Vec2(0, -40));
    ASSERT_TRUE(level->moneyDragging);
    h.advance(1.0);
    EXPECT_EQ(hand(), Hint::kParked);
    h.touchUp(pickPoint(1) + Vec2(0, -40));
}
