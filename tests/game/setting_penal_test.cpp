// The settings panel: routing by whichLevel with its log lines, the next
// button that only works once grown and counts level starts, the back
// button that pauses only the levels that pause, and the closed pop-ups.
#include <gtest/gtest.h>

#include "ExitPopoupView.h"
#include "GameHarness.h"
#include "Level2.h"
#include "Level3.h"
#include "Level7.h"
#include "Level8.h"
#include "Level9_Pay.h"
#include "LevelScene.h"
#include "setting_penal.h"

namespace {

// Starts the harness inside T's own scene and hands back the running layer as T. The pointer is a
// plain one into that scene, so read what you need from it before a route replaces the scene.
template <class T>
T* launchLevel(GameHarness& h) {
    h.launchIntoBuilt([] { return T::createScene(); });
    return h.layerAs<T>();
}

// Searches only the direct children and returns the first match, or null when there is none. The
// tests read null as "the popup is closed".
ExitPopoupView* popupOf(stage::Node* parent) {
    for (const auto& c : parent->getChildren())
        if (auto* p = dynamic_cast<ExitPopoupView*>(c.get())) return p;
    return nullptr;
}

// Completes the level at position 3 and lets the next button grow.
setting_penal* completedPanel(GameHarness& h) {
    auto* level = launchLevel<Level2>(h);
    // The next button starts at scale 0, where a tap cannot hit it. The half second that follows
    // lets it grow, so callers can tap it straight away.
    level->growNextButton(0);
    h.advance(0.5);
    return level->settingsPanel;
}

}  // namespace

// The play order is not the order of the class numbers: position 2 shows Level3 and position 3
// shows Level2. The log text is a separate column because it does not always name the class shown;
// position 2 logs "level2" while Level3 appears.
TEST(setting_penal, RoutesEachPositionWithItsLogLine) {
    struct Row { int position; const char* line; const char* scene; };
    const Row rows[] = {
        {1, "Level1 loaded Redirect to level1", "Level1"}, {2, "Level2 loaded Redirect to level2", "Level3"},
        {3, "Level3 loaded Redirect to level3", "Level2"}, {4, "Level4 loaded Redirect to level4", "Level4"},
        {5, "Level5 loaded Redirect to level5", "Level5"}, {6, "Level6 loaded Redirect to level6", "Level6"},
        {7, "Level7 loaded Redirect to level9", "Level9"}, {8, "Level8 loaded Redirect to level7", "Level7"},
        {9, "Level9 loaded Redirect to level8", "Level8"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.position);
        // A fresh harness for each row starts from Level3 again, so no row begins on the scene the
        // previous one routed to.
        GameHarness h;
        auto* panel = launchLevel<Level3>(h)->settingsPanel;
        whichLevel = row.position;
        // Emptied after the launch, so the count below covers this one call.
        h.log().clear();
        panel->redirectToLevels();
        EXPECT_TRUE(h.log().contains(row.line));
        // Exactly one line: the check above would still pass if the routing ran on into a second
        // position.
        EXPECT_EQ(h.log().count("loaded Redirect"), 1u);
        EXPECT_EQ(whichLevel, row.position) << "the caller advances, not the routing";
        // A 0.1 s fade: the new scene runs from the start of the fade.
        h.frames(1);
        EXPECT_EQ(h.layerClass(), row.scene);
        EXPECT_TRUE(stage::Runtime::get().isInTransition());
        h.advance(0.1);
        EXPECT_FALSE(stage::Runtime::get().isInTransition());
    }
}

TEST(setting_penal, PositionsOutsideThePlayOrderRouteNowhere) {
    // 0 and 10 are the nearest values outside 1 to 9; -1 and 42 lie further out. The half second
    // waited below is five times the 0.1 s fade, so a route taken by mistake would have shown.
    for (int position : {0, -1, 10, 42}) {
        SCOPED_TRACE(position);
        GameHarness h;
        auto* panel = launchLevel<Level3>(h)->settingsPanel;
        whichLevel = position;
        panel->redirectToLevels();
        h.advance(0.5);
        EXPECT_EQ(h.layerClass(), "Level3");
        EXPECT_FALSE(h.log().contains("loaded Redirect"));
    }
}

