// The level frame: each level's row of differences, the Back key's two
// forms, the touch guard, input across a scene change, and the completion
// that grows the pulsing next button.
#include <gtest/gtest.h>

#include <functional>

#include "ExitPopoupView.h"
#include "GameHarness.h"
#include "Level1.h"
#include "Level2.h"
#include "Level3.h"
#include "Level4.h"
#include "Level5.h"
#include "Level6.h"
#include "Level7.h"
#include "Level8.h"
#include "Level9.h"
#include "Level9_Pay.h"
#include "LevelScene.h"
#include "Particle.h"
#include "PayBillView.h"
#include "setting_penal.h"

namespace {

using Factory = std::function<stage::Ref<stage::Scene>()>;

// Looks at direct children only, adding the bool of each successful cast to n. A popup attached
// deeper in the tree or to another parent would not be counted.
size_t popupCount(stage::Node* parent) {
    size_t n = 0;
    for (const auto& c : parent->getChildren()) n += dynamic_cast<ExitPopoupView*>(c.get()) != nullptr;
    return n;
}

// The factory runs inside the harness's builder callback and the running layer is then cast to T.
// The pointer is handed back unchecked, and the tests here that use it dereference it straight
// away.
template <class T>
T* launchLevel(GameHarness& h) {
    h.launchIntoBuilt([] { return T::createScene(); });
    return h.layerAs<T>();
}

}  // namespace

// Each row is launched in a harness of its own, starting from state set to the opposite of what is
// expected, so a passing check means that building the scene changed it.
TEST(LevelScene, EachLevelBuildsItsOwnFrameRow) {
    struct Row {
        const char* cls;
        Factory make;
        // The value whichLevel must hold after the scene is built. It does not follow the class
        // number: Level3 is position 2 and Level2 position 3, while Level9, Level9_Pay and
        // PayBillView share position 7.
        int position;
        bool stopsEffects;
        // nullptr means that no effect at all may have been played; otherwise the list of effects
        // must hold exactly this one.
        const char* sound;
        bool panel;
        bool particle;
        // Both numbers count from the launch, since the host log is not cleared between the two
        // checks. So 0, 1 is one call made later, 1, 1 is one call made at once with none
        // following, and 0, 0 is no call by 0.25 s.
        int cacheBefore, cacheAfter;  // "cacheInterstitial" calls at once and by 0.25 s
        bool update;
    };
    const Row rows[] = {
        {"Level1", Level1::createScene, 1, true, "Level1Audio.mp3", true, true, 0, 1, false},
        {"Level3", Level3::createScene, 2, true, nullptr, true, true, 0, 1, true},
        {"Level2", Level2::createScene, 3, true, nullptr, true, true, 0, 1, true},
        {"Level4", Level4::createScene, 4, true, nullptr, true, false, 0, 1, true},
        {"Level5", Level5::createScene, 5, true, nullptr, true, false, 0, 0, true},
        {"Level6", Level6::createScene, 6, true, "Level6Audio.mp3", true, false, 0, 1, true},
        {"Level9", Level9::createScene, 7, false, nullptr, false, false, 0, 1, true},
        {"Level9_Pay", Level9_Pay::createScene, 7, false, nullptr, true, false, 0, 0, true},
        // the payment scene tells the child what to do as it opens
        {"PayBillView", PayBillView::createScene, 7, true, "selectoption.mp3", true, false, 1, 1, true},
        {"Level7", Level7::createScene, 8, true, nullptr, true, false, 0, 1, true},
        {"Level8", Level8::createScene, 9, false, nullptr, true, false, 0, 1, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.cls);
        GameHarness h;
        auto& dispatcher = stage::Runtime::get().getEventDispatcher();
        // The presets run just before the factory, inside the builder. whichLevel 0 matches no row
        // and the ad flag is turned on, so both must be overwritten. Clearing the audio and host
        // logs here keeps calls made earlier in the launch out of the counts.
        h.launchIntoBuilt([&] {
            whichLevel = 0;
            stage::KeyValueStore::get().setBoolForKey(kRectAdsKey, true);
            dispatcher.setEnabled(false);  // as routing leaves it
            h.audio().clear();
            h.host().clear();
            return row.make();
        });
        auto* level = h.layerAs<LevelScene>();
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(h.layerClass(), row.cls);
        EXPECT_EQ(whichLevel, row.position);
        EXPECT_FALSE(h.rectAds());
        EXPECT_TRUE(dispatcher.isEnabled()) << "every level switches input on";
        EXPECT_EQ(level->getTag(), 100);
        EXPECT_FLOAT_EQ(level->getScaleY(), 0.91f) << "banner squeeze";
        EXPECT_FLOAT_EQ(level->scaleX, 1.0f);
        // The level's own scaleY field is a layout factor, about 0.987, and is separate from the
        // node scale of 0.91 checked above through getScaleY().
        EXPECT_FLOAT_EQ(level->scaleY, 758.0f / 768.0f);
        EXPECT_EQ(level->touchEndCount, 1);
        EXPECT_EQ(h.audio().countOp("stopAll") > 0, row.stopsEffects);
        if (row.sound) {
            EXPECT_EQ(h.audio().effects(), std::vector<std::string>{row.sound});
        } else {
            EXPECT_TRUE(h.audio().effects().empty());
        }
        EXPECT_EQ(level->settingsPanel != nullptr, row.panel);
        if (level->settingsPanel) {
            EXPECT_EQ(level->settingsPanel->getLocalZOrder(), 100);
        }
        EXPECT_EQ(level->celebrationParticle != nullptr, row.particle);
        if (level->celebrationParticle) {
            EXPECT_EQ(level->celebrationParticle->getLocalZOrder(), 1000);
        }
        EXPECT_EQ(level->isUpdateScheduled(), row.update);
        EXPECT_EQ(h.host().count("cacheInterstitial"), size_t(row.cacheBefore));
        h.advance(0.25);
        EXPECT_EQ(h.host().count("cacheInterstitial"), size_t(row.cacheAfter));
        EXPECT_EQ(LevelScene::running(), level);
    }
}

