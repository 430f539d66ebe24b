// The ring and hand hints: parked off screen until shown, shown only after
// their delay, and hidden again by stopping and parking them.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "Hint.h"

namespace {

// The harness launches a scene holding nothing but a layer with one hint, so no level code shows
// or hides the sprites behind a test's back. Time moves only through h.advance, which lets the
// tests below check positions at chosen moments.
struct HintTest : ::testing::Test {
    GameHarness h;
    Hint* hint = nullptr;
    void SetUp() override {
        h.launchIntoBuilt([&] {
            auto scene = stage::Scene::create();
            auto layer = stage::Layer::create();
            scene->addChild(layer.get());
            auto made = Hint::create();
            layer->addChild(made.get(), 90);
            // The raw pointer outlives the local made because the layer keeps its child; it is
            // good for as long as the launched scene is.
            hint = made.get();
            return scene;
        });
    }
};

}  // namespace

TEST_F(HintTest, BothSpritesStartParkedAtTheirSizes) {
    EXPECT_EQ(hint->roundHintSprite->getPosition(), Hint::kParked);
    EXPECT_EQ(hint->handHintSprite->getPosition(), Hint::kParked);
    EXPECT_FLOAT_EQ(hint->roundHintSprite->getScaleX(), 0.4f);
    EXPECT_FLOAT_EQ(hint->handHintSprite->getScaleX(), 1.0f);
    EXPECT_EQ(hint->roundHintSprite->getImageName(), "RoundHint.png");
    EXPECT_EQ(hint->handHintSprite->getImageName(), "HandHint.png");
    EXPECT_FLOAT_EQ(hint->scaleX, 1.0f);
    EXPECT_FLOAT_EQ(hint->scaleY, 1.0f);
}

TEST_F(HintTest, CreatingItSwitchesInputBackOn) {
    auto& dispatcher = stage::Runtime::get().getEventDispatcher();
    // Switched off after the fixture's own hint was made, so only the create() on the next line
    // can turn it on again.
    dispatcher.setEnabled(false);
    auto another = Hint::create();
    EXPECT_TRUE(dispatcher.isEnabled());
}

TEST_F(HintTest, RoundHintWaitsThenPulsesAtItsSpot) {
    hint->ShowRoundHint(0.5f, {300, 200});
    // 0.45 s is just short of the 0.5 s delay; the next 0.1 s step carries the clock past it to
    // 0.55.
    h.advance(0.45);
    EXPECT_EQ(hint->roundHintSprite->getPosition(), Hint::kParked);
    h.advance(0.1);
    EXPECT_EQ(hint->roundHintSprite->getPosition(), stage::Vec2(300, 200));
    // Pulses between 0.4 and 0.5, 0.6 s a beat, for a long time.
    h.advance(0.3);
    // The clock stands at 0.85 s, so the pulse is 0.35 s old: just past its peak at 0.3, which the
    // 0.02 tolerance allows for.
    EXPECT_NEAR(hint->roundHintSprite->getScaleX(), 0.5f, 0.02f);
    h.advance(0.3);
    EXPECT_NEAR(hint->roundHintSprite->getScaleX(), 0.4f, 0.02f);
    h.advance(120);
    EXPECT_GT(hint->roundHintSprite->getNumberOfRunningActions(), 0u);
}

TEST_F(HintTest, HidingTheRingDuringItsWaitCancelsIt) {
    hint->ShowRoundHint(1.0f, {300, 200});
    h.advance(0.5);
    hint->HideRoundHint();
    // Runs well past the 1 s mark where the ring would have appeared, so a delay that was only
    // hidden and not stopped would show up here.
    h.advance(2);
    EXPECT_EQ(hint->roundHintSprite->getPosition(), Hint::kParked);
    EXPECT_EQ(hint->roundHintSprite->getNumberOfRunningActions(), 0u);
}

