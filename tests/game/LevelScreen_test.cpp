// The level select screen: the strip's entry slide and drag limits, taps
// that choose a station and the routing behind them, the buttons, the Back
// key, and the strip position kept between visits.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "GameHarness.h"
#include "LevelScreen.h"
#include "MainScreen.h"
#include "runtime/Runtime.h"
#include "scene/ParticleSystem.h"
#include "storage/FileSystem.h"

using namespace stage;

namespace {

// Strip x of each station, indexed by station number. Slot 0 is filler, so stations 1 to 9 index
// directly without subtracting one.
constexpr float kSpotX[10] = {0, 217, 531, 677, 973, 1109, 1434, 1569, 1878, 2017};

// Boots the game and opens the level select screen the way the exit popup
// does (no entry slide unless `fromMainScreen`).
struct Levels {
    // The order matters. LyrX and isFromMainScreen are set before createScene() because creating
    // the screen uses them. The ad flag is stored as true so that a later false shows the screen
    // cleared it, and the audio and host records are emptied so that counts start with this
    // screen. The scene is replaced on the next frame, so `screen` is fetched after that frame.
    explicit Levels(float lyrX = 0, bool fromMainScreen = false) {
        h.launchGame();
        storeRectAds(true);
        h.audio().clear();
        h.host().clear();
        LyrX = lyrX;
        isFromMainScreen = fromMainScreen;
        Runtime::get().replaceScene(LevelScreen::createScene());
        h.frames(1);
        screen = h.layerAs<LevelScreen>();
    }
    // A strip position that shows station i.
    static float showing(int i) { return std::clamp(512 - kSpotX[i], -1290.0f, 0.0f); }
    // Call this after a test replaces the scene. `screen` still points at the previous layer until
    // then, and stripX(), onLayer() and fireworks() all read through it.
    LevelScreen* fresh() { return screen = h.layerAs<LevelScreen>(); }
    Vec2 onLayer(Vec2 p) const { return h.windowPointOf(screen, p); }
    float stripX() const { return screen->levelStrip->getPositionX(); }
    // Counts the particle systems at z-order 20 among the layer's direct children, so particles at
    // another depth are not taken for a tap's burst.
    size_t fireworks() const {
        size_t n = 0;
        for (const auto& c : screen->getChildren())
            if (dynamic_cast<ParticleSystem*>(c.get()) && c->getLocalZOrder() == 20) ++n;
        return n;
    }
    // The expected number of bursts for one tap. It drops to 0 when the particle file is missing,
    // so the tap tests don't fail for a missing asset.
    static size_t burst() { return FileSystem::get().assetExists("fireworksParticles.plist") ? 1 : 0; }

    GameHarness h;
    LevelScreen* screen = nullptr;
};

}  // namespace