TEST(setting_penal, NextButtonCannotBeHitBeforeTheLevelIsComplete) {
    GameHarness h;
    auto* panel = launchLevel<Level3>(h)->settingsPanel;
    EXPECT_FLOAT_EQ(panel->panelNextButton->getScaleX(), 0);
    EXPECT_EQ(panel->panelNextButton->getPosition(), stage::Vec2(854, 600));
    // Aims at the button's position, converted from the panel to the window, so the touch misses
    // because of the zero scale and not because of its place.
    h.tap(h.windowPointOf(panel, panel->panelNextButton->getPosition()));
    h.advance(1);
    EXPECT_EQ(CntAds, 0);
    // 2 is the position of Level3 itself, so nothing has advanced.
    EXPECT_EQ(whichLevel, 2);
    EXPECT_EQ(h.layerClass(), "Level3");
}

// The count goes up first and its new value decides: from 1 it becomes 2, which is even, so the
// interstitial shows; from 0 it becomes 1 and none does.
TEST(setting_penal, NextButtonCountsTheStartAndShowsAnInterstitialOnEvenCounts) {
    struct Row { int before; bool interstitial; };
    for (const Row row : {Row{0, false}, Row{1, true}, Row{2, false}, Row{3, true}}) {
        SCOPED_TRACE(row.before);
        GameHarness h;
        auto* panel = completedPanel(h);
        CntAds = row.before;
        h.host().clear();
        h.tapNode(panel->panelNextButton);
        EXPECT_EQ(CntAds, row.before + 1);
        EXPECT_EQ(h.host().count("showInterstitial"), row.interstitial ? 1u : 0u);
        // Already moved on from 3 to 4 here, before the wait below in which the route is checked.
        // The routing reads this value, so the step has to come first.
        EXPECT_EQ(whichLevel, 4);
        EXPECT_TRUE(h.audio().effects().empty()) << "the next button plays no sound";
        h.advance(0.3);
        EXPECT_TRUE(h.log().contains("Level4 loaded Redirect to level4"));
        EXPECT_EQ(h.layerClass(), "Level4");
    }
}

// Six frames make the tenth of a second: after five there is no route, after the sixth there is.
// The finger is still down when the line appears, so the delay runs from the touch and not from
// the release.
TEST(setting_penal, NextButtonRoutesOnlyAfterATenthOfASecond) {
    GameHarness h;
    auto* panel = completedPanel(h);
    h.touchDown(h.centreOf(panel->panelNextButton));
    h.frames(5);
    EXPECT_FALSE(h.log().contains("loaded Redirect"));
    h.frames(1);
    EXPECT_TRUE(h.log().contains("Level4 loaded Redirect to level4"));
    h.touchUp(h.centreOf(panel->panelNextButton));
}

// Two fingers press one frame apart, well inside the six frames before the route. If the second
// press counted, CntAds would be 2 and whichLevel would go from 3 to 5.
TEST(setting_penal, AQuickSecondPressOfNextDoesNotSkipALevel) {
    GameHarness h;
    auto* panel = completedPanel(h);
    const auto p = h.centreOf(panel->panelNextButton);
    h.touchDown(p, 0);
    h.frames(1);
    h.touchDown(p, 1);
    h.frames(1);
    h.touchUp(p, 0);
    h.touchUp(p, 1);
    h.advance(0.5);
    EXPECT_EQ(CntAds, 1);
    EXPECT_EQ(whichLevel, 4);
    EXPECT_EQ(h.layerClass(), "Level4");
    EXPECT_EQ(h.log().count("loaded Redirect"), 1u);
}

TEST(setting_penal, FromPositionEightNextLeadsToTheStatueAndFromNineNowhere) {
    {
        GameHarness h;
        auto* panel = launchLevel<Level7>(h)->settingsPanel;
        // The house level shows its next button from the start.
        EXPECT_EQ(panel->panelNextButton->getImageName(), "btnnext.png");
        h.tapNode(panel->panelNextButton);
        h.advance(0.3);
        EXPECT_EQ(whichLevel, 9);
        EXPECT_TRUE(h.log().contains("Level9 loaded Redirect to level8"));
        EXPECT_EQ(h.layerClass(), "Level8");
    }
    {
        GameHarness h;
        auto* level = launchLevel<Level8>(h);
        auto* next = level->settingsPanel->panelNextButton;
        EXPECT_FLOAT_EQ(next->getPositionX(), setting_penal::kOffScreen);
        // Even grown, the last level's next button is out of reach.
        level->growNextButton(0);
        h.advance(1);
        // The button's usual place on the other panels, where a player might still tap.
        h.tap({854, 600});
        h.advance(1);
        EXPECT_EQ(CntAds, 0);
        EXPECT_EQ(whichLevel, 9);
        EXPECT_EQ(h.layerClass(), "Level8");
    }
}

