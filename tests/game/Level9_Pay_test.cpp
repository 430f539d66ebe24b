// The billing keypad on its real art: the machine is tappable only once it
// has arrived, the keys only once the keypad is in place; the display is
// compared with the price as text, keeps no leading zero and holds ten
// characters; a correct total leaves only the pay key, a wrong one is
// refused and cleared.
#include <gtest/gtest.h>

#include <string>

#include "GameHarness.h"
#include "Hint.h"
#include "Level9_Pay.h"
#include "PayBillView.h"

namespace {

using stage::Vec2;

// Every test starts from a freshly built keypad scene with pot 1 sold at 13, so 13 is the one
// total that is accepted. A failed ASSERT in SetUp keeps the test body from running, which is why
// the tests use level without a null check.
struct Level9PayTest : ::testing::Test {
    GameHarness h;
    Level9_Pay* level = nullptr;

    // The pot sold is pot 1, at 13 dollars.
    void SetUp() override {
        // Both globals are set inside the builder because they must be in place before createScene
        // runs; the price label and the box picture are checked right after the launch.
        h.launchIntoBuilt([] {
            whichSellingPot = 1;
            SellingPotPrice = 13;
            return Level9_Pay::createScene();
        });
        level = h.layerAs<Level9_Pay>();
        ASSERT_NE(level, nullptr);
    }
    Vec2 s(float x, float y) const { return {x * level->scaleX, y * level->scaleY}; }
    // Keys are numbered from 1 while the arrays start at 0: digits 1 to 9 are keys 1 to 9, zero is
    // key 10, total 11, pay 12 and clear 13. So key(12) reads keyHighlights[11].
    stage::Sprite* key(int k) const { return level->keyHighlights[k - 1]; }
    // Both waits are needed: a machine tapped before it has fully arrived does nothing, and a key
    // pressed before the keypad is in place is lost.
    void openKeypad() {
        h.advance(2.05);
        h.tapNode(level->billingMachineSprite);
        h.advance(1.45);
    }
    // Presses keys given as "13=" (digits, '=' total, 'P' pay, 'C' clear).
    void press(const std::string& keys) {
        // Accepts only digits, '=', 'P' and 'C'; a letter such as 'A' would become 17 and index
        // past the 13 keys. "4C=" taps keys 4, 13 and 11. The taps go to fixed points, not to
        // sprites, so a press is sent even while the keypad is still off screen.
        for (char c : keys) {
            const int k = c == '=' ? 11 : c == 'P' ? 12 : c == 'C' ? 13 : c == '0' ? 10 : c - '0';
            h.tap(h.windowPointOf(level, level->keyPositions[k - 1]));
        }
    }
    std::string display() const { return level->amountLabel->getString(); }
    Vec2 ring() const { return level->roundHint->roundHintSprite->getPosition(); }
};

}  // namespace

TEST_F(Level9PayTest, TheBoxAndTheMachineArriveAndTheMachineWaitsUntilItIsOpaque) {
    EXPECT_EQ(level->packedBoxSprite->getImageName(), "SellingPayPot_box_1.png");
    EXPECT_EQ(level->packedPriceLabel->getString(), "$13");
    EXPECT_TRUE(level->packedPriceLabel->hasFont());
    EXPECT_EQ(display(), "0");
    EXPECT_TRUE(level->amountLabel->hasFont());
    EXPECT_EQ(level->amountLabel->getAnchorPoint(), Vec2(1, 0.5f)) << "digits grow to the left";
    // The arrival is caught between two states: after 1.55 s both sprites are at rest but the
    // machine is still off, and a second later it is on. The tap in between must leave no trace,
    // so the keypad still has to be right of x 1024 at the end.
    h.advance(1.55);
    expectNear(level->packedBoxSprite->getPosition(), s(229, 319));
    expectNear(level->billingMachineSprite->getPosition(), s(816, 343));
    EXPECT_EQ(level->billingMachineSprite->getOpacity(), Level9_Pay::kDisabled);

    // Tapped too early, the machine does nothing.
    h.tapNode(level->billingMachineSprite);
    h.advance(1.0);
    EXPECT_GT(level->keypadSprite->getPositionX(), 1024);
    EXPECT_EQ(level->billingMachineSprite->getOpacity(), Level9_Pay::kEnabled);
    expectNear(ring(), level->billingMachineSprite->getPosition());
    EXPECT_TRUE(h.audio().effects().empty()) << "a quiet arrival";
    EXPECT_EQ(h.host().count("cacheInterstitial"), 0u);

    h.tapNode(level->billingMachineSprite);
    EXPECT_EQ(ring(), Hint::kParked);
    EXPECT_EQ(level->billingMachineSprite->getOpacity(), Level9_Pay::kDisabled);
    // Keys are off screen until the keypad is in place.
    h.advance(1.2);
    // This lands where key 1 is going to be, so the missing click shows that the press was ignored
    // and not merely aimed badly. The same press 0.3 s later types a 1.
    press("1");
    EXPECT_EQ(h.audio().countEffect("press.mp3"), 0u);
    h.advance(0.3);
    expectNear(level->keypadSprite->getPosition(), s(834, 190));
    EXPECT_EQ(h.audio().countEffect("presstotalbutton.mp3"), 1u);
    press("1");
    EXPECT_EQ(display(), "1");
}