TEST(LevelScreen, CreationClearsRectadsAndLaysOutTheStrip) {
    // A place other than 0 tells a restored position apart from a strip that simply starts at its
    // default.
    Levels t(-400);
    ASSERT_NE(t.screen, nullptr);
    EXPECT_FALSE(t.h.rectAds());
    EXPECT_EQ(t.h.audio().calls().front().op, "stopAll");
    EXPECT_EQ(t.screen->getTag(), 100);
    EXPECT_FLOAT_EQ(t.screen->getScaleY(), 0.91f);
    // The count starts at 1, not 0. The touch log numbers its entries from it.
    EXPECT_EQ(t.screen->touchEndCount, 1);

    Node* strip = t.h.find("levelStrip");
    ASSERT_EQ(strip, t.screen->levelStrip);
    EXPECT_EQ(strip->getPosition(), Vec2(-400, 0));
    EXPECT_EQ(strip->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(strip->getScaleY(), t.screen->scaleY);

    for (int i = 1; i <= 9; ++i) {
        auto* spot = dynamic_cast<Sprite*>(t.h.find("levelSpots[" + std::to_string(i) + "]"));
        auto* badge = dynamic_cast<Sprite*>(t.h.find("levelBadges[" + std::to_string(i) + "]"));
        ASSERT_TRUE(spot && badge) << i;
        EXPECT_EQ(spot->getParent(), strip);
        EXPECT_EQ(badge->getParent(), strip);
        // The spot and the badge are both invisible and act as touch areas, so taps have to be
        // matched against their boxes whatever their visibility.
        EXPECT_FALSE(spot->isVisible());
        EXPECT_FALSE(badge->isVisible());
        EXPECT_EQ(spot->getImageName(), "LS_Click.png");
        EXPECT_EQ(badge->getImageName(), "LevelScreen_Number.png");
        // Big enough for a child's finger.
        EXPECT_GE(spot->getBoundingBox().size.width, 90) << i;
        EXPECT_GE(badge->getBoundingBox().size.height, 40) << i;
    }
    // Stations do not overlap, so a tap can only mean one of them.
    for (int i = 1; i <= 9; ++i)
        for (int j = i + 1; j <= 9; ++j)
            for (Sprite* a : {t.screen->levelSpots[i], t.screen->levelBadges[i]})
                for (Sprite* b : {t.screen->levelSpots[j], t.screen->levelBadges[j]})
                    EXPECT_FALSE(a->getBoundingBox().intersectsRect(b->getBoundingBox())) << i << " " << j;

    EXPECT_EQ(t.h.find("levelBackgrounds[1]")->getPositionX(), 1024);
    EXPECT_EQ(t.h.find("levelBackgrounds[2]")->getPositionX(), 3072);
    EXPECT_EQ(t.h.find("homeButton")->getLocalZOrder(), 10);
    EXPECT_EQ(t.h.find("moreAppsButton")->getLocalZOrder(), 10);
    // A scale of 0 is the popup's closed state. The video offer test opens it by setting the scale
    // to 1.
    EXPECT_FLOAT_EQ(t.h.find("videoPopupLayer")->getScaleX(), 0.0f);
}

TEST(LevelScreen, EveryStationAndItsNumberStartsItsOwnLevel) {
    for (int i = 1; i <= 9; ++i) {
        for (bool badge : {false, true}) {
            SCOPED_TRACE("station " + std::to_string(i) + (badge ? " badge" : " spot"));
            // A new game for each of the 18 taps, with the strip placed so the station can be
            // reached. This also starts CntAds from 0, so the checks below expect exactly 1.
            Levels t(Levels::showing(i));
            Sprite* hit = badge ? t.screen->levelBadges[i] : t.screen->levelSpots[i];
            t.h.tapNode(hit);
            EXPECT_EQ(whichLevel, i);
            EXPECT_EQ(t.h.audio().countEffect("blub.mp3"), 1u);
            EXPECT_EQ(t.fireworks(), Levels::burst());
            // The start comes 0.5 s (30 frames) after the finger lifts; the tap
            // itself ran one of them.
            t.h.frames(28);
            EXPECT_EQ(t.h.layerClass(), "LevelScreen");
            // The start is counted when the level opens, not when the station is tapped.
            EXPECT_EQ(CntAds, 0);
            t.h.frames(1);
            EXPECT_EQ(t.h.layerClass(), sceneClassForPosition(i));
            EXPECT_EQ(CntAds, 1);
            // 0.1 s into positions 1 to 7, 0.5 s into 8 and 9.
            const double fade = i >= 8 ? 0.5 : 0.1;
            EXPECT_TRUE(Runtime::get().isInTransition());
            t.h.advance(fade - 1.0 / 60);
            EXPECT_TRUE(Runtime::get().isInTransition());
            t.h.frames(1);
            EXPECT_FALSE(Runtime::get().isInTransition());
        }
    }
}

TEST(LevelScreen, ATapMayTravelUpTo35Points) {
    struct Case {
        Vec2 travel;
        bool starts;
    };
    // The limit is on straight-line distance and is exclusive. (24, 24) is 33.9 long and starts
    // the level, (25, 25) is 35.4 and does not, and exactly 35 is already too far.
    for (const Case c : {Case{{0, 34}, true}, Case{{0, 35}, false}, Case{{0, -34.9f}, true}, Case{{24, 24}, true},
                         Case{{25, 25}, false}, Case{{0, 120}, false}}) {
        SCOPED_TRACE(::testing::Message() << c.travel.x << "," << c.travel.y);
        Levels t;
        LevelScreen* s = t.screen;
        const Vec2 start = s->convertToNodeSpace(s->levelStrip->convertToWorldSpace(
            s->levelSpots[3]->getPosition()));
        t.h.touchDown(t.onLayer(start));
        t.h.frames(1);
        t.h.touchMove(t.onLayer(start + c.travel * 0.5f));
        t.h.frames(1);
        // The finger lifts at the full travel after a single move to the halfway point, so the
        // last stretch has to be counted from the touch end itself.
        t.h.touchUp(t.onLayer(start + c.travel));
        t.h.frames(1);
        EXPECT_NEAR(s->dragDistance, c.travel.length(), 1e-2);
        t.h.advance(0.6);
        // Station numbers and level class names differ: station 3 opens Level2 while whichLevel
        // stays 3. Use sceneClassForPosition() rather than building the name from the number.
        EXPECT_EQ(t.h.layerClass(), c.starts ? "Level2" : "LevelScreen");
        EXPECT_EQ(whichLevel, c.starts ? 3 : 0);
    }
}

TEST(LevelScreen, TheStripFollowsTheFingerAndStopsAtItsEnds) {
    Levels t;
    // 0.5 s is 30 frames, so each move is about 26.7 points. The end checks below allow this much
    // either way because a whole move may be taken or refused at the limit.
    const float step = 800.0f / 30;  // one move of a 0.5 s drag
    t.h.drag({900, 300}, {100, 300}, 0.5);
    EXPECT_NEAR(t.stripX(), -800, 1e-2);
    EXPECT_EQ(LyrX, t.stripX());

    // The far end: the strip stops at most one move short of it, or past it
    // by at most one move.
    t.h.drag({900, 300}, {100, 300}, 0.5);
    // Following the finger all the way would give -800 - 800 = -1600, so a result near -1290 shows
    // that the limit held.
    EXPECT_GE(t.stripX(), -1290 - step);
    EXPECT_LE(t.stripX(), -1290 + step);
    EXPECT_EQ(LyrX, t.stripX());
    EXPECT_EQ(t.screen->levelStrip->getPositionY(), 0);

    // The near end, from the far one in two drags.
    t.h.drag({100, 500}, {900, 600}, 0.5);
    // One drag of 800 brings the strip from about -1290 to -490, so a second is needed to run into
    // the near end. The two drags also move up and down, which must leave the strip's y at 0.
    t.h.drag({100, 200}, {900, 100}, 0.5);
    EXPECT_GE(t.stripX(), -step);
    EXPECT_LE(t.stripX(), step);
    EXPECT_EQ(t.screen->levelStrip->getPositionY(), 0);
    EXPECT_EQ(LyrX, t.stripX());

    // A drag that comes back follows the finger again from where it turned.
    Levels u;
    u.h.touchDown({500, 300});
    u.h.frames(1);
    for (float x = 480; x >= 300; x -= 20) {
        u.h.touchMove({x, 300});
        u.h.frames(1);
    }
    u.h.touchMove({400, 300});
    u.h.touchUp({400, 300});
    u.h.frames(1);
    // The finger goes from 500 to 300 and back to 400, so the strip ends at the net travel of -100
    // and not at the -200 where it turned.
    EXPECT_NEAR(u.stripX(), -100, 1e-2);
    // No level from a drag, wherever it ends.
    u.h.advance(1.0);
    EXPECT_EQ(u.h.layerClass(), "LevelScreen");
}

TEST(LevelScreen, DuringTheEntrySlideNothingAnswers) {
    Levels t(-300, true);
    // Creating the screen uses up the flag. If it stayed set, returning from a level would play
    // the slide again.
    EXPECT_FALSE(isFromMainScreen);
    // The slide starts at the far end, whatever place is remembered, and runs to LyrX.
    EXPECT_EQ(t.screen->levelStrip->getPosition(), Vec2(-1290, 0));
    t.h.advance(1.0);
    t.h.tapNode(t.screen->homeButton);
    t.h.tapNode(t.screen->moreAppsButton);
    for (int i = 5; i <= 9; ++i) t.h.tapNode(t.screen->levelSpots[i]);
    t.h.advance(0.5);
    // Halfway through, the strip must be strictly between its two ends. This proves that the taps
    // above really fell within the slide.
    EXPECT_GT(t.stripX(), -1290);
    EXPECT_LT(t.stripX(), -300);
    t.h.advance(1.0);
    EXPECT_EQ(t.h.layerClass(), "LevelScreen");
    EXPECT_EQ(t.h.audio().countEffect("blub.mp3"), 0u);
    EXPECT_EQ(t.h.host().count("showMore"), 0u);
    EXPECT_EQ(whichLevel, 0);

    t.h.advance(1.0);  // past the slide's 3 s
    EXPECT_EQ(t.stripX(), -300);
    EXPECT_EQ(t.screen->levelStrip->getNumberOfRunningActions(), 0u);
    t.h.tapNode(t.screen->levelSpots[4]);
    EXPECT_EQ(whichLevel, 4);
}

TEST(LevelScreen, TouchesDuringTheSlideKeepTheRememberedPlace) {
    Levels t(-300, true);
    t.h.advance(1.0);
    t.h.drag({800, 300}, {500, 300}, 0.3);
    t.h.advance(2.0);
    EXPECT_EQ(t.stripX(), -300);
    // A drag during the slide must not write to LyrX, or the slide's passing position would
    // replace the place the child left.
    EXPECT_EQ(LyrX, -300);

    // A finger already down when the slide ends drags from where the strip stands.
    Levels u(-300, true);
    u.h.advance(2.9);
    u.h.touchDown({800, 300});
    u.h.advance(0.2);
    // Guards the test itself: the slide has to be over before the first move, or the drag below
    // would be ignored and prove nothing.
    ASSERT_EQ(u.screen->levelStrip->getNumberOfRunningActions(), 0u) << u.stripX();
    for (float x = 780; x >= 700; x -= 20) {
        u.h.touchMove({x, 300});
        u.h.frames(1);
    }
    u.h.touchUp({700, 300});
    u.h.frames(1);
    // The finger travels 800 to 700, so the strip goes from -300 to -400. The touch began during
    // the slide but adds no jump.
    EXPECT_NEAR(u.stripX(), -400, 1e-2);
    EXPECT_EQ(LyrX, u.stripX());
}

TEST(LevelScreen, TheStripIsWhereTheChildLeftItNextTime) {
    Levels t;
    t.h.drag({900, 300}, {300, 300}, 0.5);
    const float left = t.stripX();
    ASSERT_NEAR(left, -600, 1e-2);

    // Home, then play on the title screen: the strip slides back to that place.
    t.h.tapNode(t.screen->homeButton);
    EXPECT_EQ(t.h.audio().countEffect("blub.mp3"), 1u);
    t.h.advance(0.5);
    ASSERT_EQ(t.h.layerClass(), "MainScreen");
    EXPECT_TRUE(Runtime::get().isInTransition());
    t.h.advance(3.0);
    t.h.tapNode(t.h.find("playPieces[2]"));
    // Steps one frame at a time and stops as soon as the level select appears, so the strip can be
    // checked before it has moved from -1290. The cap of 90 frames leaves room for the play
    // button's 1 s press and keeps a failure from looping forever.
    for (int f = 0; f < 90 && t.h.layerClass() != "LevelScreen"; ++f) t.h.frames(1);
    ASSERT_EQ(t.h.layerClass(), "LevelScreen");
    LevelScreen* s = t.fresh();
    EXPECT_EQ(s->levelStrip->getPosition(), Vec2(-1290, 0));
    t.h.advance(3.0);
    EXPECT_FLOAT_EQ(t.stripX(), left);

    // Back from a level (the exit popup's way): there at once.
    Runtime::get().replaceScene(LevelScreen::createScene());
    t.h.frames(1);
    t.fresh();
    EXPECT_FLOAT_EQ(t.stripX(), left);
    EXPECT_EQ(t.screen->levelStrip->getNumberOfRunningActions(), 0u);
}

TEST(LevelScreen, EverySecondStartShowsAnInterstitial) {
    Levels t;
    const int stations[] = {1, 2, 3, 1};
    // Running totals, not counts per visit. The interstitial comes when CntAds reaches 2 and 4,
    // which works only because CntAds survives the change of scene.
    const size_t shown[] = {0, 1, 1, 2};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        t.h.tapNode(t.screen->levelSpots[stations[k]]);
        t.h.advance(0.5);
        EXPECT_EQ(t.h.layerClass(), sceneClassForPosition(stations[k]));
        EXPECT_EQ(CntAds, k + 1);
        EXPECT_EQ(t.h.host().count("showInterstitial"), shown[k]);
        t.h.advance(0.5);
        // Back to the level select, as the exit popup's leave button does.
        Runtime::get().replaceScene(LevelScreen::createScene());
        t.h.frames(1);
        t.fresh();
    }
}

