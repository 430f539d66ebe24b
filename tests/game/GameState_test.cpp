// Routing by the play order: the class that plays each position, and
// nothing for positions outside 1 to 9.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "Level4.h"
#include "LevelScene.h"
#include "LevelScreen.h"
#include "setting_penal.h"

// Maps play positions to level classes and follows the count of level starts that decides when an
// interstitial shows. Positions and class numbers differ: position 2 plays Level3, 3 plays Level2,
// and 7 to 9 play Level9, Level7 and Level8. Each position gets a fresh harness, which resets the
// shared game state, and whichLevel is zeroed before the scene is built so that the later check
// proves the level wrote it.
TEST(GameState, EveryPositionOpensThePlayOrdersScene) {
    const char* expected[] = {nullptr,  "Level1", "Level3", "Level2", "Level4",
                              "Level5", "Level6", "Level9", "Level7", "Level8"};
    for (int position = 1; position <= 9; ++position) {
        SCOPED_TRACE(position);
        GameHarness h;
        h.launchIntoBuilt([&] {
            whichLevel = 0;
            return createSceneForPosition(position);
        });
        EXPECT_EQ(h.layerClass(), expected[position]);
        EXPECT_STREQ(sceneClassForPosition(position), expected[position]);
        EXPECT_EQ(whichLevel, position) << "a level writes its own position";
        auto* level = h.layerAs<LevelScene>();
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->frame().position, position);
    }
}

TEST(GameState, PositionsOutsideThePlayOrderBuildNothing) {
    GameHarness h;
    h.launchGame();
    // 0 and 10 are the nearest values outside the range on either side.
    for (int position : {-1, 0, 10, 100}) {
        EXPECT_FALSE(createSceneForPosition(position)) << position;
        EXPECT_EQ(sceneClassForPosition(position), nullptr) << position;
    }
}

TEST(GameState, InterstitialsCountStartsAcrossLevelSelectAndNextButton) {
    GameHarness h;
    h.launchIntoBuilt([] { return LevelScreen::createScene(); });
    // A failed ASSERT inside a lambda leaves just the lambda, so the test body carries on after
    // it.
    auto startFromLevelSelect = [&](int position) {
        ASSERT_EQ(h.layerClass(), "LevelScreen");
        whichLevel = position;
        h.layerAs<LevelScreen>()->redirectToLevels();
        h.advance(0.6);
    };
    // Brings back the level select screen, which startFromLevelSelect requires. Leave has no fade,
    // so one frame is enough.
    auto leaveLevel = [&] {
        h.pressBack();
        h.tapNode(h.find("leaveButton"));
        h.frames(1);
    };

    startFromLevelSelect(2);
    EXPECT_EQ(h.layerClass(), "Level3") << "position 2 is the clay preparation";
    EXPECT_EQ(CntAds, 1);
    EXPECT_EQ(h.host().count("showInterstitial"), 0u);

    leaveLevel();
    startFromLevelSelect(3);
    EXPECT_EQ(h.layerClass(), "Level2") << "position 3 is the wheel";
    EXPECT_EQ(h.host().count("showInterstitial"), 1u);

    leaveLevel();
    startFromLevelSelect(4);
    EXPECT_EQ(h.layerClass(), "Level4");
    EXPECT_EQ(h.host().count("showInterstitial"), 1u) << "the third start shows none";

    // The fourth start, from the next button, shows one again.
    auto* level = h.layerAs<Level4>();
    level->RedirectLevel();
    h.advance(2.6);
    h.tapNode(level->settingsPanel->panelNextButton);
    h.advance(0.3);
    // Both routes add to the same counter: starts 1 and 3 show nothing, 2 and 4 show an
    // interstitial.
    EXPECT_EQ(CntAds, 4);
    EXPECT_EQ(h.host().count("showInterstitial"), 2u);
    EXPECT_EQ(h.layerClass(), "Level5");
}
