// The splash: its progress bar, the blinking dots and the timer, and the
// hand-over to the main screen that no touch or key can hurry or stop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "StartScreen.h"
#include "render/Texture.h"
#include "runtime/Runtime.h"
#include "scene/ProgressBar.h"
#include "storage/KeyValueStore.h"

using namespace stage;

namespace {

struct StartScreenTest : ::testing::Test {
    void SetUp() override {
        storeRectAds(true);  // as if the last run had left the exit popup open
        h.launchGame();
        screen = h.layerAs<StartScreen>();
        ASSERT_NE(screen, nullptr);
    }
    GameHarness h;
    StartScreen* screen = nullptr;
};

}  // namespace

TEST_F(StartScreenTest, CreationClearsRectadsAndSqueezesTheScene) {
    EXPECT_FALSE(h.rectAds());
    EXPECT_EQ(screen->getTag(), 100);
    EXPECT_FLOAT_EQ(screen->getScaleY(), 0.91f);
    EXPECT_FLOAT_EQ(screen->scaleX, 1.0f);
    EXPECT_FLOAT_EQ(screen->scaleY, 758.0f / 768.0f);
    EXPECT_EQ(screen->touchEndCount, 1);
}

TEST_F(StartScreenTest, TheBarGrowsFromTheLeftInsideItsBack) {
    auto* bar = dynamic_cast<ProgressBar*>(h.find("progressBar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getParent(), h.find("progressBack"));
    EXPECT_EQ(bar->getLocalZOrder(), 3);
    EXPECT_EQ(bar->getType(), ProgressBar::Type::Bar);
    EXPECT_EQ(bar->getBarChangeRate(), Vec2(1, 0));
    EXPECT_EQ(bar->getMidpoint(), Vec2(0, 1));
    EXPECT_EQ(bar->getAnchorPoint(), Vec2(1, 0));
    EXPECT_EQ(bar->getPosition(), Vec2(485 * screen->scaleX, screen->scaleY));
    ASSERT_NE(bar->getSprite(), nullptr);
    EXPECT_EQ(bar->getSprite()->getImageName(), "StartScreen_ProgressFront.png");
    EXPECT_FLOAT_EQ(bar->getPercentage(), 0.0f);

    // The front must fit inside the back it is anchored to, or it pokes out.
    const Rect front = bar->getBoundingBox();
    const Size back = h.find("progressBack")->getContentSize();
    EXPECT_GT(front.size.width, 0);
    EXPECT_GE(front.minX(), 0);
    EXPECT_LE(front.maxX(), back.width);
    EXPECT_LE(front.maxY(), back.height);

    h.advance(2.5);
    EXPECT_NEAR(bar->getPercentage(), 50.0f, 0.5f);
}

TEST_F(StartScreenTest, TheBarIsFullAtFiveSecondsAndTheSceneChangesAtFivePointOne) {
    auto* bar = dynamic_cast<ProgressBar*>(h.find("progressBar"));
    ASSERT_NE(bar, nullptr);
    // Neither touches nor the Back key do anything here.
    h.tapNode(h.find("iconSprite"));
    h.drag({100, 100}, {800, 500}, 0.5);
    h.pressBack();
    h.advance(1.0);
    h.pressBack();
    h.tap({512, 400});
    h.advance(5.0 - Runtime::get().getTotalTime());
    ASSERT_EQ(h.layerClass(), "StartScreen");
    EXPECT_FLOAT_EQ(bar->getPercentage(), 100.0f);
    EXPECT_FALSE(Runtime::get().hasEnded());
    EXPECT_EQ(h.audio().countOp("effect"), 0u);
    EXPECT_EQ(screen->touchEndCount, 4);

    h.advance(0.1);
    EXPECT_EQ(h.layerClass(), "MainScreen");
    // Through a half-second fade.
    EXPECT_TRUE(Runtime::get().isInTransition());
    h.advance(0.45);
    EXPECT_TRUE(Runtime::get().isInTransition());
    h.advance(0.05);
    EXPECT_FALSE(Runtime::get().isInTransition());
}

TEST_F(StartScreenTest, DotsGrowInOneByOneAndShrinkTogether) {
    StartScreen* s = screen;
    // Each dot's scale, rounded to a tenth.
    auto scales = [s] {
        std::vector<float> v;
        for (int i = 1; i <= 3; ++i) v.push_back(std::round(s->loadingDots[i]->getScale() * 10) / 10);
        return v;
    };
    for (int i = 1; i <= 3; ++i) {
        ASSERT_NE(h.find("loadingDots[" + std::to_string(i) + "]"), nullptr);
        EXPECT_EQ(s->loadingDots[i]->getPosition(), s->dotPositions[i]);
    }
    EXPECT_EQ(scales(), (std::vector<float>{0, 0, 0}));
    h.advance(1.1);
    EXPECT_EQ(scales(), (std::vector<float>{1, 0, 0}));
    h.advance(1.0);
    EXPECT_EQ(scales(), (std::vector<float>{1, 1, 0}));
    h.advance(1.0);
    EXPECT_EQ(scales(), (std::vector<float>{1, 1, 1}));
    h.advance(1.0);  // 4.1 s: all three shrink
    h.advance(0.1);
    EXPECT_EQ(scales(), (std::vector<float>{0, 0, 0}));
    h.advance(0.8);  // the next cycle starts from 4.1 s
    EXPECT_EQ(scales(), (std::vector<float>{0, 0, 0}));
    h.advance(0.2);
    EXPECT_EQ(scales(), (std::vector<float>{1, 0, 0}));
}

TEST_F(StartScreenTest, TheTimerKeepsTicking) {
    auto* timer = dynamic_cast<Sprite*>(h.find("timerSprite"));
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->getImageName(), "StartScreen_Timer1.png");
    h.advance(0.3);
    EXPECT_EQ(timer->getImageName(), "StartScreen_Timer2.png");
    h.advance(1.5);  // 1.8 s: the six frames are through, round again
    EXPECT_EQ(timer->getImageName(), "StartScreen_Timer1.png");
    h.advance(0.3);
    EXPECT_EQ(timer->getImageName(), "StartScreen_Timer2.png");
}

// The app's first frame waits for the start screen's own images, decoded
// ahead: they are asked for before the main screen's, which the intro
// leaves seconds for.
TEST(StartScreenAhead, ItsOwnImagesAreAskedForBeforeTheMainScreens) {
    std::vector<std::string> asked;
    TextureCache::setAheadSink([&](uint64_t, const std::string& path) {
        asked.push_back(path.substr(path.find_last_of('/') + 1));
        return true;
    });
    {
        GameHarness h;
        h.launchGame();
        TextureCache::setAheadSink(nullptr);
        const auto at = [&](const std::string& name) {
            return size_t(std::find(asked.begin(), asked.end(), name) - asked.begin());
        };
        ASSERT_LT(at("StartScreen_BG.png"), asked.size());
        ASSERT_LT(at("MainScreen_Bg.png"), asked.size());
        for (const char* own : {"StartScreen_BG.png", "StartScreen_Timer6.png", "Loading_loading.png", "StartScreen_Icon.png"})
            EXPECT_LT(at(own), at("MainScreen_Bg.png")) << own;
    }
}