TEST(LevelScreen, TheFirstStationOrHomeTappedWinsAndLeavesOnce) {
    // There is no station 0, so the value is free to stand for the home button. It also matches
    // whichLevel, which stays 0 when home wins.
    constexpr int kHome = 0;
    struct Case {
        int first, second;  // stations, or kHome
        double gap;         // seconds between the taps
        const char* scene;  // where the child ends up
        int cntAds;
    };
    const Case cases[] = {
        {1, 1, 0.05, "Level1", 1},      // a quick double tap
        {1, 2, 0.2, "Level1", 1},
        {8, 9, 0.2, "Level7", 1},       // within the first start's 0.5 s fade
        {8, 9, 0.3, "Level7", 1},
        {8, 9, 0.4, "Level7", 1},
        {1, kHome, 0.03, "Level1", 1},
        {kHome, 2, 0.1, "MainScreen", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.first << " then " << c.second << " after " << c.gap << " s");
        // At -1290 stations 8 and 9 stand at 588 and 727, so both can be tapped without moving the
        // strip.
        Levels t(c.first >= 8 ? -1290.0f : 0.0f);
        auto tap = [&](int which) { t.h.tapNode(which == kHome ? t.screen->homeButton : t.screen->levelSpots[which]); };
        tap(c.first);
        // Each gap is shorter than the 0.5 s wait before leaving, so t.screen is still the live
        // layer when the second tap looks up its node.
        t.h.advance(c.gap);
        tap(c.second);
        t.h.advance(2.0);
        EXPECT_EQ(t.h.layerClass(), c.scene);
        EXPECT_EQ(CntAds, c.cntAds);
        EXPECT_EQ(whichLevel, c.first == kHome ? 0 : c.first);
        EXPECT_EQ(t.h.host().count("showInterstitial"), 0u) << "the first start shows no interstitial";
        // The second tap did nothing at all: no sound, no level built twice.
        EXPECT_EQ(t.h.audio().countEffect("blub.mp3"), 1u);
        if (c.first == 1) {
            EXPECT_EQ(t.h.audio().countEffect("Level1Audio.mp3"), 1u);
        }
    }
}

