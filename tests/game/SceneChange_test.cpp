// Scene changes and the exit popup: once a change is under way nothing else
// starts one and no popup opens, a change never lands under an open popup,
// and whatever the order of the child's taps the game never locks.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ExitPopoupView.h"
#include "GameHarness.h"
#include "Level9_Pay.h"
#include "LevelScene.h"
#include "SceneChange.h"
#include "action/Action.h"
#include "setting_penal.h"

namespace {

using stage::Runtime;

// A level of the frame alone: the content of the real levels plays no part
// in how Back, the panel and the popup meet a scene change.
class FrameOnly : public LevelScene {
public:
    static LevelFrame frameAt(int position, LevelFrame::BackForm back) {
        LevelFrame f;
        f.position = position;
        f.back = back;
        return f;
    }
    explicit FrameOnly(const LevelFrame& f) : LevelScene(f) {}
    const char* className() const override { return "FrameOnly"; }
    int touches = 0;

protected:
    void onTouchBegan(stage::Vec2) override { ++touches; }
};

stage::Ref<stage::Scene> frameOnlyScene(const LevelFrame& f) {
    auto scene = stage::Scene::create();
    if (auto layer = stage::createNode<FrameOnly>(f)) scene->addChild(layer.get());
    return scene;
}

size_t countNamed(const stage::Node* n, const std::string& name) {
    size_t k = n->getName() == name ? 1 : 0;
    for (const auto& c : n->getChildren()) k += countNamed(c.get(), name);
    return k;
}

size_t openPopups(GameHarness& h) { return h.scene() ? countNamed(h.scene(), "exitPopup") : 0; }

// The popup is on screen exactly when isExitShow says so, and the running
// scene still answers Back (it opens a popup, or stay closes the open one
// and then Back opens a new one).
void expectNotLocked(GameHarness& h, const std::string& trace) {
    SCOPED_TRACE(trace);
    ASSERT_LE(openPopups(h), 1u);
    ASSERT_EQ(isExitShow, openPopups(h) == 1) << "scene " << h.layerClass();
    if (isExitShow) {
        auto* stay = h.find("stayButton");
        ASSERT_NE(stay, nullptr);
        h.tapNode(stay);
        h.advance(0.2);
        ASSERT_FALSE(isExitShow);
        ASSERT_EQ(openPopups(h), 0u);
    }
    h.pressBack();
    h.frames(1);
    EXPECT_TRUE(isExitShow);
    EXPECT_EQ(openPopups(h), 1u);
}

enum class Way { BackKey, BackButton, BackKeyThenMoreApps, BackButtonThenMoreApps };
const char* wayName(Way w) {
    switch (w) {
        case Way::BackKey: return "Back";
        case Way::BackButton: return "back button";
        case Way::BackKeyThenMoreApps: return "Back, more apps";
        case Way::BackButtonThenMoreApps: return "back button, more apps";
    }
    return "";
}

}  // namespace

