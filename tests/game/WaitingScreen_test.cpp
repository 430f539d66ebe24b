// A scene whose files are not all there yet (the browser fetches them scene
// by scene): the built scene is dropped unseen, the waiting screen shows,
// and once the files have come the scene is built again and plays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameHarness.h"
#include "GrownUpsCorner.h"
#include "Level1.h"
#include "SceneChange.h"
#include "WaitingScreen.h"
#include "core/Log.h"
#include "runtime/Runtime.h"
#include "scene/Sprite.h"

using namespace stage;

namespace {

struct Asked {
    std::string scene;
    std::vector<std::string> missed;
};

struct WaitingScreenTest : ::testing::Test {
    void SetUp() override {
        SceneChange::setFilesReady([this](const std::string& scene, const std::vector<std::string>& missed) {
            asked.push_back({scene, missed});
            return scene != heldBack;
        });
    }
    void TearDown() override { SceneChange::setFilesReady(nullptr); }
    GameHarness h;
    std::string heldBack;
    std::vector<Asked> asked;
};

}  // namespace

TEST_F(WaitingScreenTest, AHeldBackSceneWaitsOnTheWaitingScreenThenPlays) {
    heldBack = "MainScreen";
    h.launchGame();
    h.advance(5.1 + 0.6);
    EXPECT_EQ(h.layerClass(), "WaitingScreen");
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.front().scene, "MainScreen");
    // it keeps asking, and shows the start screen's timer meanwhile
    const size_t before = asked.size();
    h.advance(1.0);
    EXPECT_EQ(h.layerClass(), "WaitingScreen");
    EXPECT_GT(asked.size(), before + 5);
    EXPECT_NE(h.find("timerSprite"), nullptr);
    heldBack.clear();
    h.advance(0.2 + 0.6);
    EXPECT_EQ(h.layerClass(), "MainScreen");
    EXPECT_FALSE(SceneChange::underWay());
}

TEST_F(WaitingScreenTest, TheFilesABuildMissedAreNamedToTheCheck) {
    h.launchGame();
    SceneChange::replace([] {
        auto scene = Scene::create();
        auto layer = Layer::create();
        layer->addChild(Sprite::create("NoSuchPicture.png").get());
        scene->addChild(layer.get());
        return scene;
    }, 0);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back().missed, std::vector<std::string>{"NoSuchPicture.png"});
}

TEST_F(WaitingScreenTest, ReadyScenesChangeAsBefore) {
    h.launchGame();
    h.advance(5.1 + 0.6);
    EXPECT_EQ(h.layerClass(), "MainScreen");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked.front().missed.empty());
}

TEST_F(WaitingScreenTest, ACoverWaitsOverTheSceneItCovers) {
    // Opened over a level, the corner waits on the waiting screen, where Back
    // returns to the level; opened again, it shows once its files have come,
    // and closing it returns to the same level.
    heldBack = "GrownUpsCorner";
    auto* level = h.launchLevel<Level1>();
    ASSERT_NE(level, nullptr);
    h.advance(1.0);
    for (bool backWhileWaiting : {true, false}) {
        SCOPED_TRACE(backWhileWaiting ? "Back while waiting" : "the corner comes");
        ASSERT_TRUE(GrownUpsCorner::open());
        h.frames(1);
        EXPECT_EQ(h.layerClass(), "WaitingScreen");
        EXPECT_TRUE(SceneChange::covering());
        EXPECT_FALSE(GrownUpsCorner::open()) << "one cover at a time";
        h.advance(1.0);
        EXPECT_EQ(h.layerClass(), "WaitingScreen");
        if (!backWhileWaiting) {
            heldBack.clear();
            h.advance(0.2);
            ASSERT_EQ(h.layerClass(), "GrownUpsCorner");
            EXPECT_TRUE(SceneChange::covering());
        }
        h.pressBack();
        h.frames(1);
        EXPECT_EQ(h.layer(), level) << "the same level, not a new one";
        EXPECT_FALSE(SceneChange::covering());
    }
}

TEST_F(WaitingScreenTest, OnlyFilesStillMissingOnceTheirSceneIsReadyAreWarnedAbout) {
    // A file of a pack on its way is late, not missing: no warning while its
    // scene waits; one still not there when the rest is, is warned about then.
    h.launchGame();
    resetWarningOnce();
    heldBack = "Layer";
    LogCapture log;
    SceneChange::replace([] {
        auto scene = Scene::create();
        auto layer = Layer::create();
        layer->addChild(Sprite::create("NotHereYet.png").get());
        scene->addChild(layer.get());
        return scene;
    }, 0);
    h.advance(0.5);
    EXPECT_EQ(h.layerClass(), "WaitingScreen");
    EXPECT_EQ(log.count("NotHereYet.png"), 0u);
    heldBack.clear();
    h.advance(0.3);
    EXPECT_EQ(h.layerClass(), "Layer");
    EXPECT_EQ(log.count("NotHereYet.png"), 1u);
}