TEST_F(HintTest, HidingTheRingWhilePulsingParksIt) {
    hint->ShowRoundHint(0, {300, 200});
    h.advance(0.45);
    hint->HideRoundHint();
    EXPECT_EQ(hint->roundHintSprite->getPosition(), Hint::kParked);
    // Parking alone would pass the check above; the extra second shows that no action is left to
    // move the ring again.
    h.advance(1);
    EXPECT_EQ(hint->roundHintSprite->getPosition(), Hint::kParked);
}

TEST_F(HintTest, HandStaysParkedUntilItsLongDelayEndsThenSlidesOverAndOver) {
    const stage::Vec2 from{100, 100}, to{500, 300};
    hint->OneWayHint(5.0f, from, to);
    h.advance(4.9);
    EXPECT_EQ(hint->handHintSprite->getPosition(), Hint::kParked);
    h.advance(0.1);
    EXPECT_EQ(hint->handHintSprite->getPosition(), from);
    // The slide takes 2 s, so after 1 s the hand is midway between (100, 100) and (500, 300), at
    // (300, 200).
    h.advance(1.0);  // half way
    EXPECT_NEAR(hint->handHintSprite->getPositionX(), 300, 1);
    EXPECT_NEAR(hint->handHintSprite->getPositionY(), 200, 1);
    // The extra sixtieth of a second takes the clock past the end. The hand covers 400 points in 2
    // s, so it may already be about 3.3 points into the next slide, hence the tolerance of 4.
    h.advance(1.0 + 1.0 / 60);  // at the end it jumps back to the start
    EXPECT_NEAR(hint->handHintSprite->getPositionX(), from.x, 4);
    h.advance(1.0);
    EXPECT_NEAR(hint->handHintSprite->getPositionX(), 300, 4) << "the slide repeats";

    hint->HideHandHint();
    EXPECT_EQ(hint->handHintSprite->getPosition(), Hint::kParked);
    // Longer than one whole 2 s slide, so a repeat that survived the hiding would have moved the
    // hand.
    h.advance(3);
    EXPECT_EQ(hint->handHintSprite->getPosition(), Hint::kParked);
}

TEST_F(HintTest, ShowingTwiceRunsBothSequences) {
    hint->ShowRoundHint(0, {300, 200});
    hint->ShowRoundHint(0, {300, 200});
    h.advance(0.1);
    // A second call adds its sequence beside the first instead of replacing it; a caller who wants
    // a single one has to hide the ring in between.
    EXPECT_EQ(hint->roundHintSprite->getNumberOfRunningActions(), 2u);
}

// A hint for an item is asked, when called and again when its delay ends,
// whether the item is still to be taken: a hint never slides for an item
// already in the child's hand.
TEST_F(HintTest, AHandHintForAnItemTakenMeanwhileNeverShows) {
    const stage::Vec2 from{100, 100}, to{500, 300};
    // atCall is the answer given during the call, atEnd the one given from 0.5 s on, before the 1
    // s delay runs out. The third row answers no and then yes: a refusal at the call is final.
    struct Row { const char* name; bool atCall, atEnd; bool shown; };
    for (const Row row : {Row{"still to take", true, true, true}, Row{"taken during the delay", true, false, false},
                          Row{"taken before the call", false, true, false}}) {
        SCOPED_TRACE(row.name);
        // The first row leaves the hand sliding, so it is stopped and parked before the next row
        // starts.
        hint->HideHandHint();
        bool wanted = row.atCall;
        // Captured by reference, so that changing wanted below changes what the hint is told when
        // it asks again.
        hint->OneWayHint(1.0f, from, to, [&wanted] { return wanted; });
        h.advance(0.5);
        wanted = row.atEnd;
        h.advance(1.0);
        EXPECT_EQ(hint->handHintSprite->getPosition() != Hint::kParked, row.shown);
        // Checked again after more than a full slide: a shown hint goes on, and a refused one does
        // not turn up late.
        h.advance(3);
        EXPECT_EQ(hint->handHintSprite->getPosition() != Hint::kParked, row.shown);
    }
}
