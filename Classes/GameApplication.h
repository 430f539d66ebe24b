// The game's application object: configures the view at launch, starts the
// music and the first scene, and pauses and resumes with the app.
#pragma once

#include "runtime/Application.h"
#include "scene/Node.h"

class GameApplication : public stage::Application {
public:
    GameApplication();
    ~GameApplication() override;

    stage::SurfaceAttributes surfaceAttributes() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // Squeezes a scene's root layer to 91 % of its height, bottom-aligned,
    // leaving the top band for the host's banner.
    static void GetBannerHeight(stage::Node* layer);
    // Restores the layer's full height until the next squeeze.
    static void RemoveGameAdZoneViewScale(stage::Node* layer);

    // What every scene does on creation: squeeze once, check again every
    // `interval` seconds for as long as the layer lives, and tag the layer.
    static void StartBannerSqueeze(stage::Node* layer, float interval = kBannerCheckInterval);

    static constexpr float kBannerScaleY = 0.91f;
    static constexpr float kBannerCheckInterval = 0.2f;
    static constexpr int kSceneLayerTag = 100;
    static constexpr float kDesignWidth = 1024, kDesignHeight = 758;
    static constexpr const char* kViewName = "Morvatti";
    static constexpr const char* kBackgroundMusic = "mainscreenBgSound.mp3";
    static constexpr float kBackgroundMusicVolume = 0.1f;
};

// The native start-up hook: logs under "main" and creates the application.
GameApplication* createGameApplication();