// After the squeeze is removed the test only lets time pass, so the return to 0.91 within 0.2 s
// has to come from the running game itself.
TEST(LevelScene, BannerSqueezeComesBackWhenUndone) {
    GameHarness h;
    auto* level = launchLevel<Level3>(h);
    GameApplication::RemoveGameAdZoneViewScale(level);
    EXPECT_FLOAT_EQ(level->getScaleY(), 1.0f);
    h.advance(0.2);
    EXPECT_FLOAT_EQ(level->getScaleY(), 0.91f);
}

TEST(LevelScene, BackTwiceInFormAOpensOnePopupAndStopsAgain) {
    GameHarness h;
    auto* level = launchLevel<Level3>(h);
    bool fired = false;
    // A one-shot that is still pending when Back is pressed, as no time is advanced before then.
    // It shows below whether Back cancels the level's timers or merely holds them up.
    level->scheduleOnce([&](float) { fired = true; }, 1.0f, "pending");
    h.audio().clear();

    h.pressBack();
    EXPECT_TRUE(isExitShow);
    EXPECT_TRUE(stage::Runtime::get().isPaused());
    EXPECT_EQ(popupCount(level), 1u);
    EXPECT_EQ(h.audio().countOp("stopAll"), 1u);
    EXPECT_TRUE(h.rectAds());

    h.pressBack();
    EXPECT_EQ(popupCount(level), 1u);
    // The count runs on from the clear above, so the first Back gave 1 and the second must add at
    // least one more, although it opens no second popup.
    EXPECT_GE(h.audio().countOp("stopAll"), 2u);
    EXPECT_TRUE(stage::Runtime::get().isPaused());

    // Stay: the level goes on, but what Back unscheduled stays gone.
    h.tapNode(h.find("stayButton"));
    EXPECT_FALSE(stage::Runtime::get().isPaused());
    EXPECT_EQ(popupCount(level), 0u);
    // Two seconds is twice the one-shot's delay. Had the pause merely held it back, it would have
    // fired by now.
    h.advance(2);
    EXPECT_FALSE(fired);
    // Level3 has its update scheduled at launch, as the frame table shows, so false here means
    // that Back removed it and Stay did not put it back.
    EXPECT_FALSE(level->isUpdateScheduled());
}

TEST(LevelScene, BackInFormBOpensThePopupWithoutPausing) {
    for (Factory make : {Factory(Level9::createScene), Factory(Level9_Pay::createScene),
                         Factory(PayBillView::createScene), Factory(Level8::createScene)}) {
        GameHarness h;
        h.launchIntoBuilt(make);
        auto* level = h.layerAs<LevelScene>();
        SCOPED_TRACE(level->className());
        int ticks = 0;
        level->schedule([&](float) { ++ticks; }, "tick", 0.1f);
        h.audio().clear();
        h.pressBack();
        h.pressBack();
        EXPECT_TRUE(isExitShow);
        EXPECT_EQ(popupCount(level), 1u);
        EXPECT_FALSE(stage::Runtime::get().isPaused());
        h.advance(1.0);
        // A 0.1 s timer over 1.0 s gives about ten ticks; asking for nine leaves room for one lost
        // to frame rounding.
        EXPECT_GE(ticks, 9) << "the level's timers go on behind the popup";
        EXPECT_TRUE(level->isUpdateScheduled());
    }
}