TEST(SceneChange, NextThenBackOrBackButtonOrMoreAppsAtAnyMomentNeverLocksTheGame) {
    using Form = LevelFrame::BackForm;
    struct Row {
        int position;
        Form back;
        const char* next;  // the scene the next button leads to
    };
    // Positions 2 to 8; position 7's scenes with a panel are of form B. The
    // decoration level (5) leaves by its own done button instead of next.
    const Row rows[] = {
        {2, Form::A, "Level2"}, {3, Form::A, "Level4"}, {4, Form::A, "Level5"}, {5, Form::A, "Level6"},
        {6, Form::A, "Level9"}, {7, Form::B, "Level7"}, {8, Form::A, "Level8"},
    };
    for (const Row& row : rows) {
        for (Way way : {Way::BackKey, Way::BackButton, Way::BackKeyThenMoreApps, Way::BackButtonThenMoreApps}) {
            for (int offset = 0; offset <= 12; ++offset) {
                const std::string trace = "position " + std::to_string(row.position) + ", next, " +
                                          std::to_string(offset) + " frame(s), " + wayName(way);
                SCOPED_TRACE(trace);
                GameHarness h;
                h.launchIntoBuilt([&] { return frameOnlyScene(FrameOnly::frameAt(row.position, row.back)); });
                auto* level = h.layerAs<FrameOnly>();
                ASSERT_NE(level, nullptr);
                level->growNextButton(0);
                h.advance(0.6);
                setting_penal* panel = level->settingsPanel;
                // The first scene that follows, whatever taps reach it later.
                std::string arrived;
                auto step = [&](int n) {
                    for (int i = 0; i < n; ++i) {
                        h.frames(1);
                        if (arrived.empty() && h.layerClass() != "FrameOnly") arrived = h.layerClass();
                    }
                };
                auto tap = [&](stage::Vec2 p) {
                    h.touchDown(p);
                    step(1);
                    h.touchUp(p);
                    step(1);
                };
                const auto back = h.centreOf(panel->panelBackButton);

                if (row.position == 5) {
                    // As the decoration level's done button does.
                    whichLevel = 6;
                    ASSERT_TRUE(SceneChange::schedule(level, 0.5f, [panel] { panel->redirectToLevels(); }));
                    step(2);
                } else {
                    tap(h.centreOf(panel->panelNextButton));
                }
                step(offset);
                if (way == Way::BackKey || way == Way::BackKeyThenMoreApps) h.pressBack();
                else tap(back);
                if (way == Way::BackKeyThenMoreApps || way == Way::BackButtonThenMoreApps) {
                    step(3);
                    if (auto* popup = dynamic_cast<ExitPopoupView*>(h.find("exitPopup")))
                        tap(h.centreOf(popup->moreAppsButton));
                }
                step(60);
                // The first routing wins: next always leads on.
                EXPECT_EQ(arrived, row.next);
                EXPECT_EQ(CntAds, row.position == 5 ? 0 : 1);
                EXPECT_FALSE(Runtime::get().isPaused() && !isExitShow) << "paused with no popup to resume it";
                expectNotLocked(h, trace);
                if (HasFailure()) return;  // one case tells it all
            }
        }
    }
}

namespace {

// The game running one frame-only level.
struct Playing {
    Playing(int position, LevelFrame::BackForm back) {
        h.launchIntoBuilt([&] { return frameOnlyScene(FrameOnly::frameAt(position, back)); });
        level = h.layerAs<FrameOnly>();
    }
    // Routes to position n through the panel, as next does.
    std::function<void()> toPosition(int n) {
        return [this, n] {
            whichLevel = n;
            level->settingsPanel->redirectToLevels();
        };
    }
    GameHarness h;
    FrameOnly* level = nullptr;
};

}  // namespace

TEST(SceneChange, ADelayedChangeIsUnderWayUntilTheNewSceneIsBuilt) {
    Playing t(2, LevelFrame::BackForm::A);
    auto& h = t.h;
    auto* level = t.level;
    ASSERT_NE(level, nullptr);
    EXPECT_FALSE(SceneChange::underWay());
    ASSERT_TRUE(SceneChange::schedule(level, 0.5f, t.toPosition(3)));
    EXPECT_TRUE(SceneChange::underWay());
    // Nothing else starts a change, and the level takes no touch meanwhile.
    bool second = false;
    EXPECT_FALSE(SceneChange::schedule(level, 0.1f, [&] { second = true; }));
    EXPECT_FALSE(SceneChange::afterAction(level, stage::DelayTime::create(0.1f), [] { return Level9_Pay::createScene(); }, 0));
    h.tap({500, 300});
    EXPECT_EQ(level->touches, 0);
    // It waits while the engine is paused.
    stage::Runtime::get().pause();
    h.advance(1.0);
    EXPECT_EQ(h.layerClass(), "FrameOnly");
    EXPECT_TRUE(SceneChange::underWay());
    stage::Runtime::get().resume();
    h.advance(0.5);
    EXPECT_EQ(h.layerClass(), "Level2");
    EXPECT_FALSE(SceneChange::underWay());
    EXPECT_FALSE(second);
}