TEST(setting_penal, NextButtonIsOffScreenForDecorationAndStatue) {
    for (int position = 1; position <= 9; ++position) {
        SCOPED_TRACE(position);
        GameHarness h;
        h.launchGame();
        // Set before create(), because the panel places its next button by the position it finds
        // while being built.
        whichLevel = position;
        auto panel = setting_penal::create();
        const bool off = position == 5 || position == 9;
        // Compares two truths, so it fails both when a button that belongs off screen is on it and
        // when one is off screen without cause.
        EXPECT_EQ(panel->panelNextButton->getPositionX() == setting_penal::kOffScreen, off);
        // Holds for position 8 too, although its level shows the button from the start: building
        // the panel alone leaves it at scale 0.
        EXPECT_FLOAT_EQ(panel->panelNextButton->getScaleX(), 0);
    }
}

TEST(setting_penal, BackButtonOpensThePopupAndPausesOnlyWherePositionsPause) {
    for (int position = 1; position <= 9; ++position) {
        SCOPED_TRACE(position);
        GameHarness h;
        h.launchIntoBuilt([&] {
            return position == 7 ? Level9_Pay::createScene() : createSceneForPosition(position);
        });
        auto* level = h.layerAs<LevelScene>();
        ASSERT_TRUE(level && level->settingsPanel);
        auto* panel = level->settingsPanel;
        // The wheel's shape board covers the panel until a shape is chosen.
        if (auto* wheel = dynamic_cast<Level2*>(level)) {
            h.tapNode(wheel->shapeSprites[1]);
            h.advance(2);
            // Forgets the sounds made so far, so that the effect count below starts with the back
            // button.
            h.audio().clear();
        }
        h.tapNode(panel->panelBackButton);
        EXPECT_EQ(h.audio().countEffect("blub.mp3"), 1u);
        EXPECT_TRUE(isExitShow);
        // On the level, over everything the level draws.
        ASSERT_NE(popupOf(level), nullptr);
        EXPECT_EQ(popupOf(level)->getLocalZOrder(), LevelScene::kExitPopupZ);
        // Positions 7 and 9 keep running behind the popup; the other seven pause the whole
        // runtime.
        const bool pauses = position != 7 && position != 9;
        EXPECT_EQ(stage::Runtime::get().isPaused(), pauses);

        // Back again while the popup is open does nothing.
        h.tapNode(panel->panelBackButton);
        // Still the one sound of the first press, so the second was ignored and not merely left
        // without a new popup.
        EXPECT_EQ(h.audio().countEffect("blub.mp3"), 1u);
        size_t popups = 0;
        // Counts every popup among the children, since popupOf stops at the first and would hide a
        // duplicate.
        for (const auto& c : level->getChildren()) popups += dynamic_cast<ExitPopoupView*>(c.get()) != nullptr;
        EXPECT_EQ(popups, 1u);

        // Stay resumes what was paused and nothing else.
        h.tapNode(popupOf(level)->stayButton);
        EXPECT_FALSE(stage::Runtime::get().isPaused());
        EXPECT_FALSE(isExitShow);
        EXPECT_EQ(popupOf(level), nullptr);
    }
}

