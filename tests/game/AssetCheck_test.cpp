// Every image, sound, font and particle file that the game asks for while
// its scenes run must exist and decode: missing names are logged by the
// engine as warnings, and this check fails on any.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "GameHarness.h"
#include "audio/Audio.h"
#include "render/Texture.h"

namespace {

std::string listMissing(const GameHarness& h) {
    std::set<std::string> names;
    for (const auto& n : stage::TextureCache::instance().missing()) names.insert("image " + n);
    for (const auto& n : stage::Audio::missing()) names.insert("sound " + n);
    std::string out;
    for (const auto& n : names) out += n + "\n";
    for (const auto& w : const_cast<GameHarness&>(h).log().warnings()) out += "warning: " + w + "\n";
    return out;
}

TEST(AssetCheck, MenusAndEveryPositionFindTheirAssets) {
    GameHarness h;
    h.launchGame();
    h.advance(5.2);  // start screen to main screen
    h.advance(7.0);  // the main screen's entry and idle effects
    ASSERT_EQ(h.layerClass(), "MainScreen");
    if (auto* play = h.find("playPieces[2]")) h.tapNode(play);
    h.advance(1.5);
    ASSERT_EQ(h.layerClass(), "LevelScreen");
    h.advance(3.5);  // entry slide
    h.pressBack();   // back to the main screen
    h.advance(1.0);
    // The packing level shows the pot decorated in the position before it;
    // without that cut-out it warns (and shows the fired pot instead).
    std::filesystem::copy_file(std::filesystem::path(POTTERY_ASSET_DIR) / "L5_Pot1.png",
                               std::filesystem::path(h.writableDir()) / "ClipPot1.png");
    for (int position = 1; position <= 9; ++position) {
        SCOPED_TRACE(position);
        whichLevel = position;
        auto scene = createSceneForPosition(position);
        ASSERT_TRUE(scene);
        stage::Runtime::get().replaceScene(scene);
        h.advance(3.0);
        h.pressBack();  // the exit popup's art
        h.advance(0.5);
        if (auto* stay = h.find("stayButton")) h.tapNode(stay);
        h.advance(0.5);
    }
    EXPECT_EQ(listMissing(h), "");
}

}  // namespace