TEST(LevelScreen, RoutingOutsideTheStationsChangesNothing) {
    for (int level : {0, -1, 10, 1000}) {
        SCOPED_TRACE(level);
        Levels t;
        whichLevel = level;
        // Calls the routing directly, since no tap can produce these values. They cover both sides
        // of the valid range 1 to 9.
        t.screen->redirectToLevels();
        t.h.advance(0.5);
        // Compares the layer itself and not its class name, which would also match a newly built
        // level select.
        EXPECT_EQ(t.h.layerAs<LevelScreen>(), t.screen);
        EXPECT_EQ(CntAds, 0);
        // Refusing a position must leave input switched on. Otherwise the child would be stuck on
        // a screen that ignores touches.
        EXPECT_TRUE(Runtime::get().getEventDispatcher().isEnabled());
        // And the screen still answers.
        t.h.tapNode(t.screen->levelSpots[1]);
        EXPECT_EQ(whichLevel, 1);
    }
}

TEST(LevelScreen, HomeAndMoreAppsWaitHalfASecond) {
    Levels t;
    t.h.tapNode(t.screen->moreAppsButton);
    EXPECT_EQ(t.h.audio().countEffect("blub.mp3"), 1u);
    t.h.advance(0.4);
    EXPECT_EQ(t.h.host().count("showMore"), 0u);
    t.h.advance(0.1);
    EXPECT_EQ(t.h.host().count("showMore"), 1u);
    EXPECT_EQ(t.h.layerClass(), "LevelScreen");
    EXPECT_EQ(t.h.host().count("showInterstitial"), 0u);

    // More apps does not leave the screen or lock it, so the home button can be tested on the same
    // one.
    t.h.tapNode(t.screen->homeButton);
    t.h.advance(0.4);
    EXPECT_EQ(t.h.layerClass(), "LevelScreen");
    t.h.advance(0.1);
    EXPECT_EQ(t.h.layerClass(), "MainScreen");
    EXPECT_TRUE(Runtime::get().isInTransition());
    t.h.advance(0.5);
    EXPECT_FALSE(Runtime::get().isInTransition());
    EXPECT_EQ(t.h.host().count("showInterstitial"), 0u);
}

