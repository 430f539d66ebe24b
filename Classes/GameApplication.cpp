#include "GameApplication.h"

#include "Album.h"
#include "GameState.h"
#include "StartScreen.h"
#include "action/Action.h"
#include "audio/Audio.h"
#include "core/Log.h"
#include "layout/Layout.h"
#include "render/Texture.h"
#include "runtime/Runtime.h"
#include "storage/FileSystem.h"
#include "studio/PotFile.h"

using namespace stage;

GameApplication* createGameApplication() {
    logTagged("main", "createGameApplication: creating the application");
    return new GameApplication();
}

GameApplication::GameApplication() = default;
GameApplication::~GameApplication() = default;

SurfaceAttributes GameApplication::surfaceAttributes() {
    SurfaceAttributes a;
    a.red = a.green = a.blue = a.alpha = 8;
    a.depth = 24;
    a.stencil = 8;
    return a;
}

bool GameApplication::applicationDidFinishLaunching() {
    Runtime& rt = Runtime::get();
    if (!rt.getView()) rt.setView(View::create(kViewName, rt.getWinSize()));
    HightY = float(layout::panel::back.y);
    rt.setDisplayStats(false);
    rt.setAnimationInterval(1.0 / 60.0);
    // Before the design resolution is set this is the screen in pixels.
    Device_Resosultion_Height = rt.getView()->getFrameSize().height;
    rt.getView()->setDesignResolutionSize(kDesignWidth, kDesignHeight);

    // What writes killed midway left in the game's own subfolders (the
    // writable folder itself is cleared by the file layer).
    FileSystem::removeLeftovers(Album::folder());
    FileSystem::removeLeftovers(FileSystem::get().getWritablePath() + studio::kShelfFolder);

    // What each scene will ask for, so it can be decoded before it starts.
    TextureCache::instance().loadSceneAssets(FileSystem::get().fullPathForAsset("scene-assets.txt"));
    auto scene = StartScreen::createScene();

    // The tune plays for the whole life of the app; only the background pauses it.
    Audio::playBackgroundMusic(kBackgroundMusic, true);
    Audio::get().setBackgroundMusicVolume(kBackgroundMusicVolume);

    rt.runWithScene(scene);
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    Runtime::get().stopAnimation();
    Audio::get().pauseBackgroundMusic();
    Audio::get().pauseAllEffects();
}

void GameApplication::applicationWillEnterForeground() {
    Runtime::get().startAnimation();
    // Unconditionally: the music is meant to run whenever the app is shown.
    Audio::get().resumeBackgroundMusic();
    Audio::get().resumeAllEffects();
}

void GameApplication::GetBannerHeight(Node* layer) {
    if (!layer) return;
    if (layer->getScaleY() == 1.0f) {
        layer->setAnchorPoint({0.5f, 0.0f});
        layer->setScaleY(kBannerScaleY);
        logDebug("Scene_TAG123 %f", 0.91 / double(Device_Resosultion_Height));
    } else {
        logDebug("Scene_TAG %i", layer->getTag());
    }
}

void GameApplication::RemoveGameAdZoneViewScale(Node* layer) {
    if (layer) layer->setScaleY(1.0f);
}

void GameApplication::StartBannerSqueeze(Node* layer, float interval) {
    if (!layer) return;
    GetBannerHeight(layer);
    // The action belongs to the layer, so the check goes with the scene.
    layer->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(interval), CallFunc::create([layer] { GetBannerHeight(layer); }))));
    layer->setTag(kSceneLayerTag);
}