TEST(LevelScene, OtherKeysDoNothing) {
    GameHarness h;
    auto* level = launchLevel<Level3>(h);
    stage::Runtime::get().keyReleased(stage::KeyCode::Enter);
    EXPECT_FALSE(isExitShow);
    EXPECT_EQ(popupCount(level), 0u);
    EXPECT_FALSE(stage::Runtime::get().isPaused());
}

// The same point on the tool is touched before and after Stay, so the popup is the difference
// between the ignored touch and the one that starts a drag.
TEST(LevelScene, TouchesWhileThePopupIsOpenDoNothing) {
    GameHarness h;
    auto* level = launchLevel<Level3>(h);
    const auto tool = h.centreOf(level->clayToolSprite);
    h.pressBack();
    h.touchDown(tool);
    EXPECT_FALSE(level->toolDragging);
    h.touchUp(tool);
    h.tapNode(h.find("stayButton"));
    EXPECT_FALSE(level->toolDragging) << "the stay tap itself is not the level's";
    h.touchDown(tool);
    EXPECT_TRUE(level->toolDragging);
}

TEST(LevelScene, TouchGuardTestsThePanelPopupsItsLevelNames) {
    enum Open { Watch, Video };
    struct Row { const char* cls; Factory make; Open open; bool blocked; };
    const Row rows[] = {
        {"Level3", Level3::createScene, Watch, true}, {"Level3", Level3::createScene, Video, true},
        {"Level4", Level4::createScene, Watch, true}, {"Level4", Level4::createScene, Video, false},
        {"Level8", Level8::createScene, Watch, false}, {"Level8", Level8::createScene, Video, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.cls) + (row.open == Watch ? " watch-video" : " video"));
        GameHarness h;
        h.launchIntoBuilt(row.make);
        auto* level = h.layerAs<LevelScene>();
        auto* panel = level->settingsPanel;
        // The watch-video layer is opened by its scale alone, and the guard must already count
        // that as open in Level3 and Level4. The video pop-up goes through ShowPop instead.
        if (row.open == Watch)
            panel->watchVideoLayer->setScale(1);
        else
            panel->ShowPop(true);
        // Asked without a touch, so the answer has to come from the state of the panel and not
        // from where a finger is.
        EXPECT_EQ(level->touchGuardBlocks(nullptr), row.blocked);
        // A touch away from the pop-up's buttons (on the clay tool in Level3,
        // on a piece of coal in Level4, on the statue board's first design in
        // Level8) reaches the level or not.
        bool complete = false;
        // Level3 and Level4 show that a touch arrived as soon as it goes down, by their drag
        // flags. Level8 needs a whole tap and is read afterwards from chosenStatue, where 0 means
        // nothing was chosen.
        if (auto* l3 = dynamic_cast<Level3*>(level)) {
            h.touchDown(h.centreOf(l3->clayToolSprite));
            complete = l3->toolDragging;
        } else if (auto* l4 = dynamic_cast<Level4*>(level)) {
            h.touchDown(h.centreOf(l4->coalSprites[1]));
            complete = l4->coalDragging;
        } else {
            h.tap({250, 250});
        }
        if (auto* l8 = dynamic_cast<Level8*>(level)) complete = l8->chosenStatue != 0;
        EXPECT_EQ(complete, !row.blocked);
    }
}

TEST(LevelScene, ATouchDuringTheFadeIntoTheNextLevelIsLost) {
    GameHarness h;
    auto* level = launchLevel<Level2>(h);
    // The next button is at scale 0 until it is grown, so it is given half a second to reach a
    // size that can be tapped.
    level->growNextButton(0);
    h.advance(0.5);
    h.tapNode(level->settingsPanel->panelNextButton);
    h.frames(4);  // the 0.1 s wait ends, the 0.1 s fade starts
    // Level4 is already the running layer while the fade goes on. Both asserts must hold, or the
    // touch below would not be testing a transition.
    ASSERT_EQ(h.layerClass(), "Level4");
    ASSERT_TRUE(stage::Runtime::get().isInTransition());
    auto* next = h.layerAs<Level4>();
    h.touchDown(h.centreOf(next->coalSprites[1]));
    EXPECT_FALSE(next->coalDragging);
    h.touchUp(h.centreOf(next->coalSprites[1]));
    // Longer than the whole 0.1 s fade, so the same touch now lands after the transition has
    // ended.
    h.advance(0.2);
    h.touchDown(h.centreOf(next->coalSprites[1]));
    EXPECT_TRUE(next->coalDragging);
}