TEST(LevelScreen, BackGoesToTheTitleUnlessALevelStartIsUnderWay) {
    {
        Levels t;
        t.h.audio().clear();
        t.h.pressBack();
        ASSERT_FALSE(t.h.audio().calls().empty());
        EXPECT_EQ(t.h.audio().calls().front().op, "stopAll");
        // Back has no half-second wait like the home button: one frame is enough for the title
        // screen to take over.
        t.h.frames(1);
        EXPECT_EQ(t.h.layerClass(), "MainScreen");
        EXPECT_TRUE(Runtime::get().isInTransition());
    }
    {
        // The station tapped first wins; Back on the way out does nothing.
        Levels t;
        t.h.tapNode(t.screen->levelSpots[1]);
        t.h.advance(0.2);
        // Cleared after the tap so that the station's own sound is gone. An empty record then
        // shows that Back did not even reach its stopAll.
        t.h.audio().clear();
        t.h.pressBack();
        EXPECT_TRUE(t.h.audio().calls().empty());
        t.h.advance(1.0);
        EXPECT_EQ(t.h.layerClass(), "Level1");
        EXPECT_EQ(CntAds, 1);
    }
}

TEST(LevelScreen, TouchEndsLogWhereTheyLandOnTheStrip) {
    Levels t(-100);
    LevelScreen* s = t.screen;
    const Vec2 onStrip(300, 420);  // clear of every station
    // The point is given in strip coordinates and the strip stands at -100, so a log that used
    // layer coordinates would show 200 instead of 300.
    t.h.tap(t.h.windowPointOf(s->levelStrip, onStrip));
    EXPECT_TRUE(t.h.log().contains("Pos_LevelsNo[1]=(Vec2(POSX*300,POSY*420));"));
    t.h.tap(t.h.windowPointOf(s->levelStrip, {1234, 56}));
    EXPECT_TRUE(t.h.log().contains("Pos_LevelsNo[2]=(Vec2(POSX*1234,POSY*56));"));
    // The count was 1 after creation and each touch end adds one. The log uses the value before
    // the increase, hence entries 1 and 2 and a final count of 3.
    EXPECT_EQ(s->touchEndCount, 3);
    t.h.advance(1.0);
    EXPECT_EQ(t.h.layerClass(), "LevelScreen");
    EXPECT_EQ(t.h.audio().countEffect("blub.mp3"), 0u);
}