TEST_F(Level9PayTest, TheKeypadLinesUpWithItsKeysAndNoTwoKeysShareAPoint) {
    openKeypad();
    const auto pad = level->keypadSprite->getBoundingBox();
    for (int k = 1; k <= 13; ++k) {
        const auto a = key(k)->getBoundingBox();
        // Two opposite corners are enough to show that an upright box lies wholly inside the
        // keypad.
        EXPECT_TRUE(pad.containsPoint(a.origin) && pad.containsPoint({a.maxX(), a.maxY()})) << "key " << k;
        expectNear(key(k)->getPosition(), level->keyPositions[k - 1]);
        for (int j = k + 1; j <= 13; ++j) {
            const auto b = key(j)->getBoundingBox();
            // The comparison is strict, so keys that merely touch at an edge fail too. Starting j
            // at k + 1 checks each pair once.
            const bool apart = a.maxX() < b.minX() || b.maxX() < a.minX() || a.maxY() < b.minY() || b.maxY() < a.minY();
            EXPECT_TRUE(apart) << "keys " << k << " and " << j;
        }
    }
}

TEST_F(Level9PayTest, TypingFollowsTheDisplaysRules) {
    // The display and the stored text differ when nothing is typed: the display reads "0" while
    // typedAmount is empty. The clicks include presses that change nothing.
    struct Row {
        const char* keys;
        const char* shown;
        const char* typed;
        size_t clicks;
    };
    const Row rows[] = {
        {"13", "13", "13", 2},
        {"0", "0", "0", 1},                          // a first 0 stays "0"
        {"013", "13", "13", 3},                      // so "013" cannot be typed
        {"1003", "1003", "1003", 4},                 // zeros after a digit count
        {"123456789012", "1234567890", "1234567890", 12},  // ten at most; the rest still click
        {"13C", "0", "", 3},
        {"13C5", "5", "5", 4},
    };
    openKeypad();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.keys);
        // All rows share one keypad, so the previous row's digits are wiped first. The sounds are
        // dropped only afterwards because the clear key clicks too, as the three clicks for "13C"
        // show.
        press("C");
        h.advance(0.3);
        h.audio().clear();
        press(row.keys);
        EXPECT_EQ(display(), row.shown);
        EXPECT_EQ(level->typedAmount, row.typed);
        EXPECT_EQ(h.audio().countEffect("press.mp3"), row.clicks);
    }
}

TEST_F(Level9PayTest, APressFlashesItsKeyForAFifthOfASecond) {
    openKeypad();
    // Index 4 is key 5. The touch lasts one frame, and the two looks at 0.15 s and 0.25 s after
    // the release lie on either side of the 0.2 s flash.
    h.touchDown(h.windowPointOf(level, level->keyPositions[4]));
    h.frames(1);
    EXPECT_TRUE(key(5)->isVisible());
    h.touchUp(h.windowPointOf(level, level->keyPositions[4]));
    h.advance(0.15);
    EXPECT_TRUE(key(5)->isVisible());
    h.advance(0.1);
    EXPECT_FALSE(key(5)->isVisible());
    EXPECT_TRUE(h.log().contains("Pos_MachingKey[2]=(Vec2(POSX*798,POSY*209));"));
}