TEST(SceneChange, AChangeThatEndsNowhereOrIsDroppedIsNoLongerUnderWay) {
    struct Case {
        const char* what;
        std::function<void(Playing&)> start, drop;
    };
    const Case cases[] = {
        {"routing to no position", [](Playing& t) { SceneChange::schedule(t.level, 0.2f, t.toPosition(0)); },
         [](Playing& t) { t.h.advance(0.3); }},
        {"timer unscheduled", [](Playing& t) { SceneChange::schedule(t.level, 0.2f, t.toPosition(3)); },
         [](Playing& t) { t.level->unscheduleAllCallbacks(); }},
        {"action stopped",
         [](Playing& t) {
             SceneChange::afterAction(t.level, stage::DelayTime::create(0.2f), [] { return Level9_Pay::createScene(); },
                                      0.5f);
         },
         [](Playing& t) { t.level->stopAllActions(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Playing t(2, LevelFrame::BackForm::A);
        ASSERT_NE(t.level, nullptr);
        c.start(t);
        ASSERT_TRUE(SceneChange::underWay());
        c.drop(t);
        EXPECT_FALSE(SceneChange::underWay());
        t.h.advance(0.5);
        EXPECT_EQ(t.h.layerClass(), "FrameOnly");
        // The level answers again: Back opens the popup.
        t.h.pressBack();
        EXPECT_TRUE(isExitShow);
        EXPECT_EQ(openPopups(t.h), 1u);
        t.h.tapNode(t.h.find("stayButton"));
    }
}

TEST(SceneChange, AChangeAtTheEndOfAnActionWaitsForItAndBlocksBack) {
    Playing t(7, LevelFrame::BackForm::B);
    auto& h = t.h;
    auto* level = t.level;
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(SceneChange::afterAction(level, stage::DelayTime::create(1.0f),
                                         [] { return Level9_Pay::createScene(); }, 0.5f));
    h.advance(0.5);
    h.pressBack();
    h.tap(h.centreOf(level->settingsPanel->panelBackButton));
    EXPECT_FALSE(isExitShow);
    EXPECT_EQ(openPopups(h), 0u);
    h.advance(0.6);
    EXPECT_EQ(h.layerClass(), "Level9_Pay");
}

TEST(SceneChange, AChangeDueUnderAnOpenPopupWaitsForStayAndLeaveGoesInstead) {
    for (const char* close : {"stayButton", "leaveButton"}) {
        SCOPED_TRACE(close);
        Playing t(7, LevelFrame::BackForm::B);
        auto& h = t.h;
        h.pressBack();
        ASSERT_TRUE(isExitShow);
        // Something of the level's own changes the scene behind the popup.
        SceneChange::replace([] { return Level9_Pay::createScene(); }, 0.5f);
        h.advance(1.0);
        EXPECT_EQ(h.layerClass(), "FrameOnly");
        EXPECT_TRUE(SceneChange::underWay());
        EXPECT_EQ(openPopups(h), 1u);
        h.tapNode(h.find(close));
        h.advance(1.0);
        const bool stay = std::string(close) == "stayButton";
        EXPECT_EQ(h.layerClass(), stay ? "Level9_Pay" : "LevelScreen");
        EXPECT_FALSE(isExitShow);
        EXPECT_FALSE(SceneChange::underWay());
        h.advance(1.0);
        EXPECT_EQ(h.layerClass(), stay ? "Level9_Pay" : "LevelScreen") << "the waiting change never comes later";
    }
}

TEST(SceneChange, ASceneBuiltAroundTheRoutingStillStartsWithoutAPopupFlag) {
    Playing t(7, LevelFrame::BackForm::B);
    auto& h = t.h;
    h.pressBack();
    ASSERT_TRUE(isExitShow);
    // A scene that replaces itself directly while the popup is open.
    stage::Runtime::get().replaceSceneWithFade(Level9_Pay::createScene(), 0.5f);
    h.advance(1.0);
    ASSERT_EQ(h.layerClass(), "Level9_Pay");
    EXPECT_FALSE(isExitShow);
    expectNotLocked(h, "after the direct change");
}
