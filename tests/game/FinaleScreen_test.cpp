// The finale after the statue and the road so far on the level select: the
// statue's next button leads to the finale without counting a start, the
// journey is shown back, play-again and Back go home; finished stations
// carry their star and the next one to play has the ring.
#include <gtest/gtest.h>

#include "FinaleScreen.h"
#include "GameHarness.h"
#include "GuideVoice.h"
#include "Level8.h"
#include "LevelScreen.h"
#include "setting_penal.h"
#include "storage/FileSystem.h"

using namespace stage;

namespace {

FinaleScreen* openFinale(GameHarness& h) {
    h.launchGame();
    Runtime::get().replaceScene(FinaleScreen::createScene());
    h.frames(1);
    return h.layerAs<FinaleScreen>();
}

TEST(FinaleScreen, TheStatuesNextButtonLeadsThereCountingNoStart) {
    GameHarness h;
    auto* level = h.launchLevel<Level8>();
    ASSERT_NE(level, nullptr);
    CntAds = 7;  // the next press would show an interstitial if it counted
    h.host().clear();
    level->growNextButton(0);
    h.advance(0.5);
    EXPECT_TRUE(guide::levelDone(9));
    h.tapNode(level->settingsPanel->panelNextButton);
    h.advance(1.0);
    EXPECT_EQ(h.layerClass(), "FinaleScreen");
    EXPECT_EQ(CntAds, 7);
    EXPECT_EQ(h.host().count("showInterstitial"), 0u);
    EXPECT_EQ(whichLevel, 9);
}

TEST(FinaleScreen, ShowsTheJourneyBackAndSaysWellDone) {
    GameHarness h;
    KeyValueStore::get().setBoolForKey("guideVoice", true);
    whichpot = 3;
    whichSellingPot = 5;
    guide::journey() = {987, 4};
    auto* finale = openFinale(h);
    ASSERT_NE(finale, nullptr);
    // No cut-out written this play: the pot as it came off the wheel.
    EXPECT_EQ(finale->journeyPictures[1]->getImageName(), "L2_Pot3_5.png");
    EXPECT_EQ(finale->auctionPriceLabel->getString(), "$987");
    EXPECT_EQ(finale->journeyPictures[3]->getImageName(), "PotterySelling_Pot_5.png");
    EXPECT_EQ(finale->journeyPictures[4]->getImageName(), "Clay_Statue_Statue_4.png");
    h.advance(3);
    EXPECT_EQ(h.audio().countEffect(FinaleScreen::kWellDone), 1u);
    for (int i = 1; i <= FinaleScreen::kMoments; ++i) EXPECT_FLOAT_EQ(finale->journeyFrames[i]->getScaleX(), 1);
    EXPECT_GT(finale->playAgainButton->getScaleX(), 0.9f);
    // Big enough for a child's finger.
    EXPECT_GE(finale->playAgainButton->getContentSize().width, 90);
}

TEST(FinaleScreen, PlayAgainAndBackBothGoToTheMainScreen) {
    for (bool back : {false, true}) {
        SCOPED_TRACE(back);
        GameHarness h;
        const int ads = CntAds;
        auto* finale = openFinale(h);
        ASSERT_NE(finale, nullptr);
        h.advance(3);
        if (back) h.pressBack();
        else h.tapNode(finale->playAgainButton);
        h.advance(1.2);
        EXPECT_EQ(h.layerClass(), "MainScreen");
        EXPECT_EQ(CntAds, ads);
    }
}

TEST(FinaleScreen, PlayAgainWaitsUntilTheButtonHasGrown) {
    GameHarness h;
    auto* finale = openFinale(h);
    ASSERT_NE(finale, nullptr);
    h.tap(h.windowPointOf(finale->content, {512, 150}));
    h.advance(1.0);
    EXPECT_EQ(h.layerClass(), "FinaleScreen");
}

TEST(LevelScreenRoad, FinishedStationsHaveTheirStarAndTheNextOnePulses) {
    GameHarness h;
    h.launchGame();
    for (int p : {1, 2, 4}) guide::markLevelDone(p);
    Runtime::get().replaceScene(LevelScreen::createScene());
    h.frames(1);
    auto* screen = h.layerAs<LevelScreen>();
    ASSERT_NE(screen, nullptr);
    for (int i = 1; i <= 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(screen->levelStars[i]->isVisible(), i == 1 || i == 2 || i == 4);
        EXPECT_EQ(h.find("levelStars[" + std::to_string(i) + "]"), screen->levelStars[i]);
    }
    // The first station not done is the one to play next.
    ASSERT_NE(screen->nextStationRing, nullptr);
    EXPECT_NEAR(screen->nextStationRing->getPositionX(), 672 * screen->scaleX, 0.5f);
    EXPECT_EQ(screen->nextStationRing->getNumberOfRunningActions(), 1u);

    // All done: stars everywhere, no ring.
    for (int p = 1; p <= 9; ++p) guide::markLevelDone(p);
    Runtime::get().replaceScene(LevelScreen::createScene());
    h.frames(1);
    screen = h.layerAs<LevelScreen>();
    for (int i = 1; i <= 9; ++i) EXPECT_TRUE(screen->levelStars[i]->isVisible());
    EXPECT_EQ(screen->nextStationRing, nullptr);
}

}  // namespace
