// Boots the real game on the headless platform for a test: a fresh writable
// folder, the generated assets, recording audio and a recording host that
// offers every host method, the game state at its initial values.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameApplication.h"
#include "GameState.h"
#include "Headless.h"
#include "HostActivity.h"
#include "render/Texture.h"
#include "scene/Layer.h"
#include "storage/KeyValueStore.h"

#ifndef POTTERY_ASSET_DIR
#error "POTTERY_ASSET_DIR must be defined"
#endif

// Two points agree within `tol` on each axis.
inline void expectNear(stage::Vec2 a, stage::Vec2 b, float tol = 0.5f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
}

class GameHarness : public stage::headless::Platform {
public:
    static Options options() {
        Options o;
        o.assetRoot = POTTERY_ASSET_DIR;
        return o;
    }
    explicit GameHarness(bool withHost = true) : Platform(options()) {
        resetGameState();
        // The scenes' own tests hear them as they sound with the guide voice
        // off; the guide's tests switch it on.
        stage::KeyValueStore::get().setBoolForKey("guideVoice", false);
        if (withHost)
            host().install(HostActivity::kClassPath, {{"cacheInterstitial", "()V"},
                                                      {"showInterstitial", "()V"},
                                                      {"showMore", "()V"},
                                                      {"ApplovinInterstitial", "()V"},
                                                      {"SaveImageAndroidJNI", "(Z)V"}});
    }
    ~GameHarness() { resetGameState(); }

    // Launches the app as the platform does (start screen running).
    void launchGame() {
        app = std::make_unique<GameApplication>();
        launch(*app);
    }
    // Launches and runs straight into `scene` (skips the menus).
    void launchInto(const stage::Ref<stage::Scene>& scene) {
        launchGame();
        stage::Runtime::get().replaceScene(scene);
        frames(1);
    }

    // Launches, then builds the scene through `make` once the view has its
    // design size and the button row its height, and runs it at once.
    // (launchInto's argument is built before the launch, with neither.)
    template <class Make>
    void launchIntoBuilt(Make make) {
        launchGame();
        stage::Runtime::get().replaceScene(make());
        frames(1);
    }

    // launchIntoBuilt with T's own scene; returns T's layer (null if it failed).
    template <class T>
    T* launchLevel() {
        launchIntoBuilt([] { return T::createScene(); });
        return layerAs<T>();
    }

    // The running scene's layer (every scene holds one).
    stage::Node* layer() const {
        auto* s = scene();
        if (!s || s->getChildren().empty()) return nullptr;
        return s->getChildren().front().get();
    }
    std::string layerClass() const {
        auto* l = layer();
        return l ? l->className() : "";
    }
    template <class T>
    T* layerAs() const { return dynamic_cast<T*>(layer()); }

    // A point of a layer's space in window points (for touches).
    stage::Vec2 windowPointOf(const stage::Node* n, stage::Vec2 local) const {
        return designToWindow(n->convertToWorldSpace(local));
    }
    // The centre of a node's on-screen box, in window points.
    stage::Vec2 centreOf(const stage::Node* n) const {
        const auto r = screenBox(n);
        return {r.midX(), r.midY()};
    }
    void tapNode(const stage::Node* n) { tap(centreOf(n)); }
    bool rectAds() const { return stage::KeyValueStore::get().getBoolForKey(kRectAdsKey, false); }

    std::unique_ptr<GameApplication> app;
};
