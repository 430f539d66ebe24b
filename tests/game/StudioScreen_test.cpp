// The studio scene: reached from the main screen and left by Back, the guide
// voice and its switch, the help when stuck, and a pot from lump to shelf.
#include <gtest/gtest.h>

#include <filesystem>

#include "GameHarness.h"
#include "MainScreen.h"
#include "StudioScreen.h"
#include "runtime/Runtime.h"
#include "storage/KeyValueStore.h"

using namespace stage;

namespace {

// Opens the studio on a fresh launch and keeps a plain pointer to its layer. The pointer is good
// only while that scene is there, so a test that launches again has to fetch it again.
struct StudioTest : ::testing::Test {
    void open() {
        h.launchGame();
        // Sounds of the launch are forgotten here, so the counts in the tests start with the
        // studio.
        h.audio().clear();
        studio = h.launchLevel<StudioScreen>();
        ASSERT_NE(studio, nullptr);
    }
    // A window point at pot point (x, y).
    Vec2 onPot(float x, float y) const {
        return h.windowPointOf(studio->potView, {x, y});
    }
    GameHarness h;
    StudioScreen* studio = nullptr;
};

}  // namespace

TEST_F(StudioTest, TheMainScreensButtonOpensItAndBackReturns) {
    // open() is not used, since it would go straight to the studio and pass by the button under
    // test.
    h.launchGame();
    Runtime::get().replaceScene(MainScreen::createScene());
    h.advance(2.0);
    auto* button = h.find("studioButton");
    ASSERT_NE(button, nullptr);
    EXPECT_GE(h.screenBox(button).size.width, 90.0f);
    h.tapNode(button);
    h.advance(1.5);
    EXPECT_EQ(h.layerClass(), "StudioScreen");
    h.pressBack();
    h.advance(1.0);
    EXPECT_EQ(h.layerClass(), "MainScreen");
    // And the home button does the same.
    h.tapNode(h.find("studioButton"));
    h.advance(1.5);
    h.tapNode(h.find("backButton"));
    h.advance(1.5);
    EXPECT_EQ(h.layerClass(), "MainScreen");
}

TEST_F(StudioTest, TheGuideSpeaksEachStepUnlessSwitchedOff) {
    // Set before open(), because the throwing line is spoken as the studio appears.
    KeyValueStore::get().setBoolForKey("guideVoice", true);
    open();
    EXPECT_EQ(h.audio().countEffect("Studio_Throw.mp3"), 1u);
    studio->startPainting();
    EXPECT_EQ(h.audio().countEffect("Studio_Paint.mp3"), 1u);

    // Switched while the studio is open: the steps that follow must heed it without the scene
    // being built again.
    KeyValueStore::get().setBoolForKey("guideVoice", false);
    h.audio().clear();
    studio->newPot();
    studio->startPainting();
    studio->startFiring();
    // Time passes before counting, so a line that starts only during the firing would be caught
    // too.
    h.advance(4);
    EXPECT_EQ(h.audio().countEffect("Studio_Throw.mp3") + h.audio().countEffect("Studio_Paint.mp3") +
                  h.audio().countEffect("Studio_Fire.mp3") + h.audio().countEffect("Studio_Shelf.mp3"),
              0u);
    EXPECT_EQ(h.audio().countEffect("Studio_Kiln.mp3"), 1u);  // the kiln is no spoken line
}

TEST_F(StudioTest, AHintHandAfterEightIdleSecondsAtMostEveryFifteen) {
    open();
    auto* hand = h.find("hintHand");
    // The hand is in the scene from the start, and a hint only makes it visible.
    ASSERT_NE(hand, nullptr);
    h.advance(7.5);
    EXPECT_FALSE(hand->isVisible());
    h.advance(1.0);
    EXPECT_TRUE(hand->isVisible());
    h.tap(onPot(300, 600));  // any touch puts it away
    EXPECT_FALSE(hand->isVisible());
    h.advance(8.5);            // idle again, but only 9 s since the last hint
    EXPECT_FALSE(hand->isVisible());
    // The first hint came at about 8 s. The clock is now near 17 s and goes on to 23.5 s, which is
    // past 8 + 15 = 23, so both the idle time and the gap are met.
    h.advance(6.5);
    EXPECT_TRUE(hand->isVisible());
}