TEST_F(Level9PayTest, TheRightTotalLeavesOnlyThePayKey) {
    openKeypad();
    press("13");
    h.advance(0.55);
    expectNear(ring(), level->keyPositions[10]);  // the ring moves to total once the price is typed
    h.audio().clear();
    press("=");
    const auto& calls = h.audio().calls();
    ASSERT_GE(calls.size(), 3u);
    // The order matters: stopAll has to come before the new sound, or it would silence that one as
    // well. The size check above keeps the index in range.
    EXPECT_EQ(calls[calls.size() - 2].op, "stopAll");
    EXPECT_EQ(calls.back().file, "presspaybutton.mp3");
    EXPECT_EQ(display(), " = 13");
    // Opacity doubles as the on/off mark: 255 for the key that answers and 254 for those that do
    // not, a difference the eye cannot see.
    for (int k = 1; k <= 13; ++k) EXPECT_EQ(key(k)->getOpacity(), k == 12 ? 255 : 254) << k;
    h.advance(0.55);
    expectNear(ring(), level->keyPositions[11]);

    // Digits, clear and total no longer answer.
    h.audio().clear();
    press("4C=");
    EXPECT_EQ(display(), " = 13");
    // Not even a click is heard, unlike an eleventh digit, which clicks without being added. Clear
    // is off too, so an accepted total cannot be undone.
    EXPECT_TRUE(h.audio().effects().empty());

    press("P");
    EXPECT_TRUE(h.log().contains("Pay Rupees"));
    EXPECT_EQ(ring(), Hint::kParked);
    h.advance(0.6);
    EXPECT_EQ(h.layerClass(), "PayBillView");
    EXPECT_EQ(whichLevel, 7);
    EXPECT_EQ(SellingPotPrice, 13);
}

TEST_F(Level9PayTest, AWrongTotalIsRefusedAndClearedAndCanBeRetried) {
    openKeypad();
    // A near miss, an empty entry, the right digits with one too many, and the right digits in the
    // wrong order. The cases share one keypad, so each also relies on the refusal before it having
    // emptied typedAmount.
    for (const char* wrong : {"12=", "=", "130=", "31="}) {
        SCOPED_TRACE(wrong);
        h.audio().clear();
        press(wrong);
        EXPECT_EQ(display(), "0");
        EXPECT_EQ(level->typedAmount, "");
        const auto& calls = h.audio().calls();
        ASSERT_GE(calls.size(), 2u);
        EXPECT_EQ(calls[calls.size() - 2].op, "stopAll");
        EXPECT_EQ(calls.back().file, "invalidamount.mp3");
        EXPECT_EQ(key(12)->getOpacity(), Level9_Pay::kDisabled) << "pay stays off";
        press("P");
        // The log is not cleared between the cases, so this covers every pay press so far.
        EXPECT_FALSE(h.log().contains("Pay Rupees"));
    }
    press("13=");
    EXPECT_EQ(display(), " = 13");
    EXPECT_EQ(key(12)->getOpacity(), Level9_Pay::kEnabled);
}

// However many digits the display takes, they stay inside its window: from
// the display's inner left edge (16 points into the machine, past its bezel)
// to the anchor at its right.
TEST_F(Level9PayTest, DigitsStayInsideTheDisplay) {
    openKeypad();
    struct Row { const char* keys; const char* shown; };  // typed one after the other
    for (const Row row : {Row{"1", "1"}, Row{"3", "13"}, Row{"00398765", "1300398765"}, Row{"4", "1300398765"}}) {
        SCOPED_TRACE(row.keys);
        press(row.keys);
        ASSERT_EQ(display(), row.shown);
        const stage::Rect box = level->amountLabel->getBoundingBox();
        EXPECT_GE(box.minX(), 16.0f * level->scaleX + 4);
        EXPECT_NEAR(box.maxX(), 230.0f * level->scaleX, 0.5f);
    }
    press("C13=");
    EXPECT_EQ(display(), " = 13");
    EXPECT_GE(level->amountLabel->getBoundingBox().minX(), 16.0f * level->scaleX + 4);
}