TEST(setting_penal, BackButtonPulsesBackToFullSize) {
    GameHarness h;
    auto* level = launchLevel<Level9_Pay>(h);  // position 7: nothing is paused
    auto* back = level->settingsPanel->panelBackButton;
    h.tapNode(back);
    h.advance(0.5);
    EXPECT_FLOAT_EQ(back->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(back->getScaleY(), 1.0f);
}

// The sound comes with the touch, the catalogue 30 frames later: nothing after 29, exactly one
// call after one more. The finger stays down throughout, so the release plays no part.
TEST(setting_penal, MoreAppsOpensTheCatalogueHalfASecondLater) {
    GameHarness h;
    auto* panel = launchLevel<Level3>(h)->settingsPanel;
    h.host().clear();
    h.touchDown(h.centreOf(panel->moreAppsButton));
    EXPECT_EQ(h.audio().countEffect("blub.mp3"), 1u);
    h.frames(29);
    EXPECT_EQ(h.host().count("showMore"), 0u);
    h.frames(1);
    EXPECT_EQ(h.host().count("showMore"), 1u);
    h.touchUp(h.centreOf(panel->moreAppsButton));
    EXPECT_FALSE(isExitShow);
    EXPECT_EQ(h.layerClass(), "Level3");
}

// Closed means scale 0, not absent: both layers exist from the start, and opening one is a matter
// of its scale.
TEST(setting_penal, PopupLayersAreBuiltClosed) {
    GameHarness h;
    auto* panel = launchLevel<Level3>(h)->settingsPanel;
    EXPECT_FLOAT_EQ(panel->watchVideoLayer->getScaleX(), 0);
    EXPECT_FLOAT_EQ(panel->videoPopupLayer->getScaleX(), 0);
    EXPECT_EQ(panel->watchVideoLayer->getLocalZOrder(), 500);
    EXPECT_EQ(panel->videoPopupLayer->getLocalZOrder(), 99);
    EXPECT_EQ(panel->watchVideoBoard->getImageName(), "watchvidpop.png");
    EXPECT_FALSE(panel->isWatchVideoOpen());
    EXPECT_FALSE(panel->isVideoPopupOpen());
}

TEST(setting_penal, AnOpenPopupTakesTouchesFromTheRow) {
    GameHarness h;
    auto* panel = launchLevel<Level3>(h)->settingsPanel;
    panel->ShowPop(true);
    h.tapNode(panel->panelBackButton);
    EXPECT_FALSE(isExitShow);
    EXPECT_EQ(h.audio().countEffect("blub.mp3"), 0u);

    // Its close button only closes it.
    h.tapNode(panel->videoCloseButton);
    EXPECT_FALSE(panel->isVideoPopupOpen());
    EXPECT_EQ(h.host().count("ApplovinInterstitial"), 0u);
    // The same tap that did nothing above now opens the exit popup, which shows that the open
    // pop-up was what held it back.
    h.tapNode(panel->panelBackButton);
    EXPECT_TRUE(isExitShow);
}

TEST(setting_penal, WatchedVideoMarksTheLevelAndGoesOn) {
    GameHarness h;
    auto* panel = launchLevel<Level3>(h)->settingsPanel;
    panel->ShowPop(true);
    h.tapNode(panel->videoWatchButton);
    EXPECT_FALSE(panel->isVideoPopupOpen());
    EXPECT_EQ(h.host().count("ApplovinInterstitial"), 1u);
    h.advance(1);
    EXPECT_EQ(h.layerClass(), "Level3") << "nothing happens until the host reports the video";

    // Stands in for the host's report. The panel picks the flag up on the next frame, clears it,
    // marks the level and moves on.
    stage::KeyValueStore::get().setBoolForKey(kAllowApplovinKey, true);
    h.frames(1);
    // The default is true, so a key that was merely missing would fail here; false has to have
    // been written.
    EXPECT_FALSE(stage::KeyValueStore::get().getBoolForKey(kAllowApplovinKey, true));
    // Indexed by the position just finished, 2, not by the 3 it moves on to.
    EXPECT_TRUE(isAdSeen[2]);
    EXPECT_EQ(whichLevel, 3);
    EXPECT_EQ(CntAds, 0) << "a watched video is not a counted start";
    // The scene changes between 0.9 s and 1.1 s after that frame, although whichLevel has already
    // advanced.
    h.advance(0.9);
    EXPECT_EQ(h.layerClass(), "Level3");
    h.advance(0.2);
    EXPECT_EQ(h.layerClass(), "Level2");
}

TEST(setting_penal, WatchVideoBoardButtonsGoOnOrClose) {
    {
        GameHarness h;
        auto* panel = launchLevel<Level3>(h)->settingsPanel;
        // Opens the board by its scale alone, without going through ShowPop, which serves the
        // other pop-up.
        panel->watchVideoLayer->setScale(1);
        // Button 1 closes the board and leaves the position alone; button 0, in the second block,
        // goes on to the next level.
        h.tapNode(panel->watchVideoButtons[1]);
        EXPECT_FALSE(panel->isWatchVideoOpen());
        EXPECT_EQ(whichLevel, 2);
    }
    {
        GameHarness h;
        auto* panel = launchLevel<Level3>(h)->settingsPanel;
        panel->watchVideoLayer->setScale(1);
        // Switched on first, so that the check after the tap can tell it was the tap that switched
        // it off.
        stage::KeyValueStore::get().setBoolForKey(kRectAdsKey, true);
        h.tapNode(panel->watchVideoButtons[0]);
        EXPECT_FALSE(h.rectAds());
        EXPECT_EQ(whichLevel, 3);
        EXPECT_EQ(CntAds, 0);
        // This route comes between 0.4 s and 0.6 s after the tap, sooner than the one after a
        // watched video.
        h.advance(0.4);
        EXPECT_EQ(h.layerClass(), "Level3");
        h.advance(0.2);
        EXPECT_EQ(h.layerClass(), "Level2");
    }
}