TEST_F(StudioTest, FromLumpToShelfAndBackAfterARelaunch) {
    open();
    const float h0 = studio->potView->profile.height();
    const float r = studio->potView->profile.radiusAt(h0 * 0.5f);
    // 5 inside the wall, so the finger lands on clay. x stays the same, which makes the drag a
    // plain pull upwards.
    h.drag(onPot(r - 5, 20), onPot(r - 5, 260), 1.0);
    EXPECT_GT(studio->potView->profile.height(), h0 + 60);
    h.tapNode(h.find("paintButton"));
    EXPECT_EQ(studio->step, StudioScreen::Step::Painting);
    h.tapNode(h.find("colourDots[2]"));
    EXPECT_EQ(studio->selectedColour, 2);
    // Held for a second, not tapped. The whole touch counts as one stroke, so the single undo
    // below must leave the paint empty.
    h.touchDown(onPot(0, 60));
    h.advance(1.0);
    h.touchUp(onPot(0, 60));
    EXPECT_FALSE(studio->potView->paint.empty());
    h.tapNode(h.find("undoButton"));
    EXPECT_TRUE(studio->potView->paint.empty());
    // Painted once more, since the undo has just taken all the paint away.
    h.drag(onPot(-30, 50), onPot(30, 90), 0.5);
    h.tapNode(h.find("fireButton"));
    h.advance(StudioScreen::kKilnSeconds + 1);
    // Compared as int so that a failure prints plain numbers, along with how many warnings were
    // logged.
    EXPECT_EQ(int(studio->step), int(StudioScreen::Step::Kept)) << h.log().warnings().size();
    EXPECT_TRUE(std::filesystem::is_regular_file(h.writableDir() + "/shelf/pot-0001.pot"));
    int photos = 0;
    for (const auto& f : std::filesystem::directory_iterator(h.writableDir() + "/album/"))
        photos += f.path().extension() == ".png";
    EXPECT_EQ(photos, 1);
    EXPECT_NE(h.find("shelfPots[1]"), nullptr);

    // A new launch on the same folder finds it on the shelf.
    h.launchGame();
    // The earlier pointer belonged to the scene before the relaunch.
    studio = h.launchLevel<StudioScreen>();
    ASSERT_NE(studio, nullptr);
    EXPECT_NE(h.find("shelfPots[1]"), nullptr);
    // Names on the shelf count from 1, so a second entry would mean the pot was read twice.
    EXPECT_EQ(h.find("shelfPots[2]"), nullptr);
}

TEST_F(StudioTest, EveryPotKeptStandsOnTheShelfBoard) {
    h.launchGame();
    const std::string dir = h.writableDir() + "/";
    // The pots are written straight to the folder before the scene is built, with pulls from 0 to
    // 130 so that their shapes differ.
    for (int i = 0; i < 14; ++i) {
        studio::KeptPot pot;
        pot.profile.pullUp(float(i) * 10);
        ASSERT_TRUE(studio::keepPot(dir, pot));
    }
    studio = h.launchLevel<StudioScreen>();
    ASSERT_NE(studio, nullptr);
    ASSERT_EQ(studio->shelfPots.size(), 14u);
    // Pots and board are compared in screen boxes, which holds whatever parent or scale each of
    // them has.
    const Rect board = h.screenBox(studio->shelfBoard);
    for (auto* pot : studio->shelfPots) {
        const Rect box = h.screenBox(pot);
        EXPECT_GE(box.minX(), board.minX()) << pot->getName();
        EXPECT_LE(box.maxX(), board.maxX()) << pot->getName();
    }
}