TEST(LevelScreen, AnOpenedVideoOfferTakesTheTouchesUntilClosed) {
    Levels t;
    LevelScreen* s = t.screen;
    // Opens the offer by hand by undoing the scale of 0 it is created with.
    s->videoPopupLayer->setScale(1);
    t.h.tapNode(s->levelSpots[1]);
    t.h.advance(1.0);
    EXPECT_EQ(t.h.layerClass(), "LevelScreen");
    EXPECT_EQ(whichLevel, 0);

    t.h.tapNode(s->videoCloseButton);
    EXPECT_FLOAT_EQ(s->videoPopupLayer->getScaleX(), 0.0f);
    // Closing and watching both shrink the popup to 0. The host call is what tells them apart:
    // none after closing, one after watching.
    EXPECT_EQ(t.h.host().count("ApplovinInterstitial"), 0u);

    s->videoPopupLayer->setScale(1);
    t.h.tapNode(s->videoWatchButton);
    EXPECT_FLOAT_EQ(s->videoPopupLayer->getScaleX(), 0.0f);
    EXPECT_EQ(t.h.host().count("ApplovinInterstitial"), 1u);

    // Closed again, the stations answer.
    t.h.tapNode(s->levelSpots[1]);
    EXPECT_EQ(whichLevel, 1);
}
