// The application object: the start-up hook, launch, background and
// foreground, and the banner squeeze every scene relies on.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "GameApplication.h"
#include "GameHarness.h"
#include "GameState.h"
#include "StartScreen.h"
#include "action/Action.h"
#include "audio/Audio.h"
#include "runtime/Runtime.h"
#include "scene/Layer.h"

using namespace stage;

namespace {

// Takes the application object through launch, background and foreground, and checks what it
// leaves in the engine, the audio recorder and the log. The squeeze tests follow one cycle:
// GetBannerHeight shrinks a layer whose vertical scale is exactly 1 and otherwise logs its tag,
// RemoveGameAdZoneViewScale puts the scale back to 1, and the check repeated by StartBannerSqueeze
// shrinks it again. The engine and the audio are reached through global accessors, so each test
// sets up its own harness or platform first.
std::string format(const char* fmt, double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt, v);
    return buf;
}

// The tag must match exactly while the text may sit anywhere in the line, and both must hold for
// the same line.
bool hasTagged(const LogCapture& log, const std::string& tag, const std::string& text) {
    for (const auto& l : log.lines())
        if (l.tag == tag && l.text.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(GameApplication, HookLogsUnderMainAndCreatesTheOneApplication) {
    GameHarness h;
    // The hook hands over a raw pointer and the test owns it. Declared after the harness, the
    // application is destroyed before it.
    std::unique_ptr<GameApplication> app(createGameApplication());
    ASSERT_TRUE(app);
    EXPECT_EQ(Application::getInstance(), app.get());
    EXPECT_TRUE(hasTagged(h.log(), "main", "createGameApplication"));

    const SurfaceAttributes a = app->surfaceAttributes();
    EXPECT_EQ(a.red, 8);
    EXPECT_EQ(a.green, 8);
    EXPECT_EQ(a.blue, 8);
    EXPECT_EQ(a.alpha, 8);
    EXPECT_EQ(a.depth, 24);
    EXPECT_EQ(a.stencil, 8);
}

TEST(GameApplication, LaunchConfiguresTheViewStartsTheMusicAndRunsTheStartScreen) {
    GameHarness h;
    // Both settings start at values the launch must change, so the checks below can't pass on
    // leftovers or defaults.
    Runtime::get().setDisplayStats(true);
    Runtime::get().setAnimationInterval(1.0 / 30.0);
    h.launchGame();
    Runtime& rt = Runtime::get();

    EXPECT_FLOAT_EQ(HightY, 600.0f);
    EXPECT_FALSE(rt.isDisplayStats());
    EXPECT_DOUBLE_EQ(rt.getAnimationInterval(), 1.0 / 60.0);
    EXPECT_FLOAT_EQ(Device_Resosultion_Height, 758.0f);
    EXPECT_EQ(rt.getWinSize(), Size(1024, 758));

    EXPECT_EQ(h.layerClass(), "StartScreen");
    EXPECT_FALSE(rt.isInTransition());

    EXPECT_EQ(h.audio().music(), "mainscreenBgSound.mp3");
    EXPECT_TRUE(h.audio().isBackgroundMusicPlaying());
    EXPECT_FLOAT_EQ(h.audio().musicVolume(), 0.1f);
    // Each recorded music start overwrites the flag, so the last one counts; with no start at all
    // it stays false and the test fails.
    bool looping = false;
    for (const auto& c : h.audio().calls())
        if (c.op == "music") looping = c.loop;
    EXPECT_TRUE(looping);
}

TEST(GameApplication, WithoutAViewItMakesItsOwnAndRecordsTheScreenHeight) {
    // A device twice the design size: the height recorded is the screen's,
    // before the design resolution is set.
    auto o = GameHarness::options();
    o.window = {2048, 1536};
    // The platform is built directly, since GameHarness fixes its own options. The game state
    // therefore has to be reset by hand, here and again at the end.
    headless::Platform p(o);
    resetGameState();
    {
        GameApplication app;
        ASSERT_EQ(Runtime::get().getView(), nullptr);
        // A view that exists before launch is kept: its name survives, and its 1536 is the height
        // recorded, while the window size becomes the 1024 by 758 design.
        Runtime::get().setView(View::create("device", {2048, 1536}));
        app.applicationDidFinishLaunching();
        EXPECT_EQ(Runtime::get().getView()->getName(), "device");
        EXPECT_FLOAT_EQ(Device_Resosultion_Height, 1536.0f);
        EXPECT_EQ(Runtime::get().getWinSize(), Size(1024, 758));
    }
    // Drops the view, so the second application starts without one and has to create its own. The
    // inner scopes make sure the first application is gone by now.
    Runtime::get().reset();
    {
        GameApplication app;
        app.applicationDidFinishLaunching();
        ASSERT_NE(Runtime::get().getView(), nullptr);
        EXPECT_EQ(Runtime::get().getView()->getName(), "Morvatti");
        EXPECT_EQ(Runtime::get().getWinSize(), Size(1024, 758));
        EXPECT_EQ(std::string(Runtime::get().getRunningScene()->getChildren().front()->className()), "StartScreen");
    }
    resetGameState();
}

TEST(GameApplication, BackgroundStopsTimeAndSoundForegroundBringsThemBack) {
    GameHarness h;
    h.launchGame();
    h.advance(1.0);
    h.audio().clear();

    h.enterBackground(*h.app);
    ASSERT_EQ(h.audio().calls().size(), 2u);
    EXPECT_EQ(h.audio().calls()[0].op, "pauseMusic");
    EXPECT_EQ(h.audio().calls()[1].op, "pauseAll");
    EXPECT_FALSE(Runtime::get().isAnimating());

    // No frame runs in the background: the start screen does not hand over.
    const double before = Runtime::get().getTotalTime();
    // The asset check waits 5.2 s to get from the start screen to the main screen, so 10 s would
    // be ample if frames still ran.
    h.advance(10.0);
    EXPECT_DOUBLE_EQ(Runtime::get().getTotalTime(), before);
    EXPECT_EQ(h.layerClass(), "StartScreen");

    h.audio().clear();
    h.enterForeground(*h.app);
    ASSERT_EQ(h.audio().calls().size(), 2u);
    EXPECT_EQ(h.audio().calls()[0].op, "resumeMusic");
    EXPECT_EQ(h.audio().calls()[1].op, "resumeAll");
    EXPECT_TRUE(Runtime::get().isAnimating());
    EXPECT_TRUE(h.audio().isBackgroundMusicPlaying());
    EXPECT_FALSE(h.audio().effectsPaused());
}

TEST(GameApplication, ForegroundResumesMusicThatASceneHadPaused) {
    GameHarness h;
    h.launchGame();
    // The application doesn't remember who paused the music. A scene that wants silence loses it
    // after one trip through the background.
    Audio::get().pauseBackgroundMusic();
    ASSERT_FALSE(h.audio().isBackgroundMusicPlaying());
    h.enterBackground(*h.app);
    h.enterForeground(*h.app);
    EXPECT_TRUE(h.audio().isBackgroundMusicPlaying());
}

TEST(GameApplication, BannerSqueezeAppliesOnlyToAFullHeightLayer) {
    GameHarness h;
    h.launchGame();
    Device_Resosultion_Height = 758;

    struct Case {
        float scaleY;
        bool squeezed;
    };
    // Only exactly 1.0 counts as full height; a scene's own vertical scale is kept.
    for (const Case c : {Case{1.0f, true}, Case{0.91f, false}, Case{758.0f / 768.0f, false}, Case{1.0001f, false}}) {
        SCOPED_TRACE(c.scaleY);
        auto layer = Layer::create();
        layer->setTag(42);
        layer->setScale(1.0f, c.scaleY);
        // Cleared for each case, so a line logged for an earlier scale can't satisfy this one.
        h.log().clear();
        GameApplication::GetBannerHeight(layer.get());
        EXPECT_FLOAT_EQ(layer->getScaleX(), 1.0f);
        if (c.squeezed) {
            EXPECT_FLOAT_EQ(layer->getScaleY(), 0.91f);
            // The anchor moves to the bottom centre so that the layer shrinks downwards; the cases
            // left alone keep the centre anchor.
            EXPECT_EQ(layer->getAnchorPoint(), Vec2(0.5f, 0.0f));
            // 0.91 / 758 is about 0.0012005, which %f prints as 0.001201.
            EXPECT_TRUE(h.log().contains(format("Scene_TAG123 %f", 0.91 / 758.0)));
        } else {
            EXPECT_FLOAT_EQ(layer->getScaleY(), c.scaleY);
            EXPECT_EQ(layer->getAnchorPoint(), Vec2(0.5f, 0.5f));
            EXPECT_TRUE(h.log().contains("Scene_TAG 42"));
        }
    }
}

TEST(GameApplication, SecondSqueezeOnlyLogsAndTheSceneKeepsItsBottomEdge) {
    GameHarness h;
    h.launchGame();
    auto layer = Layer::create();
    layer->setTag(100);
    GameApplication::GetBannerHeight(layer.get());
    h.log().clear();
    // The scale is now 0.91 and no longer 1, so this call takes the logging branch. Without that
    // rule each call would shrink the layer further.
    GameApplication::GetBannerHeight(layer.get());
    EXPECT_FLOAT_EQ(layer->getScaleY(), 0.91f);
    EXPECT_EQ(h.log().count("Scene_TAG 100"), 1u);
    EXPECT_FALSE(h.log().contains("Scene_TAG123"));

    // Bottom-aligned: the bottom edge stays, the top band of 9 % is left free.
    const Vec2 bottom = layer->convertToWorldSpace({300, 0});
    // 758 * 0.91 = 689.78, so about 68 units stay free above the layer.
    const Vec2 top = layer->convertToWorldSpace({300, 758});
    EXPECT_NEAR(bottom.x, 300, 1e-3);
    EXPECT_NEAR(bottom.y, 0, 1e-3);
    EXPECT_NEAR(top.y, 758 * 0.91, 1e-3);
    // A touch on screen lands where the unsqueezed layout put things.
    const Vec2 back = layer->convertToNodeSpace({300, 400 * 0.91f});
    EXPECT_NEAR(back.y, 400, 1e-3);
}

TEST(GameApplication, TheRunningSqueezeComesBackWithinAFifthOfASecond) {
    GameHarness h;
    h.launchGame();
    Node* screen = h.layer();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getTag(), GameApplication::kSceneLayerTag);
    EXPECT_FLOAT_EQ(screen->getScaleY(), 0.91f);

    h.advance(0.5);
    GameApplication::RemoveGameAdZoneViewScale(screen);
    EXPECT_FLOAT_EQ(screen->getScaleY(), 1.0f);
    EXPECT_FLOAT_EQ(screen->getScaleX(), 1.0f);
    // The check runs every 0.2 s, so the full height set above lasts for one interval at most.
    h.advance(0.2);
    EXPECT_FLOAT_EQ(screen->getScaleY(), 0.91f);

    // Otherwise the check only reports the scene's tag, five times a second.
    h.log().clear();
    h.advance(1.0);
    EXPECT_EQ(h.log().count("Scene_TAG 100"), 5u);
    EXPECT_FALSE(h.log().contains("Scene_TAG123"));
}

TEST(GameApplication, SqueezeCheckGoesWithItsLayer) {
    GameHarness h;
    h.launchGame();
    auto scene = Scene::create();
    auto layer = Layer::create();
    scene->addChild(layer.get());
    GameApplication::StartBannerSqueeze(layer.get(), 10.0f);
    EXPECT_EQ(layer->getTag(), 100);
    // The repeating check is an action on the layer itself, so it lives and stops with that layer.
    EXPECT_EQ(layer->getNumberOfRunningActions(), 1u);
    Runtime::get().replaceScene(scene);
    h.frames(1);
    // Starts the wait from full height, so the 0.91 read at 10 s can only come from the repeating
    // check.
    GameApplication::RemoveGameAdZoneViewScale(layer.get());
    h.advance(9.9);
    EXPECT_FLOAT_EQ(layer->getScaleY(), 1.0f);
    h.advance(0.1);
    EXPECT_FLOAT_EQ(layer->getScaleY(), 0.91f);
}
