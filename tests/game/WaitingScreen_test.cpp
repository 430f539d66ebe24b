// A scene whose files are not all there yet (the browser fetches them scene
// by scene): the built scene is dropped unseen, the waiting screen shows,
// and once the files have come the scene is built again and plays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameHarness.h"
#include "SceneChange.h"
#include "WaitingScreen.h"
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