TEST(LevelScene, CompletionGrowsTheNextButtonAfterItsDelayAndPulsesForever) {
    GameHarness h;
    auto* level = launchLevel<Level4>(h);
    auto* next = level->settingsPanel->panelNextButton;
    // Level4 completes with a 2 s delay; no frame passes here.
    level->RedirectLevel();
    ASSERT_NE(level->celebrationParticle, nullptr) << "made at completion";
    EXPECT_EQ(level->celebrationParticle->getLocalZOrder(), 1000);
    EXPECT_EQ(next->getImageName(), "btnnext.png");
    EXPECT_EQ(level->settingsPanel->watchVideoBoard->getImageName(), "watchvidpopnext.png");
    h.advance(1.95);
    EXPECT_FLOAT_EQ(next->getScaleX(), 0);
    h.advance(0.55);
    EXPECT_NEAR(next->getScaleX(), 0.8f, 0.02f);
    h.advance(0.5);
    EXPECT_NEAR(next->getScaleX(), 1.0f, 0.02f);
    h.advance(0.5);
    EXPECT_NEAR(next->getScaleX(), 0.8f, 0.02f);
    h.advance(600);
    // After ten minutes there must still be a single action, so the pulse repeats inside one
    // action and does not pile up new ones.
    EXPECT_EQ(next->getNumberOfRunningActions(), 1u);
    EXPECT_GE(next->getScaleX(), 0.79f);
}

TEST(LevelScene, CompletionWithoutDelayGrowsAtOnce) {
    GameHarness h;
    auto* level = launchLevel<Level2>(h);
    level->growNextButton(0);
    h.advance(0.25);
    // Halfway through the 0.5 s growth to 0.8 the scale is about 0.4, which leaves no room for a
    // delay.
    EXPECT_NEAR(level->settingsPanel->panelNextButton->getScaleX(), 0.4f, 0.05f);
}

TEST(LevelScene, TouchEndsAreCountedEvenWhenIgnored) {
    GameHarness h;
    auto* level = launchLevel<Level3>(h);
    h.tap({200, 200});
    h.pressBack();
    h.tap({200, 200});
    // The count is 1 right after launch, as the frame table checks, so the two taps make 3, the
    // second of them made while the exit popup is open.
    EXPECT_EQ(level->touchEndCount, 3);
}

TEST(LevelScene, TheRunningLevelIsFoundOnlyWhileALevelRuns) {
    {
        GameHarness h;
        h.launchGame();
        h.frames(1);
        EXPECT_EQ(LevelScene::running(), nullptr);
    }
    GameHarness h;
    auto* level = launchLevel<Level6>(h);
    EXPECT_EQ(LevelScene::running(), level);
}

// Whatever a level has raised (a tool picked up at z 100, the star burst at
// 1000, the wheel's shape board), the exit popup draws above it, opened by
// the Back key or by the panel's back button.
TEST(LevelScene, TheExitPopupIsDrawnAboveEverythingOfTheLevel) {
    for (int position = 1; position <= 9; ++position) {
        for (bool byPanel : {false, true}) {
            SCOPED_TRACE(std::to_string(position) + (byPanel ? " panel" : " Back"));
            GameHarness h;
            h.launchIntoBuilt([&] { return createSceneForPosition(position); });
            auto* level = h.layerAs<LevelScene>();
            ASSERT_NE(level, nullptr);
            // Position 7 has no panel in the frame table, so there is no back button to tap and
            // the Back key pass alone covers it.
            if (byPanel && !level->settingsPanel) continue;
            if (auto* wheel = dynamic_cast<Level2*>(level)) {
                h.tapNode(wheel->shapeSprites[1]);
                h.advance(2);
            }
            // Played by hand so that the burst is among the children compared below, even in
            // levels that do not create one at launch.
            level->playCompletionParticle();
            if (byPanel)
                h.tapNode(level->settingsPanel->panelBackButton);
            else
                h.pressBack();
            // Without this the loop below would also pass when no popup had opened at all.
            ASSERT_EQ(popupCount(level), 1u);
            for (const auto& c : level->getChildren()) {
                if (dynamic_cast<ExitPopoupView*>(c.get())) continue;
                EXPECT_LT(c->getLocalZOrder(), LevelScene::kExitPopupZ) << c->getName();
            }
        }
    }
}
